#pragma once

#include <vector>

#include "battle/control/ATBAction.h"
#include "engine/scene/Math.h"

// How the battle camera frames a set of monsters: the battle logic fills one and hands it to the camera.
struct FocusOnTargetsOptions {
  FocusOnTargetsOptions() = default;
  FocusOnTargetsOptions(bool weighted_, bool immediately_) : weighted(weighted_), immediately(immediately_) {}

  // Average the look-at points by each monster's camera weight; false weighs every target 1.
  bool weighted = true;
  // Move the look-at point at once instead of easing.
  bool immediately = false;
  // Bounds of the camera distance; each is used when above 0 and inside the camera's own limits.
  float minDistance = 0;
  float maxDistance = 0;
  // TargetBuilding looks at the battle centre instead of the monsters.
  ATBAction::eTargetType targetType = ATBAction::eTargetType::AnyAlly;
  std::vector<engine::Vec3> additionalTargets;
  // View angle in degrees; 0 or less takes the median angle of the current camera behaviour.
  float angle = 0;
};
