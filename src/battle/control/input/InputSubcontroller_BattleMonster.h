#pragma once

#include <string>

#include "input/InputSubcontroller.h"

// Taps and double taps on units during a battle of the free-moving kind, handed to the selection manager
// with what they hit. Part of a control set that no game mode asks for.
class InputSubcontroller_BattleMonster : public InputSubcontroller {
 public:
  static InputSubcontroller_BattleMonster& instance();

  std::string ControllerName() const override { return "InputSubcontroller_BattleMonster"; }
  bool AllowOverride() const override { return false; }
  bool CheckForInputStateBegan() override;
  bool CheckForInputStateEnded() override;

 private:
  InputSubcontroller_BattleMonster() = default;
};
