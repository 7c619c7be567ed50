/*
 * Tests the small building blocks of the simulation: assertions, singletons, guarded callbacks, a
 * computing cache and a state machine. Failures show up in two ways, as exceptions and as lines
 * sent to the global error handler, so an Errors object collects those lines while a test runs.
 * The state machine tests use states that write their hooks to a shared trace, which makes the
 * order of enter, update and exit visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "simulation/core/SovoCacheDictionary.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/core/SovoDelegate.h"
#include "simulation/core/SovoSingleton.h"
#include "simulation/core/SovoStateMachine.h"
#include "simulation/math/SovoFloat.h"

namespace AILib {
namespace {

// Idle and Running get a state in the fixture; Done never does, so it serves as the unknown key.
TORV_ENUM(eTestState, int32_t, Idle, Running, Done);

// Collects logged errors for as long as it lives. The handler captures this, so the object must
// stay where it was built, and the destructor removes the handler before lines is gone. It does
// not restore an earlier handler, so two of these should not overlap.
class Errors {
 public:
  Errors() {
    SovoDebug::LogErrorHandler([this](const std::string& text) { lines.push_back(text); });
  }
  ~Errors() { SovoDebug::LogErrorHandler(nullptr); }
  std::vector<std::string> lines;
};

TEST(SovoDebug, AssertLogsThenThrowsAndLogIsSilentWithoutHandler) {
  SovoDebug::Log("nobody listens");
  EXPECT_THROW(SovoDebug::Assert(false, "x"), SovoAssertException);
  Errors errors;
  try {
    SovoDebug::Assert(false, "x");
    // Reached only if the assertion returns, which would otherwise let the test pass without
    // checking the message.
    FAIL();
  } catch (const SovoAssertException& e) {
    EXPECT_STREQ(e.what(), "x");
  }
  SovoDebug::Assert(true, "not logged");
  EXPECT_EQ(errors.lines, std::vector<std::string>{"x"});
}

class Counter : public SovoSingleton<Counter> {
 public:
  int value = 0;
};

TEST(SovoSingleton, KeepsOneInstanceUntilReleased) {
  Counter& first = Counter::Instance();
  first.value = 7;
  EXPECT_EQ(&Counter::Instance(), &first);
  Counter::ReleaseInstance();
  Counter& second = Counter::Instance();
  EXPECT_EQ(second.value, 0);
  EXPECT_EQ(first.value, 7);  // the released one is still there for whoever kept it
}

TEST(SovoDelegate, ThrowingHandlerIsLoggedWithItsArgumentsAndTheCallerGoesOn) {
  Errors errors;
  SovoDelegate<int, eTestState, eTestState> stateChange(
      [](int, eTestState, eTestState) { throw std::runtime_error("agent gone"); });
  stateChange.CallDelegate(7, eTestState::Idle, eTestState::Running);
  ASSERT_EQ(errors.lines.size(), 1u);
  // Only the start of the text is fixed: the arguments joined by tabs, enums by name, then the
  // heading. The rest is searched for the exception's message.
  EXPECT_EQ(errors.lines[0].rfind("7\tIdle\tRunning\r\nSovoDelegate Exception:\r\n", 0), 0u)
      << errors.lines[0];
  EXPECT_NE(errors.lines[0].find("agent gone"), std::string::npos);

  // A delegate without a target logs its arguments too instead of throwing at the caller.
  SovoDelegate<SovoFloat, bool> missing(nullptr);
  missing.CallDelegate(SovoFloat(1.5f), true);
  ASSERT_EQ(errors.lines.size(), 2u);
  EXPECT_EQ(errors.lines[1].rfind("1.5\tTrue\r\n", 0), 0u);

  int calls = 0;
  SovoDelegate<bool> fine([&](bool paused) { calls += paused ? 1 : 0; });
  fine.CallDelegate(true);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(errors.lines.size(), 2u);
}

TEST(SovoCacheDictionary, ComputesEachKeyOnceAndNothingOnFailure) {
  int calls = 0;
  SovoCacheDictionary<std::string, std::shared_ptr<int>> cache([&](const std::string& key) {
    ++calls;
    // Thrown after the count, so failed attempts show: two good keys make 2 calls, and two tries
    // of the bad key bring it to 4. The null for "none" is a cached answer like any other.
    if (key == "bad") throw std::runtime_error("unreadable");
    return key == "none" ? nullptr : std::make_shared<int>(static_cast<int>(key.size()));
  });
  EXPECT_EQ(*cache.GetValue("abc"), 3);
  EXPECT_EQ(*cache.GetValue("abc"), 3);
  EXPECT_EQ(cache.GetValue("none"), nullptr);
  EXPECT_EQ(cache.GetValue("none"), nullptr);
  EXPECT_EQ(calls, 2);
  EXPECT_THROW(cache.GetValue("bad"), std::runtime_error);
  EXPECT_THROW(cache.GetValue("bad"), std::runtime_error);
  EXPECT_EQ(calls, 4);
}

// Records the hooks it runs, and can ask for a change from inside any of them.
class TraceState : public SovoStateMachine<eTestState>::SovoState {
 public:
  explicit TraceState(std::vector<std::string>& trace) : m_Trace(trace) {}
  void EnterState() override { Hook("enter"); }
  void UpdateState() override { Hook("update"); }
  void ExitState() override { Hook("exit"); }

  std::string changeOn;
  eTestState changeTo = eTestState::Idle;

 private:
  void Hook(const std::string& hook) {
    m_Trace.push_back(hook + " " + base::EnumToString(mStateName));
    if (hook == changeOn) {
      // The request is spent before it is made, since ChangeState may run this same hook again and
      // would otherwise ask without end.
      changeOn.clear();
      m_Fsm->ChangeState(changeTo);
    }
  }
  std::vector<std::string>& m_Trace;
};

class StateMachineTest : public ::testing::Test {
 protected:
  StateMachineTest() {
    for (eTestState name : {eTestState::Idle, eTestState::Running}) {
      auto state = std::make_shared<TraceState>(trace);
      states.push_back(state.get());
      fsm.AddState(name, state);
    }
  }
  // Declared before fsm so that it outlives the states, which hold a reference to it. The pointers
  // in states do not own; the machine keeps the states alive.
  std::vector<std::string> trace;
  std::vector<TraceState*> states;
  SovoStateMachine<eTestState> fsm;
};

TEST_F(StateMachineTest, FirstChangeEntersAndTheNextNeedsAnUpdate) {
  fsm.Update();
  EXPECT_TRUE(trace.empty());
  fsm.ChangeState(eTestState::Idle);
  EXPECT_EQ(fsm.PreState(), nullptr);
  Errors errors;
  // The refused change leaves Idle as the current state, and a single update is enough to allow
  // it.
  EXPECT_THROW(fsm.ChangeState(eTestState::Running), SovoAssertException);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"state Idle should be updated before change to Running"});
  EXPECT_EQ(fsm.CurState(), states[0]);
  fsm.Update();
  fsm.ChangeState(eTestState::Running);
  EXPECT_EQ(trace, (std::vector<std::string>{"enter Idle", "update Idle", "exit Idle", "enter Running"}));
  EXPECT_EQ(fsm.PreState(), states[0]);
  EXPECT_EQ(fsm.CurState(), states[1]);
}

TEST_F(StateMachineTest, ChangeFromUpdatePassesAndFromEnterFails) {
  fsm.ChangeState(eTestState::Idle);
  states[0]->changeOn = "update";
  states[0]->changeTo = eTestState::Running;
  fsm.Update();
  EXPECT_EQ(fsm.CurState(), states[1]);
  // Running must be updated before it can be left; the failure below then comes from Idle, which
  // asks for a change while still entering.
  fsm.Update();
  states[0]->changeOn = "enter";
  states[0]->changeTo = eTestState::Running;
  EXPECT_THROW(fsm.ChangeState(eTestState::Idle), SovoAssertException);
}

TEST_F(StateMachineTest, ReenteringTheCurrentStateAndUnknownKeys) {
  fsm.ChangeState(eTestState::Idle);
  fsm.Update();
  fsm.ChangeState(eTestState::Idle);
  EXPECT_EQ(fsm.PreState(), states[0]);
  EXPECT_EQ(fsm.CurState(), states[0]);
  EXPECT_EQ(trace.back(), "enter Idle");
  // Satisfies the update rule first, so that the missing state is the one reason left to refuse.
  fsm.Update();
  Errors errors;
  EXPECT_THROW(fsm.ChangeState(eTestState::Done), SovoAssertException);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"state should exist: Done"});
  EXPECT_EQ(fsm.GetState(eTestState::Done), nullptr);
  EXPECT_EQ(fsm[eTestState::Idle], states[0]);
  EXPECT_THROW(fsm.AddState(eTestState::Idle, std::make_shared<TraceState>(trace)), std::invalid_argument);
  EXPECT_THROW(fsm.AddState(eTestState::Done, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace AILib
