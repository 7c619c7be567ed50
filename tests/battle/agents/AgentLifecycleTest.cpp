#include <gtest/gtest.h>

#include "app/caches/SovoStage.h"
#include "app/modes/Bootstrap.h"
#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgent_BuildingTurret.h"
#include "engine/audio/AudioSource.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;
using AILib::eSovoModelType;

class AgentLifecycle : public ::testing::Test, protected AgentScene {};

TEST_F(AgentLifecycle, ABrainGetsAnAgentOnItsOwnObjectUnderTheStage) {
  auto data = std::make_shared<SovoAILibOstraAgent::ExtraData>(31, 0);
  AILib::SpawningInfo info = Spawn(eSovoAIType::Preview, 5, 12.5f, 7);
  info.m_UIdOutsideWorld = 9;
  SovoAILibOstraAgent::CreatedAI made = SovoAILibOstraAgent::CreateAIWithBrainId(info, data);
  ASSERT_NE(made.object, nullptr);
  auto* agent = made.object->GetComponent<CountingAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_GT(made.brainId, 0);
  EXPECT_EQ(agent->IdForAILib(), made.brainId);
  // Kind name, brain id, step script and outside uid, joined without separators.
  EXPECT_EQ(made.object->Name(), "Preview" + std::to_string(made.brainId) + "Five9");
  EXPECT_EQ(made.object->Parent(), m_Stage->StageTransform());
  EXPECT_EQ(made.object->LocalPosition(), engine::Vec3(12.5f, 0, 7));
  // The caller's record is the agent's, with the table id as its building id.
  EXPECT_EQ(agent->GetExtraData(), data);
  EXPECT_EQ(agent->UId(), 31);
  EXPECT_EQ(agent->BuildingId(), 5);
  ASSERT_NE(agent->AgentAudioSource(), nullptr);
  EXPECT_EQ(agent->AgentAudioSource()->Object().Parent(), made.object);
  // The simulation hands back the agent's view object in its reports.
  AILib::SovoAILibInterface::Param param;
  ASSERT_TRUE(Facade().GetParam(Context(), made.brainId, param));
  EXPECT_EQ(SovoAILibOstraAgent::FromHandle(param.m_Info.m_AgentObject), agent);
  // Any other object behind a handle is no agent.
  auto stranger = std::make_shared<int>(7);
  EXPECT_EQ(SovoAILibOstraAgent::FromHandle(stranger), nullptr);
  EXPECT_EQ(SovoAILibOstraAgent::FromHandle({}), nullptr);

  EXPECT_EQ(agent->starts, 0);
  Frames(2);
  EXPECT_EQ(agent->starts, 1);
  EXPECT_EQ(agent->updates, 2);
  agent->SetUpdateFromAILib(false);
  Frames();
  EXPECT_EQ(agent->updates, 2);
}

TEST_F(AgentLifecycle, KindsWithoutAnAgentClassGetNoObjectAndNoCallbacks) {
  const int objects = m_Scene.ObjectCount();
  SovoAILibOstraAgent::CreatedAI made =
      SovoAILibOstraAgent::CreateAIWithBrainId(Spawn(eSovoAIType::Turret, 1));
  EXPECT_EQ(made.object, nullptr);
  EXPECT_GT(made.brainId, 0);  // the brain exists; only the scene shows nothing of it
  EXPECT_EQ(m_Scene.ObjectCount(), objects);
  AILib::SovoAILibInterface::Param param;
  ASSERT_TRUE(Facade().GetParam(Context(), made.brainId, param));
  EXPECT_TRUE(param.m_Info.m_AgentObject.expired());
}

