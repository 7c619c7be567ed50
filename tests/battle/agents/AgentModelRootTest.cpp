#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/caches/SovoStage.h"
#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/agents/SovoAILibOstraAgent_BuildingTurret.h"
#include "battle/agents/SovoBuildingDestruction.h"
#include "battle/agents/SovoHpControl.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Shortcuts.h"
#include "render/GlobalObjs.h"
#include "render/SovoEffectOnRenderer.h"

namespace {

using agents::testing::AgentScene;
using AILib::eSovoAIType;
using AILib::eSovoModelType;
using AILib::SovoFloat;

// A bar of width 2 over its frame, and the shield pair, as the packaged one is made; three health colours.
constexpr const char* kHpBar = R"(<Object with="SovoHpControl">
  <Primitive name="bloodframe" m_Size="2.1 0.3 0.3"/>
  <Primitive name="blood" m_Size="2 0.2 0.35"/>
  <Primitive name="shieldframe" m_Size="2.1 0.3 0.3" position="0 0.4 0"/>
  <Primitive name="shield" m_Size="2 0.2 0.35" position="0 0.4 0"/>
</Object>)";

// A building three units high (its z is up, as the city's models are made), with one HP point.
constexpr const char* kBuilding = R"(<Object rotation="-90 0 0">
  <Primitive name="Body" m_Size="2 2 3" position="0 0 1.5"/>
  <Primitive name="LowPolygon" m_Size="1 1 1"/>
  <Object name="hp" position="0 0 3.2"/>
</Object>)";

class AgentModelRoot : public ::testing::Test, protected AgentScene {
 protected:
  AgentModelRoot() {
    AddModel("hp", SovoAssetBundleType::Misc, kHpBar);
    m_Library.AddSource("bld_test", kBuilding);
  }
  // A model template as an archive of that type files it.
  void AddModel(const std::string& name, SovoAssetBundleType type, const std::string& xml) {
    const SovoAssetBundle& root = SovoAssetBundleManager::Instance().GetBundle(type).Root();
    m_Library.AddSource(name, xml, root.GetBundleNameWithHash() + ":model/" + name);
  }
  SovoAILibOstraAgent_BuildingTurret& Building() {
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::Building, 2, 6, 8));
    if (!made) throw std::runtime_error("no building agent");
    return *made->GetComponent<SovoAILibOstraAgent_BuildingTurret>();
  }
  // A living building's record, as the simulation reports it.
  static AILib::Param Living(const SovoAILibOstraAgent& agent) {
    AILib::Param param = agent.AIParam();
    param.m_Info.m_HP = SovoFloat(100.0f);
    param.m_Info.m_InputParam.m_AIType = eSovoAIType::Building;
    return param;
  }
  // Puts a fresh instance of the test building in the cache and has the agent use it.
  engine::SceneObject& Place(SovoAILibOstraAgent& agent, engine::SceneObject* model = nullptr) {
    if (!model) model = &m_Scene.Instantiate("bld_test");
    m_Stage->AddModelToCache(model, "bld_test", eSovoModelType::Building);
    agent.UsePrefab("bld_test", eSovoModelType::Building, Living(agent));
    return *agent.ModelTransform();
  }
  static int Bars(engine::SceneObject& model) {
    return static_cast<int>(model.Find("hp")->GetComponentsInChildren<SovoHpControl>(true).size());
  }
};

TEST_F(AgentModelRoot, ALivingBuildingGetsOneBarPerHpPointAndAMeshColliderButNotFromItsLowPolygon) {
  SovoAILibOstraAgent_BuildingTurret& building = Building();
  engine::SceneObject& model = Place(building);
  SovoAILibOstraAgentModelRoot* root = building.ModelRoot();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->HpControl(), nullptr);
  EXPECT_EQ(Bars(model), 1);
  EXPECT_NE(model.Find("Body")->GetComponent<engine::MeshCollider>(), nullptr);
  EXPECT_EQ(model.Find("LowPolygon")->GetComponent<engine::MeshCollider>(), nullptr);
  Frames();
  EXPECT_FALSE(root->HpControl()->IsVisible());  // a fresh bar starts hidden

  // A unit placed dead gets no bar.
  SovoAILibOstraAgent_BuildingTurret& ruin = Building();
  AILib::Param dead = Living(ruin);
  dead.m_Info.m_HP = SovoFloat::ZERO;
  engine::SceneObject& other = m_Scene.Instantiate("bld_test");
  other.AddComponent<SovoAILibOstraAgentModelRoot>().Init(ruin, dead);
  EXPECT_EQ(Bars(other), 0);
}

