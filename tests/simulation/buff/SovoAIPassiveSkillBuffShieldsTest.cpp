/*
 * Checks the shields a monster can carry as passives, in two groups. Direction and distance
 * shields hold no points; they change the damage type while a hit's data is being filled in, so
 * those tests call the filling step directly and read the result. Combo shields put points on
 * their carrier, and their tests set points and turn counts by hand, then run UpdateDeltaTime or
 * Tick to see when points return. Order matters there: the points must have arrived before a test
 * can spend them.
 */
#include "simulation/buff/SovoAIPassiveSkillBuffShields.h"

#include <gtest/gtest.h>

#include "simulation/buff/PassiveFixture.h"
#include "simulation/core/SovoTime.h"

namespace AILib::testing {
namespace {

using B = eSovoBuff;

// Takes its two fighters, attacker and defender, from the fixture and gives these tests a suite
// name of their own.
class PassiveShields : public PassiveDuel {};

TEST_F(PassiveShields, ADirectionShieldGuardsTheDirectionsItsParametersName) {
  // In the calls here the first parameter after the value guards the face, the third the right
  // side and the fourth the back. Any non-zero amount seen here is enough: 1, 0.5 and 2 all switch
  // their direction on.
  auto& face =
      Give<SovoAIPassiveSkillBuff_DirectionShield>(*defender, B::PassiveSkillBuff_DirectionShield1, 0, 1);
  EXPECT_TRUE(face.Face());
  EXPECT_FALSE(face.LeftSide());
  EXPECT_FALSE(face.RightSide());
  EXPECT_FALSE(face.Back());
  EXPECT_FALSE(face.Shielded(eDamageDirection::None));
  auto& rear = Give<SovoAIPassiveSkillBuff_DirectionShield>(*defender, B::PassiveSkillBuff_DirectionShield, 0,
                                                            0, 0, 0.5f, 2);
  EXPECT_EQ(rear.BuffId(), B::PassiveSkillBuff_DirectionShield);
  EXPECT_TRUE(rear.RightSide());
  EXPECT_TRUE(rear.Back());
  // They stay up after their carrier falls, and have no value to combine.
  defender->SetHP(SovoFloat::ZERO);
  EXPECT_TRUE(face.Enabled());
  EXPECT_EQ(AssertionText([&] { face.GetValue(eSovoBuffCategory::DirectionShield); }), "");
  SovoAIPassiveSkillBuff::s_DebugInfo = true;
  EXPECT_EQ(face.GetValue(eSovoBuffCategory::DirectionShield), SovoFloat::ZERO);
}

TEST_F(PassiveShields, ADistanceShieldsRadiusIsOnTheBattleGrid) {
  auto& shield =
      Give<SovoAIPassiveSkillBuff_DistanceShield>(*defender, B::PassiveSkillBuff_DistanceShield, 0, 3);
  EXPECT_EQ(shield.Radius(), SovoFloat(3.0f));
  EXPECT_EQ(shield.BuffCategory(), eSovoBuffCategory::DistanceShield);
}

// Shields act on hits from the other side only: a direction shield on the guarded directions, a distance
// shield on attackers beyond its radius.
TEST_F(PassiveShields, ShieldsTurnHitsFromTheOtherSideIntoShieldedOnes) {
  defender->SetDirection(SovoVector2(SovoFloat(-1.0f), SovoFloat::ZERO));  // facing the attacker
  SovoAIBrain_ATB_Monster& ally = Monster(true, 0.0f, 0.5f);
  // Fills in a new hit from the given monster on the defender and tells whether it came out
  // shielded. The check for Face inside shows that the angle is the same for both monsters, so a
  // differing answer comes from the shield or the side.
  const auto shielded = [&](SovoAIBrain_ATB_Monster& from) {
    CAmmoParam hit;
    hit.m_AmmoParam.m_BaseDamageScale = SovoFloat(1.0f);
    hit.m_AmmoParam.m_AmmoSourcePos = from.Position();
    from.FillAmmoParamInfoWhenApplyDamage(&from, defender, hit);
    EXPECT_EQ(hit.m_AmmoParam.m_DamageDirection, eDamageDirection::Face);
    return hit.m_AmmoParam.m_DamageType == eSovoDamageType::Shielded;
  };
  EXPECT_FALSE(shielded(*attacker));
  Give<SovoAIPassiveSkillBuff_DirectionShield>(*defender, B::PassiveSkillBuff_DirectionShield, 0, 0, 0, 0, 1);
  EXPECT_FALSE(shielded(*attacker));  // the back is guarded, the hit comes at the face
  defender->BuffList()->clear();
  Give<SovoAIPassiveSkillBuff_DirectionShield>(*defender, B::PassiveSkillBuff_DirectionShield1, 0, 1);
  EXPECT_TRUE(shielded(*attacker));
  EXPECT_FALSE(shielded(ally));

  // The face shield has to go first, or it would shield the hit from 2 away and hide what the
  // radius does.
  defender->BuffList()->clear();
  Give<SovoAIPassiveSkillBuff_DistanceShield>(*defender, B::PassiveSkillBuff_DistanceShield, 0, 3);
  EXPECT_FALSE(shielded(*attacker));  // 2 away
  attacker->SetPosition(SovoVector2(SovoFloat(-2.0f), SovoFloat::ZERO));
  EXPECT_TRUE(shielded(*attacker));  // 4 away
  // The ally now stands where the attacker was just shielded, so only its side can explain the
  // different answer.
  ally.SetPosition(SovoVector2(SovoFloat(-2.0f), SovoFloat::ZERO));
  EXPECT_FALSE(shielded(ally));
}

// A hit on a carrier of the element aura takes the with-aura relation.
TEST_F(PassiveShields, AnElementAuraMarksTheHitsRelation) {
  CAmmoParam plain;
  plain.m_AmmoParam.m_BaseDamageScale = SovoFloat(1.0f);
  attacker->FillAmmoParamInfoWhenApplyDamage(attacker, defender, plain);
  EXPECT_EQ(plain.m_AmmoParam.m_affinityRelation, eSovoAffinityRelation::Same);
  Give(*defender, B::PassiveSkillBuff_ElementAura, 0);
  // A new record, so that the relation filled in by the first hit cannot carry over into the
  // second.
  CAmmoParam aura;
  aura.m_AmmoParam.m_BaseDamageScale = SovoFloat(1.0f);
  attacker->FillAmmoParamInfoWhenApplyDamage(attacker, defender, aura);
  EXPECT_EQ(aura.m_AmmoParam.m_affinityRelation, eSovoAffinityRelation::SameWithAura);
}

// The points arrive once the carrier has left its spawn state; only decreases reach the shield, and the host
// hears every change.
TEST_F(PassiveShields, AComboShieldGivesItsPointsOnceTheCarrierHasSpawned) {
  std::vector<float> told;
  // Registered before the shield is given, so that the arrival of the points is heard as well as
  // their loss.
  Facade().RegisterAgentHandler(
      Object(), defender->BrainId(), {}, nullptr, nullptr, nullptr, nullptr, nullptr,
      std::make_shared<SovoAIComboShieldPointChangeHandler>(
          [&](SovoFloat, SovoFloat now, SovoFloat) { told.push_back(now.floatValue()); }),
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  auto& shield = Give<SovoAIPassiveSkillBuff_ComboShield>(*defender, B::PassiveSkillBuff_ComboShield, 3);
  // SovoFloat counts 4000 raw units to 1, so 80 is a step of 0.02. The battle has not ticked yet
  // and the carrier is still spawning, so the update must grant nothing.
  shield.UpdateDeltaTime(SovoFloat::FromRaw(80));
  EXPECT_FALSE(shield.ComboShieldPointSet());
  for (int i = 0; i < 3 && !shield.ComboShieldPointSet(); ++i)
    Tick();
  ASSERT_TRUE(shield.ComboShieldPointSet());
  EXPECT_EQ(defender->ComboShieldPoint(), SovoFloat(3.0f));
  EXPECT_EQ(defender->MaxComboShieldPoint(), SovoFloat(3.0f));
  // Set once only: a spent point does not come back.
  defender->SetComboShieldPoint(SovoFloat(2.0f));
  Tick(5);
  EXPECT_EQ(defender->ComboShieldPoint(), SovoFloat(2.0f));
  // 3 is the grant and 2 the spent point; the five ticks in between and after add no entry.
  EXPECT_EQ(told, (std::vector<float>{3.0f, 2.0f}));
}

TEST_F(PassiveShields, AFullRecoveryWaitsMoreThanItsTurnsAfterTheBreak) {
  auto& shield = Give<SovoAIPassiveSkillBuff_ComboShield_RecoverFully>(
      *defender, B::PassiveSkillBuff_ComboShield_RecoverFully, 2, 0, 1);
  Tick(3);
  ASSERT_EQ(defender->ComboShieldPoint(), SovoFloat(2.0f));
  // The wait is 1 turn. Losing one of two points records nothing, shown by -1; losing the last
  // records turn 3. In turn 4 the difference is 1, which is not more than 1, so the shield stays
  // empty. In turn 5 it is 2, the points return and the record goes back to -1.
  defender->SetTurnsCount(3);
  defender->SetComboShieldPoint(SovoFloat(1.0f));
  EXPECT_EQ(shield.TurnsCountWhenShieldBroken(), -1);
  defender->SetComboShieldPoint(SovoFloat::ZERO);
  EXPECT_EQ(shield.TurnsCountWhenShieldBroken(), 3);
  defender->SetTurnsCount(4);
  shield.UpdateDeltaTime(SovoFloat::FromRaw(80));
  EXPECT_EQ(defender->ComboShieldPoint(), SovoFloat::ZERO);
  defender->SetTurnsCount(5);
  shield.UpdateDeltaTime(SovoFloat::FromRaw(80));
  EXPECT_EQ(defender->ComboShieldPoint(), SovoFloat(2.0f));
  EXPECT_EQ(shield.TurnsCountWhenShieldBroken(), -1);
}

TEST_F(PassiveShields, ATimeLimitedShieldRefillsOnlyIfItHoldsLongEnough) {
  SovoAIBrain_ATB_Monster& other = Monster(true, 4.0f, 0.0f);
  auto& holds = Give<SovoAIPassiveSkillBuff_ComboShield_RecoverFully_TimeLimited>(
      *defender, B::PassiveSkillBuff_ComboShield_RecoverFully_TimeLimited, 3, 0, 2);
  auto& breaks = Give<SovoAIPassiveSkillBuff_ComboShield_RecoverFully_TimeLimited>(
      other, B::PassiveSkillBuff_ComboShield_RecoverFully_TimeLimited, 2, 0, 2);
  Tick(3);
  // The count starts at the first hit here, not at the break. Hit in turn 1 with a limit of 2, the
  // shield still holds 1 point in turn 4, three turns on, and is filled back to 3.
  defender->SetTurnsCount(1);
  defender->SetComboShieldPoint(SovoFloat(2.0f));
  defender->SetComboShieldPoint(SovoFloat(1.0f));
  EXPECT_EQ(holds.TurnsCountWhenShieldFirstHit(), 1);
  defender->SetTurnsCount(4);
  holds.UpdateDeltaTime(SovoFloat::FromRaw(80));
  EXPECT_EQ(defender->ComboShieldPoint(), SovoFloat(3.0f));

  // This one loses both points in turn 2. Eight turns later it is still empty and keeps its mark,
  // so time alone does not restore a broken shield.
  other.SetTurnsCount(2);
  other.SetComboShieldPoint(SovoFloat(1.0f));
  other.SetComboShieldPoint(SovoFloat::ZERO);
  other.SetTurnsCount(10);
  breaks.UpdateDeltaTime(SovoFloat::FromRaw(80));
  EXPECT_EQ(other.ComboShieldPoint(), SovoFloat::ZERO);
  EXPECT_EQ(breaks.TurnsCountWhenShieldFirstHit(), 2);
}

// One point returns p2 seconds of running battle time after each hit or recovery.
TEST_F(PassiveShields, AGradualRecoveryReturnsOnePointPerPeriod) {
  auto& shield = Give<SovoAIPassiveSkillBuff_ComboShield_RecoverGradually>(
      *defender, B::PassiveSkillBuff_ComboShield_RecoverGradually, 3, 0, 1.5f);
  Tick(3);
  ASSERT_EQ(defender->ComboShieldPoint(), SovoFloat(3.0f));
  Tick(100);
  EXPECT_LT(shield.TimeShieldDecrease(), SovoFloat::ZERO);
  // Two points are lost at once, so two periods are needed. No tick lies between this write and
  // the clock reading below, which is why the times can be compared for equality.
  defender->SetComboShieldPoint(SovoFloat(1.0f));
  const SovoFloat hit = Context().SovoTimeInstance().Time_ATBUnpaused();
  EXPECT_EQ(shield.TimeShieldDecrease(), hit);
  std::vector<SovoFloat> recovered;
  for (int i = 0; i < 400 && recovered.size() < 2; ++i) {
    const SovoFloat before = defender->ComboShieldPoint();
    Tick();
    if (defender->ComboShieldPoint() != before)
      recovered.push_back(Context().SovoTimeInstance().Time_ATBUnpaused() - hit);
  }
  ASSERT_EQ(recovered.size(), 2u);
  // A recovery is noticed only after a tick, so the measured time can run slightly past 1.5 but
  // not fall short of it. The second period is measured from the first recovery.
  EXPECT_GE(recovered[0], SovoFloat(1.5f));
  EXPECT_LT(recovered[0], SovoFloat(1.54f));
  EXPECT_GE(recovered[1] - recovered[0], SovoFloat(1.5f));
  EXPECT_LT(recovered[1] - recovered[0], SovoFloat(1.54f));
  EXPECT_EQ(defender->ComboShieldPoint(), SovoFloat(3.0f));
  // Back at the maximum, further periods must add nothing.
  Tick(200);
  EXPECT_EQ(defender->ComboShieldPoint(), SovoFloat(3.0f));
}

}  // namespace
}  // namespace AILib::testing
