/*
 * Computes the passive skills of monster species as buffs that answer three questions when asked:
 * whether they count now, what value they give, and how they react to a game event. Species
 * bonuses test HP or the hit being resolved afresh at each query, while chance skills draw from
 * the context's random generator. The nearby family instead works from lists of monsters that the
 * source buff rebuilds as battle time passes in UpdateDeltaTime, so its values are as old as the
 * last refresh. During that rebuild a source may also place copies of itself on monsters in range
 * and take them back from those that left.
 */
#include "simulation/buff/SovoAIPassiveSkillBuffMonster.h"

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/core/SovoContext.h"
#include "simulation/math/SovoAIRandom.h"

namespace AILib {

namespace {

// Serves both as the upper bound of a chance draw and as the divisor that turns percent numbers
// into factors.
const SovoFloat kHundredPercent(100.0f);
// The nearby lists are rebuilt this often, in battle time.
constexpr SovoFloat kNearbyRefresh = SovoFloat::FromRaw(1200);

// One chance roll of a species skill: a draw from [0, 100) at or below the skill's value succeeds.
struct Roll {
  // Kept beside the outcome because the healer also uses the draw's lowest raw bit to choose a
  // direction, which saves it a second draw.
  SovoFloat draw;
  bool success;
};

// Each call advances the context's shared random sequence, so adding, dropping or reordering a
// call changes the draws that follow. With a chance of 25, a draw of 25 succeeds and anything
// above it fails; a chance of 100 cannot fail.
Roll RollFor(SovoContext& context, SovoFloat chance) {
  const SovoFloat draw = context.SovoAIRandomInstance().Float(SovoFloat::ZERO, kHundredPercent);
  return {draw, draw <= chance};
}

// A hit without a target answers false here, so callers need no null check of their own.
bool CarriesEnabled(const SovoAIBrain* target, eSovoBuff buffId) {
  return target && SovoAIBuffUtility::GetSkillBuff(*target->BuffList(), buffId, 0) != nullptr;
}

}  // namespace

// --- species bonuses -----------------------------------------------------------------------------------

SovoAIPassiveSkillBuff_SpeciesBonus::SovoAIPassiveSkillBuff_SpeciesBonus(
    eSovoBuff buffId, eSovoBuffCategory category, eSpeciesBonusTest test, SovoFloat value, SovoFloat param1,
    SovoFloat param2, SovoFloat param3, SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(buffId, value, param1, param2, param3, param4, caster, carrier),
      m_Category(category),
      m_Test(test) {}

// Nothing is cached: the test runs again at each query, so the bonus comes and goes with HP and
// with the hit in progress. The base check runs first and can spare the test.
bool SovoAIPassiveSkillBuff_SpeciesBonus::Enabled() const {
  return SovoAIPassiveSkillBuff::Enabled() && Holds();
}

bool SovoAIPassiveSkillBuff_SpeciesBonus::Holds() const {
  using T = eSpeciesBonusTest;
  // The two plain HP tests are answered before the ammo is looked up, since they must hold between
  // hits as well. Moved below the null check, they would fail whenever the monster is not
  // resolving a hit.
  if (m_Test == T::HpAtOrBelow) return HpAtOrBelowShare(m_BuffParam1);
  if (m_Test == T::HpAtOrAbove) return HpAtOrAboveShare(m_BuffParam1);
  const SovoAIBrain_Ammo* ammo = AmmoImApplying();
  // The remaining tests describe a hit in progress, so outside one they are all false.
  if (!ammo) return false;
  const AmmoParam& hit = ammo->AmmoParam()->m_AmmoParam;
  const SovoAIBrain* target = ammo->Target();
  switch (m_Test) {
    case T::ApplyingOnStunned:
      return CarriesEnabled(target, eSovoBuff::BuffStun);
    case T::ApplyingOnBlinded:
      return CarriesEnabled(target, eSovoBuff::BuffBlindness);
    case T::ApplyingBlocked:
      return hit.m_DamageType == eSovoDamageType::Blocked;
    case T::ApplyingSkillHpAtOrBelow:
      return HpAtOrBelowShare(m_BuffParam1) && ammo->ActionParam().m_ATBActionParam.IsSkill();
    case T::ApplyingHpAtOrAbove:
      return HpAtOrAboveShare(m_BuffParam1);
    case T::ApplyingHpAtOrBelow:
      return HpAtOrBelowShare(m_BuffParam1);
    case T::ApplyingFromBack:
      return hit.m_DamageDirection == eDamageDirection::Back;
    case T::ApplyingFromSide:
      return hit.m_DamageDirection == eDamageDirection::LeftSide ||
             hit.m_DamageDirection == eDamageDirection::RightSide;
    case T::ApplyingOnWeakened:
      // Inclusive, and taken from the target's HP, not the carrier's. With p1 at 30 and a maximum
      // of 200 the limit is 200 * 30 / 100 = 60, so a target at 60 HP counts and one at 61 does
      // not.
      return target && target->HP() <= target->MaxHP() * m_BuffParam1 / kHundredPercent;
    // The two HP tests returned above, so they never get this far.
    default:
      return false;
  }
}

// --- chance skills -------------------------------------------------------------------------------------

SovoAIPassiveSkillBuff_Monster_Gatus::SovoAIPassiveSkillBuff_Monster_Gatus(SovoFloat value, SovoFloat param1,
                                                                           SovoFloat param2, SovoFloat param3,
                                                                           SovoFloat param4,
                                                                           SovoAIBrain* caster,
                                                                           SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_Gatus, value, param1, param2, param3, param4, caster,
                             carrier) {}

// Looks at the hit landing on the carrier, the reverse of the species bonuses, which look at the
// hit the carrier deals. It settles only whether a roll may take place; the roll itself belongs to
// the value.
bool SovoAIPassiveSkillBuff_Monster_Gatus::Enabled() const {
  if (!SovoAIPassiveSkillBuff::Enabled()) return false;
  const SovoAIBrain_Ammo* ammo = AmmoApplyingToMe();
  return ammo && ammo->AmmoParam()->m_AmmoParam.m_DamageType == eSovoDamageType::Blocked;
}

// Although const, this rolls anew at each call, so two queries during one hit can give different
// answers and each uses up a random draw. A failed roll returns the category's initial value,
// which leaves the damage as it was.
SovoFloat SovoAIPassiveSkillBuff_Monster_Gatus::CalculatedBuffValue() const {
  if (RollFor(Context(), m_OrignalBuffValue).success) return SovoFloat::ZERO;
  return SovoAIBuffUtility::GetBuffCategoryInfo(eSovoBuffCategory::PhysicalDamageTaken).m_InitValue;
}

SovoAIPassiveSkillBuff_Monster_Slorg::SovoAIPassiveSkillBuff_Monster_Slorg(SovoFloat value, SovoFloat param1,
                                                                           SovoFloat param2, SovoFloat param3,
                                                                           SovoFloat param4,
                                                                           SovoAIBrain* caster,
                                                                           SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_Slorg, value, param1, param2, param3, param4, caster,
                             carrier) {}

void SovoAIPassiveSkillBuff_Monster_Slorg::HandleEvent(eGameEvent e) {
  if (e != eGameEvent::I_AM_Being_Attacked) return;
  const SovoAIBrain_Ammo* ammo = AmmoApplyingToMe();
  // Hits with an attack index other than 0 are dropped, so the later hits of an action do not roll
  // again.
  if (!ammo || ammo->AmmoParam()->m_AmmoParam.m_AttackIndex != 0) return;
  const SovoAIBrain* attacker = ammo->Attacker();
  const SovoAIBrain_ATB_Monster& monster = *MonsterBrain();
  // A hit from the monster's own side earns nothing. This check and those before it precede the
  // roll, so a hit that does not qualify uses no random draw.
  if (!attacker || attacker->Defense() == monster.Defense()) return;
  if (RollFor(Context(), m_OrignalBuffValue).success)
    Context().SovoATBManagerInstance().AddActionPoint(-1, monster.Defense());
}

SovoAIPassiveSkillBuff_Monster_Chaac_1::SovoAIPassiveSkillBuff_Monster_Chaac_1(
    SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_Chaac_1, value, param1, param2, param3, param4,
                             caster, carrier) {}

// Acts on the target the monster has when the event arrives. The carrier has to be a monster, as
// MonsterBrain's result is used unchecked.
void SovoAIPassiveSkillBuff_Monster_Chaac_1::HandleEvent(eGameEvent e) {
  if (e != eGameEvent::I_Combo_Attacked_Enemy_Monster) return;
  SovoAIBrain_ATB_Monster* monster = MonsterBrain();
  SovoAIBrain* target = monster->Target();
  // Targets of other AI types are not stunned, and they leave before the roll so that no draw is
  // spent on them.
  if (!target || target->AIType() != eSovoAIType::ATBMonster) return;
  if (!RollFor(Context(), m_OrignalBuffValue).success) return;
  // The stun is cast in the monster's name, and nothing is pushed when the generator returns null.
  if (auto stun = SovoAIBuffUtility::GenerateActiveSkillBuff(eSovoBuff::BuffStun, 1, monster, target))
    target->PushBuff(stun);
}

// --- the nearby family ---------------------------------------------------------------------------------

SovoAIPassiveSkillBuff_Nearby::SovoAIPassiveSkillBuff_Nearby(eSovoBuff buffId, SovoFloat value,
                                                             SovoFloat param1, SovoFloat param2,
                                                             SovoFloat param3, SovoFloat param4,
                                                             SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(buffId, value, param1, param2, param3, param4, caster, carrier) {}

// A source was cast by its own carrier; a copy keeps the owner as caster but sits on another
// monster. Ids are compared, not pointers.
bool SovoAIPassiveSkillBuff_Nearby::IsSource() const {
  return m_Caster->BrainId() == m_Carrier->BrainId();
}

void SovoAIPassiveSkillBuff_Nearby::UpdateDeltaTime(SovoFloat deltaTime) {
  SovoAIPassiveSkillBuff::UpdateDeltaTime(deltaTime);
  // A copy stops here: it keeps no time, builds no lists and places no further copies, so a skill
  // cannot spread from carrier to carrier.
  if (!IsSource()) return;
  m_ATBTimeElapsed += deltaTime;
  // At most one refresh happens per tick. In raw units, with the threshold at 1200 and the elapsed
  // time jumping to 3700, the lists are rebuilt once and the threshold moves through 2400 and 3600
  // to 4800, so the next refresh stays on the 1200 grid.
  if (m_ATBTimeElapsed < m_UpdateTimeThreshold) return;
  m_UpdateTimeThreshold += kNearbyRefresh;
  UpdateNearby(true);
  UpdateNearby(false);
  // Periods missed by a long tick are not made up.
  while (m_UpdateTimeThreshold <= m_ATBTimeElapsed)
    m_UpdateTimeThreshold += kNearbyRefresh;
}

// Subclasses supply the two values and leave this choice alone, so one class serves both the owner
// and the monsters holding its copies.
SovoFloat SovoAIPassiveSkillBuff_Nearby::CalculatedBuffValue() const {
  return IsSource() ? BuffValue_Caster() : BuffValue_Carrier();
}

std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> SovoAIPassiveSkillBuff_Nearby::DuplicateBuffOnNearbyEnemy(
    SovoAIBrain_ATB_Monster&) const {
  // Null tells UpdateNearby to place nothing, so a kind that does not override this only gathers
  // its lists.
  return nullptr;
}

std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> SovoAIPassiveSkillBuff_Nearby::DuplicateBuffOnNearbyAlly(
    SovoAIBrain_ATB_Monster&) const {
  return nullptr;
}

const SovoAIPassiveSkillBuff_Nearby::NearbyList& SovoAIPassiveSkillBuff_Nearby::GetNearbyList(
    bool defense) const {
  // Slot 0 holds the attackers and slot 1 the defenders. A side not refreshed yet gets an empty
  // list, so callers can read at any time; until the first refresh the owner therefore appears to
  // have nobody near it.
  std::optional<NearbyList>& list = m_Nearby[defense ? 1 : 0];
  if (!list) list.emplace();
  return *list;
}

const SovoAIPassiveSkillBuff_Nearby::NearbyList& SovoAIPassiveSkillBuff_Nearby::Allies() const {
  // The side is read from the carrier at each call, so the same code serves attackers and
  // defenders.
  return GetNearbyList(MonsterBrain()->Defense());
}

bool SovoAIPassiveSkillBuff_Nearby::Nearby(const SovoAIBrain& brain1, const SovoAIBrain& brain2,
                                           SovoFloat range) {
  // Comparing squares avoids a square root and gives the same answer for a range of zero or more.
  // At range 3, an offset of exactly 3 gives 9 <= 9 and counts as near.
  return (brain1.Position() - brain2.Position()).sqrMagnitude() <= range * range;
}

void SovoAIPassiveSkillBuff_Nearby::UpdateNearby(bool defense) {
  // Called for its side effect: it creates the slot's list, without which the dereference below
  // would be undefined on the first refresh.
  GetNearbyList(defense);
  NearbyList& list = *m_Nearby[defense ? 1 : 0];
  // The vector is refilled in place, so a reference from GetNearbyList sees the new contents, and
  // iterators into it do not survive a refresh.
  list.clear();
  SovoAIBrain_ATB_Monster* caster = MonsterBrain();
  const int32_t casterId = caster->BrainId();
  const bool allies = caster->Defense() == defense;
  Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
      eSovoAIType::ATBMonster, defense, [&](SovoAIBrain& brain) {
        auto* monster = dynamic_cast<SovoAIBrain_ATB_Monster*>(&brain);
        // Skipping the owner keeps it out of its own ally count and stops it from receiving a copy
        // of its own buff.
        if (!monster || monster->BrainId() == casterId) return eBrainHandlerReturnValue::Continue;
        SovoAIBuffList& buffs = *monster->BuffList();
        int32_t index = 0;
        // The search goes by kind and by caster, so a copy from another owner of the same species
        // is not mistaken for this one's. That lets two owners each keep a copy on the same
        // monster.
        const bool carries = SovoAIBuffUtility::GetSkillBuff(buffs, m_BuffId, casterId, index) != nullptr;
        if (Nearby(*monster, *caster, NearbyRange())) {
          list.push_back(monster);
          // The monster is listed first and then left alone if it already has this owner's copy;
          // otherwise copies would pile up with each refresh.
          if (carries) return eBrainHandlerReturnValue::Continue;
          std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> copy =
              allies ? DuplicateBuffOnNearbyAlly(*monster) : DuplicateBuffOnNearbyEnemy(*monster);
          // The host hears nothing of copies.
          if (copy) SovoAIBuffUtility::PushBuffToList(copy, buffs);
        } else if (carries) {
          // The position comes from the lookup above and holds only while the buff list is
          // unchanged, so nothing may add or remove buffs between the two.
          buffs.erase(buffs.begin() + index);
        }
        return eBrainHandlerReturnValue::Continue;
      });
}

SovoAIPassiveSkillBuff_NearbyCount::SovoAIPassiveSkillBuff_NearbyCount(
    eSovoBuff buffId, eSovoBuffCategory category, SovoFloat value, SovoFloat param1, SovoFloat param2,
    SovoFloat param3, SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff_Nearby(buffId, value, param1, param2, param3, param4, caster, carrier),
      m_Category(category) {}

SovoFloat SovoAIPassiveSkillBuff_NearbyCount::BuffValue_Caster() const {
  const auto allies = static_cast<float>(Allies().size());
  // With v at 10 and three allies this is (100 + 30) / 100 = 1.3; with none it is 1, no change.
  // The increase is added per ally, not compounded.
  return (kHundredPercent + m_OrignalBuffValue * allies) / kHundredPercent;
}

SovoFloat SovoAIPassiveSkillBuff_NearbyCount::BuffValue_Carrier() const {
  return SovoAIBuffUtility::GetBuffCategoryInfo(m_Category).m_InitValue;
}

SovoAIPassiveSkillBuff_NearbyAlone::SovoAIPassiveSkillBuff_NearbyAlone(
    eSovoBuff buffId, eSovoBuffCategory category, SovoFloat value, SovoFloat param1, SovoFloat param2,
    SovoFloat param3, SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff_Nearby(buffId, value, param1, param2, param3, param4, caster, carrier),
      m_Category(category) {}

bool SovoAIPassiveSkillBuff_NearbyAlone::Enabled() const {
  // Relies on the owner being left out of its own list; if it were included, the list would not be
  // empty after a refresh and the bonus would never apply.
  return SovoAIPassiveSkillBuff_Nearby::Enabled() && Allies().empty();
}

SovoFloat SovoAIPassiveSkillBuff_NearbyAlone::BuffValue_Carrier() const {
  return SovoAIBuffUtility::GetBuffCategoryInfo(m_Category).m_InitValue;
}

SovoAIPassiveSkillBuff_NearbyGuard::SovoAIPassiveSkillBuff_NearbyGuard(
    eSovoBuff buffId, eSovoBuffCategory category, SovoFloat value, SovoFloat param1, SovoFloat param2,
    SovoFloat param3, SovoFloat param4, SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff_Nearby(buffId, value, param1, param2, param3, param4, caster, carrier),
      m_Category(category) {}

bool SovoAIPassiveSkillBuff_NearbyGuard::Enabled() const {
  // Switches the buff off on the owner, while the copies stay on. The owner's instance still has
  // its work in UpdateDeltaTime, which does not consult this.
  return SovoAIPassiveSkillBuff_Nearby::Enabled() && !IsSource();
}

std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> SovoAIPassiveSkillBuff_NearbyGuard::DuplicateBuffOnNearbyAlly(
    SovoAIBrain_ATB_Monster& carrier) const {
  // The copy keeps the original owner as caster. That is how the next refresh finds it again by
  // the owner's id, and why IsSource is false on it, which enables it.
  std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> copy = Copy(&carrier);
  // A copy feeds what its source feeds, also after a write of the source's categories.
  if (m_BuffCategory) copy->SetBuffCategory(*m_BuffCategory);
  return copy;
}

SovoFloat SovoAIPassiveSkillBuff_NearbyGuard::BuffValue_Caster() const {
  return SovoAIBuffUtility::GetBuffCategoryInfo(m_Category).m_InitValue;
}

// --- the healer ----------------------------------------------------------------------------------------

SovoAIPassiveSkillBuff_Monster_Gatie::SovoAIPassiveSkillBuff_Monster_Gatie(SovoFloat value, SovoFloat param1,
                                                                           SovoFloat param2, SovoFloat param3,
                                                                           SovoFloat param4,
                                                                           SovoAIBrain* caster,
                                                                           SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff_Nearby(eSovoBuff::PassiveSkillBuff_Gatie, value, param1, param2, param3, param4,
                                    caster, carrier) {}

// Chooses among the allies of the last refresh, not those in range at this very moment, and does
// nothing when that list is empty.
void SovoAIPassiveSkillBuff_Monster_Gatie::HandleEvent(eGameEvent e) {
  if (e != eGameEvent::End_Of_Turn) return;
  const Roll roll = RollFor(Context(), m_OrignalBuffValue);
  if (!roll.success) return;
  SovoAIBrain_ATB_Monster& healer = *MonsterBrain();
  // A copy: a heal tells the host, which must not be able to change the list under the walk.
  const NearbyList allies = Allies();
  const SovoFloat amount = healer.AttackDamage();
  // Reuses the roll's lowest raw bit as a coin toss for the walk's direction, so the first ally in
  // the list is not always favoured. For allies A, B, C an odd draw tries C, B, A and an even one
  // A, B, C.
  const bool backwards = (roll.draw.v & 1) != 0;
  for (size_t i = 0; i < allies.size(); ++i) {
    SovoAIBrain_ATB_Monster* ally = allies[backwards ? allies.size() - 1 - i : i];
    // The first heal that reports success ends the walk, so at most one ally is healed per turn; a
    // refused heal passes on to the next ally.
    if (SovoUtility::Heal(healer, *ally, amount)) return;
  }
}

}  // namespace AILib
