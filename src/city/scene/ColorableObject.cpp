/*
 * Takes the first mesh renderer under an object, remembers its shared material and looks up the
 * two tinted variants by name in the material cache. The constructor does every lookup; the switch
 * methods then only assign one of the materials held, and Destroy puts the original back before
 * letting go of everything.
 */
#include "city/scene/ColorableObject.h"

#include "app/caches/AssetCaches.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"

namespace {

constexpr std::string_view kInstanceSuffix = " (Instance)";

}  // namespace

std::string ColorableObject::BaseNameOf(const std::string& materialName) {
  std::string name = materialName;
  // The search starts over after each erase, so repeated suffixes all go: "road (Instance)
  // (Instance)" becomes "road".
  for (size_t at = name.find(kInstanceSuffix); at != std::string::npos; at = name.find(kInstanceSuffix))
    name.erase(at, kInstanceSuffix.size());
  return name;
}

ColorableObject::ColorableObject(engine::SceneObject& object) : m_Obj(&object) {
  std::vector<engine::MeshRenderer*> meshes = object.GetComponentsInChildren<engine::MeshRenderer>(true);
  // Without a renderer or a material the remaining members stay empty, and each later switch does
  // nothing.
  if (meshes.empty()) return;
  m_Mesh = meshes.front();
  m_OrigMaterial = m_Mesh->SharedMaterial();
  if (!m_OrigMaterial) return;
  const std::string& name = m_OrigMaterial->Name();
  if (name.find("_green") != std::string::npos || name.find("_red") != std::string::npos)
    DebugUtils::Error("Mesh appears to have been modified: " + name);  // wrapped while tinted
  m_BaseMaterialName = BaseNameOf(name);
  m_RedMaterial = MaterialCache::GetMaterial("Materials/" + m_BaseMaterialName + "_red");
  m_GreenMaterial = MaterialCache::GetMaterial("Materials/" + m_BaseMaterialName + "_green");
}

// A null material leaves the current one in place, so a missing variant keeps whatever was shown
// last.
void ColorableObject::Switch(const std::shared_ptr<engine::Material>& material) {
  if (m_Mesh && material) m_Mesh->SetMaterial(material);
}

void ColorableObject::SwitchToOrigMaterial() {
  Switch(m_OrigMaterial);
}

void ColorableObject::SwitchToRedMaterial() {
  Switch(m_RedMaterial);
}

void ColorableObject::SwitchToGreenMaterial() {
  Switch(m_GreenMaterial);
}

void ColorableObject::Destroy() {
  // Has to come first, as it needs the material and the renderer that are dropped below.
  SwitchToOrigMaterial();
  m_OrigMaterial.reset();
  m_RedMaterial.reset();
  m_GreenMaterial.reset();
  m_Mesh = nullptr;
}
