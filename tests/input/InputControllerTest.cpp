#include <gtest/gtest.h>

#include "city/scene/CityObjManager.h"
#include "engine/scene/Log.h"
#include "input/CameraFixture.h"

namespace inputtest {
namespace {

class InputControllerTest : public CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    MakeCity();
    Frame();
  }
  // A quick press and release of the left button where nothing else happens.
  void Click(engine::Vec2 at) {
    MouseDown(at);
    Frame();
    MouseUp(at);
    Frame();
  }
};

TEST_F(InputControllerTest, QuickReleasesAreTapsAndDoubleTaps) {
  engine::Vec2 at{100, 100};
  Click(at);
  EXPECT_TRUE(router->TouchClick1());
  EXPECT_FALSE(router->TouchDoubleClick1());
  EXPECT_TRUE(router->TouchDownEnd1());
  EXPECT_EQ(router->TouchDownBeganUID1(), 0);

  // A second and a third tap within 0.25 s of the one before are double taps, not taps.
  for (int i = 0; i < 2; ++i) {
    Click(at);
    EXPECT_FALSE(router->TouchClick1()) << i;
    EXPECT_TRUE(router->TouchDoubleClick1()) << i;
  }
  // The flags hold for exactly one frame.
  Frame();
  EXPECT_FALSE(router->TouchDoubleClick1());
  EXPECT_FALSE(router->TouchDownEnd1());

  // Too slow, or too far from where it went down: no tap.
  Frame(10);
  MouseDown(at);
  Frame(8);
  MouseUp(at);
  Frame();
  EXPECT_FALSE(router->TouchClick1());
  MouseDown(at);
  Frame();
  MouseUp(at + engine::Vec2{41, 0});
  Frame();
  EXPECT_FALSE(router->TouchClick1());
}

TEST_F(InputControllerTest, ATapOnTheUIMakesNoDoubleTapWithTheTownsNextTap) {
  AddPanelOnTheLeft();
  const engine::Vec2 onPanel{180, 320};
  const engine::Vec2 onTown{700, 500};

  // The words' tap, then at once a double tap on the town: its first half is a tap, its second a double.
  Click(onPanel);
  EXPECT_TRUE(router->TouchClick1());
  Click(onTown);
  EXPECT_TRUE(router->TouchClick1());
  EXPECT_FALSE(router->TouchDoubleClick1());
  Click(onTown);
  EXPECT_FALSE(router->TouchClick1());
  EXPECT_TRUE(router->TouchDoubleClick1());

  // Between two quick taps on the town, one on the UI parts them.
  Frame(10);
  Click(onTown);
  Click(onPanel);
  Click(onTown);
  EXPECT_TRUE(router->TouchClick1());
  EXPECT_FALSE(router->TouchDoubleClick1());
}

TEST_F(InputControllerTest, AClickLetGoInTheNextFrameTapsHoweverSlowThatFrameIs) {
  engine::Vec2 at{100, 100};
  auto slowFrame = [&] {
    engine::Input::BeginFrame();
    scene.Frame(0.4f);
  };
  MouseDown(at);
  Frame();
  MouseUp(at);
  slowFrame();
  EXPECT_TRUE(router->TouchClick1());

  // Held through a slow frame before the one it ends in, it is a long press.
  Frame(10);
  MouseDown(at);
  Frame();
  slowFrame();
  MouseUp(at);
  Frame();
  EXPECT_FALSE(router->TouchClick1());
  EXPECT_TRUE(router->TouchDownEnd1());
}

