#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/tutorial/TutorialManager.h"
#include "city/scene/CityObjManager.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"
#include "engine/audio/AudioSource.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/ui/EventSystem.h"
#include "input/CameraFixture.h"
#include "input/CameraHelpers.h"

namespace inputtest {
namespace {

// The controller alone, with no router: every motion here is asked for by the test.
class TorvCamControllerTest : public CameraFixture {
 public:
  void SetUp() override {
    CameraFixture::SetUp();
    MakeCity(30, 45, false);
    controller->ZOOM_DISTANCE_MIN = 15;
    controller->ZOOM_DISTANCE_MAX = 50;
    Frame();
  }
};

TEST_F(TorvCamControllerTest, ZoomStopsExactlyAtItsLimits) {
  // From 30: 25 out would pass the far limit by 5, 40 in the near one by 25.
  controller->ZoomBy(-25);
  Frame(60);
  EXPECT_NEAR(controller->GetZoomDist(), 50, 1e-3f);
  EXPECT_EQ(controller->ZoomLeft(), 0);
  controller->ZoomBy(40);
  Frame(60);
  EXPECT_NEAR(controller->GetZoomDist(), 15, 1e-3f);
  // At once moves in the call.
  controller->ZoomBy(-5, true);
  EXPECT_NEAR(controller->GetZoomDist(), 20, 1e-3f);
}

TEST_F(TorvCamControllerTest, PendingMotionEasesOutAndTinyRestsApplyWhole) {
  engine::Vec3 start = CameraPos();
  controller->PanCameraBy(10, 0);
  Frame();
  // 1/30 s of a 0.18 s smoothing time: a share of 0.185 of what is pending.
  EXPECT_NEAR(CameraPos().x - start.x, 10 / 5.4f, 1e-3f);
  Frame(120);
  EXPECT_NEAR(CameraPos().x - start.x, 10, 1e-3f);
  EXPECT_EQ(controller->PanLeft(), engine::Vec3::Zero());

  controller->PanCameraBy(0.0004f, 0);  // a step below 0.0001 goes in one frame
  Frame();
  EXPECT_EQ(controller->PanLeft(), engine::Vec3::Zero());

  // Turning about a pivot on the camera's own vertical line moves nothing, and the turn is dropped.
  controller->RotateAroundPos(30, 0, CameraPos() - engine::Vec3{0, 5, 0});
  Frame();
  EXPECT_EQ(controller->AngleHorizontalLeft(), 0);
}

TEST_F(TorvCamControllerTest, TiltStaysWithinTheViewLimits) {
  controller->VIEW_VERTICAL_ANGLE_MIN = 30;
  controller->VIEW_VERTICAL_ANGLE_MAX = 60;
  controller->RotateAround(0, 40);
  Frame(90);
  EXPECT_NEAR(controller->GetVerticalAngle(), 60, 0.01f);
  EXPECT_NEAR(controller->GetZoomDist(), 30, 0.01f);  // about the view centre
  controller->SetVerticalAngle(20, TorvCamController::kNone, true);
  EXPECT_NEAR(controller->GetVerticalAngle(), 30, 0.01f);
}

// The battle cameras time their moves by this: a request to reach an angle or a distance counts what is
// still pending once in the request and once more as it is added to it.
TEST_F(TorvCamControllerTest, AngleAndDistanceRequestsCountWhatIsPendingTwice) {
  controller->RotateAround(0, 5);
  controller->SetVerticalAngle(50);  // 45 + 5 pending + (50 - 45 + 5)
  Frame(90);
  EXPECT_NEAR(controller->GetVerticalAngle(), 60, 0.05f);

  float start = controller->GetZoomDist();
  controller->ZoomBy(2);
  controller->ZoomToDistance(start - 5);  // 2 pending + (start + 2 - (start - 5))
  Frame(90);
  EXPECT_NEAR(controller->GetZoomDist(), start - 9, 0.01f);
}

TEST_F(TorvCamControllerTest, FieldOfViewRunsAtAnEvenSpeedFromWhereItIs) {
  EXPECT_FLOAT_EQ(controller->GetFOV(), 30);
  controller->SetFOV(40, 0.5f);
  Frame(3);
  EXPECT_NEAR(controller->GetFOV(), 32, 1e-3f);
  controller->SetFOV(30, 0.2f);  // from 32 back to 30 in 0.2 s
  Frame(3);
  EXPECT_NEAR(controller->GetFOV(), 31, 1e-3f);
  Frame(10);
  EXPECT_FLOAT_EQ(controller->GetFOV(), 30);
}

TEST_F(TorvCamControllerTest, ShakeAndOutsideMovesAreUndoneNextFrame) {
  engine::Vec3 rest = CameraPos();
  controller->Shock(0.5f, 1);
  Frame();
  engine::Vec3 shaken = CameraPos();
  EXPECT_GE(shaken.x, rest.x);
  EXPECT_LE((shaken - rest).Magnitude(), 2);
  Frame(20);
  EXPECT_EQ(CameraPos(), rest);

  controller->CamTransform().SetPosition(rest + engine::Vec3{5, 5, 5});
  Frame();
  EXPECT_EQ(CameraPos(), rest);

  controller->SetRollAngle(10);
  Frame();
  EXPECT_NEAR(controller->CamTransform().EulerAngles().z, 10, 1e-3f);
  controller->SetRollAngle(0);
  Frame();
  EXPECT_NEAR(controller->CamTransform().EulerAngles().z, 0, 1e-3f);
}

// Flies a focus onto a spot and checks where it ends, that the view centre is the spot, and that the callback
// waits its delay in game time.
void CheckFocus(TorvCamControllerTest& test, float height, float distance) {
  TorvCamController& controller = *test.controller;
  int called = 0;
  engine::Vec3 spot{40, 0, 10};
  controller.StartAutoFocus(
      spot, [&called] { ++called; }, 0.2f);
  EXPECT_TRUE(controller.IsAutoFocus());
  test.Frame(31);
  engine::Vec3 at = controller.CamTransform().Position();
  EXPECT_TRUE(controller.Arrived());
  EXPECT_NEAR(at.y, height, 1e-3f);
  EXPECT_NEAR((engine::Vec3{at.x, 0, at.z} - spot).Magnitude(), distance, 1e-3f);
  EXPECT_EQ(controller.CenteredWorldPos(), spot);
  EXPECT_EQ(controller.CamTransform().Forward(), (spot - at).Normalized());

  test.scene.GetTime().SetTimeScale(0);
  test.Frame(30);
  EXPECT_EQ(called, 0);
  test.scene.GetTime().SetTimeScale(1);
  test.Frame(7);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(controller.IsAutoFocus());
}

TEST_F(TorvCamControllerTest, AFocusFramesThePointAndCallsBackAfterItsDelayInGameTime) {
  TutorialManager::Instance()->Reset();
  CheckFocus(*this, 18, 18);
}

TEST_F(TorvCamControllerTest, TheFirstStreetsTutorialStepFocusesFromHigherAndNearer) {
  // step, next step, sub-step, next sub-step, start, action, value, finish, finish value, delay, key step
  static const ConfigLib::TableWriter::Rows kRows = {
      {"410", "0", "4101", "0", "0", "0", "0", "0", "0", "0", "1"},
  };
  ConfigLib::RawTable::SetBytesHandler([](const std::string& name) -> std::optional<std::vector<uint8_t>> {
    if (name == "tTutorial") return ConfigLib::TableWriter::Enciphered(kRows, 11);
    return std::nullopt;
  });
  TutorialManager::Instance()->Reset();
  TutorialManager::Instance()->ParseDataFromServer(400);  // the road branch, whose first step is 410
  ASSERT_EQ(TutorialManager::Instance()->CurStep(), 410);
  CheckFocus(*this, 23.4f, 16.2f);
  ConfigLib::RawTable::SetBytesHandler(nullptr);
  // The step outlives Reset, as it does over a game data reset: the next test must not find the road step.
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  TutorialManager::Instance()->Reset();
}

TEST_F(TorvCamControllerTest, AFocusFromStraightAboveEndsRightOverThePoint) {
  engine::Vec3 spot{30, 0, 30};
  controller->CamTransform().SetPosition(spot + engine::Vec3{0, 40, 0});
  controller->StartAutoFocus(spot, nullptr, 0);
  Frame(40);
  EXPECT_EQ(CameraPos(), (engine::Vec3{30, 18, 30}));
  EXPECT_FALSE(controller->IsAutoFocus());
}

// A focus framed off the middle keeps the turn of one framed in the middle and slides the point up or down
// the view by the share asked, on a narrow screen as on a wide one; the view's centre is then the ground
// under the middle of the view.
TEST_F(TorvCamControllerTest, AFocusCanFrameItsPointAboveOrBelowTheMiddle) {
  TutorialManager::Instance()->Reset();
  const engine::Vec3 spot{40, 0, 10};
  const engine::Vec3 start = CameraPos();
  controller->StartAutoFocus(spot, nullptr, 0);
  Frame(40);
  const engine::Quat middleTurn = controller->CamTransform().Rotation();
  const struct {
    int width, height;
    float frame;
  } cases[] = {{960, 720, 0.35f}, {960, 720, 0.6f}, {2560, 1080, 0.35f}, {1280, 720, 0.5f}};
  for (const auto& c : cases) {
    engine::Screen::SetWindowPixels(c.width, c.height);
    engine::Screen::SetResolution(c.width, c.height, false);
    controller->CamTransform().SetPosition(start);
    controller->StartAutoFocus(spot, nullptr, 0, c.frame);
    Frame(40);
    ASSERT_FALSE(controller->IsAutoFocus());
    const engine::Vec3 seen = controller->Cam().WorldToViewportPoint(spot);
    EXPECT_NEAR(seen.x, 0.5f, 1e-3f) << c.width << " " << c.frame;
    EXPECT_NEAR(seen.y, c.frame, 1e-3f) << c.width << " " << c.frame;
    EXPECT_EQ(controller->CamTransform().Rotation(), middleTurn);
    engine::Vec3 ground;
    ASSERT_TRUE(controller->GetWorldPosFromScreenPos(
        {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}, ground));
    EXPECT_LT((controller->CenteredWorldPos() - ground).Magnitude(), 1e-2f);
  }
}

// A reboot unloads the city in the middle of a flight: the screens of the next scene still take taps.
TEST_F(TorvCamControllerTest, AFlightCutShortByItsSceneGivesTheScreensTheirInputBack) {
  TutorialManager::Instance()->Reset();
  controller->StartAutoFocus({40, 0, 10}, nullptr, 0.2f);
  Frame(5);
  ASSERT_TRUE(controller->IsAutoFocus());
  EXPECT_FALSE(engine::EventSystem::InputEnabled()) << "no taps while the camera flies";
  engine::DestroyImmediate(controller->Object());
  EXPECT_TRUE(engine::EventSystem::InputEnabled());
}

TEST_F(TorvCamControllerTest, AShiftSlidesTheViewCentreOntoThePoint) {
  engine::Vec3 before = CameraPos();
  engine::Vec3 centre = controller->CenteredWorldPos();
  controller->StartAutoShift(centre + engine::Vec3{6, 0, -4});
  Frame(20);
  EXPECT_FALSE(controller->IsAutoFocus());
  EXPECT_EQ(CameraPos(), before + engine::Vec3(6, 0, -4));
  Frame();
  EXPECT_EQ(controller->CenteredWorldPos(), centre + engine::Vec3(6, 0, -4));
}

TEST(TorvCamControllerFile, TheSavedCameraIsAUserIdAndTwoLengthPrefixedTexts) {
  std::string bytes = TorvCamController::CamFileBytes(7, {12.5f, 35, -8}, {40, 320, 0.04f});
  std::string expected("\x07\x00\x00\x00", 4);
  auto text = [&](std::string_view ascii) {
    expected.push_back(static_cast<char>(ascii.size() * 2));
    for (char ch : ascii)
      expected += std::string{ch, '\0'};
  };
  text("(12.5, 35.0, -8.0)");
  text("(40.0, 320.0, 0.0)");
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 36);
}

class TorvCamControllerSaveTest : public CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    m_Folder = std::filesystem::temp_directory_path() / ("torv-mycam-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_Folder);
    m_Data = std::make_unique<engine::DataFolder>(m_Folder);
    engine::ServiceSet services = engine::Services::Installed();
    services.data = m_Data.get();
    engine::Services::Install(services);
  }
  void TearDown() override {
    std::filesystem::remove_all(m_Folder);
    CameraFixture::TearDown();
  }
  std::filesystem::path m_Folder;
  std::unique_ptr<engine::DataFolder> m_Data;
};

