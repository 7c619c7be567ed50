// The active monster's target indicators as the shipped templates draw them over grass: an attack line with
// its cast-range circle, and a move with its destination marker. The pictures are written for people to look
// at (build/shots/battle-indicators-*.png); the indicators' colours are checked where they should stand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/archives/SovoAssetBundleManager.h"
#include "battle/agents/AgentFixture.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/control/BattleTeam.h"
#include "battle/control/TestAction.h"
#include "battle/host/data/HostAssets.h"
#include "collection/model/MonActions.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "platform/ImageCodec.h"
#include "platform/TestTown.h"
#include "support/SourceTree.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;
using battlecontrol::testing::TestAction;
using eTargetType = ATBAction::eTargetType;
namespace fs = std::filesystem;

using testsupport::SourceDir;

using testsupport::ReadFile;

class TargetIndicatorsPicture : public ::testing::Test, protected AgentScene {
 protected:
  TargetIndicatorsPicture() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    const SovoAssetBundle& root =
        SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::Indicator).Root();
    for (const char* name :
         {"CastRangeIndicator", "TargetLineIndicator", "MoveDstIndicator", "AOEsphere",
          "TargetLineIndicator_Trident", "FanShapedIndicator", "WallIndicator", "fx_cursor"})
      m_Library.AddSource(
          name, ReadFile(SourceDir() / "content" / "models" / "Indicator" / (std::string(name) + ".xml")),
          root.GetBundleNameWithHash() + ":model/" + name);
  }
  ~TargetIndicatorsPicture() override {
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster);
  }

  // A chunky stand-in for a monster's model, so that the indicators read against something.
  void Figure(engine::Vec3 at, engine::Color color) {
    engine::SceneObject& body = m_Scene.Create("Figure");
    body.SetPosition(at + engine::Vec3{0, 0.6f, 0});
    body.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::MakeBox({0.9f, 1.2f, 0.9f}, color));
    body.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::DefaultMaterial());
  }

  std::optional<engine::Image> Shoot(engine::Vec3 centre, const char* file) {
    engine::SceneObject& eye = m_Scene.Create("Camera");
    eye.SetEulerAngles({50, 0, 0});
    eye.SetPosition(centre - eye.Forward() * 16.0f);
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(platform::town::kSea);
    camera.SetMain(true);
    m_Camera = &camera;
    Frames();
    engine::RenderPipeline::Render();
    std::optional<engine::Image> picture = engine::RenderPipeline::CaptureScreen();
    if (!picture) return picture;
    EXPECT_TRUE(engine::WriteImageFile(*picture, testsupport::ShotsDir() / file));
    return picture;
  }

  // How many pixels in a square around a world point are near a colour.
  int Near(const engine::Image& picture, engine::Vec3 world, engine::Color color) const {
    const engine::Vec3 at = m_Camera->WorldToScreenPoint(world);
    const engine::Color32 want = engine::Color32::From(color);
    int near = 0;
    for (int dx = -12; dx <= 12; dx += 2)
      for (int dy = -12; dy <= 12; dy += 2) {
        engine::Color32 p = picture.Pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) < 120) ++near;
      }
    return near;
  }

  engine::Camera* m_Camera = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
};

