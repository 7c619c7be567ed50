/*
 * Runs single presentation commands through an agent and checks what they do to its model, effects
 * and animators. A command travels as a table of named, typed text values; HandleAIStateStep
 * receives it with the state and a target handle, and the shared step instance for its number
 * carries it out. The fixture's helpers build such tables, while AgentScene supplies the agents
 * and parked models. Tests that move or animate a part must park a model and call UsePrefab first,
 * since the part is looked up inside the agent's current model.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAIStateStepOstraAgentCommands.h"
#include "battle/agents/SovoAgentEffects.h"
#include "engine/animation/Animator.h"
#include "engine/tween/Tween.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIState;
using AILib::eSovoCmd;
using AILib::eSovoModelType;
using AILib::SovoAIStateStepDataValue;
using Value = SovoAIStateStepDataValue::eValueType;
using Step = SovoAILibOstraAgent::SovoAIStateStepOstraAgent;

class AgentCommands : public ::testing::Test, protected AgentScene {
 protected:
  // Column 0 is the name a command asks for and the later columns are levels, with '#' between the
  // variants of one level. Level 1 offers bld_house_1 and bld_house_1b, and levels 2 to 30 all
  // give bld_house_9, so a wrong level shows up as a wrong name.
  AgentCommands() {
    std::vector<std::string> houseLevels(31, "bld_house_9");
    houseLevels[0] = "House";
    houseLevels[1] = "bld_house_1#bld_house_1b";
    m_Files.Put("tModelBuilding", {houseLevels});
  }
  // A step of command `cmd` with the given entries.
  static AILib::SovoAIStateStepDataTable Make(
      eSovoCmd cmd, std::vector<std::pair<std::string, SovoAIStateStepDataValue>> rest) {
    // The entry "c" holds the command's number, written as text like the other values.
    AILib::SovoAIStateStepDataTable table{
        {"c", SovoAIStateStepDataValue(Value::Int, std::to_string(static_cast<int>(cmd)))}};
    // Assignment replaces an entry of the same name, so a "c" in `rest` would override the
    // command.
    for (auto& [name, value] : rest)
      table[name] = value;
    return table;
  }
  // These pair the text of a value with its type tag: Int(21) becomes the tag Int and the text
  // "21". The tag matters, because a command refuses a value of another type even when its text
  // would parse.
  static SovoAIStateStepDataValue Str(const std::string& s) { return {Value::String, s}; }
  static SovoAIStateStepDataValue Int(int i) { return {Value::Int, std::to_string(i)}; }
  static SovoAIStateStepDataValue Bool(bool b) { return {Value::Bool, b ? "true" : "false"}; }
};

TEST_F(AgentCommands, EveryPresentationCommandHasOneSharedInstanceAndTheSimulationsOwnHaveNone) {
  const eSovoCmd shown[] = {
      eSovoCmd::UsePrefab,         eSovoCmd::PlayAnimation,    eSovoCmd::CrossFadeAnimation,
      eSovoCmd::PlayEffect,        eSovoCmd::OrientToTarget,   eSovoCmd::KestroPlayAnimation,
      eSovoCmd::VeltraMove,        eSovoCmd::VeltraShake,      eSovoCmd::SetHurtPos,
      eSovoCmd::SetAmmoPos,        eSovoCmd::AttachShooterObj, eSovoCmd::DetachShooterObj,
      eSovoCmd::SetShooterAmmoPos, eSovoCmd::PlaySound,        eSovoCmd::PlayLineAmmoEffect};
  for (eSovoCmd cmd : shown) {
    Step* step = Step::GetStepInstance(cmd);
    ASSERT_NE(step, nullptr) << static_cast<int>(cmd);
    EXPECT_EQ(step->GetSovoCmd(), cmd);
    // A second lookup must return the same object, so agents running one command share its step.
    EXPECT_EQ(step, Step::GetStepInstance(cmd));
  }
  for (eSovoCmd cmd : {eSovoCmd::Loop, eSovoCmd::LaunchAmmo, eSovoCmd::StopEffect, eSovoCmd::Destroy,
                       eSovoCmd::UseBrain, eSovoCmd::PlaySfx})
    EXPECT_EQ(Step::GetStepInstance(cmd), nullptr) << static_cast<int>(cmd);
}

TEST_F(AgentCommands, UsePrefabPicksTheBuildingModelOfItsLevelAndVariant) {
  // Spawn sets level 1, which selects the first level column of the table above.
  engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(Spawn(AILib::eSovoAIType::Building, 2));
  ASSERT_NE(made, nullptr);
  auto& building = *made->GetComponent<SovoAILibOstraAgent>();
  // Parked under the name the table should yield. Finding this very object as the agent's model
  // below shows that it came from the cache.
  engine::SceneObject& model = ParkModel("bld_house_1", eSovoModelType::Building);
  building.HandleAIStateStep(eSovoAIState::Init,
                             Make(eSovoCmd::UsePrefab, {{"prefab", Str("House")}, {"type", Int(2)}}), {});
  EXPECT_EQ(building.ModelName(), "bld_house_1");
  EXPECT_EQ(building.ModelTransform(), &model);

  // Types without a model table (0, 7) hand the empty name on, which releases the model.
  for (int type : {0, 7}) {
    // The previous model has to go as well: ModelTransform() must be null, not just the name
    // empty.
    building.HandleAIStateStep(
        eSovoAIState::Init, Make(eSovoCmd::UsePrefab, {{"prefab", Str("House")}, {"type", Int(type)}}), {});
    EXPECT_EQ(building.ModelName(), "") << type;
    EXPECT_EQ(building.ModelTransform(), nullptr) << type;
  }
}

TEST_F(AgentCommands, PlayEffectGoesOnTheTargetOnlyWhenAskedAndOneExists) {
  CountingAgent& agent = Monster();
  CountingAgent& target = Monster(4, 0);
  // The case left out is the one with neither a request nor a target. In the second case a target
  // is asked for but the handle is empty, and the effect falls back to the agent itself.
  struct Case {
    bool onTarget;
    bool withTarget;
    bool expectOnTarget;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    // Both agents are cleared first, so the counts below belong to this case alone.
    agent.StopEffect("fx_spark");
    target.StopEffect("fx_spark");
    agent.HandleAIStateStep(
        eSovoAIState::Attack,
        Make(eSovoCmd::PlayEffect, {{"name", Str("fx_spark")}, {"target", Bool(c.onTarget)}}),
        c.withTarget ? target.Handle() : AILib::SovoAgentHandle{});
    EXPECT_EQ(target.Effects().size(), c.expectOnTarget ? 1u : 0u) << c.onTarget << c.withTarget;
    EXPECT_EQ(agent.Effects().size(), c.expectOnTarget ? 0u : 1u) << c.onTarget << c.withTarget;
  }
  // The default limit is 8 a part.
  for (int i = 0; i < 10; ++i)
    agent.HandleAIStateStep(eSovoAIState::Attack, Make(eSovoCmd::PlayEffect, {{"name", Str("fx_spark")}}),
                            {});
  // The last case left one spark on the agent, so seven of these ten plays are accepted and three
  // refused. No frame runs in between, so none has ended by age.
  EXPECT_EQ(agent.Effects().size(), 8u);
}

TEST_F(AgentCommands, APartMovesAlongItsOwnAxesAndAWrongTypedParameterStopsTheCommand) {
  CountingAgent& agent = Monster();
  // ParkModel gives the model a Body with a Head under it. In a path such as "x/Body" the first
  // element stands for the model whatever its name, and the search starts below it.
  ParkModel("mon_pup", eSovoModelType::Monster);
  agent.UsePrefab("mon_pup", eSovoModelType::Monster, agent.AIParam());
  engine::SceneObject* body = agent.FindTransform("x/Body");
  ASSERT_NE(body, nullptr);
  body->SetLocalEulerAngles({0, 90, 0});  // its own +z is the parent's +x
  // The three components are separated by '*': nothing along x and y, 2 along z. With the part
  // turned by 90 degrees this ends as +2 on the parent's x axis.
  const AILib::SovoAIStateStepDataValue amount(Value::Float3, "0*0*2");
  agent.HandleAIStateStep(
      eSovoAIState::Attack,
      Make(eSovoCmd::VeltraMove, {{"model", Str("x/Body")},
                                  {"during", SovoAIStateStepDataValue(Value::Float, "0.5")},
                                  {"amount", amount},
                                  {"easetype", Int(21)}}),
      {});
  // The frames must outlast the 0.5 given as "during", or the part would still be on its way when
  // it is measured.
  Frames(20);
  EXPECT_NEAR(body->LocalPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(body->LocalPosition().z, 0.0f, 1e-4f);

  // "during" given as a whole number is no Float: the command fails at that read and moves nothing.
  AILib::SovoAIStateStepDataTable wrong =
      Make(eSovoCmd::VeltraMove, {{"model", Str("x/Body")}, {"during", Int(1)}, {"amount", amount}});
  EXPECT_ANY_THROW(agent.HandleAIStateStep(eSovoAIState::Attack, wrong, {}));
  // Had the second move started, the part would be heading for x = 4 by now.
  Frames(40);
  EXPECT_NEAR(body->LocalPosition().x, 2.0f, 1e-4f);
}

TEST_F(AgentCommands, TheStateMachineCommandSetsAChangedValueOnceAndAlwaysRemembersTheAnimator) {
  CountingAgent& agent = Monster();
  ParkModel("mon_pup", eSovoModelType::Monster);
  agent.UsePrefab("mon_pup", eSovoModelType::Monster, agent.AIParam());
  engine::SceneObject* body = agent.FindTransform("x/Body");
  ASSERT_NE(body, nullptr);
  engine::Animator& animator = body->AddComponent<engine::Animator>();
  // Anim already holds the 3 that the first step asks for, so that step has nothing to change.
  animator.AddParameter({"Anim", engine::AnimatorParameterType::eInt, 3});
  animator.AddParameter({"Play", engine::AnimatorParameterType::eTrigger, 0});
  auto step = Make(eSovoCmd::KestroPlayAnimation, {{"model", Str("x/Body")}, {"anim", Int(3)}});
  agent.HandleAIStateStep(eSovoAIState::Attack, step, {});
  // A trigger that was set and not yet consumed reads as true here.
  EXPECT_FALSE(animator.GetBool("Play"));  // the same value fires nothing
  agent.PauseAnimators(true);
  // The pause reaches only animators the agent has remembered, so a speed of 0 proves that the
  // first step recorded this one although it changed no value.
  EXPECT_EQ(animator.Speed(), 0.0f);  // but the agent drives it from now on
  agent.PauseAnimators(false);
  // 7 differs from the current 3, so this time the value is written and the trigger fires.
  step["anim"] = Int(7);
  agent.HandleAIStateStep(eSovoAIState::Attack, step, {});
  EXPECT_EQ(animator.GetInteger("Anim"), 7);
  EXPECT_TRUE(animator.GetBool("Play"));

  // The parked model has no Tail. The command must log one warning naming the path and return
  // without throwing.
  step["model"] = Str("x/Tail");
  agent.HandleAIStateStep(eSovoAIState::Attack, step, {});
  EXPECT_EQ(
      m_Log.Count(engine::LogLevel::eWarning, "Something Wrong When Trying To Get Animator From x/Tail"), 1);
}

TEST_F(AgentCommands, ALineEffectNeedsATarget) {
  CountingAgent& agent = Monster();
  // The empty handle stands for no target; a line without a far end must not be added as an
  // effect.
  agent.HandleAIStateStep(eSovoAIState::Attack,
                          Make(eSovoCmd::PlayLineAmmoEffect, {{"name", Str("fx_spark")}}), {});
  EXPECT_TRUE(agent.Effects().empty());
}

}  // namespace
