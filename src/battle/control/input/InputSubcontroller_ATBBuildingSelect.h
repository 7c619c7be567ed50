#pragma once

#include "input/InputSubcontroller.h"

class BuildingHandler;

// Turns a tap on a building into the battle manager's building tap while a building target is awaited, and
// moves the interlude's highlight onto the tapped building.
class InputSubcontroller_ATBBuildingSelect : public InputSubcontroller {
 public:
  static InputSubcontroller_ATBBuildingSelect& instance();

  std::string ControllerName() const override { return "InputSubcontroller_ATBBuildingSelect"; }
  bool AllowOverride() const override { return false; }
  bool CheckForInputStateBegan() override;
  bool CheckForInputStateEnded() override;

  // While an interlude shows, its building highlight moves to the tapped building.
  static void SwapInterludeHighlight(BuildingHandler& building);
};
