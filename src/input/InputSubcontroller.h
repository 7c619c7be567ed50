#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

class InputController;
class TorvCamController;

// Base of every gesture handler that the input router drives: the city camera, road drawing, building
// placement and the battle handlers. A handler is a plain object, one for the whole run, made on the first
// request; each new city scene's router binds it again to that scene's router and camera controller.
//
// It mirrors the router's pointer state, fixes the drag threshold and offers the gesture tests and the two
// hit tests every handler needs: whether the pointer is over the UI, and which ground point lies under a
// screen point.
class InputSubcontroller {
 public:
  virtual ~InputSubcontroller() = default;

  virtual std::string ControllerName() const = 0;
  // True lets the router offer the input to the other members of the set while this one holds it.
  virtual bool AllowOverride() const { return false; }
  // Binds to the router and the scene camera controller; overrides call this first.
  virtual void Init(InputController& router);
  // True when the gesture starts or goes on this frame.
  virtual bool CheckForInputStateBegan() = 0;
  // True when the gesture is over.
  virtual bool CheckForInputStateEnded() = 0;
  // Called every frame while this handler holds the input.
  virtual void Update() {}

  engine::Vec2 ScreenPos1() const;
  engine::Vec2 ScreenPos2() const;
  engine::Vec2 ScreenPosDelta1() const;
  engine::Vec2 ScreenPosDelta2() const;
  engine::Vec2 DownScreenPos1() const;
  engine::Vec2 DownScreenPos2() const;
  int32_t TouchId1() const;
  int32_t TouchId2() const;
  bool TouchDownBegan1() const;
  bool TouchDownBegan2() const;
  bool TouchIsDown1() const;
  bool TouchIsDown2() const;
  bool TouchDownEnd1() const;
  bool TouchDownEnd2() const;
  bool TouchClick1() const;
  bool TouchClick2() const;
  bool TouchDoubleClick1() const;
  bool TouchAndHold1() const;
  bool TouchAndHold2() const;
  bool TouchAndHoldBegan1() const;
  bool TouchAndHoldBegan2() const;
  bool TouchAndHoldCheckFailed1() const;
  bool TouchAndHoldCehckFailed2() const;

  // This handler holds the router's input now.
  bool IsActiveSubcontroller() const;
  // The middle of the screen, in pixels.
  static engine::Vec3 ScreenCenter();
  // The ground point under a screen point. Unless `ignoreUI`, a pointer over the UI finds nothing; the UI
  // test looks at the router's pointers, not at the given point.
  bool GetWorldPosFromScreenPos(engine::Vec2 screen, engine::Vec3& world, bool ignoreUI = false) const;
  // A pointer is over the UI, or a press on the UI goes on, or a UI element is selected.
  bool CheckIsPointerOverUI() const;

  float DragThreshold() const { return m_DragThreshold; }
  float DragThresholdSqrd() const { return m_DragThresholdSqrd; }
  InputController* Input() const;
  TorvCamController* CamController() const;

 protected:
  engine::Vec2 ScrollDelta() const;

  // Each compares the current positions with where the current press went down.
  bool CheckForOneFingerDrag() const;
  bool CheckForPinch() const;
  bool CheckForTwoFingerSwipeVertical() const;
  bool CheckForTwoFingerSwipeHorizontal() const;
  bool CheckForHorizontalRotationGuesture() const;
  static bool CheckIfParallel(engine::Vec2 a, engine::Vec2 b);

  float m_DragThreshold = 0;
  float m_DragThresholdSqrd = 0;
  engine::Ref<InputController> m_Input;
  engine::Ref<TorvCamController> m_CamController;
};
