/*
 * Checks the step scripts that drive AI states, first as text and then in a running brain. The
 * first tests parse scripts and look up step parameters without any simulation. The later ones use
 * a fixture that turns a script into the idle state of a preview brain, ticks the simulation and
 * records which command ran in which update. Expected update numbers rest on an update of 0.02 s:
 * fifty of them bring the idle timer to 1.0 s.
 */
#include <gtest/gtest.h>

#include "simulation/brain/SimulationFixture.h"
#include "simulation/brain/SovoAIBrainKinds.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/state/SovoAIStateStep.h"
#include "simulation/task/SovoAITask.h"

namespace AILib::testing {
namespace {

using Kind = SovoAIStateStepDataValue::eValueType;

TEST(SovoStepScript, ParsesStatesStepsAndTypedEntries) {
  EXPECT_TRUE(SovoAIStateStepData::ParseData(std::nullopt).empty());
  EXPECT_TRUE(SovoAIStateStepData::ParseData("").empty());

  // States are split by "|||". Within one, the state number comes first and its steps follow,
  // split by ";". An entry reads name:type:value, and the expectations below show type 1 read as a
  // float, 2 as an int, 3 as a bool, 4 as a string and 6 as three floats joined by "*".
  const SovoAIStateStepFile file = SovoAIStateStepData::ParseData(
      "9;c:2:17,t:1:0,r:2:0,brain:2:8|||2;c:2:3,t:1:0,r:2:0,model:4:body,anim:4:run;"
      "c:2:12,t:1:0.4,r:2:0,amount:6:1*2*3,on:3:TRUE");
  ASSERT_EQ(file.size(), 2u);
  const SovoAIStepList& init = file.at(eSovoAIState::Init);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].c, eSovoCmd::UseBrain);
  EXPECT_EQ(init[0].data.at("brain").AsInt(), 8);
  const SovoAIStepList& running = file.at(eSovoAIState::Running);
  ASSERT_EQ(running.size(), 2u);
  EXPECT_EQ(running[0].data.at("anim").AsString(), "run");
  EXPECT_EQ(running[1].c, eSovoCmd::UpdateAI);
  EXPECT_EQ(running[1].t, SovoFloat(0.4f));
  EXPECT_EQ(running[1].data.at("amount").AsFloat3(), SovoAIStateStepDataValue::Float3(1, 2, 3));
  EXPECT_TRUE(running[1].data.at("on").AsBool());
}

TEST(SovoStepScript, BadEntriesAreLoggedSkippedOrRefused) {
  std::vector<std::string> logs;
  SovoDebug::LogHandler([&](const std::string& text) { logs.push_back(text); });
  // "t:1" has no value part, so it is logged and dropped. It leaves no "t" behind, which is why
  // the complete "t:1:0.5" after it is not refused as a duplicate.
  const SovoAIStateStepFile file = SovoAIStateStepData::ParseData("1;c:2:0,t:1,t:1:0.5,r:2:0");
  EXPECT_EQ(logs, (std::vector<std::string>{"error when parsing Sovo string: t:1"}));
  EXPECT_EQ(file.at(eSovoAIState::Idle)[0].t, SovoFloat(0.5f));

  // An unknown type number is an assertion, unlike the malformed values below, which throw
  // std::invalid_argument.
  EXPECT_THROW(SovoAIStateStepData::ParseData("1;c:7:0"), SovoAssertException);
  // In order: a state that is no number, an int that is no number, a state given twice, an entry
  // name given twice in one step, a bool other than true or false, and a vector with two parts
  // instead of three.
  for (const char* bad :
       {"x;c:2:0", "1;c:2:zero", "1;c:2:0|||1;c:2:0", "1;c:2:0,c:2:1", "1;on:3:yes", "1;a:6:1*2"})
    EXPECT_THROW(SovoAIStateStepData::ParseData(bad), std::invalid_argument) << bad;
}

