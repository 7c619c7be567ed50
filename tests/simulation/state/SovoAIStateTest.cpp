/*
 * Runs brains through their state machines tick by tick and checks when a unit pauses, reports its
 * death, may change state and leaves a timed idle. Most brains come from the fixture's Create with
 * kinds registered in the constructor, while the timed test builds its own brain class and hands
 * it to the database. Tick moves the whole context, so brains created together advance together.
 */
#include "simulation/state/SovoAIState.h"

#include <gtest/gtest.h>

#include "simulation/brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/task/SovoAITask.h"
#include "simulation/task/SovoAITask_ATB.h"

namespace AILib::testing {
namespace {

// A brain whose idle is the timed one, for one second.
class TimedBrain : public SovoAIBrain {
 public:
  using SovoAIBrain::SovoAIBrain;

 protected:
  // Registers just the two states these ticks pass through, Init and then Idle, with the timed
  // variant under the ordinary Idle name.
  void ConstructFSM() override {
    m_FSM->AddState(eSovoAIState::Init,
                    std::make_shared<SovoAIState_Init>(*this, *m_FSM, eSovoAIState::Init));
    m_FSM->AddState(eSovoAIState::Idle,
                    std::make_shared<SovoAIState_Idle_Timed>(*this, *m_FSM, eSovoAIState::Idle));
  }
  // Each pick makes a new one-second task, so the duration compared in the timed test comes from
  // here.
  SovoAITaskPtr PickupATask() override {
    return std::make_shared<SovoAITask_Idle_Timed>(*this, eTaskSource::FromLocalBrain, SovoFloat(1.0f));
  }
};

class States : public SimulationFixture {
 protected:
  States() {
    AddBuildingKind(1, 2, 2);
    params[2] = Unit(eSovoAIType::Turret, 1, 1, 10.0f, "Building");
    scripts["Wall"] = "9;c:2:17,t:1:0,r:2:0,brain:2:10";
    // Kinds 11 and 13 are the same wall except for m_AIClassType, 1 or 3, so a difference in
    // behaviour between them comes from the class.
    for (int32_t aiClass : {1, 3}) {
      params[10 + aiClass] = Unit(eSovoAIType::Wall, 2, 2, 100.0f, "Wall");
      params[10 + aiClass].m_AIClassType = aiClass;
    }
  }
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i)
      Facade().UpdateAI(Object());
  }
};

// All three units reach the same Idle state, yet the class 3 wall stays unpaused: the state name
// alone does not tell whether a brain sleeps.
TEST_F(States, IdleUnitsThatHaveNothingToDoPause) {
  SovoAIBrain& turret = Create(Spawn(eSovoAIType::Turret, 2, 20.0f, 20.0f));
  SovoAIBrain& cityWall = Create(Spawn(eSovoAIType::Wall, 11, 10.0f, 10.0f));
  SovoAIBrain& battleWall = Create(Spawn(eSovoAIType::Wall, 13, 30.0f, 30.0f));
  Tick(3);
  for (SovoAIBrain* brain : {&turret, &cityWall, &battleWall})
    EXPECT_EQ(brain->CurState()->StateName(), eSovoAIState::Idle);
  EXPECT_TRUE(turret.AIPaused());
  EXPECT_FALSE(turret.CurState()->EndCurrentTaskWhenStepFinished());
  EXPECT_TRUE(cityWall.AIPaused());
  EXPECT_FALSE(battleWall.AIPaused());
}

TEST_F(States, ADestroyedUnitReportsItsDeathOnce) {
  SovoAIBrain& building = Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  int deaths = 0;
  // These start values differ from the expected ones, so the checks below pass only if the handler
  // really wrote to them.
  bool killerKnown = true;
  size_t drops = 99;
  auto onDeath = std::make_shared<SovoAIDeathHandler>(
      [&](const SovoAgentHandle& killer, const std::vector<DropItemInfo>& items) {
        ++deaths;
        killerKnown = !killer.expired();
        drops = items.size();
      });
  Facade().RegisterAgentHandler(Object(), building.BrainId(), {}, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, onDeath, nullptr, nullptr, nullptr, nullptr, nullptr);
  Tick();
  building.SetHP(SovoFloat::ZERO);
  // An idle unit may be paused, so the pause is lifted and its task flagged as ended, which lets
  // it move on from idling with zero HP.
  building.SetAIPaused(false);
  building.SetEndTaskFlag();
  // Five ticks leave room for a second report, which the count of 1 rules out.
  Tick(5);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(killerKnown);
  EXPECT_EQ(drops, 0u);
}

TEST_F(States, StatesChangeOnlyWhileATaskIsHandledAndAfterAnUpdate) {
  SovoAIBrain& building = Create(Spawn(eSovoAIType::Building, 1, 5.0f, 5.0f));
  SovoAIStateMachine& fsm = building.FSM();
  EXPECT_EQ(AssertionText([&] { fsm.ChangeState(eSovoAIState::Idle); }),
            "ChangeState can only be called when handling task!");
  // The first change inside the bracket is accepted; the second is refused because Idle has not
  // been updated yet, and the refusal leaves Idle current.
  fsm.BeginHandlingTask();
  fsm.ChangeState(eSovoAIState::Idle);
  EXPECT_EQ(AssertionText([&] { fsm.ChangeState(eSovoAIState::Destroyed); }),
            "state Idle should be updated before change to Destroyed");
  fsm.EndHandlingTask();
  EXPECT_EQ(building.CurState()->StateName(), eSovoAIState::Idle);
}

TEST_F(States, ATimedIdleEndsOnTheFirstUpdatePastItsDuration) {
  auto info = std::make_shared<CSpawningInfo>(Spawn(eSovoAIType::Monster, 0, 0.0f, 0.0f));
  info->m_SpawningInfo.m_BrainId = 40;
  auto made = std::make_unique<TimedBrain>(Context(), nullptr,
                                           std::make_shared<CInputParam>(Unit(eSovoAIType::Monster)), info);
  made->Initialise();
  made->AddPathInfo();
  // Adopt takes over ownership and empties the pointer, so the brain is reached through the
  // returned reference from here on.
  SovoAIBrain& brain = Database().Adopt(std::move(made));
  Database().AddBrain(&brain, eSovoAIType::Monster);
  Tick(2);  // Init, then the timed idle is entered and updated once
  ASSERT_EQ(brain.CurState()->StateName(), eSovoAIState::Idle);
  // Starts at 1 for the idle update already made by the second tick. A tick is 0.02 s, so 50
  // updates make exactly one second and the 51st is the first past it.
  int updates = 1;
  while (!brain.EndTaskFlag() && updates < 100) {
    Tick();
    ++updates;
  }
  EXPECT_EQ(updates, 51);
}

}  // namespace
}  // namespace AILib::testing
