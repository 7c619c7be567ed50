/*
 * Checks how an ATB task keeps its callbacks in a private and an inheritable list, when ending it
 * runs them, and how a ready task finds its cast range and compares with another. The tests build
 * tasks by hand on a monster of the fixture and call their start and end methods directly. Whether
 * the action has started and which follower is given to OnEndTask decide what runs at the end.
 */
#include "simulation/task/SovoAITask_ATB.h"

#include <gtest/gtest.h>

#include "simulation/battle/BattleFixture.h"

namespace AILib::testing {
namespace {

class SovoAITask_ATBTest : public BattleFixture {
 protected:
  // Only the monster and next vary, so two calls with the same arguments give tasks that Equals
  // takes as the same. Construct is a separate step after the constructor, and a task is handed
  // out only once it is done.
  std::shared_ptr<SovoAITask_ATB_Action_Ready> ReadyTask(SovoAIBrain_ATB_Monster& monster, int32_t next = 0) {
    auto task = std::make_shared<SovoAITask_ATB_Action_Ready>(monster, eTaskSource::FromPipeline,
                                                              eSovoAITask::ATB_Ready_Interlude_Combo,
                                                              eATBTargetSearchMode::Enemy, 0, next);
    task->Construct();
    return task;
  }
};

TEST_F(SovoAITask_ATBTest, ACallbackIsHeldOncePerList) {
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  SovoAITask_ATB task(monster, eTaskSource::FromLocalBrain, eSovoAITask::ATB_Prepare_To_Ready);
  int runs = 0;
  // One Action object is kept and added four times, so the lists are offered the very same
  // callback.
  const ::AILib::Action callback = MakeAction([&runs] { ++runs; });
  task.AddCallBack(callback, SovoAITask_ATB::CallBackType::Private);
  task.AddCallBack(callback, SovoAITask_ATB::CallBackType::Private);
  task.AddCallBack(std::vector<::AILib::Action>{callback, callback},
                   SovoAITask_ATB::CallBackType::Inheritable);
  EXPECT_EQ(task.PrivateCallBacks().size(), 1u);
  EXPECT_EQ(task.InheritableCallBacks().size(), 1u);
  task.OnEndTask(nullptr);
  // Duplicates are dropped within a list but not between the two: one private run and one
  // inheritable run make 2.
  EXPECT_EQ(runs, 2) << "a plain battle task runs both lists when it ends alone";
}

TEST_F(SovoAITask_ATBTest, AnAttackThatNeverActedRunsNothingAndHasNoFollower) {
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  auto task = ReadyTask(monster, 12);
  int runs = 0;
  task->AddCallBack(MakeAction([&runs] { ++runs; }), SovoAITask_ATB::CallBackType::Private);
  task->AddCallBack(MakeAction([&runs] { ++runs; }), SovoAITask_ATB::CallBackType::Inheritable);
  // The next value of 12 alone gives no follower while the action has not started.
  EXPECT_EQ(task->NextTask(), nullptr);
  task->OnEndTask(nullptr);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(task->NeedPathFinding()) << "no target, no walk";
}

TEST_F(SovoAITask_ATBTest, InheritableCallbacksWaitForTheEndOfTheChain) {
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  auto first = ReadyTask(monster);
  auto second = ReadyTask(monster);
  // A ready task that never started runs nothing at its end, so both tasks are marked as started
  // before they end.
  first->SetActionStarted(true);
  first->SetNextTask(second);
  int privateRuns = 0;
  int chainRuns = 0;
  first->AddCallBack(MakeAction([&privateRuns] { ++privateRuns; }), SovoAITask_ATB::CallBackType::Private);
  first->AddCallBack(MakeAction([&chainRuns] { ++chainRuns; }), SovoAITask_ATB::CallBackType::Inheritable);
  // Ending with a follower runs the private callback now and hands the inheritable one on to
  // second, which runs it when it ends without a follower.
  first->OnEndTask(second);
  EXPECT_EQ(privateRuns, 1);
  EXPECT_EQ(chainRuns, 0);
  EXPECT_EQ(second->InheritableCallBacks().size(), 1u);
  second->SetActionStarted(true);
  second->OnEndTask(nullptr);
  EXPECT_EQ(chainRuns, 1);
}

TEST_F(SovoAITask_ATBTest, TheCastRangeFallsBackToTheAttackRange) {
  params[kMonsterKind].m_AttackRange = SovoFloat(2.5f);
  Start();
  SovoAIBrain_ATB_Monster& monster = AddMonster(false);
  monster.PushActionParam(std::make_shared<CATBActionParam>(Action(1, 0)));
  auto task = ReadyTask(monster);
  task->OnStartTask(monster);
  EXPECT_EQ(task->CastRange(), SovoFloat(2.5f));
  // The fresh task was never started, yet it counts as equal; next 3 against 0 is enough to make a
  // difference.
  EXPECT_TRUE(task->Equals(*ReadyTask(monster)));
  EXPECT_FALSE(task->Equals(*ReadyTask(monster, 3)));
}

}  // namespace
}  // namespace AILib::testing
