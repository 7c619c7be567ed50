#pragma once

#include <string>

#include "input/InputSubcontroller.h"

// Places units on a deploy area before a battle of the free-moving kind: a tap on the deploy layer puts one
// unit there and a second on the nearest free cell, then switches to that battle's control set. No game
// mode asks for its own set, so it never runs in the game.
class InputSubcontroller_SpawnPoint : public InputSubcontroller {
 public:
  static constexpr int32_t kUnitId = 3;
  static constexpr int32_t kUnitLevel = 9;

  static InputSubcontroller_SpawnPoint& instance();

  std::string ControllerName() const override { return "InputSubcontroller_SpawnPoint"; }
  bool AllowOverride() const override { return false; }
  bool CheckForInputStateBegan() override;
  bool CheckForInputStateEnded() override;

  // Puts the two units at a ground point and switches to the battle's control set.
  static void SpawnAt(float x, float z);

 private:
  InputSubcontroller_SpawnPoint() = default;
};
