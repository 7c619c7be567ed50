#include <gtest/gtest.h>

#include "battle/agents/AgentFixture.h"
#include "battle/agents/SovoAILibOstraAgent_Wall.h"
#include "battle/control/input/InputSubcontroller_ATBMonsterSelect.h"
#include "battle/host/data/HostAssets.h"
#include "engine/physics/Collider.h"
#include "foundation/SovoLayerManager.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;
using Pick = InputSubcontroller_ATBMonsterSelect::TapPick;

// A battle monster and a wall segment side by side on the x axis, each with a unit box on its own layer,
// and a ray along +x that passes through both.
class BattleTap : public ::testing::Test, protected AgentScene {
 protected:
  BattleTap() {
    // Monster 5's script makes a battle monster's brain in its Init state.
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    m_PreviousBuilding = SovoAILibOstraAgent::SetAgentClass(
        eSovoAIType::Building, &agents::detail::MakeAgent<SovoAILibOstraAgent_Wall>);
  }
  ~BattleTap() override {
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster);
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::Building, m_PreviousBuilding);
  }

  // The collider's object under an agent's object, as a model's part carries it.
  engine::SceneObject& Body(engine::SceneObject& agent, float x, int layer) {
    engine::SceneObject& body = m_Scene.Create("Body", &agent);
    body.SetPosition({x, 0, 0});
    body.SetLayer(layer);
    body.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    return body;
  }
  engine::SceneObject& MonsterAt(float x) {
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::ATBMonster, 5, x, 0));
    if (!made) throw std::runtime_error("no battle monster");
    return Body(*made, x, SovoLayerManager::Instance().UnitLayer());
  }
  engine::SceneObject& WallAt(float x, SovoAILibOstraAgent_Wall** agent = nullptr) {
    engine::SceneObject* made = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::Building, 2, x, 0));
    if (!made) throw std::runtime_error("no wall");
    if (agent) *agent = made->GetComponent<SovoAILibOstraAgent_Wall>();
    return Body(*made, x, SovoLayerManager::Instance().WallLayer());
  }
  Pick Tap(const engine::Ray& ray) {
    const SovoLayerManager& layers = SovoLayerManager::Instance();
    const auto mask = static_cast<uint32_t>(layers.UnitLayerMask() | layers.WallLayerMask());
    // The engine's hits in reverse, so that the pick's own order is what is tested.
    std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(m_Scene, ray, engine::Physics::kInfinity, mask);
    std::reverse(hits.begin(), hits.end());
    return InputSubcontroller_ATBMonsterSelect::Pick(ray, hits, layers.WallLayer());
  }

  const engine::Ray m_AlongX{{-10, 0, 0}, {1, 0, 0}};
  const engine::Ray m_AgainstX{{10, 0, 0}, {-1, 0, 0}};
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousBuilding = nullptr;
};

TEST_F(BattleTap, TheNearestHitWinsSoAWallBehindAMonsterNeverTakesTheTap) {
  engine::SceneObject& monster = MonsterAt(0);
  SovoAILibOstraAgent_Wall* wall = nullptr;
  WallAt(4, &wall);
  ASSERT_NE(wall, nullptr);

  const Pick front = Tap(m_AlongX);
  EXPECT_TRUE(front.taken);
  EXPECT_EQ(front.monster, &monster);
  EXPECT_EQ(front.wall, nullptr);
  EXPECT_NEAR(front.point.x, -0.5f, 1e-4f);

  const Pick behind = Tap(m_AgainstX);
  EXPECT_TRUE(behind.taken);
  EXPECT_EQ(behind.wall, wall);
  EXPECT_EQ(behind.monster, nullptr);
}

TEST_F(BattleTap, AWallLayerHitWithoutAWallTakesTheTapAndAnythingElseIsPassedOver) {
  MonsterAt(0);
  // A bare collider on the wall layer in front of the monster, with no agent anywhere above it.
  engine::SceneObject& bare = m_Scene.Create("Rubble");
  bare.SetPosition({-4, 0, 0});
  bare.SetLayer(SovoLayerManager::Instance().WallLayer());
  bare.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
  const Pick rubble = Tap(m_AlongX);
  EXPECT_TRUE(rubble.taken);
  EXPECT_EQ(rubble.wall, nullptr);
  EXPECT_EQ(rubble.monster, nullptr);

  // A unit-layer collider that belongs to no battle monster is skipped for the one behind it.
  bare.SetLayer(SovoLayerManager::Instance().UnitLayer());
  const Pick passed = Tap(m_AlongX);
  EXPECT_TRUE(passed.taken);
  ASSERT_NE(passed.monster, nullptr);
  EXPECT_EQ(passed.monster->Name(), "Body");

  // A miss takes nothing.
  const Pick miss = Tap(engine::Ray{{0, 10, 0}, {1, 0, 0}});
  EXPECT_FALSE(miss.taken);
}

}  // namespace
