#include <gtest/gtest.h>

#include "app/caches/SovoStage.h"
#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAgentEffects.h"
#include "engine/graphics/WorldRenderers.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIState;
using AILib::eSovoModelType;
using Effect = SovoAILibOstraAgent::AgentEffect;

class AgentEffects : public ::testing::Test, protected AgentScene {
 protected:
  AgentEffects() { m_Library.AddSource("fx_line", R"(<Object with="LineRenderer"/>)"); }

  // A local-space spark on the agent's own object.
  static int32_t Spark(SovoAILibOstraAgent& agent, const std::string& dummy = "root", int max = 8,
                       float delay = 0, bool pausable = true, float seconds = 10, bool stateBound = false,
                       eSovoAIState state = eSovoAIState::None) {
    return agent.PlayEffect("fx_spark", dummy, {}, false, seconds, stateBound, pausable, state, max, delay,
                            {}, nullptr);
  }
  static std::shared_ptr<Effect> Get(SovoAILibOstraAgent& agent, int32_t uid) {
    return std::dynamic_pointer_cast<Effect>(agent.GetAgentEffectByUId(uid));
  }
};

TEST_F(AgentEffects, UidsCountAcrossAgentsAndTheLimitIsPerEffectAndDummy) {
  CountingAgent& first = Monster();
  CountingAgent& second = Monster();
  ParkModel("mon_pup", eSovoModelType::Monster);
  first.UsePrefab("mon_pup", eSovoModelType::Monster, first.AIParam());
  EXPECT_EQ(Spark(first, "root", 1), 1);
  EXPECT_EQ(Spark(first, "root", 1), 0);       // refused: once on that part is the limit
  EXPECT_EQ(Spark(first, "rootmodel", 1), 2);  // another part counts apart
  EXPECT_EQ(Spark(second, "root", 1), 3);
  EXPECT_EQ(first.Effects().size(), 2u);

  // The object is placed at once, under its dummy, and a new one starts playing.
  engine::SceneObject* spark = first.GetEffectTransformByUId(1);
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->Parent(), &first.Object());
  EXPECT_TRUE(spark->GetComponent<engine::ParticleSystem>()->IsPlaying());
  // A missing dummy drops the effect at its next update, silently. (A path's first element always stands
  // for the model, so only a longer path can miss.)
  Spark(first, "model/nowhere");
  Frames();
  EXPECT_EQ(first.Effects().size(), 2u);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError), 0);
}

TEST_F(AgentEffects, ADelayedEffectIsPlacedOnlyOnceItsDelayHasRunOut) {
  CountingAgent& agent = Monster();
  const int32_t delayed = Spark(agent, "root", 8, 0.5f);
  m_Scene.Frame(0.25f);
  m_Scene.Frame(0.25f);
  EXPECT_EQ(agent.GetEffectTransformByUId(delayed), nullptr);  // run out, but only just
  m_Scene.Frame(0.25f);
  EXPECT_NE(agent.GetEffectTransformByUId(delayed), nullptr);

  // Stopped before it was placed, it leaves without an object, and the cache gets nothing.
  const int32_t early = Spark(agent, "root", 8, 0.5f);
  agent.StopEffect(early);
  EXPECT_EQ(agent.GetAgentEffectByUId(early), nullptr);
  EXPECT_EQ(m_Stage->GetEffectFromCache("fx_spark"), nullptr);
  // Stopping a placed one gives its object back to the cache.
  engine::SceneObject* placed = agent.GetEffectTransformByUId(delayed);
  agent.StopEffect("fx_spark");
  EXPECT_EQ(m_Stage->GetEffectFromCache("fx_spark"), placed);
}

// A fallen monster's poof is a world-space burst; the second one of a battle is the first's object, taken
// back from the cache, and must burst where the second monster fell, not where the first one did.
TEST_F(AgentEffects, APoofFromTheCacheBurstsWhereItIsPlacedNotWhereItWaited) {
  m_Library.AddSource("fx_poof", R"(<Object with="ParticleSystem" burst="4" emissionRate="0" startSpeed="0"
                                      shapeRadius="0" looping="false" duration="5" startLifetime="5"/>)");
  CountingAgent& first = Monster();
  CountingAgent& second = Monster();
  first.Object().SetPosition({10, 0, 10});
  second.Object().SetPosition({40, 0, -20});
  auto poof = [](SovoAILibOstraAgent& agent) {
    return agent.PlayEffect("fx_poof", "root", {}, true, 3, false, false, eSovoAIState::None, 6, 0, {},
                            nullptr);
  };
  const int32_t made = poof(first);
  EXPECT_TRUE(Get(first, made)->m_FromCache) << "set for a new object";
  engine::SceneObject* object = first.GetEffectTransformByUId(made);
  ASSERT_NE(object, nullptr);
  first.StopEffect(made);

  const int32_t reused = poof(second);
  EXPECT_FALSE(Get(second, reused)->m_FromCache) << "cleared for a parked one";
  ASSERT_EQ(second.GetEffectTransformByUId(reused), object);
  EXPECT_EQ(object->Position(), (engine::Vec3{40, 0, -20}));
  auto* system = object->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_EQ(system->ParticleCount(), 4);
  // Around the effect where it now stands: the burst it threw out in the cache is gone.
  const glm::vec3 centre = system->LocalBounds().center;
  EXPECT_LT(glm::length(centre), 0.01f) << centre.x << " " << centre.y << " " << centre.z;
}

