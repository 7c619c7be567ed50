#include <gtest/gtest.h>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialManager.h"
#include "city/ambience/DayNiteController.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "engine/animation/Animation.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/SceneObject.h"

namespace {

using State = DayNiteController::eLightPoleState;

// The city's day controller over the shipped buildings, with the scene stepped by whole frames.
class DayNiteControllerTest : public buildingtest::BuildingFixture {
 protected:
  DayNiteControllerTest() { Bootstrap::sCurrentMode = eGameMode::Building; }
  ~DayNiteControllerTest() override { Bootstrap::sCurrentMode = eGameMode::Building; }

  DayNiteController& Start() {
    auto& day = m_Scene.Create("DayNiteController").AddComponent<DayNiteController>();
    m_Scene.Frame(1.0f / 30);
    return day;
  }
  void Run(float seconds, float step = 0.25f) {
    for (float t = 0; t < seconds - 1e-4f; t += step)
      m_Scene.Frame(step);
  }
  static engine::Color Region(int index) {
    const engine::ShaderValue* value = engine::Shader::Global("_LightPole_Region" + std::to_string(index));
    return value ? std::get<engine::Color>(*value) : engine::Color(-1, -1, -1, -1);
  }
  static void ExpectRect(const engine::Color& rect, float x0, float z0, float x1, float z1) {
    EXPECT_NEAR(rect.r, x0, 1e-3f);
    EXPECT_NEAR(rect.g, z0, 1e-3f);
    EXPECT_NEAR(rect.b, x1, 1e-3f);
    EXPECT_NEAR(rect.a, z1, 1e-3f);
  }
  static float Global(const char* name) { return std::get<float>(*engine::Shader::Global(name)); }
};

TEST_F(DayNiteControllerTest, StartsWithEverythingOffAndTheDayGoingRound) {
  DayNiteController& day = Start();
  EXPECT_FLOAT_EQ(day.DayCycleSpeed(), DayNiteController::DEFAULT_ANIMATOR_SPEED);
  EXPECT_FALSE(day.BuildingLightOn());
  EXPECT_EQ(Global("_BuildingLightOn"), 0.0f);
  EXPECT_FALSE(day.LightPoleOn());
  EXPECT_EQ(day.LightPoleStateName(), State::LightOff);
  for (int i = 1; i <= 4; ++i)
    ExpectRect(Region(i), 0, 0, 0, 0);
}

// Until the tutorial reaches the step that lets the day go round, the clip stands at its start; the speed is
// taken when the city scene starts.
TEST_F(DayNiteControllerTest, TheDayStandsStillBeforeItsTutorialStep) {
  for (const bool finished : {false, true}) {
    if (finished)
      TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    else
      TutorialManager::Instance()->ResetForTests();  // back at its start
    ASSERT_EQ(TutorialManager::Instance()->CurStep() >= DayNiteController::kDayStartStep, finished);
    const float speed = finished ? DayNiteController::DEFAULT_ANIMATOR_SPEED : 0;
    engine::SceneObject& object = m_Scene.Create("DayNiteController");
    auto& clip = object.AddComponent<engine::Animation>();
    DayNiteController& day = object.AddComponent<DayNiteController>();
    m_Scene.Frame(1.0f / 30);
    EXPECT_FLOAT_EQ(day.DayCycleSpeed(), speed) << finished;
    EXPECT_FLOAT_EQ(clip.Speed(), speed) << finished;
    m_Scene.DestroyImmediate(object);
  }
}

TEST_F(DayNiteControllerTest, BattlesAndReplaysHaveNoDay) {
  for (eGameMode mode : {eGameMode::Battle, eGameMode::Replay}) {
    Bootstrap::sCurrentMode = mode;
    engine::SceneObject& sky = m_Scene.Create("DaySky");
    DayNiteController& day = Start();
    // The first controller of the program captures the scene's ambient as it is made.
    const engine::Color initial = DayNiteController::GlobalAmbient();
    day.currentEnvColor = engine::Color(0.1f, 0.1f, 0.2f, 1);
    Run(1);
    EXPECT_FALSE(day.Object().ActiveSelf());
    EXPECT_FALSE(sky.ActiveSelf());
    EXPECT_EQ(engine::RenderSettings::Current().ambientLight, initial) << "the captured ambient stays";
    m_Scene.DestroyImmediate(day.Object());
    m_Scene.DestroyImmediate(sky);
  }
}

// The sky is the scene camera's background: the colour it had when the day began, times the clip's tint,
// every frame (a dark blue at night, the day's blue back at dawn).
TEST_F(DayNiteControllerTest, TheSkyIsTheCamerasBackgroundTintedOverTheDay) {
  auto& camera = m_Scene.Create("SceneCam").AddComponent<engine::Camera>();
  const engine::Color day = engine::Color::Hex(0x4FB8E6);
  camera.SetBackgroundColor(day);
  auto& controller = m_Scene.Create("DayNiteController").AddComponent<DayNiteController>();
  controller.skyCamera = &camera;
  controller.skyboxMaterial = engine::Material::Create(engine::Shader::kUnlit);
  m_Scene.Frame(1.0f / 30);
  for (engine::Color tint : {engine::Color(0.2f, 0.24f, 0.45f, 1), engine::Color::White()}) {
    controller.currentSkyBoxColor = tint;
    Run(0.25f);
    const engine::Color sky = camera.BackgroundColor();
    EXPECT_FLOAT_EQ(sky.r, day.r * tint.r);
    EXPECT_FLOAT_EQ(sky.g, day.g * tint.g);
    EXPECT_FLOAT_EQ(sky.b, day.b * tint.b);
    EXPECT_FLOAT_EQ(sky.a, day.a);
    EXPECT_EQ(controller.skyboxMaterial->GetColor("_Tint"), tint) << "a sky material takes the tint";
  }
}

// A sky object that a scene holds lends its material to the day, which tints it with the camera's sky.
TEST_F(DayNiteControllerTest, ASkyObjectsMaterialTakesTheTint) {
  engine::SceneObject& sky = m_Scene.Create("DaySky");
  auto& plane = sky.AddComponent<engine::MeshRenderer>();
  plane.SetSharedMaterial(engine::Material::Create(engine::Shader::kUnlit));
  DayNiteController& day = Start();
  Run(0.1f);
  ASSERT_EQ(day.skyboxMaterial, plane.SharedMaterial());
  const engine::Color dusk{0.2f, 0.24f, 0.45f, 1};
  day.currentSkyBoxColor = dusk;
  Run(0.25f);
  EXPECT_EQ(plane.SharedMaterial()->GetColor("_Tint"), dusk);
  EXPECT_TRUE(sky.ActiveSelf());
  m_Scene.DestroyImmediate(day.Object());
  m_Scene.DestroyImmediate(sky);
}

TEST_F(DayNiteControllerTest, TheCycleAppliesItsValuesUntilPaused) {
  DayNiteController& day = Start();
  day.currentEnvColor = engine::Color(0.2f, 0.3f, 0.4f, 1);
  Run(0.25f);
  EXPECT_EQ(engine::RenderSettings::Current().ambientLight, day.currentEnvColor);

  day.PauseChange();
  const engine::Color paused{1, 1, 1, 10.0f / 255.0f};
  EXPECT_EQ(engine::RenderSettings::Current().ambientLight, paused);
  day.currentEnvColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
  Run(2);
  EXPECT_EQ(engine::RenderSettings::Current().ambientLight, paused) << "however the clip moves";

  day.ResumeChange();
  EXPECT_EQ(engine::RenderSettings::Current().ambientLight, day.currentEnvColor);
}

TEST_F(DayNiteControllerTest, WindowLightControlSweepsAndWraps) {
  DayNiteController& day = Start();
  day.SetBuildingLightControl(0);
  day.OnGoNite();
  EXPECT_EQ(Global("_BuildingLightOn"), 1.0f);
  Run(40);
  // 1.2 of a sweep: it passed 1 once, after about 33.3 s, and started again from 0.
  EXPECT_NEAR(day.BuildingLightControl(), 0.2f, 0.01f);
  EXPECT_FLOAT_EQ(Global("_BuildingLightControl"), day.BuildingLightControl());

  day.OnGoDay();
  const float kept = day.BuildingLightControl();
  Run(5);
  EXPECT_EQ(Global("_BuildingLightOn"), 0.0f);
  EXPECT_FLOAT_EQ(day.BuildingLightControl(), kept) << "switched off, the control stays where it was";
}

// The street-light regions grow round the first four power buildings at night and shrink at dawn.
TEST_F(DayNiteControllerTest, RegionsGrowRoundThePowerBuildings) {
  BuildingHandler& first = Make(Record(1, eBuildingID::PowerPlantCoal, 1, 10, 28));
  BuildingHandler& second = Make(Record(2, eBuildingID::PowerPlantCoal, 1, 38, 6));
  const engine::Vec3 a = first.Object().Position();
  const engine::Vec3 b = second.Object().Position();
  DayNiteController& day = Start();

  // Switching on updates the machine once, with the last frame's time (1/30 s): 0.4 units.
  day.OnGoNite();
  EXPECT_EQ(day.LightPoleStateName(), State::LightOffToOn);
  Run(2.5f);
  EXPECT_EQ(day.LightPoleStateName(), State::LightOffToOn);
  const float half = 30.4f;
  // Which power building takes the first region follows the building list.
  const bool inOrder = std::abs(Region(1).r + half - a.x) < 1e-3f;
  const engine::Vec3 one = inOrder ? a : b, two = inOrder ? b : a;
  ExpectRect(Region(1), one.x - half, one.z - half, one.x + half, one.z + half);
  ExpectRect(Region(2), two.x - half, two.z - half, two.x + half, two.z + half);
  ExpectRect(Region(3), 240 - half, 240 - half, 240 + half, 240 + half);
  ExpectRect(Region(4), 240 - half, 240 - half, 240 + half, 240 + half);

  Run(2.5f);
  EXPECT_EQ(day.LightPoleStateName(), State::LightOn);
  ExpectRect(Region(1), one.x - 60, one.z - 60, one.x + 60, one.z + 60);
  Run(3);
  ExpectRect(Region(2), two.x - 60, two.z - 60, two.x + 60, two.z + 60);

  day.OnGoDay();
  EXPECT_EQ(day.LightPoleStateName(), State::LightOff);
  ExpectRect(Region(1), one.x, one.z, one.x, one.z);
}

TEST_F(DayNiteControllerTest, WithoutPowerTheFirstRegionLiesAtTheOrigin) {
  DayNiteController& day = Start();
  day.OnGoNite();
  Run(5);
  ExpectRect(Region(1), -60, -60, 60, 60);
  ExpectRect(Region(4), 180, 180, 300, 300);
  ExpectRect(DayNiteController::RegionRect({12.5f, 30.5f}, 30), -17.5f, 0.5f, 42.5f, 60.5f);
}

}  // namespace
