/*
 * Tests what a walking attacker does when its walking time runs out, its target moves or it comes
 * into range. Begin sets up an attacker, a target and a current attack task; most tests then call
 * one MovementLogic handler directly and look at the task it queued, the end flag and the planning
 * time. The last test runs the real state with the clock, from the walk through tiredness to the
 * end of the turn.
 */
#include "simulation/state/SovoAIState_ATBMovement.h"

#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"
#include "simulation/task/SovoAITask_ATB.h"
#include "simulation/task/SovoAITask_ATBRangerLoot.h"

namespace AILib::testing {
namespace {

using Movement = SovoAIState_ATB_Ready_Movement;

// Four seconds at speed 1 cover about 4 units, while the target stands 10 away and the range is 3,
// so the attacker cannot arrive before its walking time is used up.
class ReadyMovement : public BattleFixture {
 protected:
  ReadyMovement() {
    params[kMonsterKind].m_AttackRange = SovoFloat(3.0f);
    params[kMonsterKind].m_ATB.m_MovementDuration = SovoFloat(4.0f);
    params[kMonsterKind].m_MovementSpeed = SovoFloat(1.0f);
    // A tired monster stands for half a second.
    params[kMonsterKind].m_StepConfigFileName = "TiredWalker";
    scripts["TiredWalker"] = "9;c:2:17,t:1:0,r:2:0,brain:2:8|||48;c:2:0,t:1:0.5,r:2:0";
  }

  // An attacker at (10, 10) aiming at a defender at (20, 10), with its combo's parameters in place and an
  // attack task current.
  void Begin() {
    // Must run first in each test. The target has to be placed before its grid position is taken
    // as the target spot, and the action parameters are in place before the task is constructed.
    Start();
    attacker = &AddMonster(false);
    target = &AddMonster(true);
    attacker->SetPosition(SovoVector2(SovoFloat(10.0f), SovoFloat(10.0f)));
    // It has not planned a path for a while.
    attacker->SetPathFindingTime(Context().SovoTimeInstance().Time_Smooth() - SovoFloat(10.0f));
    target->SetPosition(SovoVector2(SovoFloat(20.0f), SovoFloat(10.0f)));
    attacker->SetTarget(target);
    attacker->SetTargetSpot(target->BattleGridPosition());
    attacker->PushActionParam(std::make_shared<CATBActionParam>(Action(kEndTurnAction, 0)));
    task = std::make_shared<SovoAITask_ATB_Action_Ready>(*attacker, eTaskSource::FromPipeline,
                                                         eSovoAITask::ATB_Ready_Interlude_Combo,
                                                         eATBTargetSearchMode::Enemy, 0, 0);
    task->Construct();
    // Inheritable callbacks pass to the follow-up task, so the turn's end is still reported when
    // another task finishes it.
    task->AddCallBack(MakeAction([this] { ++turnEnds; }), SovoAITask_ATB::CallBackType::Inheritable);
    // A fatal assertion in a helper leaves only the helper; the calling test would carry on.
    ASSERT_TRUE(attacker->StartTask(task));
    // Emptied so that whatever Queued finds later was pushed by the logic under test.
    attacker->ClearTaskQueue();
  }
  // Gives the newest queued task, or null both for an empty queue and for a task that is not an
  // ATB one.
  const SovoAITask_ATB* Queued() const {
    const auto& queued = attacker->TasksToDo();
    return queued.empty() ? nullptr : dynamic_cast<const SovoAITask_ATB*>(queued.back().get());
  }