TEST_F(InputControllerTest, APressThatRestsBecomesAHoldAndOneThatMovesFirstNever) {
  engine::Vec2 at{200, 200};
  MouseDown(at);
  Frame();
  EXPECT_TRUE(router->TouchDownBegan1());
  EXPECT_TRUE(router->TouchIsDown1());  // a mouse button counts as held in its down frame
  int began = 0;
  for (int i = 0; i < 10; ++i) {
    Frame();
    began += router->TouchAndHoldBegan1() ? 1 : 0;
  }
  EXPECT_EQ(began, 1);
  // Once a hold, moving does not undo it.
  MouseMove(at + engine::Vec2{200, 0});
  Frame();
  EXPECT_TRUE(router->TouchAndHold1());
  MouseUp(at + engine::Vec2{200, 0});
  Frame();
  EXPECT_FALSE(router->TouchAndHold1());

  // The movement sum follows the path: out 30 px and back again is 1800 px², past (160 x 0.25)².
  MouseMove(at);
  Frame();
  MouseDown(at);
  Frame();
  MouseMove(at + engine::Vec2{30, 0});
  Frame();
  MouseMove(at);
  Frame();
  EXPECT_TRUE(router->TouchAndHoldCheckFailed1());
  EXPECT_FLOAT_EQ(router->TouchDistanceDraggedSqrd1(), 1800);
  Frame(10);
  EXPECT_FALSE(router->TouchAndHold1());
}

TEST_F(InputControllerTest, TwoFingersAndTheMouseFillBothPointers) {
  FingerDown(0, {100, 100});
  Frame();
  EXPECT_TRUE(router->TouchDownBegan1());
  EXPECT_EQ(router->TouchId1(), 0);
  EXPECT_EQ(router->TouchId2(), InputController::kNoTouch);

  // The second finger going down moves pointer 1's down position to where finger 1 is now.
  FingerMove(0, {150, 100});
  FingerDown(1, {300, 300});
  Frame();
  EXPECT_TRUE(router->TouchDownBegan2());
  EXPECT_FALSE(router->TouchDownBegan1());
  EXPECT_EQ(router->DownScreenPos1(), (engine::Vec2{150, 100}));
  EXPECT_EQ(router->DownScreenPos2(), (engine::Vec2{300, 300}));
  EXPECT_EQ(router->ScreenPos2(), (engine::Vec2{300, 300}));
  EXPECT_EQ(router->TouchId2(), 1);
  FingerMove(1, {310, 300});
  Frame();
  EXPECT_TRUE(router->TouchIsDown2());
  EXPECT_EQ(router->ScreenPosDelta2(), (engine::Vec2{10, 0}));
  FingerUp(1, {310, 300});
  FingerUp(0, {150, 100});
  Frame(2);

  // Two fingers beginning together: only pointer 2 went down.
  FingerDown(4, {100, 100});
  FingerDown(5, {200, 200});
  Frame();
  EXPECT_TRUE(router->TouchDownBegan2());
  EXPECT_FALSE(router->TouchDownBegan1());
  FingerUp(4, {100, 100});
  FingerUp(5, {200, 200});
  Frame(2);

  // The right button is pointer 2 at the mouse's position, with the mouse's movement.
  MouseMove({400, 400});
  Frame();
  MouseDown({400, 400}, 1);
  Frame();
  MouseMove({420, 390});
  Frame();
  EXPECT_TRUE(router->TouchIsDown2());
  EXPECT_EQ(router->ScreenPos1(), router->ScreenPos2());
  EXPECT_EQ(router->ScreenPosDelta2(), (engine::Vec2{20, -10}));
  EXPECT_EQ(router->ScreenPosDelta1(), router->ScreenPosDelta2());
  EXPECT_EQ(router->DownScreenPos1(), router->DownScreenPos2());
}

