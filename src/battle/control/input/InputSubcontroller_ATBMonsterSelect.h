#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "input/InputSubcontroller.h"

class SovoAILibOstraAgent_Wall;

// Turns a tap on a battle monster or a wall into the battle manager's monster or wall tap. Whether a target
// is awaited is the battle manager's to judge.
class InputSubcontroller_ATBMonsterSelect : public InputSubcontroller {
 public:
  // What a tap found: the nearest monster or wall along the ray, or nothing. A wall-layer hit without a wall
  // agent still takes the tap.
  struct TapPick {
    bool taken = false;
    SovoAILibOstraAgent_Wall* wall = nullptr;
    engine::SceneObject* monster = nullptr;
    engine::Vec3 point;
  };

  static InputSubcontroller_ATBMonsterSelect& instance();

  std::string ControllerName() const override { return "InputSubcontroller_ATBMonsterSelect"; }
  bool AllowOverride() const override { return false; }
  bool CheckForInputStateBegan() override;
  bool CheckForInputStateEnded() override;

  // The nearest hit decides, so a wall behind a monster never wins the tap over it.
  static TapPick Pick(const engine::Ray& ray, std::vector<engine::RaycastHit> hits, int wallLayer);
};
