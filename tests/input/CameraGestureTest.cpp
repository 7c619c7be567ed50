#include <gtest/gtest.h>

#include <cmath>

#include "input/CameraFixture.h"

namespace inputtest {
namespace {

constexpr engine::Vec2 kMiddle{480, 320};

class CameraGestureTest : public CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    MakeCity();
    // The router applies the city set, which tilts the view to 45 degrees.
    Frame(30);
  }
  float Yaw() const { return controller->CamTransform().EulerAngles().y; }
  void Wheel(float y) {
    Feed(engine::input::Wheel{{0, y}});
    Frame();
  }
};

TEST_F(CameraGestureTest, TheCitySetWritesTheCityLimitsAndTiltsToFortyFive) {
  EXPECT_EQ(controller->ZOOM_DISTANCE_MIN, 15);
  EXPECT_EQ(controller->ZOOM_DISTANCE_MAX, 50);
  EXPECT_EQ(controller->VIEW_VERTICAL_ANGLE_MIN, 30);
  EXPECT_EQ(controller->VIEW_VERTICAL_ANGLE_MAX, 60);
  EXPECT_NEAR(controller->GetVerticalAngle(), 45, 0.01f);
}

TEST_F(CameraGestureTest, ALeftDragPansSoTheGroundFollowsTheFinger) {
  // The ground pressed on ends under the finger however few frames the drag took: at a low frame rate the
  // threshold is crossed far along the drag, and none of the way before it may be lost.
  for (int steps : {10, 3, 1}) {
    SCOPED_TRACE(steps);
    engine::Vec2 from{480, 300}, to{380, 420};
    engine::Vec3 grabbed = GroundAt(from);
    MouseDrag(from, to, steps);
    Frame();
    engine::Vec3 under = GroundAt(to);
    EXPECT_NEAR(under.x, grabbed.x, 0.01f);
    EXPECT_NEAR(under.z, grabbed.z, 0.01f);
    EXPECT_NEAR(controller->GetVerticalAngle(), 45, 0.01f);  // a pan only moves
    EXPECT_EQ(router->ActiveSubcontroller(), nullptr);
    EXPECT_FLOAT_EQ(controller->MoveLerpTime(), TorvCamController::kDefaultMoveLerpTime);
    Frame(30);
  }
}

TEST_F(CameraGestureTest, AFlickThrowsThePanOnAndItEasesOut) {
  // A drag that stops before letting go moves the camera as far as the finger went...
  engine::Vec3 start = CameraPos();
  player.DragBetween({480, 200}, {480, 320}, 6);
  Frame(60);
  float dragged = CameraPos().z - start.z;
  EXPECT_LT(dragged, -1.0f);  // pulling the ground up the screen backs the camera away

  // ... one let go while moving throws the last step's speed on, eased out over the smoothing time.
  start = CameraPos();
  player.Flick({480, 200}, {480, 320}, 6);
  EXPECT_EQ(InputSubcontroller_Camera::instance().LastDragDelta(), engine::Vec3::Zero());  // spent
  Frame(60);
  float flicked = CameraPos().z - start.z;
  EXPECT_LT(flicked, dragged * 1.5f);
  engine::Vec3 settled = CameraPos();
  Frame();
  EXPECT_NEAR(CameraPos().z, settled.z, 1e-4f);
}

TEST_F(CameraGestureTest, TheWheelAndAPinchZoomWithinFifteenAndFifty) {
  float start = controller->GetZoomDist();
  Wheel(1);
  EXPECT_EQ(router->ActiveSubcontroller(), nullptr);  // claimed and ended in its frame
  Frame(30);
  EXPECT_NEAR(controller->GetZoomDist(), start - 3, 0.05f);

  for (int i = 0; i < 20; ++i)
    Wheel(1);
  Frame(30);
  EXPECT_NEAR(controller->GetZoomDist(), 15, 0.01f);
  for (int i = 0; i < 20; ++i)
    Wheel(-1);
  Frame(30);
  EXPECT_NEAR(controller->GetZoomDist(), 50, 0.01f);

  // Spreading two fingers by 160 px (one inch) zooms in by 6 units, before any momentum.
  player.Pinch(kMiddle, 100, 260);
  Frame(30);
  EXPECT_NEAR(controller->GetZoomDist(), 44, 0.5f);
  player.Pinch(kMiddle, 100, 900);
  Frame(30);
  EXPECT_NEAR(controller->GetZoomDist(), 15, 0.01f);
  player.Pinch(kMiddle, 900, 100);
  Frame(30);
  EXPECT_NEAR(controller->GetZoomDist(), 45, 0.5f);
}