TEST_F(TorvCamControllerSaveTest, OnlyTheOwnCityAfterTheTutorialIsSaved) {
  MakeCity(30, 45, false);
  Frame();
  std::filesystem::path file = m_Folder / "Saves" / "mycam";
  Bootstrap::sCurrentMode = eGameMode::Building;
  TutorialManager::Instance()->Reset();
  controller->SaveCamPos();
  EXPECT_FALSE(std::filesystem::exists(file));  // the tutorial is not over

  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  ASSERT_TRUE(TutorialManager::Instance()->AllFinished());
  Bootstrap::sCurrentMode = eGameMode::Visit;
  controller->SaveCamPos();
  EXPECT_FALSE(std::filesystem::exists(file));

  Bootstrap::sCurrentMode = eGameMode::Building;
  controller->SaveCamPos();
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const engine::SceneObject& camera = controller->CamTransform();
  EXPECT_EQ(bytes, TorvCamController::CamFileBytes(0, camera.Position(), camera.EulerAngles()));
}

TEST_F(CameraFixture, TheEntryFlyInEndsOverTheCityAndDropsWhatWasAskedMeanwhile) {
  Bootstrap::sCurrentMode = eGameMode::Building;
  // The flight ends over the middle of the city's roads, here (24, 24).
  CityObjManager::Instance().ParseCityObjDataFromServer(
      std::vector<TorvProtocol::Text>{"1|100|1|10|12|1|0|0001", "2|100|1|38|36|1|0|0100"});
  MakeCity();
  Frame();
  EXPECT_TRUE(controller->IsEntering());
  engine::Vec3 end{24 + 21, 35, 24 - 30};
  // It starts 50 units back along its view and has flown one frame of three seconds, out-cubic.
  EXPECT_NEAR((CameraPos() - end).Magnitude(), 50 * (1 - 1 / 30.0f), 0.1f);
  Frame(95);
  EXPECT_FALSE(controller->IsEntering());
  EXPECT_EQ(CameraPos(), end);
  EXPECT_EQ(controller->AngleVerticalLeft(), 0);  // the city set's tilt to 45 was asked during the flight
  Frame(30);
  EXPECT_EQ(CameraPos(), end);
}

}  // namespace
}  // namespace inputtest