TEST_F(AgentModelRoot, AModelUsedAgainFromTheCacheKeepsItsOneBar) {
  SovoAILibOstraAgent_BuildingTurret& first = Building();
  engine::SceneObject& model = Place(first);
  SovoHpControl* bar = first.ModelRoot()->HpControl();
  first.ModelRoot()->HandleHpChange(SovoFloat(100.0f), SovoFloat(40.0f), SovoFloat(100.0f),
                                    AILib::eDamageDirection::None);
  EXPECT_TRUE(bar->IsVisible());

  // The same model object, parked and placed again for another building, twice over.
  SovoAILibOstraAgent_BuildingTurret& second = Building();
  Place(second, &model);
  SovoAILibOstraAgent_BuildingTurret& third = Building();
  Place(third, &model);
  EXPECT_EQ(Bars(model), 1);
  EXPECT_EQ(third.ModelRoot()->HpControl(), bar);
  EXPECT_FALSE(bar->IsVisible());  // it comes back hidden, not showing the last building's damage
}

TEST_F(AgentModelRoot, HpChangesSizeTheBarAndOnlyARealChangeShowsIt) {
  SovoAILibOstraAgent_BuildingTurret& building = Building();
  Place(building);
  SovoAILibOstraAgentModelRoot& root = *building.ModelRoot();
  Frames();
  SovoHpControl& bar = *root.HpControl();
  // A fully shielded hit changes nothing.
  root.HandleHpChange(SovoFloat(100.0f), SovoFloat(100.0f), SovoFloat(100.0f), AILib::eDamageDirection::Face);
  EXPECT_FALSE(bar.IsVisible());
  root.HandleHpChange(SovoFloat(100.0f), SovoFloat(50.0f), SovoFloat(100.0f), AILib::eDamageDirection::Face);
  EXPECT_TRUE(bar.IsVisible());
  Frames();
  engine::SceneObject& blood = *bar.Object().Find("blood");
  EXPECT_NEAR(blood.LocalScale().x, 0.5f, 1e-5f);
  EXPECT_NEAR(blood.LocalPosition().x, 0.5f, 1e-5f);  // a quarter of the width toward its fixed end
  EXPECT_FALSE(bar.Object().Find("shield")->ActiveSelf());
}

