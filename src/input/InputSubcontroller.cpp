/*
 * Gives gesture handlers their view of the router's pointers and the tests that recognise drags,
 * pinches, swipes and twists. Init must come first: it binds the router and camera controller and
 * derives the drag threshold. The pointer getters then read the router directly, and the gesture
 * tests compare current positions with down positions without keeping state. World lookups ask
 * about the UI first, then leave the work to the camera controller.
 */
#include "input/InputSubcontroller.h"

#include <cmath>

#include "engine/graphics/Screen.h"
#include "engine/ui/EventSystem.h"
#include "foundation/RandomMath.h"
#include "input/InputController.h"
#include "input/TorvCamController.h"

namespace {

constexpr float kDragThresholdInches = 0.1f;
constexpr float kDragCompareScale = 1000;
constexpr float kParallelDot = 0.8f;
constexpr float kTwistDegrees = 10;

// The event system sees a pointer over the UI while it hovers an element that blocks rays, and also for as
// long as a press that began on one goes on, so a drag that starts on a panel never reaches the world.
bool PointerOnUI(int pointerId) {
  if (engine::EventSystem::IsPointerOverUI(pointerId)) return true;
  const engine::PointerEventData* data = engine::EventSystem::Pointer(pointerId);
  return data && (data->rawPointerPress.IsAlive() || data->pointerDrag.IsAlive());
}

}  // namespace

// The threshold is fixed here and follows a change of screen density only at the next Init. At 160
// dots per inch it is 16 pixels, 256 squared.
void InputSubcontroller::Init(InputController& router) {
  m_Input = &router;
  m_DragThreshold = engine::Screen::Dpi() * kDragThresholdInches;
  m_DragThresholdSqrd = m_DragThreshold * m_DragThreshold;
  // The city scene driver adds the camera controller just before the router, so the last one to wake is
  // this scene's.
  m_CamController = TorvCamController::Instance();
}

InputController* InputSubcontroller::Input() const {
  return m_Input.Get();
}
TorvCamController* InputSubcontroller::CamController() const {
  return m_CamController.Get();
}

// This getter and those down to ScrollDelta use the router without a null test, so they need an
// earlier Init and a router that still exists.
engine::Vec2 InputSubcontroller::ScreenPos1() const {
  return m_Input->ScreenPos1();
}
engine::Vec2 InputSubcontroller::ScreenPos2() const {
  return m_Input->ScreenPos2();
}
engine::Vec2 InputSubcontroller::ScreenPosDelta1() const {
  return m_Input->ScreenPosDelta1();
}
engine::Vec2 InputSubcontroller::ScreenPosDelta2() const {
  return m_Input->ScreenPosDelta2();
}
engine::Vec2 InputSubcontroller::DownScreenPos1() const {
  return m_Input->DownScreenPos1();
}
engine::Vec2 InputSubcontroller::DownScreenPos2() const {
  return m_Input->DownScreenPos2();
}
int32_t InputSubcontroller::TouchId1() const {
  return m_Input->TouchId1();
}
int32_t InputSubcontroller::TouchId2() const {
  return m_Input->TouchId2();
}
bool InputSubcontroller::TouchDownBegan1() const {
  return m_Input->TouchDownBegan1();
}
bool InputSubcontroller::TouchDownBegan2() const {
  return m_Input->TouchDownBegan2();
}
bool InputSubcontroller::TouchIsDown1() const {
  return m_Input->TouchIsDown1();
}
bool InputSubcontroller::TouchIsDown2() const {
  return m_Input->TouchIsDown2();
}
bool InputSubcontroller::TouchDownEnd1() const {
  return m_Input->TouchDownEnd1();
}
bool InputSubcontroller::TouchDownEnd2() const {
  return m_Input->TouchDownEnd2();
}
bool InputSubcontroller::TouchClick1() const {
  return m_Input->TouchClick1();
}
bool InputSubcontroller::TouchClick2() const {
  return m_Input->TouchClick2();
}
bool InputSubcontroller::TouchDoubleClick1() const {
  return m_Input->TouchDoubleClick1();
}
bool InputSubcontroller::TouchAndHold1() const {
  return m_Input->TouchAndHold1();
}
bool InputSubcontroller::TouchAndHold2() const {
  return m_Input->TouchAndHold2();
}
bool InputSubcontroller::TouchAndHoldBegan1() const {
  return m_Input->TouchAndHoldBegan1();
}
bool InputSubcontroller::TouchAndHoldBegan2() const {
  return m_Input->TouchAndHoldBegan2();
}
bool InputSubcontroller::TouchAndHoldCheckFailed1() const {
  return m_Input->TouchAndHoldCheckFailed1();
}
bool InputSubcontroller::TouchAndHoldCehckFailed2() const {
  return m_Input->TouchAndHoldCheckFailed2();
}
engine::Vec2 InputSubcontroller::ScrollDelta() const {
  return m_Input->ScrollDelta();
}