TEST_F(InputControllerTest, UnknownModesKeepTheSetInForce) {
  ASSERT_NE(router->ActiveControls(), nullptr);
  const auto* city = router->ActiveControls();
  engine::LogCapture log;
  InputController::SetNextControlMode(static_cast<eControlMode>(9));
  Frame(2);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Unknown eControlMode: 9"),
            1);  // applied once, then in force
  EXPECT_EQ(router->ActiveControls(), city);
  EXPECT_EQ(InputController::ControlMode(), static_cast<eControlMode>(9));

  // A fresh router with no set says so every frame until a known mode is asked for.
  InputController::ResetModes();
  auto& fresh = scene.Create("Second").AddComponent<InputController>();
  Frame(2);
  EXPECT_EQ(fresh.ActiveControls(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Unknown eControlMode: eNone"), 2);
  EXPECT_EQ(log.Count(engine::LogLevel::eWarning, "Control mode is set to a null control set."), 2);
  InputController::SetNextControlMode(eControlMode::eBuilding);
  Frame();
  EXPECT_NE(fresh.ActiveControls(), nullptr);
}

TEST_F(InputControllerTest, OnlyANewSetRunsItsCameraSetUpAndNoneTakesTheInputAway) {
  Frame(30);
  controller->RotateAround(0, 10);  // 45 -> 55 degrees
  Frame(30);
  ASSERT_NEAR(controller->GetVerticalAngle(), 55, 0.05f);
  // The set in force asked for again: its camera handler does not tilt back to 45.
  InputController::SetNextControlMode(eControlMode::eBuilding);
  Frame(30);
  EXPECT_NEAR(controller->GetVerticalAngle(), 55, 0.05f);
  // Another set holding the camera handler does.
  InputController::SetNextControlMode(eControlMode::ePreBattle);
  Frame(30);
  EXPECT_NEAR(controller->GetVerticalAngle(), 45, 0.05f);

  // A drag in progress keeps the input through a change to a set it is not in, until it ends.
  auto& camera = InputSubcontroller_Camera::instance();
  MouseDown({480, 200});
  Frame();
  MouseMove({480, 260});
  Frame();
  ASSERT_EQ(router->ActiveSubcontroller(), &camera);
  InputController::SetNextControlMode(eControlMode::eBattle);
  engine::Vec3 before = CameraPos();
  MouseMove({480, 320});
  Frame();
  EXPECT_EQ(router->ActiveSubcontroller(), &camera);
  MouseUp({480, 320});
  Frame(10);
  EXPECT_EQ(router->ActiveSubcontroller(), nullptr);
  EXPECT_NE(CameraPos(), before);
}

TEST_F(InputControllerTest, ControlAndMShowTheMapInfoInTheOwnCityOnly) {
  // The window reports the left Control key as Control and as the left one.
  auto press = [&](bool left) {
    Feed(engine::input::KeyDown{engine::Key::eControl});
    if (left) Feed(engine::input::KeyDown{engine::Key::eLeftControl});
    Frame();
    Feed(engine::input::KeyDown{engine::Key::eM});
    Frame();
    Feed(engine::input::KeyUp{engine::Key::eM});
    Feed(engine::input::KeyUp{engine::Key::eControl});
    if (left) Feed(engine::input::KeyUp{engine::Key::eLeftControl});
    Frame();
  };
  CityObjManager& city = CityObjManager::Instance();
  bool shown = city.MapInfoEnabled();
  press(true);  // the fixture plays in Battle
  EXPECT_EQ(city.MapInfoEnabled(), shown);
  Bootstrap::sCurrentMode = eGameMode::Building;
  press(false);  // the right Control key
  EXPECT_EQ(city.MapInfoEnabled(), shown);
  press(true);
  EXPECT_EQ(city.MapInfoEnabled(), !shown);
  Feed(engine::input::KeyDown{engine::Key::eM});  // M alone does nothing
  Frame();
  EXPECT_EQ(city.MapInfoEnabled(), !shown);
}

TEST_F(CameraFixture, ARouterWithoutACameraControllerSaysSoAndMovesNothing) {
  engine::LogCapture log;
  router = &scene.Create("City").AddComponent<InputController>();
  MouseDrag({100, 100}, {300, 300}, 5);
  Feed(engine::input::Wheel{{0, 1}});
  Frame();
  EXPECT_EQ(router->ActiveSubcontroller(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::eWarning, "the scene has no camera controller"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::eError), 0);
}

}  // namespace
}  // namespace inputtest
