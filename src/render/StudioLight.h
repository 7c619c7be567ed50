#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
struct DrawPass;
}  // namespace engine

// On a preview camera's object (a model shown on a screen: the shop's showcase, the defence pad, a monster's
// page, a crate's stage): what that camera draws is lit in the game's fixed day look whatever the town's
// hour. Its passes take the ambient colour of the look (times the scene's intensity) in place of the scene's,
// and every light keeps its mask, strength and shadows but shines in the look's colour from the look's angle,
// so the day and night of the town, which turn the sun and change both colours, never reach the model.
class StudioLight : public engine::Component {
 public:
  // Gives the camera a studio light unless it has one.
  static void Give(engine::Camera& camera);
  // Lights a built pass as a studio does.
  static void Light(engine::DrawPass& pass);

  void OnCreate() override;
};
