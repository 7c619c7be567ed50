/*
 * Supplies the common evaluation of passive skills and the behaviour of the general kinds. A stat
 * query enters through GetValue, which tests the categories, then Enabled, then asks the kind's
 * CalculatedBuffValue and stores the answer for Param and the debug dump. Kinds that react to
 * battle moments override HandleEvent instead and change their monster directly. Conditions such
 * as HP share, current action or projectile target are read afresh from the monster at each query,
 * so a skill switches on and off without being told. The phoenix skill alone defers work, through
 * the battle manager's callback queue.
 */
#include "simulation/buff/SovoAIPassiveSkillBuff.h"

#include "simulation/ammo/SovoAIBrain_Ammo.h"
#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain_ATB_Monster.h"
#include "simulation/brain/SovoUtility.h"
#include "simulation/buff/SovoAIBuffUtility.h"
#include "simulation/core/SovoCast.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {

namespace {

// Skill values and parameters are percentages, so the formulas below divide by this to get a
// factor or a share.
const SovoFloat kHundred(100.0f);
// A lethal hit on a phoenix leaves this much HP until the resurrection.
constexpr SovoFloat kPhoenixSliver = SovoFloat::FromRaw(40);
// A pre-emptive strike starts this far short of the prepare point.
constexpr SovoFloat kPreemptiveShortfall = SovoFloat::FromRaw(400);

// A scoped enum has no bitwise operators, so categories are widened to 64-bit integers before they
// are combined or tested.
int64_t CategoryBits(eSovoBuffCategory category) {
  return static_cast<int64_t>(category);
}

}  // namespace