TEST(SovoStepScript, CommandsKnowTheirDefaults) {
  const SovoAIStateStepDataTable none;
  EXPECT_EQ(SovoAILibInterface::GetAIStateStepDataValue(eSovoCmd::PlayEffect, "max", none).AsInt(), 8);
  EXPECT_EQ(SovoAIStateStep::GetValue(eSovoCmd::PlayLineAmmoEffect, "duration", none).AsFloat(), 3.0f);
  EXPECT_FALSE(SovoAIStateStep::GetValue(eSovoCmd::StopEffect, "destroy", none).AsBool());
  EXPECT_EQ(SovoAIStateStep::GetValue(eSovoCmd::ShakeCamera, "amount", none).AsFloat3(),
            SovoAIStateStepDataValue::Float3());
  SovoAIStateStepDataTable own;
  // An entry in the step's own table wins over the command's default: 3 here against the 8 above.
  own.emplace("max", SovoAIStateStepDataValue(Kind::Int, "3"));
  EXPECT_EQ(SovoAIStateStep::GetValue(eSovoCmd::PlayEffect, "max", own).AsInt(), 3);
  // A name that is neither in the table nor among the command's defaults is an assertion, not a
  // zero value.
  EXPECT_THROW(SovoAIStateStep::GetValue(eSovoCmd::DoNothing, "max", none), SovoAssertException);
}

TEST(SovoStepScript, EveryCommandHasItsOwnStepAndTheFamiliesShareTheirDefaults) {
  for (eSovoCmd cmd : base::EnumValues<eSovoCmd>())
    EXPECT_EQ(SovoAIStateStep::GetStepInstance(cmd).GetSovoCmd(), cmd) << base::EnumToString(cmd);
  // The addresses are compared, so two look-ups of one command must yield the same shared object.
  EXPECT_EQ(&SovoAIStateStep::GetStepInstance(eSovoCmd::Loop),
            &SovoAIStateStep::GetStepInstance(eSovoCmd::Loop));
  const SovoAIStateStepDataTable none;
  for (eSovoCmd cmd : {eSovoCmd::PlayAnimation, eSovoCmd::CrossFadeAnimation})
    EXPECT_EQ(SovoAIStateStep::GetStepInstance(cmd).GetDefaultParamList().size(), 2u);
  for (eSovoCmd cmd : {eSovoCmd::VeltraRotate, eSovoCmd::VeltraMove, eSovoCmd::VeltraShake}) {
    EXPECT_EQ(SovoAIStateStep::GetStepInstance(cmd).GetDefaultParamList().size(), 5u);
    EXPECT_EQ(SovoAIStateStep::GetValue(cmd, "easetype", none).AsInt(), 0);
  }
  EXPECT_TRUE(SovoAIStateStep::GetStepInstance(eSovoCmd::LoopStart).GetDefaultParamList().empty());
}

// A preview brain plays any state on request: the simplest host for a script.
class StepRunner : public SimulationFixture {
 protected:
  // The state's reports, as (update number, command) pairs.
  struct Report {
    int update;
    int32_t cmd;
    friend bool operator==(const Report&, const Report&) = default;
  };

