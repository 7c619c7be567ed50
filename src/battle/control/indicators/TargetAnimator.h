#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// A marker on the ground under a target, following it each frame.
class TargetAnimator : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  // None stops the following.
  void SetTarget(engine::SceneObject* worldObject) { m_Target = worldObject; }

 private:
  float m_Height = 0.01f;
  engine::Ref<engine::SceneObject> m_Target;
};
