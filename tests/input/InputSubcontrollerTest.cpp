#include <gtest/gtest.h>

#include <cmath>

#include "input/CameraFixture.h"

namespace inputtest {
namespace {

// A handler that never claims, so the shared gesture and hit tests can be asked from outside.
class ProbeHandler : public InputSubcontroller {
 public:
  std::string ControllerName() const override { return "ProbeHandler"; }
  bool CheckForInputStateBegan() override { return false; }
  bool CheckForInputStateEnded() override { return true; }
  using InputSubcontroller::CheckForHorizontalRotationGuesture;
  using InputSubcontroller::CheckForOneFingerDrag;
  using InputSubcontroller::CheckForPinch;
  using InputSubcontroller::CheckForTwoFingerSwipeHorizontal;
  using InputSubcontroller::CheckForTwoFingerSwipeVertical;
};

class InputSubcontrollerTest : public CameraFixture {
 protected:
  void SetUp() override {
    CameraFixture::SetUp();
    MakeCity();
    Frame();
    probe.Init(*router);
  }
  // Two fingers go down at a and b, then move to c and d in one frame.
  void TwoFingers(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d) {
    FingerDown(0, a);
    Frame();
    FingerDown(1, b);
    Frame();
    FingerMove(0, c);
    FingerMove(1, d);
    Frame();
  }
  void Lift(engine::Vec2 c, engine::Vec2 d) {
    FingerUp(0, c);
    FingerUp(1, d);
    Frame(2);
  }
  ProbeHandler probe;
};

// Points 100 px either side of (400, 300) on a line turned by `degrees` counter-clockwise on screen.
std::pair<engine::Vec2, engine::Vec2> Turned(float degrees) {
  float rad = degrees * 3.14159265f / 180;
  engine::Vec2 arm{100 * std::cos(rad), 100 * std::sin(rad)};
  return {engine::Vec2{400, 300} - arm, engine::Vec2{400, 300} + arm};
}

TEST_F(InputSubcontrollerTest, TwoFingerTestsCompareWithWhereTheFingersWentDown) {
  // The drag threshold at 160 dpi is 16 px.
  EXPECT_FLOAT_EQ(probe.DragThreshold(), 16);
  struct Case {
    const char* name;
    engine::Vec2 c, d;  // where the fingers that went down at (300, 300) and (500, 300) move
    bool pinch, vertical, horizontal, twist;
  };
  auto [twistA, twistB] = Turned(20);
  auto [slightA, slightB] = Turned(8);
  const Case cases[] = {
      {"spread by 20", {290, 300}, {510, 300}, true, false, false, false},
      {"spread by 10", {295, 300}, {505, 300}, false, false, false, false},
      // Apart sideways yet both up by more than the threshold: the dot product of the two moves is what
      // counts.
      {"up and apart", {290, 320}, {510, 320}, true, true, false, false},
      {"both right", {330, 300}, {530, 300}, false, false, true, false},
      {"both down", {300, 270}, {500, 270}, false, true, false, false},
      {"twist 20", twistA, twistB, false, false, false, true},
      {"twist 8", slightA, slightB, false, false, false, false},
  };
  for (const Case& c : cases) {
    TwoFingers({300, 300}, {500, 300}, c.c, c.d);
    ASSERT_TRUE(router->TouchIsDown2()) << c.name;
    EXPECT_EQ(probe.CheckForPinch(), c.pinch) << c.name;
    EXPECT_EQ(probe.CheckForTwoFingerSwipeVertical(), c.vertical) << c.name;
    EXPECT_EQ(probe.CheckForTwoFingerSwipeHorizontal(), c.horizontal) << c.name;
    EXPECT_EQ(probe.CheckForHorizontalRotationGuesture(), c.twist) << c.name;
    Lift(c.c, c.d);
  }
}

TEST_F(InputSubcontrollerTest, ARightDragIsASwipeButNeverAPinch) {
  MouseMove({400, 300});
  Frame();
  MouseDown({400, 300}, 1);
  Frame();
  MouseMove({420, 300});
  Frame();
  EXPECT_TRUE(probe.CheckForTwoFingerSwipeHorizontal());
  EXPECT_FALSE(probe.CheckForTwoFingerSwipeVertical());
  EXPECT_FALSE(probe.CheckForPinch());
  EXPECT_TRUE(probe.CheckForOneFingerDrag());
  MouseUp({420, 300}, 1);
  Frame();
}

TEST_F(InputSubcontrollerTest, ASelectedElementHidesTheGroundUnlessTheUIIsIgnored) {
  engine::Vec3 world;
  EXPECT_FALSE(probe.CheckIsPointerOverUI());
  EXPECT_TRUE(probe.GetWorldPosFromScreenPos({480, 320}, world));
  EXPECT_NEAR(world.x, kCentre.x, 0.01f);

  engine::SceneObject& button = scene.Create("Button");
  engine::EventSystem::SetSelected(&button);
  EXPECT_TRUE(probe.CheckIsPointerOverUI());
  EXPECT_FALSE(probe.GetWorldPosFromScreenPos({480, 320}, world));
  EXPECT_EQ(world, engine::Vec3::Zero());
  EXPECT_TRUE(probe.GetWorldPosFromScreenPos({480, 320}, world, true));
  EXPECT_NEAR(world.z, kCentre.z, 0.01f);
  engine::EventSystem::SetSelected(nullptr);
}

}  // namespace
}  // namespace inputtest
