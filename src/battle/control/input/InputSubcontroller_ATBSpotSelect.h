#pragma once

#include "engine/scene/Math.h"
#include "input/InputSubcontroller.h"

// Turns a tap or a held touch on the battle ground into the awaited spot while the active monster's action
// wants one. A held finger moves the spot every frame, over the UI too, until it is lifted.
class InputSubcontroller_ATBSpotSelect : public InputSubcontroller {
 public:
  static InputSubcontroller_ATBSpotSelect& instance();

  std::string ControllerName() const override { return "InputSubcontroller_ATBSpotSelect"; }
  bool AllowOverride() const override { return false; }
  bool CheckForInputStateBegan() override;
  bool CheckForInputStateEnded() override;

 private:
  bool GroundHit(bool checkUI, engine::Vec3& hitPoint) const;
};
