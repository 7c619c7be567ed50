#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/modes/Bootstrap.h"
#include "battle/agents/AgentFixture.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/camera/ATBattleCameraHelper.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/HostAssets.h"
#include "battle/opening/CloseUpCamController.h"
#include "battle/opening/CloseUpRoot.h"
#include "campaign/BattleStatsManager.h"
#include "datatables/TableFilesFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Texture.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "input/TorvCamController.h"
#include "platform/ImageCodec.h"
#include "platform/TestTown.h"
#include "support/SourceTree.h"

namespace {

using agents::testing::AgentScene;
using agents::testing::CountingAgent;
using AILib::eSovoAIType;
namespace fs = std::filesystem;

using testsupport::SourceDir;

std::string ShippedModel(const std::string& file) {
  std::ifstream in(SourceDir() / "content" / "models" / "Scene" / file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped campaign close-up over two allies and one enemy of the battle manager's teams.
class CloseUp : public ::testing::Test, protected AgentScene {
 protected:
  CloseUp() {
    m_Files.PutText(eHostArchive::Config, "Five", "9;c:2:17,t:1:0,r:2:0,brain:2:8");
    m_Files.Put("MonsterCost", {ConfigLib::testing::Cells({{0, "1"}, {1, "120"}})});
    m_PreviousMonster = SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster,
                                                           &agents::detail::MakeAgent<CountingAgent>);
    const SovoAssetBundle& root =
        SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::Scene).Root();
    m_Library.AddSource("CloseUpRoot", ShippedModel("CloseUpRoot.xml"),
                        root.GetBundleNameWithHash() + ":model/CloseUpRoot");
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    Frames(1);
    if (!m_Manager->Ally()) throw std::runtime_error("the manager made no teams");
    // The manager sorts them into its teams by side when it syncs.
    Mirror(10, 20, false);
    Mirror(10, 40, false);
    Mirror(50, 30, true);
    engine::Input::Reset();
  }
  ~CloseUp() override {
    CloseUpCamController::instance().OnCamAnimaEnd();
    ATBattleManager::ReleaseInstance();
    SovoAILibOstraAgent::SetAgentClass(eSovoAIType::ATBMonster, m_PreviousMonster);
  }
  ATBMonsterInfo& Mirror(float x, float z, bool defense) {
    AILib::SpawningInfo info = Spawn(eSovoAIType::ATBMonster, 5, x, z);
    info.m_IsDefense = defense;
    engine::SceneObject* monster = SovoAILibOstraAgent::CreateAI(info);
    if (!monster) throw std::runtime_error("no battle monster");
    return monster->AddComponent<ATBMonsterInfo>();
  }
  void Press() {
    engine::Input::Feed(engine::input::PointerDown{-1, {100, 100}, 0});
    engine::Input::BeginFrame();
  }
  void Release() {
    engine::Input::Feed(engine::input::PointerUp{-1, {100, 100}, 0});
    engine::Input::BeginFrame();
  }

  ATBattleManager* m_Manager = nullptr;
  SovoAILibOstraAgent::AgentFactory m_PreviousMonster = nullptr;
  int m_Finished = 0;
};

// The scene camera and a battle manager with the shipped battle camera, which frames a point; the close-up
// plays over them.
class CloseUpOverTheBattleCamera : public ::testing::Test, protected AgentScene {
 protected:
  CloseUpOverTheBattleCamera() : m_Eye(m_Scene.Create("SceneCam")) {
    engine::Screen::SetWindowPixels(1280, 720);
    engine::Screen::SetResolution(1280, 720, false);
    m_Eye.AddComponent<engine::Camera>();
    m_Eye.AddComponent<TorvCamController>();
    m_Eye.SetPosition({0, 50, 0});
    std::ifstream in(SourceDir() / "content" / "scenes" / "ATBattleCamera.xml");
    std::stringstream camera;
    camera << in.rdbuf();
    m_Library.AddSource("ATBattleCamera", camera.str());
    const SovoAssetBundle& root =
        SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::Scene).Root();
    m_Library.AddSource("CloseUpRoot", ShippedModel("CloseUpRoot.xml"),
                        root.GetBundleNameWithHash() + ":model/CloseUpRoot");
    m_Manager = &m_Scene.Create("CityDriver").AddComponent<ATBattleManager>();
    Frames(1);
  }
  ~CloseUpOverTheBattleCamera() override {
    CloseUpCamController::instance().OnCamAnimaEnd();
    ATBattleManager::ReleaseInstance();
    BattleStatsManager::instance().SetBattleMode(m_Mode);
    Bootstrap::sCurrentMode = m_GameMode;
  }