TEST_F(AgentLifecycle, WhenTheSimulationDropsABrainItsAgentGoesNextFrameAndItsModelIsReused) {
  engine::SceneObject& model = ParkModel("mon_pup", eSovoModelType::Monster);
  CountingAgent& agent = Monster();
  engine::Ref<engine::SceneObject> object = &agent.Object();
  agent.UsePrefab("mon_pup", eSovoModelType::Monster, agent.AIParam());
  ASSERT_EQ(agent.ModelTransform(), &model);
  EXPECT_EQ(model.Parent(), object.Get());
  const int32_t effect = agent.PlayEffect("fx_spark", "rootmodel", {}, false, 10, false, true,
                                          AILib::eSovoAIState::None, 8, 0, {}, nullptr);
  engine::Ref<engine::SceneObject> spark = agent.GetEffectTransformByUId(effect);
  ASSERT_TRUE(spark);
  Frames();

  Facade().DeleteAI(Context(), agent.IdForAILib());
  EXPECT_TRUE(object);  // nothing happens inside the simulation's call
  Frames();
  EXPECT_FALSE(object);
  // Model and effect wait, parked, for the next agent that asks for them.
  EXPECT_FALSE(model.ActiveSelf());
  EXPECT_EQ(m_Stage->GetEffectFromCache("fx_spark"), spark.Get());
  CountingAgent& next = Monster();
  next.UsePrefab("mon_pup", eSovoModelType::Monster, next.AIParam());
  EXPECT_EQ(next.ModelTransform(), &model);
  EXPECT_TRUE(model.ActiveSelf());
}

TEST_F(AgentLifecycle, DeleteAIRemovesABuildingAtOnceWithItsModel) {
  auto data = std::make_shared<SovoAILibOstraAgent::ExtraData>(5, 0);
  AILib::SpawningInfo info = Spawn(eSovoAIType::Building, 2, 10, 20);
  info.m_Ori = 2;
  engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(info, data);
  ASSERT_NE(made, nullptr);
  auto* building = made->GetComponent<SovoAILibOstraAgent_BuildingTurret>();
  ASSERT_NE(building, nullptr);
  EXPECT_EQ(made->LocalPosition(), engine::Vec3(10, 0, 20));  // no lift in the own city
  EXPECT_EQ(made->LocalEulerAngles(), engine::Vec3(0, 90, 0));
  const int32_t brain = building->IdForAILib();
  engine::SceneObject& model = ParkModel("bld_house_1", eSovoModelType::Building);
  building->UsePrefab("bld_house_1", eSovoModelType::Building, building->AIParam());
  engine::Ref<engine::SceneObject> object = made;
  engine::Ref<engine::SceneObject> modelRef = &model;

  SovoAILibOstraAgent::DeleteAI(made);
  EXPECT_FALSE(object);
  EXPECT_FALSE(modelRef);  // a building's model goes with it, never to the cache
  AILib::SovoAILibInterface::Param param;
  EXPECT_FALSE(Facade().GetParam(Context(), brain, param));
  EXPECT_EQ(m_Stage->GetModelFromCache("bld_house_1", eSovoModelType::Building), nullptr);

  // An object without an agent, or none, is left alone.
  engine::SceneObject& plain = m_Scene.Create("plain");
  SovoAILibOstraAgent::DeleteAI(&plain);
  SovoAILibOstraAgent::DeleteAI(nullptr);
  EXPECT_FALSE(plain.IsDestroying());
}

TEST_F(AgentLifecycle, AStandingBuildingMirrorsNothingUntilItIsDestroyed) {
  Bootstrap::sCurrentMode = eGameMode::Battle;
  engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::Building, 2, 10, 20));
  ASSERT_NE(made, nullptr);
  EXPECT_FLOAT_EQ(made->LocalPosition().y, 0.05f);  // outside the own city buildings stand a little higher
  auto& building = *made->GetComponent<SovoAILibOstraAgent_BuildingTurret>();
  engine::Ref<engine::SceneObject> object = made;
  // A standing building does not notice its brain going; its owner deletes it.
  Facade().DeleteAI(Context(), building.IdForAILib());
  Frames(2);
  EXPECT_TRUE(object);
  building.HandleDeath({}, {});
  EXPECT_TRUE(building.BuildingDestroyed());
  Frames();
  EXPECT_FALSE(object);
}

TEST_F(AgentLifecycle, AStandingBuildingsHitEffectsStillRunOut) {
  engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::Building, 2));
  auto& building = *made->GetComponent<SovoAILibOstraAgent_BuildingTurret>();
  auto hit = [&] {
    return building.PlayEffect("fx_spark", "root", {}, true, 0.1f, false, false, AILib::eSovoAIState::None, 4,
                               0, {}, nullptr);
  };
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(hit(), 0);
  EXPECT_EQ(hit(), 0);  // the limit of four
  Frames(5);
  EXPECT_TRUE(building.Effects().empty());
  EXPECT_NE(hit(), 0);  // the fifth hit shows again
}

}  // namespace