bool InputSubcontroller::IsActiveSubcontroller() const {
  const InputController* router = m_Input.Get();
  return router && router->ActiveSubcontroller() == this;
}

engine::Vec3 InputSubcontroller::ScreenCenter() {
  return {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f, 0};
}

bool InputSubcontroller::GetWorldPosFromScreenPos(engine::Vec2 screen, engine::Vec3& world,
                                                  bool ignoreUI) const {
  // Cleared first, so the early failures hand back zero and not the caller's old value.
  world = engine::Vec3::Zero();
  if (!ignoreUI && CheckIsPointerOverUI()) return false;
  const TorvCamController* camera = m_CamController.Get();
  if (!camera) return false;
  return camera->GetWorldPosFromScreenPos(screen, world);
}

// The engine's event system serves every scene, so there is always one to ask.
bool InputSubcontroller::CheckIsPointerOverUI() const {
  constexpr int kMouse = -1;
  if (PointerOnUI(kMouse)) return true;
  if (TouchId1() != InputController::kNoTouch && PointerOnUI(TouchId1())) return true;
  if (TouchId2() != InputController::kNoTouch && PointerOnUI(TouchId2())) return true;
  if (!engine::EventSystem::RaycastAll(ScreenPos1()).empty()) return true;
  // A selected element counts wherever the pointer is, so world lookups that respect the UI fail
  // until the selection is dropped.
  return engine::EventSystem::Selected() != nullptr;
}

// With a threshold of 16 pixels, a move of (12, 12) gives 144 + 144 = 288, over 256, and is a
// drag; (10, 10) gives 200 and is not.
bool InputSubcontroller::CheckForOneFingerDrag() const {
  engine::Vec2 moved = ScreenPos1() - DownScreenPos1();
  return moved.SqrMagnitude() * kDragCompareScale > m_DragThresholdSqrd * kDragCompareScale;
}

// Spreading and closing both count: 100 pixels apart at the press and 120 now differ by 20, over a
// threshold of 16. After a right mouse press both distances are 0.
bool InputSubcontroller::CheckForPinch() const {
  float now = (ScreenPos1() - ScreenPos2()).Magnitude();
  float atDown = (DownScreenPos1() - DownScreenPos2()).Magnitude();
  return std::abs(now - atDown) > m_DragThreshold;
}

bool InputSubcontroller::CheckIfParallel(engine::Vec2 a, engine::Vec2 b) {
  return std::abs(a.x * b.x + a.y * b.y) > kParallelDot;
}

// Each finger must pass the threshold by itself, and both must go the same way, so fingers moving
// apart vertically do not count.
bool InputSubcontroller::CheckForTwoFingerSwipeVertical() const {
  engine::Vec2 d1 = ScreenPos1() - DownScreenPos1();
  engine::Vec2 d2 = ScreenPos2() - DownScreenPos2();
  return CheckIfParallel(d1, d2) && std::abs(d1.y) > m_DragThreshold && std::abs(d2.y) > m_DragThreshold &&
         (d1.y > 0) == (d2.y > 0);
}

// With the right mouse button both pointers share one movement, so a single sideways drag can
// satisfy this.
bool InputSubcontroller::CheckForTwoFingerSwipeHorizontal() const {
  engine::Vec2 d1 = ScreenPos1() - DownScreenPos1();
  engine::Vec2 d2 = ScreenPos2() - DownScreenPos2();
  return CheckIfParallel(d1, d2) && std::abs(d1.x) > m_DragThreshold && std::abs(d2.x) > m_DragThreshold &&
         (d1.x > 0) == (d2.x > 0);
}

// Measures how far the line from finger 1 to finger 2 has turned since the press, either way. Its
// length is normalised out, so a pure pinch is no twist. A line of (100, 0) that is now (100, 20)
// has turned about 11.3 degrees, over the limit of 10.
bool InputSubcontroller::CheckForHorizontalRotationGuesture() const {
  engine::Vec2 atDown = (DownScreenPos2() - DownScreenPos1()).Normalized();
  engine::Vec2 now = (ScreenPos2() - ScreenPos1()).Normalized();
  float angle = SovoMath::SignedAngleBetween({atDown.x, atDown.y, 0}, {now.x, now.y, 0}, {0, 0, 1});
  return std::abs(angle) > kTwistDegrees;
}
