#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

// A bar on the ground where a wall skill will raise its wall.
class WallIndicator : public engine::Component {
 public:
  void SetStartEnd(engine::Vec3 position, engine::Vec3 direction, float width);
};