TEST_F(AgentEffects, EffectsEndByDurationOrStateAndPausedOnesDoNotAge) {
  CountingAgent& agent = Monster();
  Frames();
  SovoAILibOstraAgent::Param param = agent.AIParam();
  const eSovoAIState now = param.m_Info.m_State;
  const int32_t bound = Spark(agent, "root", 8, 0, true, 100, true, now);
  const int32_t timed = Spark(agent, "root", 8, 0, true, 0.2f);
  const int32_t steady = Spark(agent, "root", 8, 0, false, 0.2f);
  Frames();
  agent.UpdateEffects(param);
  EXPECT_NE(agent.GetAgentEffectByUId(bound), nullptr);
  param.m_Info.m_State = now == eSovoAIState::Idle ? eSovoAIState::Running : eSovoAIState::Idle;
  agent.UpdateEffects(param);
  EXPECT_EQ(agent.GetAgentEffectByUId(bound), nullptr);  // the brain left the state that started it

  // Paused with the simulation, the pausable one stops ageing; the other runs out.
  agent.HandleAIPause(true);
  EXPECT_TRUE(Get(agent, timed)->m_Paused);
  EXPECT_FALSE(Get(agent, steady)->m_Paused);
  EXPECT_TRUE(agent.GetEffectTransformByUId(timed)->GetComponent<engine::ParticleSystem>()->IsPaused());
  Frames(10);
  EXPECT_NE(agent.GetAgentEffectByUId(timed), nullptr);
  EXPECT_EQ(agent.GetAgentEffectByUId(steady), nullptr);
  agent.HandleAIPause(false);
  EXPECT_FALSE(agent.GetEffectTransformByUId(timed)->GetComponent<engine::ParticleSystem>()->IsPaused());
  Frames(10);
  EXPECT_EQ(agent.GetAgentEffectByUId(timed), nullptr);
}

TEST_F(AgentEffects, BuffsAskingForOneEffectShowItOnceUntilTheLastGoes) {
  CountingAgent& agent = Monster();
  const int32_t shown = agent.AddBuffEffect("fx_spark", true, 0, nullptr);
  EXPECT_EQ(agent.AddBuffEffect("fx_spark", true, 0, nullptr), shown);
  ASSERT_EQ(agent.Effects().size(), 1u);
  std::shared_ptr<SovoAILibOstraAgent::AgentEffectBase> effect = agent.Effects().front();
  EXPECT_FLOAT_EQ(effect->m_DurationMax, 80000000.0f);  // until the buff goes
  EXPECT_FLOAT_EQ(effect->m_Delay, 0.2f);               // it waits for the model
  EXPECT_EQ(effect->m_DummyName, "rootmodel");

  agent.RemoveBuffEffect("fx_spark");
  EXPECT_EQ(agent.Effects().size(), 1u);
  agent.RemoveBuffEffect("fx_spark");
  EXPECT_TRUE(agent.Effects().empty());
  EXPECT_EQ(agent.EffectBuffTable().at("fx_spark").m_EffectUId, 0);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError), 0);
  agent.RemoveBuffEffect("fx_spark");
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "info.m_EffectCount < 0"), 1);
  agent.RemoveBuffEffect("fx_never");
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "effect count 2,  should not reach here"), 1);
  // Nothing plays for an empty name or "None".
  EXPECT_EQ(agent.PlayBuffSpecialEffect("None", true, 0, nullptr), 0);
  EXPECT_EQ(agent.PlayBuffSpecialEffect("", true, 0, nullptr), 0);
}

TEST_F(AgentEffects, ALineRunsFromTheDummyToWhereItsTargetIsHit) {
  CountingAgent& shooter = Monster(0, 0);
  CountingAgent& target = Monster(6, 8);
  target.SetHurtPosition("root");
  shooter.PlayLineAmmoEffect("fx_line", "root", 1, false, eSovoAIState::None, &target, 0.5f, 0.25f);
  ASSERT_EQ(shooter.Effects().size(), 1u);
  engine::SceneObject* line = shooter.Effects().front()->EffectTransform();
  ASSERT_NE(line, nullptr);
  auto* renderer = line->GetComponent<engine::LineRenderer>();
  ASSERT_EQ(renderer->Positions().size(), 2u);
  EXPECT_EQ(renderer->Positions()[1], engine::Vec3(6, 0, 8));
  target.Object().SetLocalPosition({2, 0, 3});
  Frames();
  EXPECT_EQ(renderer->Positions()[1], engine::Vec3(2, 0, 3));  // it follows its ends
}

}  // namespace