TEST_F(CameraGestureTest, AfterTheSecondFingerLiftsTheFirstPansOnlyPastTheThresholdFromWhereItWas) {
  FingerDown(0, {400, 320});
  Frame();
  FingerMove(0, {410, 320});
  FingerDown(1, {600, 320});
  Frame();
  FingerMove(1, {650, 320});  // a pinch: the gap grows by 50 px
  Frame();
  EXPECT_TRUE(InputSubcontroller_Camera::instance().IsZooming());
  FingerUp(1, {650, 320});
  Frame();
  EXPECT_EQ(router->ActiveSubcontroller(), nullptr);  // the pinch ended with its finger
  Frame(30);

  // Finger 1 went down again, in effect, where it stood when finger 2 came: at x 410.
  engine::Vec3 before = CameraPos();
  FingerMove(0, {424, 320});
  Frame(3);
  EXPECT_EQ(router->ActiveSubcontroller(), nullptr);
  EXPECT_EQ(CameraPos(), before);
  FingerMove(0, {440, 320});
  Frame();
  EXPECT_EQ(router->ActiveSubcontroller(), &InputSubcontroller_Camera::instance());
  FingerMove(0, {480, 320});
  Frame(2);
  EXPECT_NE(CameraPos(), before);
  FingerUp(0, {480, 320});
  Frame();
}

TEST_F(CameraGestureTest, ARightDragTurnsSidewaysAndTiltsWithinThirtyAndSixty) {
  // Sideways by a tenth of the width: 36 degrees of turn, about the view centre.
  float yaw = Yaw();
  engine::Vec3 centre = controller->CenteredWorldPos();
  player.RightDrag(kMiddle, kMiddle + engine::Vec2{96, 0});
  Frame(60);
  float turned = std::remainder(Yaw() - yaw, 360.0f);
  EXPECT_GT(turned, 30);
  EXPECT_NEAR(controller->CenteredWorldPos().x, centre.x, 0.05f);
  EXPECT_NEAR(controller->CenteredWorldPos().z, centre.z, 0.05f);
  EXPECT_NEAR(controller->GetVerticalAngle(), 45, 0.5f);

  // Down the screen raises the view; up lowers it; the limits stop both.
  player.RightDrag(kMiddle, kMiddle - engine::Vec2{0, 300});
  Frame(60);
  EXPECT_NEAR(controller->GetVerticalAngle(), 60, 0.05f);
  player.RightDrag(kMiddle, kMiddle + engine::Vec2{0, 600});
  Frame(60);
  EXPECT_NEAR(controller->GetVerticalAngle(), 30, 0.05f);
}

TEST_F(CameraGestureTest, AFingerTwistTurnsOneAndAHalfTimesTheTwist) {
  // Fingers 200 px apart about the middle turn 30 degrees counter-clockwise in five steps, then rest a
  // frame before they lift, so nothing is thrown.
  auto at = [](float degrees) {
    float rad = degrees * 3.14159265f / 180;
    engine::Vec2 arm{100 * std::cos(rad), 100 * std::sin(rad)};
    return std::pair{kMiddle - arm, kMiddle + arm};
  };
  float yaw = Yaw();
  FingerDown(0, at(0).first);
  Frame();
  FingerDown(1, at(0).second);
  Frame();
  for (int step = 1; step <= 5; ++step) {
    FingerMove(0, at(step * 6.0f).first);
    FingerMove(1, at(step * 6.0f).second);
    Frame();
  }
  EXPECT_TRUE(InputSubcontroller_Camera::instance().IsRotatingHorizontally());
  Frame();
  FingerUp(0, at(30).first);
  FingerUp(1, at(30).second);
  Frame(60);
  // The twist is recognised past 10 degrees, in the second step, and every step turns from there.
  EXPECT_NEAR(std::remainder(Yaw() - yaw, 360.0f), 4 * 6 * 1.5f, 0.1f);
}

