#pragma once

#include <memory>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

// Marks a spherical area with an inner sphere that grows from nothing to full size, slowing and fading as it
// grows, then starts again.
class AOEsphereAnimator : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  float Size() const { return m_Size; }

  engine::Ref<engine::SceneObject> m_InnerSphere;

 private:
  float m_Size = 0;
  std::shared_ptr<engine::Material> clonedMat;
  engine::Color originalColor = engine::Color::White();
};
