#include "city/buildings/ScaffoldHandler.h"

#include <glm/glm.hpp>

#include "engine/graphics/Bounds.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"

void ScaffoldHandler::OnCreate() {
  m_RoofT = Object().Find("roof");
}

void ScaffoldHandler::SetHeight(float h) {
  if (!m_RoofT) return;
  engine::Vec3 at = m_RoofT->Position();
  at.y = h;
  m_RoofT->SetPosition(at);
  if (m_ColliderAdded) return;
  m_ColliderAdded = true;
  AddRoofCollider();
}

void ScaffoldHandler::AddRoofCollider() {
  engine::SceneObject& roof = *m_RoofT;
  if (roof.GetComponent<engine::BoxCollider>()) return;
  const int layer = SovoLayerManager::Instance().BuildingLayer();
  // The box is measured in the roof's own space: the templates turn the roof (its up is not the world's), so
  // a box read off the world's axes would lie on its side and miss the taps on the cloth.
  const glm::mat4 toRoof = roof.WorldToLocal();
  engine::Bounds box;
  for (engine::Renderer* renderer : roof.GetComponentsInChildren<engine::Renderer>(true)) {
    renderer->Object().SetLayer(layer);
    const auto* filter = renderer->Object().GetComponent<engine::MeshFilter>();
    if (!filter || !filter->SharedMesh()) continue;
    const engine::Bounds& mesh = filter->SharedMesh()->LocalBounds();
    if (mesh.Empty()) continue;
    const glm::mat4 meshToRoof = toRoof * renderer->Object().LocalToWorld();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
      box.Encapsulate(glm::vec3(meshToRoof * glm::vec4(mesh.center + sign * mesh.extents, 1)));
    }
  }
  if (box.Empty()) return;
  auto& collider = roof.AddComponent<engine::BoxCollider>();
  collider.SetTrigger(false);
  collider.SetCenter(engine::Vec3(box.center));
  collider.SetSize(engine::Vec3(box.extents * 2.0f));
  roof.SetLayer(layer);
}

TORV_COMPONENT(ScaffoldHandler);