TEST_F(CameraGestureTest, TheWheelTurnsNothingAfterARightDragThatOnlyTilted) {
  // Up the screen with the right button, the last step a little sideways: a tilt, not a turn.
  MouseMove(kMiddle);
  Frame();
  MouseDown(kMiddle, 1);
  Frame();
  for (int step = 1; step <= 4; ++step) {
    MouseMove(kMiddle + engine::Vec2{0, 30.0f * step});
    Frame();
  }
  MouseMove(kMiddle + engine::Vec2{4, 150});
  Frame();
  ASSERT_TRUE(InputSubcontroller_Camera::instance().IsRotatingVertically());
  ASSERT_FALSE(InputSubcontroller_Camera::instance().IsRotatingHorizontally());
  MouseUp(kMiddle + engine::Vec2{4, 150}, 1);
  Frame(60);

  float yaw = Yaw();
  for (int i = 0; i < 3; ++i)
    Wheel(1);
  Frame(30);
  EXPECT_NEAR(std::remainder(Yaw() - yaw, 360.0f), 0, 1e-3f);
}

TEST_F(CameraGestureTest, APanKeepsTheViewCentreWithinTheCity) {
  for (int i = 0; i < 6; ++i)
    MouseDrag({480, 100}, {480, 600}, 5);
  Frame(60);
  EXPECT_NEAR(controller->CenteredWorldPos().z, TorvCamController::kCityMin, 0.05f);
  for (int i = 0; i < 12; ++i)
    MouseDrag({100, 320}, {900, 320}, 5);
  Frame(60);
  engine::Vec3 centre = controller->CenteredWorldPos();
  EXPECT_NEAR(centre.x, TorvCamController::kCityMin, 0.05f);
  EXPECT_GE(centre.z, TorvCamController::kCityMin - 0.05f);
}

TEST_F(CameraGestureTest, ADragOrAWheelThatBeginsOnTheUIMovesNothing) {
  AddPanelOnTheLeft();

  engine::Vec3 before = CameraPos();
  // Pressed on the panel (left of the middle), dragged well out over the city.
  MouseMove({180, 320});
  Frame();
  MouseDrag({180, 320}, {700, 500}, 10);
  Frame(30);
  EXPECT_EQ(CameraPos(), before);
  // A finger, the same.
  player.DragBetween({180, 320}, {700, 500}, 10);
  Frame(30);
  EXPECT_EQ(CameraPos(), before);

  // The wheel over the panel is the panel's.
  MouseMove({180, 320});
  Frame();
  Wheel(1);
  Frame(30);
  EXPECT_EQ(CameraPos(), before);

  // The same drag from the city pans, and the wheel there zooms.
  MouseDrag({600, 320}, {700, 500}, 10);
  Frame(30);
  EXPECT_NE(CameraPos(), before);
  float zoom = controller->GetZoomDist();
  Wheel(1);
  Frame(30);
  EXPECT_NEAR(controller->GetZoomDist(), zoom - 3, 0.05f);
}

TEST_F(CameraGestureTest, NoGestureBeginsDuringAScriptedFocus) {
  controller->StartAutoFocus({30, 0, 30}, nullptr, 0.2f);
  Wheel(1);
  MouseDrag({480, 200}, {480, 400}, 5);
  EXPECT_EQ(router->ActiveSubcontroller(), nullptr);
  EXPECT_EQ(controller->ZoomLeft(), 0);
  EXPECT_EQ(controller->PanLeft(), engine::Vec3::Zero());
}

}  // namespace
}  // namespace inputtest