  engine::SceneObject& m_Eye;
  ATBattleManager* m_Manager = nullptr;
  const eBattleMode m_Mode = BattleStatsManager::instance().BattleMode();
  const eGameMode m_GameMode = Bootstrap::sCurrentMode;
};

// The end of a campaign close-up turns the battle camera to the level's bearing; the scene camera glides
// there over the frames that follow, as after any other framing, rather than jumping.
TEST_F(CloseUpOverTheBattleCamera, TheSceneCameraGlidesOntoTheLevelsBearing) {
  Bootstrap::sCurrentMode = eGameMode::Battle;
  BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
  ATBattleCamera* cam = m_Manager->BattleCam().Get();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(cam->CamController(), nullptr);
  const engine::Vec3 lookAt{20, 5, 30};
  cam->SetCurrHorizontalAngle(120);
  FocusOnTargetsOptions options;
  options.additionalTargets = {lookAt};
  cam->FocusOnTargets({}, &options);
  CloseUpCamController& closeUp = CloseUpCamController::instance();
  ASSERT_TRUE(closeUp.Init("CloseUpRoot", false));
  Frames(45);  // the camera's glide takes up to a second

  const float a = cam->MEDIAN_IDLE_VIEW_ANGLE;
  const engine::Vec3 ground = ATBattleCameraHelper::GroundPointFor(lookAt, a);
  const float d = cam->MIN_DISTANCE_FROM_TARGETS;
  ASSERT_NEAR((m_Eye.Position() - ATBattleCameraHelper::CameraPositionFor(ground, d, a, 120)).Magnitude(), 0,
              1e-2);
  const engine::Vec3 before = m_Eye.Position();

  closeUp.OnCamAnimaEnd();
  const float bearing = static_cast<float>(m_Manager->GetBattleCameraAngle());
  ASSERT_NE(bearing, 120);
  EXPECT_FLOAT_EQ(cam->CurrHorizontalAngle(), bearing);
  EXPECT_EQ(m_Eye.Position(), before) << "no jump as the close-up ends";
  // While monsters live the normal mode frames them every frame; here the framing is asked for again by hand.
  cam->RefocusLastTargets();
  EXPECT_EQ(m_Eye.Position(), before);
  Frames(1);
  EXPECT_GT((m_Eye.Position() - before).Magnitude(), 0.01f);
  cam->ResetIdleTimer();  // no idle spin while it glides
  Frames(45);
  EXPECT_NEAR((m_Eye.Position() - ATBattleCameraHelper::CameraPositionFor(ground, d, a, bearing)).Magnitude(),
              0, 1e-2);
}

