/*
 * Tests the ready task of an invasion strike, in which a unit closes in on its target with a dash
 * before it strikes. Most tests ask the task directly for its position at chosen times, without
 * ticking the battle. One puts the unit into the dash state and ticks until it arrives, and the
 * last plays a whole recorded battle and its replay. Begin() must run before the striker, target
 * and task pointers are used, and changes to constants or action data come before it.
 */
#include "simulation/task/SovoAITask_ATBDash.h"

#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"
#include "simulation/path/SovoPathManager.h"
#include "simulation/state/SovoAIState.h"

namespace AILib::testing {
namespace {

class DashTest : public BattleFixture {
 protected:
  static constexpr int32_t kStrike = 20;
  static constexpr int32_t kStrikerKind = 501;
  static constexpr int32_t kWideKind = 502;

  DashTest() {
    // At 4 units a second, the 1.2 unit dash of the basic set-up takes 0.3 s.
    constants.DASH_SPEED = SovoFloat(4.0f);
    actions[kStrike] = Action(kStrike, 0);
    actions[kStrike].m_BasicActionParam.m_ActionType = eATBActionType::Skill_InvasionStrike;
    // With a reach of 20, the target 4 units away is in range from the start, so there is no walk
    // before the dash unless a test shortens the reach.
    actions[kStrike].m_BasicActionParam.SetCastRange(SovoFloat(20.0f));
    InputParam striker = params[kMonsterKind];
    striker.m_SkillId1 = kStrike;
    striker.m_MovementSpeed = SovoFloat(2.0f);
    params[kStrikerKind] = striker;
    params[kWideKind] = params[kMonsterKind];
    params[kWideKind].m_SizeX = 3;
  }

  SovoAIBrain_ATB_Monster& Place(int32_t kind, bool defense, SovoVector2 position) {
    SovoAIBrain_ATB_Monster& monster = Spawned(kind, defense, 0.0f);
    // The footprint is lifted before the move and set down after it, so that the path map holds
    // the unit at its new cells and not at the old ones.
    monster.RemovePathInfo();
    monster.SetPosition(position);
    monster.AddPathInfo();
    return monster;
  }
  // A monster placed by its spawn record alone (at x, 3 on the city grid), as a recording holds it.
  SovoAIBrain_ATB_Monster& Spawned(int32_t kind, bool defense, float x) {
    SpawningInfo info = Spawn(eSovoAIType::ATBMonster, kind, x, 3.0f);
    info.m_IsDefense = defense;
    info.m_RNum = 1;
    info.m_DropID = -1;
    info.m_SkillOneLvl = 1;
    info.m_Level = 5;
    return dynamic_cast<SovoAIBrain_ATB_Monster&>(Create(info));
  }

  // A striker at (10, 10) whose turn is the invasion strike at a 3 x 1 target at (14, 10); the task comes
  // from the brain as it would in a turn.
  void Begin(SovoVector2 targetAt = SovoVector2(SovoFloat(14.0f), SovoFloat(10.0f))) {
    Start();
    striker = &Place(kStrikerKind, false, SovoVector2(SovoFloat(10.0f), SovoFloat(10.0f)));
    target = &Place(kWideKind, true, targetAt);
    striker->SetTarget(target);
    // Cleared first, so that the strike is the one action the brain can build its ready task from.
    striker->ClearActionParam();
    striker->PushActionParam(striker->GetActionDataOfId(kStrike)->ActionParam());
    striker->SetActionReadinessPoint(SovoFloat(100.0f));
    // A monster refuses to plan a path again shortly after its last one, so the last planning is
    // set ten seconds back.
    striker->SetPathFindingTime(Context().SovoTimeInstance().Time_Smooth() - SovoFloat(10.0f));
    std::shared_ptr<SovoAITask_ATB_Action_Ready> ready = striker->GetTaskForActionReady();
    // The brain chooses the task class itself; the cast yields null if it picked a plain ready
    // task instead of the dash one.
    task = std::dynamic_pointer_cast<SovoAITask_ATB_DashAction_Ready>(ready);
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(striker->StartTask(task));
    striker->ClearTaskQueue();
  }
  // Takes both units off the path map, so that their own cells cannot push the dash spot elsewhere
  // and the expected numbers follow from the geometry alone.
  void LiftFootprints() {
    striker->RemovePathInfo();
    target->RemovePathInfo();
  }
  // The current time less the time already spent is the moment the task began. GetPosition() takes
  // absolute times, so the tests add their offsets to this.
  SovoFloat Started() const { return task->Time_Smooth() - task->TimeDuration_Smooth(); }

