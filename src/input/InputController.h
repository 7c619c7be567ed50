#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include "input/eControlMode.h"

class InputSubcontroller;
class InputSubcontroller_Camera;

// The one input router of the city scene. Each frame it turns the raw touches and mouse into one abstract
// two-pointer state (positions, movement, press, hold, release, tap, double tap, scroll), applies the control
// set that the game last asked for, lets one gesture handler of that set claim the input, drives it and lets
// it go when the handler says its gesture is over.
//
// Pointer 1 is the first finger or the left mouse button, pointer 2 the second finger or the right button;
// with a mouse both share its position. Positions are screen pixels from the bottom left, times seconds of
// unscaled time.
class InputController : public engine::Component {
 public:
  static constexpr int32_t kNoTouch = std::numeric_limits<int32_t>::min();
  static constexpr float kNever = -std::numeric_limits<float>::max();
  // A press shorter than this that stays within the tap distance is a tap; two within it a double tap.
  // A press let go in the frame after the one it began in is quick however long that frame took, so a
  // click still taps on a machine that draws a few frames a second.
  static constexpr float kTapSeconds = 0.25f;
  // A press held this long without moving too far becomes a touch-and-hold.
  static constexpr float kHoldSeconds = 0.26f;
  // Tap distance and hold movement limit, as a share of the screen's dots per inch.
  static constexpr float kTapDistanceInches = 0.25f;

  // The control set the game asks for; applied on the router's next update. Kept across scene loads.
  static eControlMode NextControlMode() { return s_NextControlMode; }
  static void SetNextControlMode(eControlMode mode) { s_NextControlMode = mode; }
  // The mode whose set was last applied.
  static eControlMode ControlMode() { return m_ControlMode; }
  // Forgets both modes (a fresh start in tests).
  static void ResetModes();

  InputSubcontroller* ActiveSubcontroller() const { return m_ActiveSubcontroller; }
  const std::vector<InputSubcontroller*>* ActiveControls() const { return m_ActiveControls; }