TEST_F(CloseUp, TheCampaignCloseUpIsLaidOutAroundEachSideAndATapEndsItOnce) {
  CloseUpCamController& closeUp = CloseUpCamController::instance();
  ASSERT_TRUE(closeUp.Init("CloseUpRoot", false));
  closeUp.OnCloseUpFinish = [this] { ++m_Finished; };
  Frames(4);  // the kick-off waits 0.1 s; the manager syncs its teams meanwhile
  CloseUpRoot* root = closeUp.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->CloseUpCamera()->Object().ActiveSelf());
  EXPECT_TRUE(root->KickoffPath()->IsPlaying());
  // The look-at point visits both allies, nearest to the camera path's start first; the camera path stands
  // in front of them, away from the origin it was authored at.
  engine::CameraPath& lookAt = *root->TargetPath();
  ASSERT_EQ(lookAt.Object().Children().size(), 2u);
  ASSERT_EQ(m_Manager->Ally()->MonsterInfos().size(), 2u);
  const float allyX = m_Manager->Ally()->MonsterInfos()[0]->Object().Position().x;
  for (engine::SceneObject* point : lookAt.Object().Children())
    EXPECT_NEAR(point->Position().x, allyX, 0.5f);
  EXPECT_GT(root->KickoffPath()->Object().Position().SqrMagnitude(), 100);
  // The enemy side has one monster: its look-at path gets a second point on it.
  engine::CameraPath* enemyLookAt = lookAt.Next();
  ASSERT_NE(enemyLookAt, nullptr);
  ASSERT_EQ(enemyLookAt->Object().Children().size(), 2u);
  EXPECT_EQ(enemyLookAt->Object().Children()[0]->Position(), enemyLookAt->Object().Children()[1]->Position());

  Press();
  closeUp.OnUpdate();
  Release();
  closeUp.OnUpdate();
  EXPECT_EQ(m_Finished, 1);
  EXPECT_FALSE(closeUp.IsPlaying());
  Frames(200);  // nothing of it is left to finish later
  EXPECT_EQ(m_Finished, 1);
}

// The scene camera's frame hands taps to the close-up before a scripted move of its own can hold the frame,
// so a tap still ends the close-up while the camera is flown; the move itself goes on.
TEST_F(CloseUp, ATapEndsTheCloseUpWhileTheSceneCameraFliesAScriptedMove) {
  const eGameMode previous = std::exchange(Bootstrap::sCurrentMode, eGameMode::Battle);  // no city fly-in
  engine::SceneObject& eye = m_Scene.Create("SceneCam");
  eye.AddComponent<engine::Camera>();
  TorvCamController& controller = eye.AddComponent<TorvCamController>();
  eye.SetPosition({0, 50, 0});
  CloseUpCamController& closeUp = CloseUpCamController::instance();
  ASSERT_TRUE(closeUp.Init("CloseUpRoot", false));
  closeUp.OnCloseUpFinish = [this] { ++m_Finished; };
  Frames(4);
  ASSERT_TRUE(closeUp.IsPlaying());
  ASSERT_FALSE(controller.IsEntering());
  controller.StartAutoShift({30, 0, 30});
  ASSERT_TRUE(controller.IsAutoFocus());

  Press();
  controller.OnFrame();
  EXPECT_EQ(m_Finished, 1);
  EXPECT_FALSE(closeUp.IsPlaying());
  EXPECT_TRUE(controller.IsAutoFocus());
  Release();
  Bootstrap::sCurrentMode = previous;
}

TEST_F(CloseUp, ASubLevelCloseUpPlaysToItsEndThroughTaps) {
  CloseUpCamController& closeUp = CloseUpCamController::instance();
  ASSERT_TRUE(closeUp.Init("CloseUpRoot", true));
  closeUp.OnCloseUpFinish = [this] { ++m_Finished; };
  Press();
  closeUp.OnUpdate();
  Release();
  EXPECT_TRUE(closeUp.IsPlaying());
  // Both pairs of 2.4 s each.
  Frames(30 * 6);
  EXPECT_EQ(m_Finished, 1);
  EXPECT_FALSE(closeUp.IsPlaying());
}

