/*
 * Tests the step back a monster makes after its attack: where it leads, how the script times it,
 * what stops it, and how the attack's interlude waits for it. RetreatTest starts a retreat by hand
 * and puts the monster in the retreat state. RetreatAfterActionTest instead lets a regular-action
 * interlude create the retreat, with the attack task finished or still running. Both rest on the
 * same script, whose two UpdateAI steps mark the start and the end of the move. The last test
 * plays a full battle of such retreats and replays its recording.
 */
#include "simulation/task/SovoAITask_ATBRetreat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "simulation/battle/BattleFixture.h"
#include "simulation/battle/SovoAICinematics.h"
#include "simulation/path/SovoPathManager.h"
#include "simulation/state/SovoAIState_ATBRetreat.h"

namespace AILib::testing {
namespace {

class RetreatTest : public BattleFixture {
 protected:
  RetreatTest() {
    InputParam& monster = params[kMonsterKind];
    monster.m_MovementSpeed = SovoFloat(1.0f);
    // Three units back from x = 10 gives the end at x = 7 that many tests below expect.
    monster.m_ATB.SetRetreatDistance(SovoFloat(3.0f));
    monster.m_StepConfigFileName = "Retreater";
    // A wind-up of 0.3 s, a move of 0.4 s, then 0.3 s more: the retreat takes 1 s.
    scripts["Retreater"] =
        "9;c:2:17,t:1:0,r:2:0,brain:2:8|||45;c:2:0,t:1:0.2,r:2:0;c:2:12,t:1:0.1,r:2:0;c:2:12,t:1:0.4,r:2:0;"
        "c:2:0,t:1:0.3,r:2:0";
  }

  SovoAIBrain_ATB_Monster& Place(bool defense, SovoVector2 position) {
    SovoAIBrain_ATB_Monster& monster = AddMonster(defense);
    // Lifted before the move and set down after it, so that the path map shows the monster at its
    // new cells.
    monster.RemovePathInfo();
    monster.SetPosition(position);
    monster.AddPathInfo();
    return monster;
  }
  static SovoVector2 At(float x, float z) { return SovoVector2(SovoFloat(x), SovoFloat(z)); }

  // A monster at (10, 10) facing +x, a target at (12, 10), and the map around them.
  void Begin() {
    Start();
    monster = &Place(false, At(10.0f, 10.0f));
    // The facing must be set before the retreat is created, because the retreat takes its
    // direction from it.
    monster->SetDirection(At(1.0f, 0.0f));
    target = &Place(true, At(12.0f, 10.0f));
  }
  // The default cost of 120 is enough to make a cell count as taken for most checks; the
  // destination test passes other costs to probe the limit.
  void Block(int32_t x, int32_t z, int16_t cost = 120) {
    Context().SovoPathManagerInstance().AddObjOnMap(cost, x, z, 0, 0);
  }
  // Starts the retreat and puts the monster in its state, as the brain does when it handles the task.
  void Retreat(eATBRetreatType type) {
    task = std::make_shared<SovoAITask_ATB_Retreat_After_Ready_Action>(*monster, eTaskSource::FromLocalBrain,
                                                                       target, type);
    // The task must be started before the state change, since the retreat state plays the
    // monster's current task.
    ASSERT_TRUE(monster->StartTask(task));
    monster->ClearTaskQueue();
    SovoAIStateMachine& fsm = monster->FSM();
    fsm.BeginHandlingTask();
    fsm.ChangeState(eSovoAIState::ATB_Retreat_After_Ready_Action);
    fsm.EndHandlingTask();
  }
  // Ticks until the retreat has ended; the number of ticks it took.
  int32_t RunRetreat() {
    int32_t ticks = 0;
    // The retreat is over once the brain has moved on to another task. The limit of 200 ticks
    // keeps a stuck retreat from looping forever.
    while (monster->CurTask() == task && ticks < 200) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
  bool Logged(const std::string& text) const {
    // A position of 0 means the text must stand at the start of the message, so details that
    // follow it do not matter.
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) == 0; });
  }

  SovoAIBrain_ATB_Monster* monster = nullptr;
  SovoAIBrain_ATB_Monster* target = nullptr;
  std::shared_ptr<SovoAITask_ATB_Retreat_After_Ready_Action> task;
};