namespace inputtest {
namespace {

TEST_F(TorvCamControllerTest, TheBattleSetUpLetsEverySourceBeHeardFromSeventyUnits) {
  auto& near = scene.Create("Drum").AddComponent<engine::AudioSource>();
  auto& far = scene.Create("Horn").AddComponent<engine::AudioSource>();
  far.SetMinDistance(5);
  controller->BattleCameraDefulSet();
  EXPECT_FLOAT_EQ(near.MinDistance(), 70);
  EXPECT_FLOAT_EQ(far.MinDistance(), 70);
}

TEST_F(CameraFixture, TheHighlightCameraFollowsTheZoomAndTheRotatorSpinsInGameTime) {
  MakeCity(30, 45, false);
  engine::SceneObject& highlight = scene.Create("Highlight", &controller->CamTransform());
  auto& own = highlight.AddComponent<engine::Camera>();
  highlight.AddComponent<HighLightCam>();
  controller->SetFOV(40, 0.1f);
  Frame(5);
  EXPECT_FLOAT_EQ(own.FieldOfView(), 40);

  engine::SceneObject& fan = scene.Create("Fan");
  auto& rotator = fan.AddComponent<SimpleRotator>();
  rotator.angle = 5;
  Frame(3);
  EXPECT_NEAR(fan.LocalEulerAngles().y, 15, 1e-3f);
  scene.GetTime().SetTimeScale(0);
  Frame(3);
  EXPECT_NEAR(fan.LocalEulerAngles().y, 15, 1e-3f);
  scene.GetTime().SetTimeScale(1);
}

}  // namespace
}  // namespace inputtest
