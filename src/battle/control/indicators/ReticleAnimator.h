#pragma once

#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "ui/world/FloatUI.h"

// A reticle on the screen over a target; it stays on the screen's edge when the target leaves it.
class ReticleAnimator : public FloatUI {
 public:
  void OnCreate() override;
};
