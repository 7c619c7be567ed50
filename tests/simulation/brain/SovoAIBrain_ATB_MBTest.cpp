/*
 * Runs a strike unit through a simulated battle: it waits, prepares, then hands one attack to the
 * battle's callback queue, which plays it as an interlude. The fixture fills the action, script
 * and unit tables, and Strikes picks the skill, which decides the attack state the unit gets.
 * Begin starts the battle and places the attackers, a defender and the unit, so table changes have
 * to come before it. The tests advance with Tick or TickUntil and read the unit's battle state,
 * position and projectile data. A tick is 0.02 s, so 150 ticks are 3 s.
 */
#include "simulation/brain/SovoAIBrain_ATB_MB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "simulation/ammo/SovoAIState_ATB_Action_AOE.h"
#include "simulation/battle/BattleFixture.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask.h"

namespace AILib::testing {
namespace {

constexpr int32_t kCircular = static_cast<int32_t>(eATBActionType::Skill_MB_Circular);
constexpr int32_t kLinear = static_cast<int32_t>(eATBActionType::Skill_MB_Linear);

class StrikeUnitTest : public BattleFixture {
 protected:
  static constexpr int32_t kStrikerKind = 700;

  StrikeUnitTest() {
    // The third id, kLinear + 1, gets an action like the others, but no strike belongs to it; the
    // idle case needs such a skill.
    for (int32_t skill : {kCircular, kLinear, kLinear + 1}) {
      actions[skill] = Action(skill, 0);
      actions[skill].m_BasicActionParam.m_ActionType = static_cast<eATBActionType>(skill);
      actions[skill].m_BasicActionParam.SetCastRange(SovoFloat(4.0f));
    }
    // Its strike counts two hits.
    scripts["Striker"] = "9;c:2:17,t:1:0,r:2:0,brain:2:9|||5;c:2:12,t:1:0.1,r:2:0;c:2:12,t:1:0.1,r:2:0";
    Strikes(kCircular);
  }

