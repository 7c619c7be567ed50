#pragma once

#include <limits>
#include <string>

#include "input/InputSubcontroller.h"

// Turns gestures into city camera motion: a one-finger (or left-button) drag pans, a pinch or the wheel
// zooms, a twist or a right-button sideways drag turns the view, and a two-finger (or right-button) vertical
// drag tilts it. It asks the camera controller for pending motion, which the controller eases out, and
// throws the last frame's motion as momentum when a gesture ends. It also writes the city camera's limits
// into the controller. The battle camera handlers derive from it.
class InputSubcontroller_Camera : public InputSubcontroller {
 public:
  enum class eState { Idle = 0, Drag = 1, RotateOrZoom = 2 };

  // The city camera's limits.
  static constexpr float kZoomDistanceMin = 15;
  static constexpr float kZoomDistanceMax = 50;
  static constexpr float kZoomDistanceDefault = 45;
  static constexpr float kViewAngleMin = 30;
  static constexpr float kViewAngleMax = 60;
  static constexpr float kViewAngleDefault = 45;
  // The smoothing time of the camera while a gesture runs.
  static constexpr float kGestureLerpTime = 0.03f;
  static constexpr float kWheelZoomStep = 3;
  static constexpr float kPinchZoomPerInch = 6;
  static constexpr float kTwistTurnFactor = 1.5f;

  static InputSubcontroller_Camera& instance();

  std::string ControllerName() const override { return "InputSubcontroller_Camera"; }
  bool AllowOverride() const override { return true; }
  bool CheckForInputStateBegan() override;
  bool CheckForInputStateEnded() override;
  void Update() override;

  virtual bool CheckForDragBegan();
  // Called by the router when a set holding this handler is applied.
  virtual void InitCamera();
  virtual void SetCameraSpecs();
  virtual void DragCamera();
  virtual void EndDragCamera();

  void RotateCameraHorizontal();
  void RotateCameraVertical();
  void ZoomCamera();
  void EndRotateCameraHorizontal();
  void EndRotateCameraVertical();
  void InvalidateLastScreenPos();
  bool IsLastScreenPosSet() const;
  void UpdateForZoomOrRotate();
  bool IsZoomingOrRotating() const;

  eState State() const { return m_State; }
  bool IsDragging() const { return m_State == eState::Drag; }
  void SetIsDragging(bool dragging);
  bool IsZooming() const { return m_IsZooming; }
  void SetIsZooming(bool on);
  bool IsRotatingHorizontally() const { return m_IsRotatingHorizontally; }
  void SetIsRotatingHorizontally(bool on);
  bool IsRotatingVertically() const { return m_IsRotatingVertically; }
  void SetIsRotatingVertically(bool on);

  engine::Vec3 LastDragDelta() const { return m_LastDragDelta; }
  float LastAngleHorizontal() const { return m_LastAngleHorizontal; }
  float LastAngleVertical() const { return m_LastAngleVertical; }
  float OldLerpTime() const { return m_OldLerpTime; }
  // Back to a fresh handler's state, for tests: the handler outlives scenes and Init only rebinds it.
  void ResetGesture();

 protected:
  InputSubcontroller_Camera() = default;
  void UpdateStateFromFlags();
  // The unscaled length of this frame, never 0: a throw is divided by it.
  float ReleaseFrameSeconds() const;

  static constexpr float kUnset = -std::numeric_limits<float>::max();

  eState m_State = eState::Idle;
  engine::Vec2 m_LastDragScreenPos{kUnset, kUnset};
  engine::Vec3 m_LastDragDelta;
  float m_LastAngleHorizontal = 0;
  float m_LastAngleVertical = 0;
  bool m_IsZooming = false;
  bool m_IsRotatingHorizontally = false;
  bool m_IsRotatingVertically = false;
  float m_OldLerpTime = 0;
};
