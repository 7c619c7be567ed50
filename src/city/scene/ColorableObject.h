#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace engine

// An object being placed (a building preview, a drawn road piece), switched between its own material and the
// red or green variants that say whether it may stand where it is.
class ColorableObject {
 public:
  explicit ColorableObject(engine::SceneObject& object);

  engine::SceneObject* obj() const { return m_Obj.Get(); }
  const std::string& BaseMaterialName() const { return m_BaseMaterialName; }

  void SwitchToOrigMaterial();
  void SwitchToRedMaterial();
  void SwitchToGreenMaterial();
  void Destroy();

  // The material's name without any " (Instance)".
  static std::string BaseNameOf(const std::string& materialName);

 private:
  void Switch(const std::shared_ptr<engine::Material>& material);

  engine::Ref<engine::SceneObject> m_Obj;
  engine::Ref<engine::MeshRenderer> m_Mesh;
  std::shared_ptr<engine::Material> m_OrigMaterial;
  std::string m_BaseMaterialName;
  std::shared_ptr<engine::Material> m_RedMaterial;
  std::shared_ptr<engine::Material> m_GreenMaterial;
};
