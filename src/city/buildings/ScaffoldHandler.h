#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// Lifts the roof of a scaffold or a veil: during construction the scaffold's roof climbs in quarters of
// the building's height, and the veil's stands at the full height. The poles and cloth hang from the roof,
// so the frame grows with it. The roof also takes taps meant for the building under it.
class ScaffoldHandler : public engine::Component {
 public:
  void OnCreate() override;

  // Puts the roof at world height h, keeping its x and z; the first call gives it a collider.
  void SetHeight(float h);

  engine::SceneObject* Roof() const { return m_RoofT.Get(); }

 private:
  void AddRoofCollider();

  engine::Ref<engine::SceneObject> m_RoofT;
  bool m_ColliderAdded = false;
};
