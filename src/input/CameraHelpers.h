#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

// A camera under the main camera that draws the highlighted layers with the same field of view.
class HighLightCam : public engine::Component {
 public:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Camera> m_ParentCam;
  engine::Ref<engine::Camera> m_Cam;
};

// Turns its object in its own frame by `angle` degrees each frame about `rotationDirection`, while game time
// runs.
class SimpleRotator : public engine::Component {
 public:
  engine::Vec3 rotationDirection{0, 1, 0};
  float angle = 0;

  void Describe(engine::Fields& fields) override;
  void OnFrame() override;
};
