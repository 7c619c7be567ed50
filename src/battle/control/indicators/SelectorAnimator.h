#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// A selector that sits on a target, spinning and bobbing, stretching upward as it rises. It runs on real
// time, so it keeps moving while the battle is paused or sped up.
class SelectorAnimator : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFrame() override;

  void SetTarget(engine::SceneObject* target);
  engine::SceneObject* Target() const { return m_Target.Get(); }

 private:
  engine::Ref<engine::SceneObject> m_TheModel;
  engine::Ref<engine::SceneObject> m_Target;
};