  SovoAIBrain_ATB_Monster* striker = nullptr;
  SovoAIBrain_ATB_Monster* target = nullptr;
  std::shared_ptr<SovoAITask_ATB_DashAction_Ready> task;
};

TEST_F(DashTest, AStrikerInRangeDashesFromWhereItStoodToJustInFrontOfItsTarget) {
  Begin();
  EXPECT_EQ(task->GetSovoTask(),
            static_cast<eSovoAITask>(static_cast<int32_t>(eATBActionType::Skill_InvasionStrike) +
                                     SKILL_READY_TASK_OFFSET));
  EXPECT_EQ(task->TaskSource(), eTaskSource::FromPipeline);
  LiftFootprints();
  const SovoFloat t0 = Started();
  // Starting the task does not settle the dash. The first GetPosition() call that reaches the dash
  // phase does, so this check has to come before it.
  EXPECT_FALSE(task->DashPositionInited());
  // (1.5 + 0.5) x 1.4 = 2.8 in front of the target, on the striker's side.
  EXPECT_EQ(task->GetPosition(t0), SovoVector2(SovoFloat(10.0f), SovoFloat(10.0f)));
  EXPECT_TRUE(task->DashPositionInited());
  EXPECT_EQ(task->TargetDashPosition(), SovoVector2(SovoFloat(11.2f), SovoFloat(10.0f)));
  // From 10 to 11.2 is 1.2 units, which at speed 4 takes 0.3 s. Half that time therefore gives x =
  // 10.6.
  EXPECT_EQ(task->DashTime(), SovoFloat(0.3f));
  EXPECT_EQ(task->GetPosition(t0 + SovoFloat(0.15f)), SovoVector2(SovoFloat(10.6f), SovoFloat(10.0f)));
  EXPECT_EQ(task->GetPosition(t0 + SovoFloat(0.3f)), task->TargetDashPosition());
  // Times beyond the end of the dash are held at its end point.
  EXPECT_EQ(task->GetPosition(t0 + SovoFloat(5.0f)), task->TargetDashPosition());
  EXPECT_TRUE(task->DirectionDirty());
  // The direction is the plain difference between spot and start, 11.2 - 10 = 1.2, and is not
  // scaled to length one.
  EXPECT_EQ(task->Direction(), SovoVector2(SovoFloat(1.2f), SovoFloat::ZERO));

  // The dash is fixed once: a target that moves away later changes nothing.
  target->SetPosition(SovoVector2(SovoFloat(30.0f), SovoFloat(30.0f)));
  EXPECT_EQ(task->GetPosition(t0 + SovoFloat(5.0f)), SovoVector2(SovoFloat(11.2f), SovoFloat(10.0f)));
  // A copy computes its own.
  std::shared_ptr<SovoAITask_ATB_Action_Ready> copy = task->Duplicate();
  EXPECT_NE(std::dynamic_pointer_cast<SovoAITask_ATB_DashAction_Ready>(copy), nullptr);
  // The original came from the pipeline, but its copy counts as made by the local brain.
  EXPECT_EQ(copy->TaskSource(), eTaskSource::FromLocalBrain);
}

TEST_F(DashTest, ADashSpotOnATakenCellMovesToTheCentreOfTheNearestFreeOne) {
  Begin();
  LiftFootprints();
  Context().SovoPathManagerInstance().AddObjOnMap(120, 11, 10, 0, 0);
  task->GetPosition(Started());
  // The spot (11.2, 10) lies in cell (11, 10), which was just taken. Cell (12, 10) is used
  // instead, and its centre is (12.5, 10.5).
  EXPECT_EQ(task->TargetDashPosition(), SovoVector2(SovoFloat(12.5f), SovoFloat(10.5f)));
}

TEST_F(DashTest, WithoutADashSpeedTheDashIsOverAtOnce) {
  constants.DASH_SPEED = SovoFloat::ZERO;
  Begin();
  LiftFootprints();
  // A speed of zero gives a dash time of zero, so even the position at the start time is already
  // the dash spot.
  EXPECT_EQ(task->GetPosition(Started()), SovoVector2(SovoFloat(11.2f), SovoFloat(10.0f)));
  EXPECT_EQ(task->DashTime(), SovoFloat::ZERO);
}

TEST_F(DashTest, AStrikerOutOfRangeWalksItsPathFirstAndDashesFromItsEnd) {
  actions[kStrike].m_BasicActionParam.SetCastRange(SovoFloat(4.0f));
  // The target is 14 units away and the reach is now 4, so a path has to be walked first.
  Begin(SovoVector2(SovoFloat(24.0f), SovoFloat(10.0f)));
  ASSERT_TRUE(task->Points().has_value());
  ASSERT_GE(task->Points()->size(), 2u);
  ASSERT_GT(task->PathWalkingTime(), SovoFloat::ZERO);
  const SovoFloat t0 = Started();
  const SovoVector2 start(SovoFloat(10.0f), SovoFloat(10.0f));
  const SovoVector2 walking = task->GetPosition(t0 + task->PathWalkingTime() * SovoFloat(0.5f));
  EXPECT_NE(walking, start);
  EXPECT_FALSE(task->DashPositionInited());
  // At exactly the walking time the walk is over and the dash gets fixed, starting from the path's
  // end rather than from where the striker first stood.
  task->GetPosition(t0 + task->PathWalkingTime());
  EXPECT_TRUE(task->DashPositionInited());
  EXPECT_EQ(task->SourceDashPosition(), task->Dst());
  EXPECT_NE(task->SourceDashPosition(), start);
}

TEST_F(DashTest, TheDashStatePausesForItsInterludeAndHandsTheTaskBackOnArrival) {
  Begin();
  SovoAIStateMachine& fsm = striker->FSM();
  // The state change is made between the begin and end of task handling, so the test enters the
  // dash state by hand instead of waiting for the brain.
  fsm.BeginHandlingTask();
  fsm.ChangeState(eSovoAIState::ATB_Ready_Dash);
  fsm.EndHandlingTask();
  EXPECT_TRUE(Battle().Paused());
  EXPECT_EQ(Battle().InterludeType(), eATBInterludeType::Dash);
  EXPECT_EQ(Battle().InterludeActor(), striker);
  EXPECT_EQ(Battle().CinematicsManager().GetSupportingActor(0), target);
  EXPECT_FALSE(striker->PathInfoAdded());

  int32_t ticks = 0;
  // The limit of 100 ticks turns a dash that never arrives into a failed check instead of an
  // endless loop.
  while (striker->CurState()->StateName() == eSovoAIState::ATB_Ready_Dash && ticks < 100) {
    Tick();
    ++ticks;
  }
  EXPECT_LT(ticks, 100);
  EXPECT_EQ(striker->Position(), task->TargetDashPosition());
  // The brain took the task up again: the skill's own state follows, and the footprint is back.
  EXPECT_EQ(striker->CurState()->StateName(), eSovoAIState::ATB_Skill1);
  EXPECT_TRUE(striker->PathInfoAdded());
}

// An AI-driven striker whose one action is the invasion strike, against a defender that fights back.
TEST_F(DashTest, ABattleOfInvasionStrikesRunsToItsEnd) {
  constants.AFFINITY_SAME = SovoFloat(1.0f);
  actions[kStrike].m_BasicActionParam.m_DamageScale = SovoFloat(1.0f);
  actions[kStrike].m_BasicActionParam.m_TargetType = eATBTargetType::TargetEnemy_TargetCentered;
  actions[kStrike].m_BasicActionParam.SetCastRange(SovoFloat(3.0f));
  actions[kStrike].m_ExtraSkillParam.m_AmmoType = eSovoAmmoType::Melee;
  actions[kStrike].m_ExtraSkillParam.m_AOERange = SovoFloat(2.0f);
  // A reference, so the edits land in the stored parameters. It hides the fixture's pointer of the
  // same name, which this test does not use because it never calls Begin().
  InputParam& striker = params[kStrikerKind];
  striker.m_ActionId1 = 0;
  striker.m_SkillWeight1 = SovoFloat(1.0f);
  striker.m_AttackDamage = SovoFloat(40.0f);
  striker.m_Agility = SovoFloat(100.0f);
  striker.m_AttackRange = SovoFloat(3.0f);
  striker.m_ATB.m_MovementDuration = SovoFloat(6.0f);
  striker.m_StepConfigFileName = "Striker";
  scripts["Striker"] =
      "9;c:2:17,t:1:0,r:2:0,brain:2:8"
      "|||16;c:2:12,t:1:0.3,r:2:0;c:2:0,t:1:0.2,r:2:0"
      "|||47;c:2:0,t:1:0.1,r:2:0|||48;c:2:0,t:1:0.2,r:2:0|||4;c:2:0,t:1:0.2,r:2:0";
  BattleInitInput level;
  level.m_WinCondition = eWinCondition::DefeatAllEnemies;
  level.m_DurationSeconds = 120;
  // Recording starts before the battle does, so that the replay can begin from the same point.
  Facade().StartRecord(Object());
  Start(level);
  // Placed by the spawn record and not by Place(), whose later move would not be part of that
  // record. The two units stand 12 apart with a reach of 3, so the striker has to close in.
  SovoAIBrain_ATB_Monster& attacker = Spawned(kStrikerKind, false, 3.0f);
  Facade().SetAIDriven(Object(), attacker.BrainId(), true);
  SovoAIBrain_ATB_Monster& defender = Spawned(kMonsterKind, true, 15.0f);
  int32_t ticks = 0, dashes = 0;
  // The limit of 7000 ticks is 140 s at 0.02 s a tick, longer than the level's 120 s, so a battle
  // decided by the clock still ends within it.
  while (!Result().m_GameEnded && ticks < 7000) {
    Tick();
    ++ticks;
    // Counts the ticks spent in a dash task, not the number of dashes.
    if (std::dynamic_pointer_cast<SovoAITask_ATB_DashAction_Ready>(attacker.CurTask())) ++dashes;
  }
  const GameResult result = Result();
  EXPECT_TRUE(result.m_GameEnded);
  EXPECT_GT(dashes, 0);
  EXPECT_LT(defender.HP(), defender.MaxHP());
  // The recording plays back to the same battle.
  EXPECT_EQ(Replay(Facade().EndRecord(Object())).m_ResultKey, result.m_ResultKey);
}

}  // namespace
}  // namespace AILib::testing
