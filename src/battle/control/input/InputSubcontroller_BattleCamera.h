#pragma once

#include <string>

#include "input/InputSubcontroller_Camera.h"

// The camera of the free-moving battle: held close and steep, it only turns and zooms within a narrow band
// and never pans by a drag. Part of a control set that no game mode asks for.
class InputSubcontroller_BattleCamera : public InputSubcontroller_Camera {
 public:
  static constexpr float kZoomMin = 8.75f;
  static constexpr float kZoomMax = 9.25f;
  static constexpr float kZoomDefault = 9;
  static constexpr float kAngleMin = 44.75f;
  static constexpr float kAngleMax = 45.25f;
  static constexpr float kAngleDefault = 45;

  static InputSubcontroller_BattleCamera& instance();

  std::string ControllerName() const override { return "InputSubcontroller_BattleCamera"; }
  bool AllowOverride() const override { return true; }
  bool CheckForDragBegan() override { return false; }
  void Update() override;
  void InitCamera() override;
  void SetCameraSpecs() override;

 private:
  InputSubcontroller_BattleCamera() = default;
};