// The controller lives for the whole run, its close-ups' owners do not: a close-up calls the callback set for
// it once, and never one that an earlier close-up's owner left.
TEST_F(CloseUp, AnEndedCloseUpsCallbackIsNeverCalledAgainNorForTheNextCloseUp) {
  CloseUpCamController& closeUp = CloseUpCamController::instance();
  ASSERT_TRUE(closeUp.Init("CloseUpRoot", false));
  closeUp.OnCloseUpFinish = [this] { ++m_Finished; };
  closeUp.OnCamAnimaEnd();
  closeUp.OnCamAnimaEnd();
  EXPECT_EQ(m_Finished, 1);
  EXPECT_FALSE(closeUp.OnCloseUpFinish) << "nothing of its owner is kept";

  // One set and never reached: a close-up started after it does not call it either.
  ASSERT_TRUE(closeUp.Init("CloseUpRoot", false));
  closeUp.OnCloseUpFinish = [this] { m_Finished += 10; };
  ASSERT_TRUE(closeUp.Init("CloseUpRoot", false));
  closeUp.OnCamAnimaEnd();
  EXPECT_EQ(m_Finished, 1);
}

TEST_F(CloseUp, ANameWithoutATemplateIsLoggedAndPlaysNothing) {
  CloseUpCamController& closeUp = CloseUpCamController::instance();
  EXPECT_FALSE(closeUp.Init("NoSuchCloseUp", false));
  EXPECT_FALSE(closeUp.IsPlaying());
  EXPECT_GE(m_Log.Count(engine::LogLevel::eError, "the battle opens without one"), 1);
}

// The close-up as its camera draws it, over grass with a box where each monster stands (allies teal, the
// enemy red): written for people to look at (build/shots/battle-closeup-*.png), and each shot is checked to
// show the side its pair frames.
TEST_F(CloseUp, EachPairOfPathsKeepsItsSideInView) {
  std::unique_ptr<platform::Window> window = platform::OpenHidden(1280, 720);
  if (!window || !engine::GraphicsDevice::Current()) GTEST_SKIP() << "no offscreen device here";
  platform::town::AddSun(m_Scene, 0.7f);
  engine::SceneObject& plate = m_Scene.Create("Grass");
  plate.SetPosition({32, -0.1f, 32});
  plate.AddComponent<engine::MeshFilter>().SetSharedMesh(
      engine::MakeBox({120, 0.2f, 120}, platform::town::kGrass));
  plate.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::DefaultMaterial());
  const engine::Color ally = engine::Color::Hex(0x2A9D8F);
  const engine::Color enemy = engine::Color::Hex(0xE5533D);
  Frames(1);
  for (const engine::Ref<ATBMonsterInfo>& info : m_Manager->AllMonInfos()) {
    engine::SceneObject& body = m_Scene.Create("Figure");
    body.SetPosition(info->Object().Position() + engine::Vec3{0, 1, 0});
    body.AddComponent<engine::MeshFilter>().SetSharedMesh(
        engine::MakeBox({2, 2, 2}, info->Defense() ? enemy : ally));
    body.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::DefaultMaterial());
  }
  CloseUpCamController& closeUp = CloseUpCamController::instance();
  ASSERT_TRUE(closeUp.Init("CloseUpRoot", false));
  const fs::path out = testsupport::ShotsDir();
  // How many pixels of a colour the picture holds.
  auto count = [](const engine::Image& picture, engine::Color color) {
    const engine::Color32 want = engine::Color32::From(color);
    int found = 0;
    for (int y = 0; y < picture.height; y += 4)
      for (int x = 0; x < picture.width; x += 4) {
        const engine::Color32 p = picture.Pixel(x, y);
        if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) < 90) ++found;
      }
    return found;
  };
  struct Shot {
    int frames;
    const char* file;
    bool enemySide;
  };
  const Shot shots[] = {{15, "battle-closeup-1.png", false},
                        {30, "battle-closeup-2.png", false},
                        {45, "battle-closeup-3.png", true},
                        {40, "battle-closeup-4.png", true}};
  for (const Shot& shot : shots) {
    Frames(shot.frames);
    ASSERT_TRUE(closeUp.IsPlaying()) << shot.file;
    engine::RenderPipeline::Render();
    std::optional<engine::Image> picture = engine::RenderPipeline::CaptureScreen();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(engine::WriteImageFile(*picture, out / shot.file));
    EXPECT_GT(count(*picture, shot.enemySide ? enemy : ally), 20) << shot.file;
  }
}

}  // namespace
