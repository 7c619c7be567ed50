/*
 * Feeds raw key, pointer, text and wheel events and checks what each frame then reports. Feed
 * queues an event, and BeginFrame turns queued events into the state that the getters read until
 * the next BeginFrame. That state is static, so it is cleared before each test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

using namespace input;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
};

TEST_F(InputTest, EscapeIsTheBackKeyForExactlyOneFrameWhileHeld) {
  Input::Feed(KeyDown{Key::eEscape});
  Input::BeginFrame();
  EXPECT_TRUE(Input::BackPressed());
  // A repeat is not a new press, so the key reads as held but not as pressed again.
  Input::Feed(KeyDown{Key::eEscape, true});  // the system's key repeat
  Input::BeginFrame();
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKey(Key::eEscape));
  Input::Feed(KeyUp{Key::eEscape});
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::eEscape));
  EXPECT_FALSE(Input::GetKey(Key::eEscape));
}

TEST_F(InputTest, AClickBetweenTwoFramesIsDownInOneAndUpInTheNext) {
  Input::Feed(PointerDown{-1, {10, 20}, 0});
  Input::Feed(PointerUp{-1, {10, 20}, 0});
  Input::Feed(KeyDown{Key::eReturn});
  Input::Feed(KeyUp{Key::eReturn});
  // The first frame takes the press and leaves the release waiting, or the click would be lost.
  // The second takes the release and the Return press, the third the Return release.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(Key::eReturn));  // queued behind the click, in order
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::eReturn));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 20));
}

TEST_F(InputTest, TheFirstFingerDrivesTheMouseAndTouchesKeepTheirPhases) {
  Input::Feed(PointerDown{7, {100, 100}});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::eBegan);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::Feed(PointerDown{8, {300, 300}});  // a second finger leaves the mouse where it is
  Input::Feed(PointerMove{7, {110, 100}});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::eMoved);
  EXPECT_EQ(Input::Touches()[0].deltaPosition, glm::vec2(10, 0));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(110, 100));
  Input::Feed(PointerUp{7, {110, 100}});
  Input::BeginFrame();
  // An ended touch stays listed for this frame so its end can be seen. The next frame drops finger
  // 7 and keeps finger 8.
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::eEnded);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, TextAndWheelLastOneFrame) {
  Input::Feed(Text{"Пр"});
  Input::Feed(Text{"!"});
  Input::Feed(Wheel{{0, 1}});
  Input::Feed(Wheel{{0, 2}});
  Input::BeginFrame();
  // Text pieces join in the order fed, and wheel steps add up: 1 + 2 = 3.
  EXPECT_EQ(Input::InputString(), "Пр!");
  EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 3));
  Input::BeginFrame();
  EXPECT_EQ(Input::InputString(), "");
  EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace engine