TEST_F(AgentModelRoot, TheBarsColourStepsWithWhatIsLeft) {
  struct Case {
    float fraction;
    int index;
  } cases[] = {{1.0f, 0}, {0.5f, 1}, {0.2f, 2}, {0.34f, 1}, {0.0f, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(SovoHpControl::ColorIndex(c.fraction, 3), c.index) << c.fraction;
  EXPECT_EQ(SovoHpControl::ColorIndex(2.0f, 3), 0);  // above full
}

TEST_F(AgentModelRoot, TheBarStaysTwoSecondsThenFadesForHalfASecond) {
  engine::SceneObject& holder = m_Scene.Create("holder");
  engine::SceneObject& barObject = m_Scene.Instantiate("hp", &holder);
  SovoHpControl& bar = *barObject.GetComponent<SovoHpControl>();
  Frames();
  bar.SetHpPercent(0.5f, 0.8f);
  const float changed = m_Scene.GetTime().Now();
  auto until = [&](float seconds) {
    while (m_Scene.GetTime().Now() < changed + seconds)
      Frames();
  };
  until(1.9f);
  EXPECT_TRUE(bar.IsVisible());
  EXPECT_EQ(bar.Alpha(), 1.0f);
  EXPECT_TRUE(barObject.Find("shield")->ActiveSelf());
  until(2.25f);
  EXPECT_GT(bar.Alpha(), 0.3f);
  EXPECT_LT(bar.Alpha(), 0.7f);
  // A new change makes it whole again.
  bar.SetHpPercent(0, 0.6f);
  EXPECT_EQ(bar.Alpha(), 1.0f);
  Frames();
  EXPECT_TRUE(bar.IsVisible());
  const float again = m_Scene.GetTime().Now();
  while (m_Scene.GetTime().Now() < again + 2.6f)
    Frames();
  EXPECT_FALSE(bar.IsVisible());
  bar.SetHpPercent(0, 0);  // death hides at once and shows nothing
  EXPECT_FALSE(bar.IsVisible());
}

TEST_F(AgentModelRoot, AFallenBuildingShakesSinksAndParksStandingAsItCame) {
  SovoAILibOstraAgent_BuildingTurret& building = Building();
  engine::SceneObject& model = Place(building);
  const engine::Vec3 start = model.LocalPosition();
  SovoAILibOstraAgentModelRoot& root = *building.ModelRoot();
  ASSERT_NEAR(building.LocalBounds().Size().z, 3.0f, 1e-4f);
  root.HandleDeath(nullptr, Living(building));
  SovoBuildingDestruction* destruction = root.BuildingDestruction();
  ASSERT_NE(destruction, nullptr);
  EXPECT_NEAR(destruction->HeightToSink(), 2.1f, 1e-4f);  // 0.7 of its height

  // Half-way it has sunk and shakes sideways as it goes.
  float sideways = 0;
  for (int i = 0; i < 15; ++i) {
    Frames();
    sideways = std::max(sideways, std::fabs(model.LocalPosition().x - start.x));
  }
  EXPECT_GT(sideways, 0.005f);
  EXPECT_LE(sideways, 0.1f);
  const float halfWay = model.LocalPosition().y;
  EXPECT_LT(halfWay, start.y - 0.05f);
  // The simulation's pause holds the sink; the same value twice changes nothing.
  building.HandleAIPause(true);
  destruction->SetPaused(true);
  Frames(30);
  EXPECT_EQ(model.LocalPosition().y, halfWay);
  building.HandleAIPause(false);
  Frames(20);

  // Parked, whole: at the pose it came with, its shake gone.
  EXPECT_EQ(model.Parent(), m_Stage->CacheTransform());
  EXPECT_FALSE(model.ActiveSelf());
  EXPECT_EQ(engine::KillTweens(model), 0);
  engine::SceneObject* reused = m_Stage->GetModelFromCache("bld_test", eSovoModelType::Building);
  ASSERT_EQ(reused, &model);
  EXPECT_EQ(model.Position(), start);
}

TEST_F(AgentModelRoot, AModelDestroyedWhileItSinksIsNotParked) {
  SovoAILibOstraAgent_BuildingTurret& building = Building();
  engine::SceneObject& model = Place(building);
  building.ModelRoot()->HandleDeath(nullptr, Living(building));
  Frames(10);
  SovoAILibOstraAgent::DeleteAI(&building.Object());
  Frames(30);
  EXPECT_EQ(m_Stage->GetModelFromCache("bld_test", eSovoModelType::Building), nullptr);
  (void)model;
}

TEST_F(AgentModelRoot, AStandingBuildingTakesTheOutlinedLookButNotOnWaterTowersEffectsOrWhenItIsDestroyed) {
  m_Library.AddSource("bld_tower", R"(<Object rotation="-90 0 0">
  <Primitive name="Body" m_Size="2 2 3"/>
  <Primitive name="Water Tower_B top" m_Size="1 1 1"/>
  <Primitive name="f_fx_smoke" m_Size="1 1 1"/>
  <Object name="hp"/>
</Object>)");
  GlobalObjs::BuildingOutline = engine::Shader::Find("Torv/Building");
  ASSERT_TRUE(GlobalObjs::BuildingOutline);
  auto shaderOf = [](engine::SceneObject& model, const char* part) {
    return model.Find(part)->GetComponent<engine::Renderer>()->SharedMaterial()->GetShader();
  };
  SovoAILibOstraAgent_BuildingTurret& building = Building();
  engine::SceneObject& model = m_Scene.Instantiate("bld_tower");
  const auto own = shaderOf(model, "Body");
  model.AddComponent<SovoAILibOstraAgentModelRoot>().Init(building, Living(building));
  EXPECT_EQ(shaderOf(model, "Body"), GlobalObjs::BuildingOutline);
  EXPECT_EQ(shaderOf(model, "Water Tower_B top"), own);
  EXPECT_EQ(model.Find("Water Tower_B top")->GetComponent<engine::Renderer>()->ShadowCastingMode(),
            engine::ShadowCasting::eOff);
  EXPECT_EQ(shaderOf(model, "f_fx_smoke"), own);
  EXPECT_NE(model.Find("Body")->GetComponent<SovoEffectOnRenderer>(), nullptr);
  EXPECT_EQ(model.Find("f_fx_smoke")->GetComponent<SovoEffectOnRenderer>(), nullptr);

  // First set up while its unit already lies in ruins, a model keeps its own look.
  engine::SceneObject& ruin = m_Scene.Instantiate("bld_tower");
  AILib::Param destroyed = Living(building);
  destroyed.m_Info.m_State = AILib::eSovoAIState::Destroyed;
  ruin.AddComponent<SovoAILibOstraAgentModelRoot>().Init(building, destroyed);
  EXPECT_EQ(shaderOf(ruin, "Body"), own);
  GlobalObjs::BuildingOutline.reset();
}

TEST_F(AgentModelRoot, AUnitGroupGetsASphereOfHalfItsWidthAndABuildingOfAnotherAgentSinksByOne) {
  SovoAILibOstraAgent_BuildingTurret& building = Building();
  AILib::Param group = Living(building);
  group.m_Info.m_InputParam.m_AIType = eSovoAIType::UnitGroup;
  group.m_Info.m_InputParam.m_SizeX = 3;
  engine::SceneObject& model = m_Scene.Instantiate("bld_test");
  model.AddComponent<SovoAILibOstraAgentModelRoot>().Init(building, group);
  auto* sphere = building.Object().GetComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_FLOAT_EQ(sphere->Radius(), 1.5f);
  EXPECT_EQ(sphere->Center(), engine::Vec3(0, 0.1f, 0));

  // The sink is 0.7 of a building agent's model height; any other agent's building sinks by 1.
  agents::testing::CountingAgent& other = Monster();
  engine::SceneObject& fallen = m_Scene.Instantiate("bld_test");
  auto& root = fallen.AddComponent<SovoAILibOstraAgentModelRoot>();
  root.Init(other, Living(other));
  root.HandleDeath(nullptr, Living(other));
  ASSERT_NE(root.BuildingDestruction(), nullptr);
  EXPECT_FLOAT_EQ(root.BuildingDestruction()->HeightToSink(), 1.0f);
}

// A unit group's model keeps nothing up from frame to frame but its circle, shown while it is targeted:
// between changes it rests, and each change is shown in the next frame.
TEST_F(AgentModelRoot, AUnitGroupsCircleFollowsItsTargetingFrameByFrame) {
  AddModel("monster_selection", SovoAssetBundleType::Misc, "<Object/>");
  SovoAILibOstraAgent_BuildingTurret& building = Building();
  AILib::Param group = Living(building);
  group.m_Info.m_InputParam.m_AIType = eSovoAIType::UnitGroup;
  engine::SceneObject& model = m_Scene.Instantiate("bld_test");
  model.SetParent(&building.Object(), false);
  auto& root = model.AddComponent<SovoAILibOstraAgentModelRoot>();
  root.Init(building, group);
  Frames(3);
  auto circleShown = [&] {
    engine::SceneObject* circle = building.Object().Find("monster_selection(Clone)");
    return circle && circle->ActiveInHierarchy();
  };
  EXPECT_FALSE(circleShown());
  for (const bool targeted : {true, true, false, true, false}) {
    root.HandleTargeted(targeted);
    Frames(1);
    EXPECT_EQ(circleShown(), targeted);
    Frames(2);
    EXPECT_EQ(circleShown(), targeted);
  }
}

}  // namespace