  engine::Vec2 ScreenPos1() const { return m_ScreenPos1; }
  engine::Vec2 ScreenPos2() const { return m_ScreenPos2; }
  engine::Vec2 ScreenPosDelta1() const { return m_ScreenPosDelta1; }
  engine::Vec2 ScreenPosDelta2() const { return m_ScreenPosDelta2; }
  engine::Vec2 DownScreenPos1() const { return m_DownScreenPos1; }
  engine::Vec2 DownScreenPos2() const { return m_DownScreenPos2; }
  int32_t TouchId1() const { return m_TouchId1; }
  int32_t TouchId2() const { return m_TouchId2; }
  bool TouchDownBegan1() const { return m_TouchDownBegan1; }
  bool TouchDownBegan2() const { return m_TouchDownBegan2; }
  bool TouchIsDown1() const { return m_TouchIsDown1; }
  bool TouchIsDown2() const { return m_TouchIsDown2; }
  bool TouchDownEnd1() const { return m_TouchDownEnd1; }
  bool TouchDownEnd2() const { return m_TouchDownEnd2; }
  bool TouchClick1() const { return m_TouchClick1; }
  bool TouchClick2() const { return m_TouchClick2; }
  bool TouchDoubleClick1() const { return m_TouchDoubleClick1; }
  bool TouchAndHold1() const { return m_TouchAndHold1; }
  bool TouchAndHold2() const { return m_TouchAndHold2; }
  bool TouchAndHoldBegan1() const { return m_TouchAndHoldBegan1; }
  bool TouchAndHoldBegan2() const { return m_TouchAndHoldBegan2; }
  bool TouchAndHoldCheckFailed1() const { return m_TouchAndHoldCheckFailed1; }
  bool TouchAndHoldCheckFailed2() const { return m_TouchAndHoldCheckFailed2; }
  float TouchDownBeganTime1() const { return m_TouchDownBeganTime1; }
  float TouchDownBeganTime2() const { return m_TouchDownBeganTime2; }
  int32_t TouchDownBeganUID1() const { return m_TouchDownBeganUID1; }
  int32_t TouchDownBeganUID2() const { return m_TouchDownBeganUID2; }
  float TouchDistanceDraggedSqrd1() const { return m_TouchDistanceDraggedSqrd1; }
  float TouchDistanceDraggedSqrd2() const { return m_TouchDistanceDraggedSqrd2; }
  float LastTouchClickTime1() const { return m_LastTouchClickTime1; }
  engine::Vec3 LastMousePos() const { return m_LastMousePos; }
  engine::Vec2 ScrollDelta() const { return m_ScrollDelta; }
  // A building is dragged while the first pointer is held.
  bool isDraggingABuilding() const { return m_TouchIsDown1; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void UpdateToNextControlMode();
  void ApplyControls(const std::vector<InputSubcontroller*>* controls);
  void UpdateAbstractInput();
  void CheckForInputStateBegan();
  void DriveActiveSubcontroller();
  void CheckMapInfoKey();
  // Shared steps of both pointers.
  void BeginPress(int32_t& uid, float& time, float& dragged, bool& holdFailed, bool& began, float now);
  void CheckHold(bool held, bool& holding, bool& holdBegan, bool& holdFailed, float pressTime, float dragged,
                 float now) const;
  const std::vector<InputSubcontroller*>* ControlsFor(eControlMode mode) const;

  static inline eControlMode s_NextControlMode = eControlMode::eNone;
  // Class-wide like the request, though named as a field: the mode applied outlives the router that
  // applied it.
  static inline eControlMode m_ControlMode = eControlMode::eNone;

  InputSubcontroller_Camera* m_CameraSubcontroller = nullptr;
  std::vector<InputSubcontroller*> m_DefaultControls;
  std::vector<InputSubcontroller*> m_BattleControls;
  std::vector<InputSubcontroller*> m_PreBattleControls;
  std::vector<InputSubcontroller*> m_ATBattleControls;
  const std::vector<InputSubcontroller*>* m_ActiveControls = nullptr;
  InputSubcontroller* m_ActiveSubcontroller = nullptr;

  engine::Vec2 m_ScreenPos1, m_ScreenPos2;
  engine::Vec2 m_ScreenPosDelta1, m_ScreenPosDelta2;
  engine::Vec2 m_DownScreenPos1, m_DownScreenPos2;
  int32_t m_TouchId1 = kNoTouch, m_TouchId2 = kNoTouch;
  bool m_TouchDownBegan1 = false, m_TouchDownBegan2 = false;
  bool m_TouchIsDown1 = false, m_TouchIsDown2 = false;
  bool m_TouchDownEnd1 = false, m_TouchDownEnd2 = false;
  bool m_TouchClick1 = false, m_TouchClick2 = false;
  bool m_TouchDoubleClick1 = false;
  bool m_TouchAndHold1 = false, m_TouchAndHold2 = false;
  bool m_TouchAndHoldBegan1 = false, m_TouchAndHoldBegan2 = false;
  bool m_TouchAndHoldCheckFailed1 = false, m_TouchAndHoldCheckFailed2 = false;
  float m_TouchDownBeganTime1 = 0, m_TouchDownBeganTime2 = kNever;
  int64_t m_TouchDownBeganFrame1 = -1, m_TouchDownBeganFrame2 = -1;
  int32_t m_TouchDownBeganUID1 = 0, m_TouchDownBeganUID2 = 0;
  float m_TouchDistanceDraggedSqrd1 = 0, m_TouchDistanceDraggedSqrd2 = 0;
  float m_LastTouchClickTime1 = kNever;
  // Pointer 1 went down on the UI: its tap was the UI's, and the world's next tap is a tap of its own.
  bool m_PressOnUI1 = false;
  engine::Vec3 m_LastMousePos;
  engine::Vec2 m_ScrollDelta;
  // Press ids are only told apart, never replayed, so they come from a source of their own.
  std::minstd_rand m_PressIds{20141};
};
