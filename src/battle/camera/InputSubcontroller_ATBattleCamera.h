#pragma once

#include <string>

#include "input/InputSubcontroller_Camera.h"

class ATBattleCamera;

// The player's gestures during an active-time battle: a one-finger sideways drag turns the battle camera
// around what it frames, the wheel or a pinch zooms it, and any of them restarts the idle timer so that the
// idle spin stops. It never moves the scene camera itself; it changes the battle camera's bearing and zoom
// and asks it to frame its last targets again. The last handler of the battle's control set.
class InputSubcontroller_ATBattleCamera : public InputSubcontroller_Camera {
 public:
  static constexpr float kDragDegreesPerScreen = 180;
  static constexpr float kFlickShare = 0.25f;
  static constexpr float kWheelZoomPerUnit = -0.3f;
  static constexpr float kPinchZoomPerInch = 6;

  static InputSubcontroller_ATBattleCamera& instance();

  std::string ControllerName() const override { return "InputSubcontroller_ATBattleCamera"; }
  bool AllowOverride() const override { return true; }
  bool CheckForInputStateBegan() override;
  bool CheckForInputStateEnded() override;
  void Update() override;
  void InitCamera() override;
  void SetCameraSpecs() override;

  void DragCameraToRotate();
  void DoDragCameraToRotate(float xDelta, bool immediately);
  void ZoomCameraToScale();
  virtual void FinishDragToRotate();

 private:
  InputSubcontroller_ATBattleCamera() = default;
  static ATBattleCamera* BattleCam();
};
