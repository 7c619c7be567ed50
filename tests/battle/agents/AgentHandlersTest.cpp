/*
 * Feeds state steps and buff changes straight into an agent's handlers and checks what comes out
 * on the scene side. A step has to end in the registered command with the right state, agent and
 * target, while a buff change has to show up in the agent's list of effects. No test here runs a
 * frame, so each expectation describes the handler call alone, with no time passing for durations.
 */
#include <gtest/gtest.h>

#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAIStateStepOstraAgent.h"
#include "battle/agents/SovoAgentEffects.h"
#include "simulation/buff/SovoBuffEnums.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIState;
using AILib::eSovoCmd;
using AILib::SovoAIStateStepDataValue;
using Value = SovoAIStateStepDataValue::eValueType;

class AgentHandlers : public ::testing::Test, protected AgentScene {
 protected:
  AgentHandlers() {
    m_Library.AddSource("fx_aura_fire", R"(<Object with="ParticleSystem"/>)");
    m_Library.AddSource("fx_exit", R"(<Object with="ParticleSystem"/>)");
  }
  // Builds the same record for switching a buff on and off; the caller's bool to HandleBuffChange
  // tells which. Zero seconds stands for an effect without its own duration, which ends with the
  // buff, and an empty exit name is the default.
  static AILib::BuffParam ActiveBuff(AILib::eSovoBuff id, const std::string& effect, float seconds,
                                     const std::string& exit = {}) {
    AILib::BuffParam buff;
    buff.m_BuffId = id;
    buff.m_BuffType = AILib::eSovoBuffType::ActiveSkillBuff;
    buff.m_Enabled = true;
    buff.m_ActiveSkillBuffParam.m_InputParam.m_EffectName = effect;
    buff.m_ActiveSkillBuffParam.m_InputParam.m_EffectDuration = AILib::SovoFloat(seconds);
    // The first buff test reads this flag back as m_CanBePaused of the effect that was started.
    buff.m_ActiveSkillBuffParam.m_InputParam.m_EffectPaused = true;
    buff.m_ActiveSkillBuffParam.m_InputParam.m_ExitEffectName = exit;
    return buff;
  }
  // Keeps the order of the agent's list, so comparing the result checks the order of effects as
  // well as which ones are there.
  static std::vector<std::string> Names(const SovoAILibOstraAgent& agent) {
    std::vector<std::string> names;
    for (const auto& effect : agent.Effects())
      names.push_back(effect->m_EffectName);
    return names;
  }
};

// A command that only remembers its last call.
class RecordingCommand : public SovoAILibOstraAgent::SovoAIStateStepOstraAgent {
 public:
  // This is the number the command is found by: a step whose "c" is 13 has to arrive here.
  eSovoCmd GetSovoCmd() const override { return eSovoCmd::ShakeCamera; }
  void Process(eSovoAIState state, const AILib::SovoAIStateStepDataTable& data, SovoAILibOstraAgent& agent,
               SovoAILibOstraAgent* target) override {
    ++calls;
    lastState = state;
    lastAgent = &agent;
    lastTarget = target;
    lastName = GetValue("name", data).AsString();
  }
  int calls = 0;
  eSovoAIState lastState = eSovoAIState::None;
  SovoAILibOstraAgent* lastAgent = nullptr;
  SovoAILibOstraAgent* lastTarget = nullptr;
  std::string lastName;
};

TEST_F(AgentHandlers, AStateStepRunsTheClientCommandOfItsNumberOnTheAgentAndItsTarget) {
  RecordingCommand command;
  SovoAILibOstraAgent::SovoAIStateStepOstraAgent::AddIntoTable(&command);
  CountingAgent& agent = Monster();
  CountingAgent& target = Monster(4, 0);
  AILib::SovoAIStateStepDataTable step{{"c", SovoAIStateStepDataValue(Value::Int, "13")},
                                       {"name", SovoAIStateStepDataValue(Value::String, "boom")}};
  agent.HandleAIStateStep(eSovoAIState::Attack, step, target.Handle());
  EXPECT_EQ(command.calls, 1);
  EXPECT_EQ(command.lastState, eSovoAIState::Attack);
  EXPECT_EQ(command.lastAgent, &agent);
  EXPECT_EQ(command.lastTarget, &target);
  EXPECT_EQ(command.lastName, "boom");
  // An empty handle does not stop the command; it runs with a null target, which is the second of
  // the two calls counted below.
  agent.HandleAIStateStep(eSovoAIState::Attack, step, {});
  EXPECT_EQ(command.lastTarget, nullptr);
  // The simulation's own commands have nothing on the scene side.
  step["c"] = SovoAIStateStepDataValue(Value::Int, "1");
  agent.HandleAIStateStep(eSovoAIState::Attack, step, {});
  EXPECT_EQ(command.calls, 2);
}

TEST_F(AgentHandlers, BuffEffectsComeAndGoWithTheirBuffs) {
  CountingAgent& agent = Monster();
  // An effect without a duration of its own goes with its buff, and the exit effect plays.
  agent.HandleBuffChange(ActiveBuff(AILib::eSovoBuff::BuffOverTime, "fx_spark", 0, "fx_exit"), true);
  EXPECT_EQ(Names(agent), std::vector<std::string>{"fx_spark"});
  EXPECT_TRUE(
      std::dynamic_pointer_cast<SovoAILibOstraAgent::AgentEffect>(agent.Effects().front())->m_CanBePaused);
  // Switching off takes fx_spark out of the list within the call and puts fx_exit in its place.
  agent.HandleBuffChange(ActiveBuff(AILib::eSovoBuff::BuffOverTime, "fx_spark", 0, "fx_exit"), false);
  EXPECT_EQ(Names(agent), std::vector<std::string>{"fx_exit"});
  EXPECT_FLOAT_EQ(agent.Effects().front()->m_DurationMax, 4);

  // One with a duration runs out by itself.
  agent.HandleBuffChange(ActiveBuff(AILib::eSovoBuff::BuffOverTime, "fx_spark", 1), true);
  agent.HandleBuffChange(ActiveBuff(AILib::eSovoBuff::BuffOverTime, "fx_spark", 1), false);
  // The exit effect is still listed first because no frame has used up any of its 4 seconds, and
  // fx_spark stays although its buff is off.
  EXPECT_EQ(Names(agent), (std::vector<std::string>{"fx_exit", "fx_spark"}));
  // "None" shows nothing.
  agent.HandleBuffChange(ActiveBuff(AILib::eSovoBuff::BuffOverTime, "None", 0), true);
  EXPECT_EQ(agent.Effects().size(), 2u);
}

TEST_F(AgentHandlers, AnElementAuraShowsTheEffectOfTheMonstersAffinity) {
  CountingAgent& agent = Monster();  // monster 5 is of Fire
  // The buff names fx_spark, yet the aura effect of the affinity must be the one listed, and
  // alone.
  agent.HandleBuffChange(ActiveBuff(AILib::eSovoBuff::PassiveSkillBuff_ElementAura, "fx_spark", 0), true);
  EXPECT_EQ(Names(agent), std::vector<std::string>{"fx_aura_fire"});
}

}  // namespace