  SovoAIBrain& Preview(const std::string& idleScript) {
    // Parsed scripts are kept for the whole process by file name: each script gets a name of its own.
    const std::string file = "Preview " + idleScript;
    // The prefix makes the script that of state 1, the idle state.
    scripts[file] = "1;" + idleScript;
    params[2] = Unit(eSovoAIType::Preview, 1, 1, 100.0f, file);
    SovoAIBrain& brain = Create(Spawn(eSovoAIType::Preview, 2, 0.0f, 0.0f));
    auto onStep = std::make_shared<SovoAIStateStepHandler>(
        [this](eSovoAIState, const SovoAIStateStepDataTable& data, const SovoAgentHandle&) {
          reports.push_back({updates, data.at("c").AsInt()});
        });
    // Registration needs the brain's id, so it follows Create(), and it comes before the first
    // tick so that steps due in update 1 are reported too.
    Facade().RegisterAgentHandler(Object(), brain.BrainId(), {}, onStep, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return brain;
  }
  void Tick(int count) {
    for (int i = 0; i < count; ++i) {
      // Counted before the update runs, so that steps of the first update are reported as 1, not
      // 0.
      ++updates;
      Facade().UpdateAI(Object());
    }
  }

  int updates = 0;
  std::vector<Report> reports;
};

TEST_F(StepRunner, StepsRunWhenTheirDelaysHavePassed) {
  // Delays add up: the steps are due at 0, 0.5 and 0.75 s. At 0.02 s an update, 0.5 s is reached
  // in update 25, and 0.75 s, which is 37.5 updates, in update 38.
  SovoAIBrain& brain = Preview("c:2:3,t:1:0,r:2:0;c:2:6,t:1:0.5,r:2:0;c:2:8,t:1:0.25,r:2:0");
  Tick(40);
  // The idle state is entered in the first update.
  EXPECT_EQ(reports, (std::vector<Report>{{1, 3}, {25, 6}, {38, 8}}));
  EXPECT_EQ(brain.CurState()->StateName(), eSovoAIState::Idle);
  const SovoAIState& idle = *brain.CurState();
  EXPECT_EQ(idle.TotalTime(), SovoFloat(0.75f));
  EXPECT_EQ(idle.GetStepCount(eSovoCmd::PlayEffect), 1);
  auto first = idle.GetFirstStepTime(0, eSovoCmd::PlayEffect);
  EXPECT_TRUE(first.found);
  EXPECT_EQ(first.timeResult, SovoFloat(0.5f));
  EXPECT_EQ(first.stepIndex, 1);
  auto missing = idle.GetFirstStepTime(0, eSovoCmd::UpdateAI);
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(missing.timeResult, SovoFloat::ZERO);
  EXPECT_EQ(missing.stepIndex, -1);
  // The script has no UpdateAI step, and the time given is then the state's total of 0.75 s.
  EXPECT_EQ(Facade().GetStateTimeUntilUpdateAI(Object(), brain.BrainId()), SovoFloat(0.75f));
}

TEST_F(StepRunner, ALoopRunsItsCountAndOtherBranchesAreSkipped) {
  // The step with command 1 carries count 3 and sends the script back to step 18. Three passes of
  // 0.1 s take about 15 updates, so 30 ticks leave room for the final step 29.
  SovoAIBrain& brain = Preview(
      "c:2:3,t:1:0,r:2:0;c:2:18,t:1:0,r:2:0;c:2:12,t:1:0.1,r:2:0;c:2:8,t:1:0,r:2:2;"
      "c:2:1,t:1:0,r:2:0,endless:3:false,count:2:3;c:2:29,t:1:0,r:2:0");
  Tick(30);
  std::vector<int32_t> cmds;
  for (const Report& report : reports)
    cmds.push_back(report.cmd);
  // The branch-2 step never runs while the state is on the trunk.
  EXPECT_EQ(cmds, (std::vector<int32_t>{3, 18, 12, 1, 18, 12, 1, 18, 12, 1, 29}));
  // Command 12 is UpdateAI and ran once in each of the three passes.
  EXPECT_EQ(brain.CurState()->UpdateAICount(), 3);
  EXPECT_EQ(brain.CurState()->LoopCount(), 3);
  Param param;
  ASSERT_TRUE(Facade().GetParam(Object(), brain.BrainId(), param));
  EXPECT_EQ(param.m_Info.m_StateUpdateAICount, 3);
}

TEST_F(StepRunner, AFinishedScriptEndsTheTaskInTheUpdateOfItsLastStep) {
  // The idle state is entered in the first update: its timer reaches 1.0 s in the fiftieth.
  SovoAIBrain& brain = Preview("c:2:3,t:1:0,r:2:0;c:2:8,t:1:1.0,r:2:0");
  Tick(49);
  EXPECT_FALSE(brain.EndTaskFlag());
  Tick(1);
  EXPECT_EQ(reports.back(), (Report{50, 8}));
  EXPECT_TRUE(brain.EndTaskFlag());
  // The preview's next task equals its current one, so it stays, and the finished script asks again.
  Tick(1);
  // Still two reports: asking for the end again does not run the script from its start.
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_TRUE(brain.EndTaskFlag());
}

TEST_F(StepRunner, ADueLaunchStepFails) {
  Preview("c:2:10,t:1:0,r:2:0");
  // The step has no delay, so it is due in the very first update and one tick is enough to reach
  // it.
  EXPECT_EQ(AssertionText([&] { Tick(1); }), "");
}

}  // namespace
}  // namespace AILib::testing
