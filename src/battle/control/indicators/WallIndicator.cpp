/*
 * Moves the bar, stretches its local x to the width and turns it; a zero direction keeps the last
 * rotation.
 */
#include "battle/control/indicators/WallIndicator.h"

#include "engine/scene/SceneObject.h"

void WallIndicator::SetStartEnd(engine::Vec3 position, engine::Vec3 direction, float width) {
  engine::SceneObject& self = Object();
  self.SetPosition(position);
  self.SetLocalScale({width, 1, 1});
  if (direction.SqrMagnitude() > 0) self.SetRotation(engine::Quat::LookRotation(direction));
}

TORV_COMPONENT(WallIndicator);