  void Strikes(int32_t skill) {
    // Replaces the whole entry, so the skill id has to be set after it.
    params[kStrikerKind] = Unit(eSovoAIType::ATBMB, 1, 1, 100.0f, "Striker");
    params[kStrikerKind].m_SkillId1 = skill;
  }
  SovoAIBrain_ATB_MB& AddStriker() {
    SpawningInfo info = Spawn(eSovoAIType::ATBMB, kStrikerKind, 0.0f, 0.0f);
    info.m_SkillOneLvl = 1;
    return dynamic_cast<SovoAIBrain_ATB_MB&>(Create(info));
  }
  // Two AI-driven attackers at (3, 0) and (0, 3), a defender far away, and a strike unit.
  SovoAIBrain_ATB_MB& Begin() {
    Start();
    for (SovoVector2 at :
         {SovoVector2(SovoFloat(3.0f), SovoFloat::ZERO), SovoVector2(SovoFloat::ZERO, SovoFloat(3.0f))}) {
      SovoAIBrain_ATB_Monster& attacker = AddMonster(false, true);
      attacker.RemovePathInfo();
      attacker.SetPosition(at);
      attacker.AddPathInfo();
    }
    SovoAIBrain_ATB_Monster& defender = AddMonster(true);
    defender.RemovePathInfo();
    // If defenders were counted, this one would pull the spot far from (1, 1): (3 + 40) / 3 is
    // over 14.
    defender.SetPosition(SovoVector2(SovoFloat(40.0f), SovoFloat(40.0f)));
    defender.AddPathInfo();
    return AddStriker();
  }
  // Ticks until the unit is in the battle state, or gives up; the ticks it took.
  int32_t TickUntil(const SovoAIBrain_ATB_MB& unit, eATBState state, int32_t limit = 1000) {
    int32_t ticks = 0;
    // The state is tested before a tick is spent: a unit already there returns 0, and a return
    // equal to the limit may mean that it never arrived.
    while (unit.ATBStateName() != state && ticks < limit) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(StrikeUnitTest, ItReadsItsSkillAndInstallsTheStateItStrikesWith) {
  struct Case {
    int32_t skill;
    bool circle, lane;
  };
  for (const Case& c :
       {Case{kCircular, true, false}, Case{kLinear, false, true}, Case{kLinear + 1, false, false}}) {
    SCOPED_TRACE(c.skill);
    Strikes(c.skill);
    Start();
    SovoAIBrain_ATB_MB& unit = AddStriker();
    EXPECT_GT(unit.BrainId(), 2000000);
    ASSERT_EQ(unit.GetActionParamCount(), 1);
    EXPECT_EQ(unit.GetCurActionParam()->m_ATBActionParam.m_BasicActionParam.m_ActionId, c.skill);
    EXPECT_EQ(unit.GetCurActionParam()->m_ATBActionParam.m_ExtraSkillParam.m_Level, 1);
    const SovoAIStateMachine& fsm = unit.FSM();
    // dynamic_cast on a null pointer gives null, so the third case passes both checks whether its
    // Attack state is absent or of some other type.
    EXPECT_EQ(dynamic_cast<SovoAIState_ATB_Action_AOE_Ranged*>(fsm.GetState(eSovoAIState::Attack)) != nullptr,
              c.circle);
    EXPECT_EQ(dynamic_cast<SovoAIState_ATB_Action_AOE_Linear*>(fsm.GetState(eSovoAIState::Attack)) != nullptr,
              c.lane);
    // The two hits come from the script; a skill without a strike leaves the count at 1.
    EXPECT_EQ(unit.GetCurActionParam()->m_UpdateAICountToReach, c.circle || c.lane ? 2 : 1);
    EXPECT_NE(fsm.GetState(eSovoAIState::Standby), nullptr);
    EXPECT_EQ(unit.ATBStateName(), eATBState::MB_Waiting);
    // A new context gives the next case a battle without this unit. It stays last in the loop
    // because unit and fsm refer to the old one.
    contextObject = SovoAILibInterface::CreateContext();
  }
}

TEST_F(StrikeUnitTest, ItWaitsPreparesAndStrikesOnceAtTheAttackersThroughTheCallbackQueue) {
  SovoAIBrain_ATB_MB& unit = Begin();
  const int32_t waited = TickUntil(unit, eATBState::MB_Preparation);
  // 2 to 5 s of battle time.
  EXPECT_GE(waited, 100);
  EXPECT_LE(waited, 251);
  // The spot is the attackers' summed position over 3, whatever their number.
  const SovoVector2 spot(SovoFloat(1.0f), SovoFloat(1.0f));
  // (3 + 0) / 3 = 1 on each axis; a true average of the two attackers would be 1.5.
  EXPECT_EQ(unit.TargetSpot(), spot);
  EXPECT_EQ(unit.Position(), spot);
  const SovoVector2 offset = unit.AmmoStartPosition() - spot;
  EXPECT_LT(SovoFloat::Abs(offset.x), SovoFloat(48.0f));
  EXPECT_LT(SovoFloat::Abs(offset.z), SovoFloat(48.0f));
  EXPECT_TRUE(SovoFloat::Abs(offset.x) >= SovoFloat(24.0f) || SovoFloat::Abs(offset.z) >= SovoFloat(24.0f));
  // Compared without normalising: the direction is the full vector from the start point to the
  // spot, length included.
  EXPECT_EQ(unit.Direction(), spot - unit.AmmoStartPosition());
  Tick();
  EXPECT_EQ(unit.CurTask()->GetSovoTask(), eSovoAITask::Standby);
  EXPECT_EQ(unit.CurState()->StateName(), eSovoAIState::Standby);

  const int32_t prepared = TickUntil(unit, eATBState::MB_Attack);
  // The Tick above is not in this count, so the attack comes 151 ticks after the preparation was
  // first seen.
  EXPECT_EQ(prepared, 150);
  EXPECT_EQ(Battle().PendingCallbackCount(), 1u);
  // The queue runs the strike: the unit takes its attack and plays it as an interlude of its own.
  int32_t ticks = 0;
  while (!(Battle().Paused() && Battle().InterludeType() == eATBInterludeType::MBAttack) && ticks < 10) {
    Tick();
    ++ticks;
  }
  EXPECT_LT(ticks, 10);
  EXPECT_EQ(Battle().InterludeActor(), &unit);
  EXPECT_EQ(unit.CurState()->StateName(), eSovoAIState::Attack);
  // The battle state has already moved on to MB_Die while the attack is still playing, so it does
  // not tell that the strike is over.
  EXPECT_EQ(unit.ATBStateName(), eATBState::MB_Die);

  // Its projectiles start from the chosen point.
  const std::shared_ptr<CAmmoParam> ammo = unit.GetAmmoParam(nullptr, SovoFloat(1.0f));
  EXPECT_EQ(ammo->m_AmmoParam.m_AmmoPosType, eSovoAmmoPos::SpecifiedPos);
  EXPECT_EQ(ammo->m_AmmoParam.m_AmmoSourcePos, unit.AmmoStartPosition());
  EXPECT_EQ(ammo->m_AmmoParam.m_FirstActionId, kCircular);

  // It strikes once: it stays in its last state for good.
  while (Battle().Paused() && ticks < 500) {
    Tick();
    ++ticks;
  }
  EXPECT_FALSE(Battle().Paused());
  // These 8 s are longer than the longest wait, so a second round would have had time to begin.
  Tick(400);
  EXPECT_EQ(unit.ATBStateName(), eATBState::MB_Die);
  EXPECT_EQ(Battle().PendingCallbackCount(), 0u);
}

TEST_F(StrikeUnitTest, ALaneStrikeStandsOnItsStartPointWithinTheSkillsRange) {
  Strikes(kLinear);
  SovoAIBrain_ATB_MB& unit = Begin();
  TickUntil(unit, eATBState::MB_Preparation);
  const SovoVector2 spot(SovoFloat(1.0f), SovoFloat(1.0f));
  // A circular strike stands on the spot itself; this one stands where its projectiles start.
  EXPECT_EQ(unit.Position(), unit.AmmoStartPosition());
  const SovoVector2 offset = unit.AmmoStartPosition() - spot;
  EXPECT_LT(SovoFloat::Abs(offset.x), SovoFloat(3.0f));
  EXPECT_LT(SovoFloat::Abs(offset.z), SovoFloat(3.0f));
}

TEST_F(StrikeUnitTest, TheRandomOffsetHasOneCoordinateAtHalfItsReachOrMore) {
  SovoAIBrain_ATB_MB& unit = Begin();
  bool negativeX = false, negativeZ = false, positiveX = false, positiveZ = false;
  for (int32_t i = 0; i < 400; ++i) {
    const SovoVector2 v = unit.GenerateRandomVec2(SovoFloat(4.0f));
    const SovoFloat x = SovoFloat::Abs(v.x), z = SovoFloat::Abs(v.z);
    ASSERT_LT(x, SovoFloat(3.0f));
    // For an argument of 4 the limit is 3 and half of that 1.5. Exactly one coordinate may lie in
    // [1.5, 3): (2, 0.5) passes, while (1, 1) and (2, 2) fail.
    if (x < SovoFloat(1.5f)) {
      ASSERT_GE(z, SovoFloat(1.5f));
      ASSERT_LT(z, SovoFloat(3.0f));
    } else {
      ASSERT_LT(z, SovoFloat(1.5f));
    }
    negativeX |= v.x < SovoFloat::ZERO;
    positiveX |= v.x > SovoFloat::ZERO;
    negativeZ |= v.z < SovoFloat::ZERO;
    positiveZ |= v.z > SovoFloat::ZERO;
  }
  EXPECT_TRUE(negativeX && positiveX && negativeZ && positiveZ);
}

// A one-hit strike of the inheriting ammo type has no later hit to call its shot back: its interlude calls
// it back once the strike is over, and ends.
TEST_F(StrikeUnitTest, TheShotOfAOneHitInheritingStrikeIsCalledBackAndItsInterludeEnds) {
  scripts["Striker"] = "9;c:2:17,t:1:0,r:2:0,brain:2:9|||5;c:2:12,t:1:0.1,r:2:0";
  actions[kCircular].m_ExtraSkillParam.m_AmmoType = eSovoAmmoType::Projectile_NeedInherit_NeedFlyingBackward;
  actions[kCircular].m_ExtraSkillParam.SetAmmoSpeed(SovoFloat(4.0f));
  actions[kCircular].m_ExtraSkillParam.SetAOERange(SovoFloat(4.0f));
  SovoAIBrain_ATB_MB& unit = Begin();
  int32_t ticks = 0;
  for (; Battle().InterludeType() != eATBInterludeType::MBAttack && ticks < 1000; ++ticks)
    Tick();
  ASSERT_EQ(Battle().InterludeActor(), &unit);
  for (; unit.GetActionAmmoListCount() == 0 && ticks < 1100; ++ticks)
    Tick();
  // ActionAmmosAllDone is also true when no projectile was ever listed, so the last check means
  // something only after this one.
  ASSERT_GT(unit.GetActionAmmoListCount(), 0);
  EXPECT_EQ(unit.GetCurActionParam()->m_UpdateAICountToReach, 1);
  for (int32_t i = 0; Battle().Paused() && i < 500; ++i)
    Tick();
  EXPECT_FALSE(Battle().Paused());
  EXPECT_TRUE(unit.ActionAmmosAllDone());
}

TEST_F(StrikeUnitTest, AUnitWhoseSkillHasNoStrikeIdlesThroughItsAttackAndLogsIt) {
  Strikes(kLinear + 1);
  SovoAIBrain_ATB_MB& unit = Begin();
  TickUntil(unit, eATBState::MB_Attack);
  Tick(3);
  EXPECT_EQ(unit.ATBStateName(), eATBState::MB_Die);
  EXPECT_FALSE(Battle().Paused());
  // A find result of 0 means that the message begins with this text; what follows it is left open.
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("strike unit without an attack for skill") == 0;
  }));
}

}  // namespace
}  // namespace AILib::testing