TEST_F(RetreatTest, TheDestinationOfEachKind) {
  struct Case {
    const char* name;
    eATBRetreatType type;
    std::vector<std::pair<int32_t, int16_t>> blocked;  // cells of row 9, where the samples fall, and cost
    SovoVector2 dst;
  };
  // The monster stands at (10, 10) and faces +x. Backwards leads to x = 7 or, if the line is
  // blocked further on, stops at 8.5. A jump to the side goes 3 units along z. The dash ends in
  // the centre of cell (12, 9), or of cell (11, 9) when that one is taken. No retreat leaves a
  // zero vector.
  const Case cases[] = {
      {"backwards, free line", eATBRetreatType::Backwards, {}, At(7.0f, 10.0f)},
      {"backwards, third sample taken", eATBRetreatType::Backwards, {{7, 120}}, At(8.5f, 10.0f)},
      // At the first sample only a cell dearer than 120 stops the retreat.
      {"backwards, first sample near a neighbour", eATBRetreatType::Backwards, {{9, 100}}, At(7.0f, 10.0f)},
      {"backwards, first sample taken", eATBRetreatType::Backwards, {{9, 121}}, At(10.0f, 10.0f)},
      {"to the side", eATBRetreatType::Jump_To_The_Side, {}, At(10.0f, 13.0f)},
      {"dash, cell behind the target free", eATBRetreatType::Dash_Strafe, {}, At(12.5f, 9.5f)},
      {"dash, cell behind the target taken", eATBRetreatType::Dash_Strafe, {{12, 120}}, At(11.5f, 9.5f)},
      {"none", eATBRetreatType::None, {}, SovoVector2()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    for (const auto& [x, cost] : c.blocked)
      Block(x, 9, cost);
    Retreat(c.type);
    // In the case with cost 121 the destination is the monster's own place, so it does not move at
    // all.
    EXPECT_EQ(task->RetreatDst(), c.dst);
    // Only that case is reported as an interruption. The cost of 100 on the same cell passes, and
    // the block further along merely shortens the way.
    EXPECT_EQ(Logged("Retreat interrupt at beginning"), c.blocked.size() == 1 && c.blocked[0].second == 121);
    errors.clear();
    // A new context drops the monsters and blocked cells of this case, so that the next Begin()
    // starts on an empty map.
    contextObject = SovoAILibInterface::CreateContext();
  }
}

TEST_F(RetreatTest, TheRetreatFacesAwayFromItsTargetOrAlongItsSide) {
  Begin();
  Retreat(eATBRetreatType::Dash_Strafe);
  EXPECT_EQ(task->RetreatDir(), At(-1.0f, 0.0f));  // kept from the facing at creation
  // A retreat started directly has priority 90; those created by the interlude further down have
  // 80.
  EXPECT_EQ(task->GetPriority(), 90);
  EXPECT_EQ(task->TaskSource(), eTaskSource::FromLocalBrain);
  contextObject = SovoAILibInterface::CreateContext();
  Begin();
  Retreat(eATBRetreatType::Jump_To_The_Side);
  // The side direction is the facing (1, 0) turned by a quarter, which gives (0, 1).
  EXPECT_EQ(task->RetreatDir(), At(0.0f, 1.0f));
}

TEST_F(RetreatTest, TheMoveIsTimedByTheTwoUpdateAISteps) {
  Begin();
  Retreat(eATBRetreatType::Backwards);
  // The delays of state 45 add up: 0.2 + 0.1 = 0.3 s to the first UpdateAI step, 0.4 s more to the
  // second, and 0.3 s after it make 1.0 s.
  EXPECT_EQ(task->RetreatMovingStart(), SovoFloat(0.3f));
  EXPECT_EQ(task->RetreatMovingDuration(), SovoFloat(0.4f));
  EXPECT_EQ(task->RetreatDuration(), SovoFloat(1.0f));
  // No tick has passed since the task was started, so the current time is also its start time.
  const SovoFloat t0 = task->Time_Smooth();
  // The monster stands still until 0.3 s. At 0.5 s half of the 0.4 s move has gone, so it is
  // halfway between 10 and 7, at 8.5.
  EXPECT_EQ(task->GetPosition(t0 + SovoFloat(0.3f)), At(10.0f, 10.0f));
  EXPECT_EQ(task->GetPosition(t0 + SovoFloat(0.5f)), At(8.5f, 10.0f));
  EXPECT_EQ(task->GetPosition(t0 + SovoFloat(0.7f)), At(7.0f, 10.0f));

  // Played out, the monster ends where the task said, its facing unchanged, after the whole script.
  const int32_t ticks = RunRetreat();
  // At 0.02 s a tick, the script of 1 s fills 50 ticks, and the task has been replaced by the end
  // of the 51st.
  EXPECT_EQ(ticks, 51);
  EXPECT_EQ(monster->Position(), At(7.0f, 10.0f));
  EXPECT_EQ(monster->Direction(), At(1.0f, 0.0f));
  // Both footprints must be back on the map afterwards, or other units could plan paths through
  // these two.
  EXPECT_TRUE(monster->PathInfoAdded());
  EXPECT_TRUE(target->PathInfoAdded());
}

TEST_F(RetreatTest, ARetreatScriptWithoutTwoUpdateAIStepsFails) {
  // Scripts are kept by name for the whole process: this one has a name of its own.
  params[kMonsterKind].m_StepConfigFileName = "HalfRetreater";
  // With a single UpdateAI step the move would have a start but no end.
  scripts["HalfRetreater"] = "9;c:2:17,t:1:0,r:2:0,brain:2:8|||45;c:2:12,t:1:0.2,r:2:0";
  Begin();
  // Built here and not through Retreat(), so that the StartTask() call, where the script is
  // checked, can run inside AssertionText().
  auto retreat = std::make_shared<SovoAITask_ATB_Retreat_After_Ready_Action>(
      *monster, eTaskSource::FromLocalBrain, target, eATBRetreatType::Backwards);
  EXPECT_EQ(AssertionText([&] { monster->StartTask(retreat); }), "UpdateAI in retreat");
}

TEST_F(RetreatTest, AnotherMonsterInTheWayIsACollision) {
  struct Case {
    const char* name;
    SovoVector2 other;
    const char* error;  // nullptr for no collision
  };
  // The probe stands at (8.5, 10) and moves along x. A neighbour 0.4 away is too close in any
  // direction. One 0.9 ahead, or about 0.76 behind and slightly beside, is caught by the test
  // along the line. One 1.2 to the side is clear.
  const Case cases[] = {
      {"close beside", At(8.5f, 10.4f), "retreat interrupted by collision of close distance: "},
      {"ahead on the line", At(7.6f, 10.0f), "retreat interrupted by collision of its direction: "},
      {"behind on the line", At(9.2f, 10.3f), "retreat interrupted by collision of its direction: "},
      {"on the very spot", At(8.5f, 10.0f), "retreat interrupted by delta 0: "},
      {"off to the side", At(8.5f, 11.2f), nullptr},
      {"the target itself", At(12.0f, 10.0f), nullptr},
  };
  Begin();
  Retreat(eATBRetreatType::Backwards);
  // The check belongs to the state and not to the task, so the retreat must have put the monster
  // in that state first.
  auto* state = dynamic_cast<SovoAIState_ATB_Retreat_After_Ready_Action*>(monster->CurState());
  ASSERT_NE(state, nullptr);
  // Parked far away at first; each case then moves this same monster next to the probe.
  SovoAIBrain_ATB_Monster& other = Place(true, At(30.0f, 30.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    other.SetPosition(c.other);
    errors.clear();
    EXPECT_EQ(state->AnyCollisionWithOtherMonster(At(8.5f, 10.0f), task->RetreatDir(), target),
              c.error != nullptr);
    if (c.error) {
      EXPECT_TRUE(Logged(c.error));
    }
  }
  // Without a direction the test along the line has nothing to measure against, so a zero vector
  // is reported as a collision.
  EXPECT_TRUE(state->AnyCollisionWithOtherMonster(At(8.5f, 10.0f), SovoVector2(), target));
  EXPECT_TRUE(Logged("retreat interrupted by retreatDir 0: "));
}

TEST_F(RetreatTest, ACellTakenMeanwhileStopsTheMonsterForTheRestOfTheRetreat) {
  Begin();
  Retreat(eATBRetreatType::Backwards);
  // The cell is taken after the destination was chosen, so only the check made during the move can
  // notice it.
  Block(8, 10);
  const int32_t ticks = RunRetreat();
  EXPECT_TRUE(Logged("retreat interrupted by map id later: "));
  // Stopped short of the taken cell, and still the whole script long.
  EXPECT_GT(monster->Position().x, SovoFloat(8.5f));
  EXPECT_LT(monster->Position().x, SovoFloat(10.0f));
  // The stop ends the movement but not the script: the retreat lasts as long as an undisturbed
  // one.
  EXPECT_EQ(ticks, 51);
}

class RetreatAfterActionTest : public RetreatTest {
 protected:
  static constexpr int32_t kRetreatingAction = 30;

  // The monster's action names a backward retreat; its attack's interlude is running, with the attack's
  // task still current or already over.
  SovoAICinematics_RegularAction& Attack(bool running, eATBRetreatType retreat = eATBRetreatType::Backwards) {
    Begin();
    ATBActionParam action = Action(kRetreatingAction, 0);
    // The retreat kind is read from the action, so passing None here gives an attack without a
    // retreat.
    action.m_BasicActionParam.m_RetreatType = retreat;
    monster->PushActionParam(std::make_shared<CATBActionParam>(action));
    monster->SetTarget(target);
    if (running) {
      attack = std::make_shared<SovoAITask_ATB_Action_Ready>(*monster, eTaskSource::FromPipeline,
                                                             eSovoAITask::ATB_Ready_Interlude_Combo,
                                                             eATBTargetSearchMode::Enemy, 0, 0);
      attack->Construct();
      EXPECT_TRUE(monster->StartTask(attack));
      // The action is marked as started, so that the interlude sees an attack under way rather
      // than one still being prepared.
      attack->SetActionStarted(true);
    }
    // The target joins as supporting actor before the pause, which is what opens the interlude.
    Battle().CinematicsManager().AddSupportingActor(target);
    Battle().Pause(monster, eATBInterludeType::RegularAction);
    // The interlude exists only from the pause on, so it is fetched after it.
    auto* interlude =
        dynamic_cast<SovoAICinematics_RegularAction*>(Battle().CinematicsManager().CurCinematics());
    EXPECT_NE(interlude, nullptr);
    return *interlude;
  }
  // Ticks until the interlude is over; the number of ticks it took.
  int32_t RunInterlude() {
    int32_t ticks = 0;
    while (Battle().Paused() && ticks < 300) {
      Tick();
      ++ticks;
    }
    return ticks;
  }

  std::shared_ptr<SovoAITask_ATB_Action_Ready> attack;
};

TEST_F(RetreatAfterActionTest, AnAttackAlreadyOverIsFollowedByARetreatThatEndsTheInterlude) {
  SovoAICinematics_RegularAction& interlude = Attack(false);
  ASSERT_TRUE(interlude.AttackerTaskOver());
  // Two updates bring the interlude to the state in which it has decided on the retreat.
  interlude.UpdateCinematics();
  interlude.UpdateCinematics();
  EXPECT_EQ(interlude.State(), SovoAICinematics_RegularAction::InnerState::PositionProgression);
  EXPECT_TRUE(std::find(logs.begin(), logs.end(), "DR Neither team all dead. Attacker retreating.") !=
              logs.end());
  // With no attack task running, the retreat goes into the monster's queue, and the end flag makes
  // the current task give way to it.
  ASSERT_EQ(monster->TasksToDo().size(), 1u);
  const auto* retreat =
      dynamic_cast<const SovoAITask_ATB_Retreat_After_Ready_Action*>(monster->TasksToDo().front().get());
  ASSERT_NE(retreat, nullptr);
  EXPECT_EQ(retreat->GetPriority(), 80);
  EXPECT_EQ(retreat->Target(), target);
  EXPECT_EQ(retreat->RetreatType(), eATBRetreatType::Backwards);
  // The retreat carries one callback, and with it the duty to end the interlude.
  EXPECT_EQ(retreat->InheritableCallBacks().size(), 1u);
  EXPECT_TRUE(monster->EndTaskFlag());
  // The interlude now waits for the retreat, which ends it.
  EXPECT_FALSE(interlude.AttackerTaskOver());
  EXPECT_LT(RunInterlude(), 300);
  EXPECT_EQ(monster->Position(), At(7.0f, 10.0f));
}

TEST_F(RetreatAfterActionTest, ARunningAttackHandsItsEndToTheRetreatThatFollowsIt) {
  SovoAICinematics_RegularAction& interlude = Attack(true);
  ASSERT_FALSE(interlude.AttackerTaskOver());
  interlude.UpdateCinematics();
  interlude.UpdateCinematics();
  // Here the retreat is hung on the running attack as its next task and not put in the queue, so
  // it cannot start before the attack ends.
  EXPECT_TRUE(monster->TasksToDo().empty());
  const auto* retreat =
      dynamic_cast<const SovoAITask_ATB_Retreat_After_Ready_Action*>(attack->NextTask().get());
  ASSERT_NE(retreat, nullptr);
  EXPECT_EQ(retreat->GetPriority(), 80);
  // Ends the attack by hand; the tick after it lets the brain take up the next task.
  monster->SetEndTaskFlag();
  Tick();
  EXPECT_EQ(monster->CurTask().get(), retreat);
  // The callbacks pass from the attack to the retreat, so the attack's end does not end the
  // interlude and the retreat's end does.
  EXPECT_EQ(retreat->InheritableCallBacks(), attack->InheritableCallBacks());
  EXPECT_FALSE(interlude.AttackerTaskOver());
  EXPECT_LT(RunInterlude(), 300);
  EXPECT_EQ(monster->Position(), At(7.0f, 10.0f));
}

TEST_F(RetreatAfterActionTest, NoRetreatFollowsAnActionWithoutARetreatKind) {
  SovoAICinematics_RegularAction& interlude = Attack(false, eATBRetreatType::None);
  interlude.UpdateCinematics();
  interlude.UpdateCinematics();
  EXPECT_TRUE(monster->TasksToDo().empty());
  EXPECT_TRUE(interlude.AttackerTaskOver());
  // The interlude reaches the same state as in the tests above, but with no task added it has
  // nothing left to wait for.
  EXPECT_EQ(interlude.State(), SovoAICinematics_RegularAction::InnerState::PositionProgression);
}

// Two AI-driven monsters trading melee combos that each end in a step back, until one falls.
TEST_F(RetreatTest, ABattleOfRetreatingCombosRunsToItsEnd) {
  constexpr int32_t kStrikeBack = 40, kFighter = 800;
  constants.COMBO_PAUSE = true;
  constants.AFFINITY_SAME = SovoFloat(1.0f);
  actions[kStrikeBack] = Action(kStrikeBack, 1);
  actions[kStrikeBack].m_BasicActionParam.m_DamageScale = SovoFloat(1.0f);
  actions[kStrikeBack].m_BasicActionParam.m_TargetType = eATBTargetType::TargetEnemy_TargetCentered;
  actions[kStrikeBack].m_BasicActionParam.m_RetreatType = eATBRetreatType::Backwards;
  // A copy, so the plain monster kind stays as it is; the edits take effect only when it is stored
  // under its own number below.
  InputParam fighter = params[kMonsterKind];
  fighter.m_ActionId1 = kStrikeBack;
  fighter.m_AmmoType = eSovoAmmoType::Melee;
  fighter.m_AttackDamage = SovoFloat(80.0f);
  fighter.m_Agility = SovoFloat(100.0f);
  fighter.m_PhysicalDefense = SovoFloat(5.0f);
  fighter.m_MagicalDefense = SovoFloat(5.0f);
  fighter.m_AttackRange = SovoFloat(2.0f);
  fighter.m_ATB.m_MovementDuration = SovoFloat(4.0f);
  fighter.m_StepConfigFileName = "Fighter";
  params[kFighter] = fighter;
  // State 45 is the retreat and needs its two UpdateAI steps here as well. They fall at 0.1 and
  // 0.4 s, so the move takes 0.3 s of a 0.5 s retreat.
  scripts["Fighter"] =
      "9;c:2:17,t:1:0,r:2:0,brain:2:8"
      "|||31;c:2:12,t:1:0.2,r:2:0;c:2:0,t:1:0.2,r:2:0"
      "|||45;c:2:12,t:1:0.1,r:2:0;c:2:12,t:1:0.3,r:2:0;c:2:0,t:1:0.1,r:2:0"
      "|||47;c:2:0,t:1:0.1,r:2:0|||48;c:2:0,t:1:0.2,r:2:0|||4;c:2:0,t:1:0.2,r:2:0";
  BattleInitInput level;
  level.m_WinCondition = eWinCondition::DefeatAllEnemies;
  level.m_DurationSeconds = 120;
  // Started before the battle, so that the recording covers it from the beginning.
  Facade().StartRecord(Object());
  Start(level);
  for (bool defense : {false, true}) {
    // The two stand 4 apart with an attack range of 2, so they have to approach each other before
    // the first blow.
    SpawningInfo info = Spawn(eSovoAIType::ATBMonster, kFighter, defense ? 14.0f : 10.0f, 10.0f);
    info.m_IsDefense = defense;
    info.m_RNum = 1;
    info.m_DropID = -1;
    info.m_Level = 5;
    auto& monster = dynamic_cast<SovoAIBrain_ATB_Monster&>(Create(info));
    Facade().SetAIDriven(Object(), monster.BrainId(), true);
  }
  int32_t ticks = 0;
  // The loop may run past the level's 120 s, which is 6000 ticks, so that a battle decided by the
  // clock would show up in the tick count below instead of as an unfinished game.
  while (!Result().m_GameEnded && ticks < 7000) {
    Tick();
    ++ticks;
  }
  // Someone fell: the fight was decided before the time was up.
  const GameResult result = Result();
  EXPECT_TRUE(result.m_GameEnded);
  EXPECT_LT(ticks, 6000);
  EXPECT_TRUE(std::find(logs.begin(), logs.end(), "DR Neither team all dead. Attacker retreating.") !=
              logs.end());
  // The recording plays back to the same battle.
  EXPECT_EQ(Replay(Facade().EndRecord(Object())).m_ResultKey, result.m_ResultKey);
}

}  // namespace
}  // namespace AILib::testing