  SovoAIBrain_ATB_Monster* attacker = nullptr;
  SovoAIBrain_ATB_Monster* target = nullptr;
  std::shared_ptr<SovoAITask_ATB_Action_Ready> task;
  int32_t turnEnds = 0;
};

TEST_F(ReadyMovement, UsedUpWalkingTimeTiresAPlainWalkerButRestartsARanger) {
  Begin();
  Movement::MovementLogic(*attacker).OnDurationMax();
  const SovoAITask_ATB* tired = Queued();
  ASSERT_NE(tired, nullptr);
  EXPECT_EQ(tired->GetSovoTask(), eSovoAITask::ATB_Being_Tired_After_Movement);
  // The single callback is the turn-end counter from Begin, carried over to the new task.
  EXPECT_EQ(tired->InheritableCallBacks().size(), 1u);
  EXPECT_TRUE(attacker->EndTaskFlag());

  // Without this the tired task would still be queued, and the ranger's result would not stand
  // alone.
  attacker->ClearTaskQueue();
  Movement::MovementLogic_RangerDistance(*attacker).OnDurationMax();
  const SovoAITask_ATB* again = Queued();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetSovoTask(), eSovoAITask::ATB_Ready_Interlude_Combo);
  EXPECT_EQ(again->InheritableCallBacks().size(), 1u);
}

TEST_F(ReadyMovement, AWalkerReplansOnlyWhenItsTargetMovedFarEnoughOrTheWalkIsOver) {
  Begin();
  Movement::MovementLogic logic(*attacker);
  // Movement is measured from where the target stood when the task started, not from its last
  // position.
  const SovoVector2 planned = task->TargetPositionWhenTaskStarted();
  attacker->SetPathFindingTime(SovoFloat(7.0f));
  struct Case {
    float moved;
    bool lastPoint;
    bool replans;
    bool liftsPlanningLimit;
  };
  // A move of 2 keeps the plan and a move of 3 replaces it and zeroes the planning time. At the
  // last point a walker replans even for an unmoved target, but the planning time stays.
  for (const Case& c :
       {Case{2.0f, false, false, false}, Case{3.0f, false, true, true}, Case{0.0f, true, true, false}}) {
    attacker->ClearTaskQueue();
    // Any nonzero time works as a marker: it shows whether the logic reset it to zero.
    attacker->SetPathFindingTime(SovoFloat(7.0f));
    target->SetPosition(planned + SovoVector2(SovoFloat::ZERO, SovoFloat(c.moved)));
    logic.OnDistanceNotOkFromTarget(c.lastPoint);
    EXPECT_EQ(Queued() != nullptr, c.replans) << c.moved;
    EXPECT_EQ(attacker->PathFindingTime() == SovoFloat::ZERO, c.liftsPlanningLimit) << c.moved;
  }
}

// With no parameters to copy, the push gives null and changes nothing: no task is queued and the
// current one is not told to end.
TEST_F(ReadyMovement, NoDuplicateIsPushedWithoutActionParameters) {
  Begin();
  attacker->ClearActionParam();
  EXPECT_EQ(Movement::MovementLogic(*attacker).PushDuplicatedTask(*task), nullptr);
  EXPECT_TRUE(attacker->TasksToDo().empty());
  EXPECT_FALSE(attacker->EndTaskFlag());
}

TEST_F(ReadyMovement, ALooterInComboRangeOfAnEnemyChainsAnAttackOnIt) {
  Begin();
  // Swaps the attack parameters from Begin for the loot action's before the loot task is
  // constructed.
  attacker->ClearActionParam();
  attacker->PushActionParam(std::make_shared<CATBActionParam>(actions[kLootAction]));
  attacker->SetTarget(nullptr);
  attacker->SetActionReadinessPoint(SovoFloat(1000.0f));
  auto loot = std::make_shared<SovoAITask_ATB_Loot>(
      *attacker, eTaskSource::FromPipeline, eSovoAITask::ATB_Loot, eATBTargetSearchMode::Building, 0, 0);
  loot->Construct();
  ASSERT_TRUE(attacker->StartTask(loot));
  attacker->ClearTaskQueue();
  Movement::MovementLogic_Loot logic(*attacker);

  // Out of combo range: the loot ends and the looter only turns to the enemy.
  logic.OnDistanceOKFromTarget();
  EXPECT_TRUE(loot->ActionComplete());
  EXPECT_EQ(attacker->Target(), nullptr);
  EXPECT_EQ(attacker->Direction(),
            (target->BattleGridPosition() - attacker->BattleGridPosition()).normalized());
  EXPECT_EQ(loot->NextTask(), nullptr);

  // Two units apart is inside the range of 3, so the same call now takes the enemy as target and
  // queues an attack, which the loot also holds as its next task.
  target->SetPosition(attacker->Position() + SovoVector2(SovoFloat(2.0f), SovoFloat::ZERO));
  logic.OnDistanceOKFromTarget();
  EXPECT_EQ(attacker->Target(), target);
  ASSERT_NE(loot->NextTask(), nullptr);
  EXPECT_EQ(loot->NextTask()->GetSovoTask(), eSovoAITask::ATB_Ready_Interlude_Combo);
  EXPECT_EQ(attacker->TasksToDo().back(), loot->NextTask());
}

TEST_F(ReadyMovement, AnOutOfRangeAttackerWalksThenTiresAndItsTurnEndsWithTheTiredScript) {
  Begin();
  attacker->CallHandleTask();
  ASSERT_EQ(attacker->CurState()->StateName(), eSovoAIState::ATB_Ready_Movement);
  const SovoFloat startX = attacker->Position().x;
  // At 0.05 s a step, 4 seconds of walking take about 80 steps; the cap of 200 only stops a walk
  // that would not end.
  for (int i = 0; i < 200 && attacker->CurState()->StateName() == eSovoAIState::ATB_Ready_Movement; ++i) {
    // The clock moves before the brain, so each update sees the new time.
    Context().SovoTimeInstance().Update(SovoFloat(0.05f));
    attacker->Update();
  }
  EXPECT_GT(attacker->Position().x, startX);
  EXPECT_EQ(attacker->MovementDuration(), attacker->MovementDurationMax());
  EXPECT_EQ(attacker->CurState()->StateName(), eSovoAIState::ATB_Being_Tired_After_Movement);
  // The half second of tiredness needs about 10 steps. The turn ends here through the callback
  // inherited from the attack task, and exactly once.
  for (int i = 0; i < 200 && turnEnds == 0; ++i) {
    Context().SovoTimeInstance().Update(SovoFloat(0.05f));
    attacker->Update();
  }
  EXPECT_EQ(turnEnds, 1);
}

}  // namespace
}  // namespace AILib::testing