// The stored calculated value is not set here; it keeps its default until the first evaluation,
// and Param reports that default until then.
SovoAIPassiveSkillBuff::SovoAIPassiveSkillBuff(eSovoBuff buffId, SovoFloat value, SovoFloat param1,
                                               SovoFloat param2, SovoFloat param3, SovoFloat param4,
                                               SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIBuff(buffId, eSovoBuffType::PassiveSkillBuff, caster, carrier),
      m_OrignalBuffValue(value),
      m_BuffParam1(param1),
      m_BuffParam2(param2),
      m_BuffParam3(param3),
      m_BuffParam4(param4) {}

// The category should be a single bit, because the fallback looks up the record of one bit. A
// damage reduction of 30 asked for PhysicalDamageTaken gives 0.7; asked for AttackDamage, or once
// its monster is destroyed, it gives that category's initial value.
SovoFloat SovoAIPassiveSkillBuff::GetValue(eSovoBuffCategory category) const {
  if ((CategoryBits(BuffCategory()) & CategoryBits(category)) != 0 && Enabled()) return CalculateBuffValue();
  return SovoAIBuffUtility::GetBuffCategoryInfo(category).m_InitValue;
}

// Overrides that add a condition call this first, so the owner is checked before they read its HP,
// action or target.
bool SovoAIPassiveSkillBuff::Enabled() const {
  const SovoAIBrain_ATB_Monster* monster = MonsterBrain();
  SovoDebug::Assert(monster != nullptr, "passive buff without a battle monster");
  return !monster->Destroyed();
}

// Replaces the kind's own categories rather than adding to them, so a caller that wants to keep
// those must include their bits.
void SovoAIPassiveSkillBuff::SetBuffCategory(eSovoBuffCategory category) {
  m_BuffCategory = category;
}

BuffParam SovoAIPassiveSkillBuff::Param() const {
  BuffParam param = SovoAIBuff::Param();
  // Reports the value of the last evaluation and does not work out a new one, so it can lag behind
  // the monster's present state.
  param.m_PassiveSkillBuffParam.m_BuffValue = m_CalculatedBuffValue;
  return param;
}

void SovoAIPassiveSkillBuff::Stop() {
  SovoDebug::LogError("stop passive");
}

// Not to be confused with CalculatedBuffValue, the virtual formula each kind supplies. This
// wrapper stores the result, and does so from a const method because the field is mutable.
SovoFloat SovoAIPassiveSkillBuff::CalculateBuffValue() const {
  // Must come before the formula runs: during a dump the stored value is returned untouched, so
  // printing cannot alter the simulation.
  if (s_DebugInfo) return m_CalculatedBuffValue;
  m_CalculatedBuffValue = CalculatedBuffValue();
  return m_CalculatedBuffValue;
}

// Works from the caster, not the carrier; the two are the same monster when the buff comes from
// the passive factory.
SovoAIBrain_ATB_Monster* SovoAIPassiveSkillBuff::MonsterBrain() const {
  return SovoCast<SovoAIBrain_ATB_Monster>(m_Caster);
}

// Same arithmetic as Plus, but callable from outside the class.
SovoFloat SovoAIPassiveSkillBuff::BuffValue100Extra() const {
  return (m_OrignalBuffValue + kHundred) / kHundred;
}

SovoFloat SovoAIPassiveSkillBuff::Plus() const {
  return (kHundred + m_OrignalBuffValue) / kHundred;
}

// A value of 25 gives 0.75 and 100 gives 0. Nothing is clamped, so the factor stays at or above
// zero only for values up to 100.
SovoFloat SovoAIPassiveSkillBuff::Minus() const {
  return (kHundred - m_OrignalBuffValue) / kHundred;
}

// The bound is inclusive: with 500 maximum HP and 30 percent, the limit is 150 and a monster at
// exactly 150 HP passes. Multiplying before dividing avoids rounding the percentage to a
// fixed-point fraction first.
bool SovoAIPassiveSkillBuff::HpAtOrBelowShare(SovoFloat percent) const {
  const SovoAIBrain_ATB_Monster* monster = MonsterBrain();
  return monster->HP() <= monster->MaxHP() * percent / kHundred;
}

// Also inclusive, so a monster exactly on the limit satisfies both this test and the one above.
bool SovoAIPassiveSkillBuff::HpAtOrAboveShare(SovoFloat percent) const {
  const SovoAIBrain_ATB_Monster* monster = MonsterBrain();
  return monster->HP() >= monster->MaxHP() * percent / kHundred;
}

// The result can be null, so callers have to check it before asking for a target.
SovoAIBrain_Ammo* SovoAIPassiveSkillBuff::AmmoImApplying() const {
  const SovoAIBrain_ATB_Monster* monster = MonsterBrain();
  return monster ? SovoCast<SovoAIBrain_Ammo>(monster->AmmoImApplying()) : nullptr;
}

SovoAIBrain_Ammo* SovoAIPassiveSkillBuff::AmmoApplyingToMe() const {
  const SovoAIBrain_ATB_Monster* monster = MonsterBrain();
  return monster ? SovoCast<SovoAIBrain_Ammo>(monster->AmmoApplyingToMe()) : nullptr;
}

// --- speed, bloodlust, extender -----------------------------------------------------------------------

SovoAIPassiveSkillBuff_Acceleration::SovoAIPassiveSkillBuff_Acceleration(SovoFloat value, SovoFloat param1,
                                                                         SovoFloat param2, SovoFloat param3,
                                                                         SovoFloat param4,
                                                                         SovoAIBrain* caster,
                                                                         SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_Acceleration, value, param1, param2, param3, param4,
                             caster, carrier) {}

SovoAIPassiveSkillBuff_Bloodlust::SovoAIPassiveSkillBuff_Bloodlust(SovoFloat value, SovoFloat param1,
                                                                   SovoFloat param2, SovoFloat param3,
                                                                   SovoFloat param4, SovoAIBrain* caster,
                                                                   SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_Bloodlust, value, param1, param2, param3, param4,
                             caster, carrier) {}

void SovoAIPassiveSkillBuff_Bloodlust::HandleEvent(eGameEvent e) {
  // Other events are passed to this skill too, so each handler filters for its own.
  if (e != eGameEvent::I_Killed_Enemy_Monster) return;
  SovoAIBrain_ATB_Monster& monster = *MonsterBrain();
  // The monster is both the healer and the healed. The amount comes from maximum HP, not from what
  // is left: 800 maximum HP and a value of 25 heal 200.
  SovoUtility::Heal(monster, monster, monster.MaxHP() * m_OrignalBuffValue / kHundred);
}

SovoAIPassiveSkillBuff_BuffExtender::SovoAIPassiveSkillBuff_BuffExtender(SovoFloat value, SovoFloat param1,
                                                                         SovoFloat param2, SovoFloat param3,
                                                                         SovoFloat param4,
                                                                         SovoAIBrain* caster,
                                                                         SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_BuffExtender, value, param1, param2, param3, param4,
                             caster, carrier) {}

// --- potency, phoenix, survivor, reflector, cooldown ---------------------------------------------------

SovoAIPassiveSkillBuff_Potency::SovoAIPassiveSkillBuff_Potency(SovoFloat value, SovoFloat param1,
                                                               SovoFloat param2, SovoFloat param3,
                                                               SovoFloat param4, SovoAIBrain* caster,
                                                               SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_Potency, value, param1, param2, param3, param4,
                             caster, carrier) {}

// Evaluated at each query, so healing above the threshold ends the bonus and a later loss of HP
// brings it back. With 1000 maximum HP and param1 30 it holds at 300 HP and not at 301.
bool SovoAIPassiveSkillBuff_Potency::Enabled() const {
  return SovoAIPassiveSkillBuff::Enabled() && HpAtOrBelowShare(m_BuffParam1);
}

SovoAIPassiveSkillBuff_PhoenixSpirit::SovoAIPassiveSkillBuff_PhoenixSpirit(SovoFloat value, SovoFloat param1,
                                                                           SovoFloat param2, SovoFloat param3,
                                                                           SovoFloat param4,
                                                                           SovoAIBrain* caster,
                                                                           SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_PhoenixSpirit, value, param1, param2, param3, param4,
                             caster, carrier) {}

// Does not test m_Enabled itself; it relies on the utility's HandleEvent passing events to enabled
// buffs only, which ends the effect after Disable.
void SovoAIPassiveSkillBuff_PhoenixSpirit::HandleEvent(eGameEvent e) {
  // A value of zero or less would bring the monster back with nothing, so such a skill lets the
  // death stand.
  if (e != eGameEvent::My_HP_Zero || m_OrignalBuffValue <= SovoFloat::ZERO) return;
  SovoAIBrain_ATB_Monster& monster = *MonsterBrain();
  // Done before the pending check, so that every further lethal hit puts the monster back at the
  // sliver, even when the resurrection is already queued.
  monster.SetHP(kPhoenixSliver);
  if (!m_PendingCallback.expired()) return;
  // The callback finds the skill again on its monster, which lives as long as the context.
  SovoAIBrain_ATB_Monster* owner = &monster;
  // Captures the monster and not this buff, so the queued action holds no pointer to a buff that
  // might be gone when it runs.
  const Action resurrect = MakeAction([owner] {
    // The caster id 0 matches any caster. Only enabled buffs are found, so a skill disabled in the
    // meantime yields null.
    const std::shared_ptr<SovoAIBuff> found =
        SovoAIBuffUtility::GetSkillBuff(*owner->BuffList(), eSovoBuff::PassiveSkillBuff_PhoenixSpirit, 0);
    // A dynamic_cast of a null pointer gives null, so this one test covers both a missing buff and
    // one of another kind.
    if (auto* phoenix = dynamic_cast<SovoAIPassiveSkillBuff_PhoenixSpirit*>(found.get()))
      phoenix->ATBCallback();
  });
  // Held weakly, so the action lives only as long as the queue keeps it. Once the queue lets go,
  // the pointer expires and a new lethal hit can queue again; a shared pointer here would block
  // that for good.
  m_PendingCallback = resurrect;
  Context().SovoATBManagerInstance().PushATBCallback({resurrect, 0});
}

// Only opens the resurrection interlude. Restoring HP is not done here, and the skill stays
// enabled until the interlude calls Disable.
void SovoAIPassiveSkillBuff_PhoenixSpirit::ATBCallback() {
  SovoAIBrain_ATB_Monster* monster = MonsterBrain();
  // The look-up serves as a test that the skill is still enabled, which keeps a second interlude
  // from starting after Disable.
  if (!SovoAIBuffUtility::GetSkillBuff(*monster->BuffList(), eSovoBuff::PassiveSkillBuff_PhoenixSpirit, 0))
    return;
  Context().SovoATBManagerInstance().Pause(monster, eATBInterludeType::Resurrect);
}

SovoAIPassiveSkillBuff_SurvivorInstinct::SovoAIPassiveSkillBuff_SurvivorInstinct(
    SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_SurvivorInstinct, value, param1, param2, param3,
                             param4, caster, carrier) {}

// One factor feeds all three categories, so attack and both defences move together.
eSovoBuffCategory SovoAIPassiveSkillBuff_SurvivorInstinct::KindBuffCategory() const {
  return static_cast<eSovoBuffCategory>(CategoryBits(eSovoBuffCategory::AttackDamage) |
                                        CategoryBits(eSovoBuffCategory::PhysicalDefense) |
                                        CategoryBits(eSovoBuffCategory::MagicalDefense));
}

// The dead are counted at each evaluation, so the bonus follows the battle. With a value of 15 and
// two dead it gives (100 + 30) / 100 = 1.3, and with none dead exactly 1.
SovoFloat SovoAIPassiveSkillBuff_SurvivorInstinct::CalculatedBuffValue() const {
  const SovoAIBrain_ATB_Monster& monster = *MonsterBrain();
  // Defense tells which side the monster fights on, so only its own side's losses are counted.
  const int32_t dead = Context().SovoATBManagerInstance().GetMonsterCountDead(monster.Defense());
  return (kHundred + m_OrignalBuffValue * static_cast<float>(dead)) / kHundred;
}

SovoAIPassiveSkillBuff_DamageReflector::SovoAIPassiveSkillBuff_DamageReflector(
    SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_DamageReflector, value, param1, param2, param3,
                             param4, caster, carrier) {}

bool SovoAIPassiveSkillBuff_DamageReflector::Enabled() const {
  return SovoAIPassiveSkillBuff::Enabled() && HpAtOrBelowShare(m_BuffParam1);
}

// A plain share rather than a factor around 1, since it says how much of the damage is returned: a
// value of 25 gives 0.25, not 1.25.
SovoFloat SovoAIPassiveSkillBuff_DamageReflector::CalculatedBuffValue() const {
  return m_OrignalBuffValue / kHundred;
}

SovoAIPassiveSkillBuff_CooldownJumper::SovoAIPassiveSkillBuff_CooldownJumper(
    SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_CooldownJumper, value, param1, param2, param3,
                             param4, caster, carrier) {}

// The skill's value and parameters play no part; any kill resets the counter completely.
void SovoAIPassiveSkillBuff_CooldownJumper::HandleEvent(eGameEvent e) {
  if (e == eGameEvent::I_Killed_Enemy_Monster) MonsterBrain()->SetTurnsCount(0);
}

// --- reduction, amplifier, pre-emptive strike ----------------------------------------------------------

SovoAIPassiveSkillBuff_DmgReduction::SovoAIPassiveSkillBuff_DmgReduction(SovoFloat value, SovoFloat param1,
                                                                         SovoFloat param2, SovoFloat param3,
                                                                         SovoFloat param4,
                                                                         SovoAIBrain* caster,
                                                                         SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_DmgReduction, value, param1, param2, param3, param4,
                             caster, carrier) {}

// Both bits share the factor from Minus, so physical and magical hits are reduced alike.
eSovoBuffCategory SovoAIPassiveSkillBuff_DmgReduction::KindBuffCategory() const {
  return static_cast<eSovoBuffCategory>(CategoryBits(eSovoBuffCategory::PhysicalDamageTaken) |
                                        CategoryBits(eSovoBuffCategory::MagicalDamageTaken));
}

SovoAIPassiveSkillBuff_SkillAmplifier::SovoAIPassiveSkillBuff_SkillAmplifier(
    SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_SkillAmplifier, value, param1, param2, param3,
                             param4, caster, carrier) {}

// A monster without a current action gets no bonus. The shared pointer is held in a local so that
// the action stays alive while its type is read.
bool SovoAIPassiveSkillBuff_SkillAmplifier::Enabled() const {
  if (!SovoAIPassiveSkillBuff::Enabled()) return false;
  const std::shared_ptr<CATBActionParam> action = MonsterBrain()->GetCurActionParam();
  return action && action->m_ATBActionParam.IsSkill();
}

SovoAIPassiveSkillBuff_PreemptiveStrike::SovoAIPassiveSkillBuff_PreemptiveStrike(
    SovoFloat value, SovoFloat param1, SovoFloat param2, SovoFloat param3, SovoFloat param4,
    SovoAIBrain* caster, SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(eSovoBuff::PassiveSkillBuff_PreemptiveStrike, value, param1, param2, param3,
                             param4, caster, carrier) {}

void SovoAIPassiveSkillBuff_PreemptiveStrike::HandleEvent(eGameEvent e) {
  if (e != eGameEvent::I_Just_Got_Initialized) return;
  // Overwrites the readiness instead of adding to it, so whatever was set before the
  // initialisation event is lost. The skill's own value is not used.
  MonsterBrain()->SetActionReadinessPoint(SovoConstants::ACTION_READINESS_PREPARE_POINT_VALUE -
                                          kPreemptiveShortfall);
}

// --- class killers, protections ------------------------------------------------------------------------

SovoAIPassiveSkillBuff_ClassKiller::SovoAIPassiveSkillBuff_ClassKiller(eSovoBuff buffId, SovoFloat value,
                                                                       SovoFloat param1, SovoFloat param2,
                                                                       SovoFloat param3, SovoFloat param4,
                                                                       SovoAIBrain* caster,
                                                                       SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(buffId, value, param1, param2, param3, param4, caster, carrier) {}

// The bonus applies only while a projectile of this monster is being resolved; a query at any
// other time finds no projectile and answers false.
bool SovoAIPassiveSkillBuff_ClassKiller::Enabled() const {
  if (!SovoAIPassiveSkillBuff::Enabled()) return false;
  const SovoAIBrain_Ammo* ammo = AmmoImApplying();
  const SovoAIBrain* target = ammo ? ammo->Target() : nullptr;
  // The order matters: the null test guards the calls after it, and class numbers are compared
  // only for battle monsters. A differing Defense means the other side, so hitting an ally of the
  // hunted class earns nothing.
  return target && target->AIType() == eSovoAIType::ATBMonster &&
         target->Defense() != MonsterBrain()->Defense() &&
         target->AIClass() == static_cast<int32_t>(AIClass());
}

// Only passes the id on; the effect shielded against comes from the template's BuffEffectToImmune,
// so the value and parameters do not alter the protection.
SovoAIPassiveSkillBuff_BuffImmune::SovoAIPassiveSkillBuff_BuffImmune(eSovoBuff buffId, SovoFloat value,
                                                                     SovoFloat param1, SovoFloat param2,
                                                                     SovoFloat param3, SovoFloat param4,
                                                                     SovoAIBrain* caster,
                                                                     SovoAIBrain* carrier)
    : SovoAIPassiveSkillBuff(buffId, value, param1, param2, param3, param4, caster, carrier) {}

}  // namespace AILib
