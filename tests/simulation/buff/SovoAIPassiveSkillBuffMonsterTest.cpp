#include "simulation/buff/SovoAIPassiveSkillBuffMonster.h"

#include <gtest/gtest.h>

#include "simulation/buff/PassiveFixture.h"
#include "simulation/math/SovoAIRandom.h"

namespace AILib::testing {
namespace {

using B = eSovoBuff;
using C = eSovoBuffCategory;

class MonsterPassives : public PassiveDuel {
 protected:
  // The draw the next roll of the context will make.
  SovoFloat NextDraw() {
    SovoAIRandom copy = Context().SovoAIRandomInstance();
    return copy.Float(SovoFloat::ZERO, SovoFloat(100.0f));
  }
  std::shared_ptr<SovoAIActiveSkillBuff> Active(B id, SovoAIBrain& caster, SovoAIBrain& carrier) {
    return SovoAIBuffUtility::GenerateActiveSkillBuff(id, 1, &caster, &carrier);
  }
  // A buff of the kind, value 10 and range 5, cast by the owner and carried by another monster.
  template <class Kind>
  static std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> PlacedOn(SovoAIBrain_ATB_Monster& owner,
                                                                 SovoAIBrain_ATB_Monster& carrier) {
    auto placed = std::make_shared<Kind>(SovoFloat(10.0f), SovoFloat::ZERO, SovoFloat(5.0f), SovoFloat::ZERO,
                                         SovoFloat::ZERO, &owner, &carrier);
    SovoAIBuffUtility::PushBuffToList(placed, *carrier.BuffList());
    return placed;
  }
};

struct HitCase {
  B id;
  float p1;
  float attackerHp, targetHp;  // percent
  HitSetup hit;
  B targetBuff;  // an active buff the target carries, or None
  bool bonus;
};

// The species bonuses that look at a hit count only while their monster resolves one, and only for the hit
// they ask for.
TEST_F(MonsterPassives, SpeciesBonusesCountForTheHitsTheyName) {
  using D = eDamageDirection;
  using T = eSovoDamageType;
  const HitCase cases[] = {
      {B::PassiveSkillBuff_Chaac, 0, 100, 100, {}, B::BuffStun, true},
      {B::PassiveSkillBuff_Chaac, 0, 100, 100, {}, B::BuffBlindness, false},
      {B::PassiveSkillBuff_Short, 0, 100, 100, {}, B::BuffBlindness, true},
      {B::PassiveSkillBuff_Short, 0, 100, 100, {}, B::None, false},
      {B::PassiveSkillBuff_Panda, 0, 100, 100, {D::Face, T::Blocked}, B::None, true},
      {B::PassiveSkillBuff_Panda, 0, 100, 100, {D::Face, T::Critical}, B::None, false},
      {B::PassiveSkillBuff_Goltan, 50, 40, 100, {D::Face, T::Normal, 1}, B::None, true},
      {B::PassiveSkillBuff_Goltan, 50, 40, 100, {D::Face, T::Normal, 0}, B::None, false},
      {B::PassiveSkillBuff_Goltan, 50, 60, 100, {D::Face, T::Normal, 1}, B::None, false},
      {B::PassiveSkillBuff_Famine, 50, 50, 100, {}, B::None, true},
      {B::PassiveSkillBuff_Famine, 50, 49, 100, {}, B::None, false},
      {B::PassiveSkillBuff_Gatlin, 50, 50, 100, {}, B::None, true},
      {B::PassiveSkillBuff_Gatlin, 50, 51, 100, {}, B::None, false},
      {B::PassiveSkillBuff_Byte, 0, 100, 100, {D::Back}, B::None, true},
      {B::PassiveSkillBuff_Byte, 0, 100, 100, {D::LeftSide}, B::None, false},
      {B::PassiveSkillBuff_Byte_1, 0, 100, 100, {D::LeftSide}, B::None, true},
      {B::PassiveSkillBuff_Byte_1, 0, 100, 100, {D::RightSide}, B::None, true},
      {B::PassiveSkillBuff_Byte_1, 0, 100, 100, {D::Back}, B::None, false},
      {B::PassiveSkillBuff_Death, 30, 100, 30, {}, B::None, true},
      {B::PassiveSkillBuff_Death, 30, 100, 31, {}, B::None, false},
  };
  for (const HitCase& c : cases) {
    SovoAIBrain_ATB_Monster& hitter = Monster(false);
    SovoAIBrain_ATB_Monster& target = Monster(true, 3.0f, 0.0f);
    Give(hitter, c.id, 50, c.p1);
    SetHpPercent(hitter, c.attackerHp);
    SetHpPercent(target, c.targetHp);
    if (c.targetBuff != B::None) target.PushBuff(Active(c.targetBuff, hitter, target));
    // Outside a hit nothing counts.
    EXPECT_EQ(hitter.AttackDamage(), SovoFloat(100.0f)) << base::EnumToString(c.id);
    StartHit(hitter, target, c.hit);
    EXPECT_EQ(hitter.AttackDamage(), SovoFloat(c.bonus ? 150.0f : 100.0f))
        << base::EnumToString(c.id) << " case " << (&c - cases);
    EndHit(hitter, target);
  }
}

// A certain skill: every blocked physical hit on it does nothing, other hits land as usual.
TEST_F(MonsterPassives, GatusShrugsOffBlockedHits) {
  Give(*defender, B::PassiveSkillBuff_Gatus, 100);
  EXPECT_EQ(defender->DamageTakenScale(eSovoDamageElementType::Physical), SovoFloat(1.0f));
  StartHit(*attacker, *defender, {eDamageDirection::Face, eSovoDamageType::Blocked});
  EXPECT_EQ(defender->DamageTakenScale(eSovoDamageElementType::Physical), SovoFloat::ZERO);
  EndHit(*attacker, *defender);
  StartHit(*attacker, *defender, {eDamageDirection::Face, eSovoDamageType::Normal});
  EXPECT_EQ(defender->DamageTakenScale(eSovoDamageElementType::Physical), SovoFloat(1.0f));
}

// The first hit of an enemy's action rolls for an action point; later hits and allies' hits do not roll.
TEST_F(MonsterPassives, SlorgGainsAnActionPointFromAnEnemysFirstHit) {
  Give(*defender, B::PassiveSkillBuff_Slorg, 100);
  SovoAIBrain_ATB_Monster& ally = Monster(true, 4.0f, 0.0f);
  const SovoFloat start = Battle().GetActionPoint(true);
  const auto hitWith = [&](SovoAIBrain_ATB_Monster& from, int32_t index) {
    StartHit(from, *defender, {eDamageDirection::Face, eSovoDamageType::None, 0, index});
    const SovoAIRandom before = Context().SovoAIRandomInstance();
    defender->HandleEvent(eGameEvent::I_AM_Being_Attacked);
    EndHit(from, *defender);
    return before.W() != Context().SovoAIRandomInstance().W();
  };
  EXPECT_TRUE(hitWith(*attacker, 0));
  EXPECT_EQ(Battle().GetActionPoint(true), start + SovoFloat(1.0f));
  EXPECT_FALSE(hitWith(*attacker, 1));
  EXPECT_FALSE(hitWith(*attacker, 2));
  EXPECT_FALSE(hitWith(ally, 0));
  EXPECT_EQ(Battle().GetActionPoint(true), start + SovoFloat(1.0f));
}

TEST_F(MonsterPassives, ChaacsSecondSkillStunsTheTargetOfAComboHit) {
  Give(*attacker, B::PassiveSkillBuff_Chaac_1, 100);
  attacker->HandleEvent(eGameEvent::I_Combo_Attacked_Enemy_Monster);
  attacker->SetTarget(defender);
  attacker->HandleEvent(eGameEvent::I_Combo_Attacked_Enemy_Monster);
  auto stun = SovoAIBuffUtility::GetSkillBuff(*defender->BuffList(), B::BuffStun, attacker->BrainId());
  ASSERT_NE(stun, nullptr);
  EXPECT_EQ(stun->Carrier(), defender);
  EXPECT_EQ(defender->BuffList()->size(), 1u);
}

// Lists are refreshed at the first tick and every 0.3 s after; a monster exactly at the range counts.
TEST_F(MonsterPassives, GoblotCountsAlliesInRangeAndDraconeWantsToBeAlone) {
  SovoAIBrain_ATB_Monster& goblot = Monster(true, 10.0f, 10.0f);
  SovoAIBrain_ATB_Monster& near = Monster(true, 13.0f, 10.0f);
  SovoAIBrain_ATB_Monster& edge = Monster(true, 10.0f, 5.0f);
  Give(goblot, B::PassiveSkillBuff_Goblot, 10, 0, 5);
  auto& dracone = Give<SovoAIPassiveSkillBuff_Nearby>(near, B::PassiveSkillBuff_Dracone, 30, 0, 3.5f);
  // Before the first refresh everyone counts as alone.
  EXPECT_EQ(goblot.PhysicalDefense(), SovoFloat(50.0f));
  EXPECT_EQ(near.AttackDamage(), SovoFloat(130.0f));
  Tick();
  EXPECT_EQ(goblot.PhysicalDefense(), SovoFloat(60.0f));
  EXPECT_EQ(near.AttackDamage(), SovoFloat(100.0f));
  EXPECT_EQ(dracone.GetNearbyList(true), (SovoAIPassiveSkillBuff_Nearby::NearbyList{&goblot}));
  EXPECT_TRUE(dracone.GetNearbyList(false).empty());
  (void)edge;
  // The bonus returns at the next refresh, 0.3 s after the first, not before.
  Move(goblot, 20.0f, 20.0f);
  Tick(13);
  EXPECT_EQ(near.AttackDamage(), SovoFloat(100.0f));
  Tick();
  EXPECT_EQ(near.AttackDamage(), SovoFloat(130.0f));
}

// Trentile gives nothing to itself and a copy to every ally in range; the copies follow the refreshes and
// count for nothing once their owner is gone.
TEST_F(MonsterPassives, TrentileGuardsTheAlliesAroundIt) {
  SovoAIBrain_ATB_Monster& trentile = Monster(true, 10.0f, 10.0f);
  SovoAIBrain_ATB_Monster& ally = Monster(true, 12.0f, 10.0f);
  SovoAIBrain_ATB_Monster& far = Monster(true, 30.0f, 10.0f);
  SovoAIBrain_ATB_Monster& enemy = Monster(false, 11.0f, 10.0f);
  Give(trentile, B::PassiveSkillBuff_Trentile, 20, 0, 3);
  Tick();
  EXPECT_EQ(trentile.PhysicalDefense(), SovoFloat(50.0f));
  EXPECT_EQ(ally.PhysicalDefense(), SovoFloat(60.0f));
  EXPECT_EQ(far.PhysicalDefense(), SovoFloat(50.0f));
  EXPECT_EQ(enemy.PhysicalDefense(), SovoFloat(50.0f));
  ASSERT_EQ(ally.BuffList()->size(), 1u);
  const auto copy = (*ally.BuffList())[0];
  EXPECT_EQ(copy->Caster(), &trentile);
  EXPECT_EQ(copy->BuffId(), B::PassiveSkillBuff_Trentile);
  EXPECT_NE(dynamic_cast<SovoAIPassiveSkillBuff_Monster_Trentile*>(copy.get()), nullptr);
  // Refreshing again keeps exactly one copy.
  Tick(30);
  EXPECT_EQ(ally.BuffList()->size(), 1u);
  Move(ally, 20.0f, 10.0f);
  Tick(15);
  EXPECT_TRUE(ally.BuffList()->empty());
  EXPECT_EQ(ally.PhysicalDefense(), SovoFloat(50.0f));
  Move(ally, 12.0f, 10.0f);
  Tick(15);
  EXPECT_EQ(ally.PhysicalDefense(), SovoFloat(60.0f));
  trentile.SetHP(SovoFloat::ZERO);
  Tick(15);
  EXPECT_EQ(ally.BuffList()->size(), 1u);
  EXPECT_EQ(ally.PhysicalDefense(), SovoFloat(50.0f));
}

// The copies of a Trentile whose categories were written feed the written ones.
TEST_F(MonsterPassives, TrentilesCopiesFeedTheCategoriesWrittenToItsSource) {
  SovoAIBrain_ATB_Monster& trentile = Monster(true, 10.0f, 10.0f);
  SovoAIBrain_ATB_Monster& ally = Monster(true, 12.0f, 10.0f);
  Give(trentile, B::PassiveSkillBuff_Trentile, 20, 0, 3).SetBuffCategory(C::Agility);
  Tick();
  ASSERT_EQ(ally.BuffList()->size(), 1u);
  EXPECT_EQ((*ally.BuffList())[0]->BuffCategory(), C::Agility);
  EXPECT_EQ(ally.Agility(), SovoFloat(12.0f));
  EXPECT_EQ(ally.PhysicalDefense(), SovoFloat(50.0f));
  EXPECT_EQ(trentile.Agility(), SovoFloat(10.0f)) << "the owner still gains nothing";
}

// Gatie heals one hurt ally in range at the end of its turn: an odd draw starts from the last one found, an
// even draw from the first; with nobody to heal the roll is spent all the same.
TEST_F(MonsterPassives, GatieHealsTheFirstHurtAllyInTheOrderItsDrawPicks) {
  SovoAIBrain_ATB_Monster& gatie = Monster(true, 10.0f, 10.0f);
  SovoAIBrain_ATB_Monster& first = Monster(true, 11.0f, 10.0f);
  SovoAIBrain_ATB_Monster& last = Monster(true, 12.0f, 10.0f);
  auto& heal = Give<SovoAIPassiveSkillBuff_Nearby>(gatie, B::PassiveSkillBuff_Gatie, 100, 0, 5);
  Tick();
  ASSERT_EQ(heal.GetNearbyList(true).size(), 2u);
  bool sawOdd = false;
  bool sawEven = false;
  for (int i = 0; i < 20 && !(sawOdd && sawEven); ++i) {
    first.SetHP(SovoFloat(500.0f));
    last.SetHP(SovoFloat(500.0f));
    const bool odd = (NextDraw().v & 1) != 0;
    gatie.HandleEvent(eGameEvent::End_Of_Turn);
    SovoAIBrain_ATB_Monster& healed = odd ? last : first;
    SovoAIBrain_ATB_Monster& other = odd ? first : last;
    EXPECT_EQ(healed.HP(), SovoFloat(600.0f));
    EXPECT_EQ(other.HP(), SovoFloat(500.0f));
    (odd ? sawOdd : sawEven) = true;
  }
  EXPECT_TRUE(sawOdd && sawEven);
  first.SetHP(first.MaxHP());
  last.SetHP(last.MaxHP());
  const uint32_t before = Context().SovoAIRandomInstance().W();
  gatie.HandleEvent(eGameEvent::End_Of_Turn);
  EXPECT_NE(Context().SovoAIRandomInstance().W(), before);
  EXPECT_EQ(first.HP(), first.MaxHP());
  // It feeds no category: its value is the entry's wherever it sits, and no stat sees it.
  EXPECT_EQ(heal.BuffValue_Caster(), SovoFloat(100.0f));
  EXPECT_EQ(heal.BuffValue_Carrier(), SovoFloat(100.0f));
  EXPECT_EQ(heal.GetValue(C::AttackDamage), SovoFloat(1.0f));
}

// The kinds that make no copies give nothing on a monster other than their owner, while the owner keeps its
// bonus. No refresh places them elsewhere: the test does, by hand.
TEST_F(MonsterPassives, NearbyKindsWithoutCopiesGiveNothingToAnotherCarrier) {
  using M = SovoAIBrain_ATB_Monster;
  using Stat = SovoFloat (M::*)() const;
  using Place = std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> (*)(M&, M&);
  struct Case {
    B id;
    Place place;
    Stat stat;
    bool alone;  // the kind wants no ally in range
    float base, owned;
  } cases[] = {{B::PassiveSkillBuff_Goblot, &PlacedOn<SovoAIPassiveSkillBuff_Monster_Goblot>,
                &M::PhysicalDefense, false, 50, 55},
               {B::PassiveSkillBuff_Goblot_1, &PlacedOn<SovoAIPassiveSkillBuff_Monster_Goblot_1>, &M::Agility,
                false, 10, 11},
               {B::PassiveSkillBuff_Dracone, &PlacedOn<SovoAIPassiveSkillBuff_Monster_Dracone>,
                &M::AttackDamage, true, 100, 110},
               {B::PassiveSkillBuff_Panda_1, &PlacedOn<SovoAIPassiveSkillBuff_Monster_Panda_1>,
                &M::AttackDamage, true, 100, 110}};
  float x = 0.0f;
  for (const Case& c : cases) {
    x += 30.0f;  // each case out of the others' range
    SovoAIBrain_ATB_Monster& owner = Monster(true, x, 0.0f);
    SovoAIBrain_ATB_Monster& other = Monster(true, x + (c.alone ? 12.0f : 2.0f), 0.0f);
    auto& source = Give<SovoAIPassiveSkillBuff_Nearby>(owner, c.id, 10, 0, 5);
    std::shared_ptr<SovoAIPassiveSkillBuff_Nearby> placed = source.DuplicateBuffOnNearbyAlly(other);
    EXPECT_EQ(placed, nullptr) << "the kind makes no copies";
    placed = c.place(owner, other);
    Tick();
    EXPECT_EQ((owner.*c.stat)(), SovoFloat(c.owned)) << base::EnumToString(c.id);
    EXPECT_EQ((other.*c.stat)(), SovoFloat(c.base)) << base::EnumToString(c.id);
    EXPECT_EQ(placed->BuffValue_Carrier(), SovoFloat(1.0f)) << base::EnumToString(c.id);
  }
}

}  // namespace
}  // namespace AILib::testing