TEST_F(TargetIndicatorsPicture, AnAttackLineAndAMoveMarkerStandOnTheGroundWhereTheyPoint) {
  std::unique_ptr<platform::Window> window = platform::OpenHidden(1280, 720);
  if (!window || !engine::GraphicsDevice::Current()) GTEST_SKIP() << "no offscreen device here";
  platform::town::AddSun(m_Scene, 0.7f);
  auto& manager = m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
  engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::ATBMonster, 5, 2, 2));
  ASSERT_NE(monster, nullptr);
  engine::Ref<ATBMonsterInfo> info(&monster->AddComponent<ATBMonsterInfo>());
  const engine::Vec3 at = monster->Position();
  engine::SceneObject& plate = m_Scene.Create("Grass");
  plate.SetPosition(at + engine::Vec3{0, -0.1f, 0});
  plate.AddComponent<engine::MeshFilter>().SetSharedMesh(
      engine::MakeBox({40, 0.2f, 40}, platform::town::kGrass));
  plate.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::DefaultMaterial());
  Figure(at, engine::Color::Hex(0x2A9D8F));
  Figure(at + engine::Vec3{5, 0, 3}, engine::Color::Hex(0xE5533D));
  Frames(2);
  // No simulated monster waits on the player here: the manager's frame step would end the turn.
  manager.SetEnabled(false);

  ActiveMonsterController& controller = manager.GetActiveMonsterCtlr();
  controller.SetActiveMonsterInfo(info);
  TestAction strike(900, 1, eTargetType::TargetLineEnemy, 0, 5);
  controller.ATBActionClicked(&strike);
  ASSERT_TRUE(controller.SetTouchGroundPos(at + engine::Vec3{5, 0, 3}));
  EXPECT_TRUE(controller.IsTargetIndicatorShown());
  std::optional<engine::Image> line = Shoot(at + engine::Vec3{2, 0, 1}, "battle-indicators-line.png");
  ASSERT_TRUE(line);
  // Halfway along the line toward the enemy the arrow's orange shows.
  const engine::Vec3 toward = engine::Vec3{5, 0, 3}.Normalized();
  EXPECT_GT(Near(*line, at + toward * 2.5f, engine::Color::Hex(0xF5A623)), 5);

  // Battle-grid (0, 0) lies 7 units off the city's corner, so the spot stays on the city's side of it.
  TestAction move(901, 9, eTargetType::TargetSpotEnemy, 0, 5);
  controller.ATBActionClicked(&move);
  ASSERT_TRUE(controller.SetTouchGroundPos(at + engine::Vec3{4, 0, 5}));
  std::optional<engine::Image> step = Shoot(at, "battle-indicators-move.png");
  ASSERT_TRUE(step);
  EXPECT_GT(Near(*step, at + engine::Vec3{4, 0.6f, 5}, engine::Color::Hex(0x4CB944)), 5);
  // The line is gone with its action.
  EXPECT_LT(Near(*step, at + toward * 2.5f, engine::Color::Hex(0xF5A623)), 3);
}

// An area skill aimed at a monster makes its sphere from the template the first time, scaled by the area
// (the height held at 20).
TEST_F(TargetIndicatorsPicture, AnAreaSkillAimedAtAMonsterShowsItsSphereOnThatMonster) {
  auto& manager = m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
  engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(Spawn(eSovoAIType::ATBMonster, 5, 2, 2));
  ASSERT_NE(monster, nullptr);
  engine::Ref<ATBMonsterInfo> info(&monster->AddComponent<ATBMonsterInfo>());
  Frames(2);
  manager.SetEnabled(false);
  manager.Ally()->MonsterInfos().push_back(info);

  ActiveMonsterController& controller = manager.GetActiveMonsterCtlr();
  controller.SetActiveMonsterInfo(info);
  MonSkill blessing(0, 0, info.Get());
  blessing.m_Data.m_ActionData.m_ActionId = 902;
  blessing.m_Data.m_ActionData.m_ActionType = 1000;
  blessing.m_Data.m_ActionData.m_TargetType = static_cast<int>(eTargetType::AnyAlly);
  blessing.m_Data.m_AOERange = 12;
  controller.ATBActionClicked(&blessing);
  auto spheres = [&] {
    std::vector<engine::SceneObject*> found;
    for (engine::SceneObject* object : m_Scene.Roots())
      if (object->Name().find("AOEsphere") != std::string::npos) found.push_back(object);
    return found;
  };
  ASSERT_TRUE(spheres().empty());

  ASSERT_TRUE(controller.SelectTarget(info));
  std::vector<engine::SceneObject*> made = spheres();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0]->ActiveSelf());
  EXPECT_EQ(made[0]->LocalScale(), (engine::Vec3{24, 20, 24}));
  EXPECT_TRUE(controller.IsTargetIndicatorShown());

  // Picked again after the indicators were put away: the same sphere comes back.
  controller.DeactivateTargetIndicators();
  ASSERT_TRUE(controller.SelectTarget(info));
  EXPECT_EQ(spheres(), made);
  EXPECT_TRUE(made[0]->ActiveSelf());
}

}  // namespace
