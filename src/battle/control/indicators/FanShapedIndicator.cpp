/*
 * Builds a four-cornered mesh for a fan of range 1 and fits it to a skill through the object's
 * transform. SetShape drives it: a changed half angle goes through BuildMesh, while start,
 * direction and range only touch position, rotation and scale. The mesh is shared between m_Mesh
 * and the mesh filter, which OnDestroy parts again.
 */
#include "battle/control/indicators/FanShapedIndicator.h"

#include <cmath>
#include <limits>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
// The quad's far corner, far enough out to cover the arc at unit range.
constexpr float kFarCorner = 1.4142f;

bool ApproximatelyEqual(float a, float b) {
  // The tolerance grows with the larger value but never drops below one epsilon, so angles near 0
  // still compare sensibly.
  return std::fabs(a - b) <=
         std::numeric_limits<float>::epsilon() * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}
}  // namespace

void FanShapedIndicator::Describe(engine::Fields& fields) {
  fields.Add("m_MeshFilter", m_MeshFilter);
}

void FanShapedIndicator::OnCreate() {
  FindMeshFilter();
}

void FanShapedIndicator::FindMeshFilter() {
  if (!m_MeshFilter) m_MeshFilter = Object().GetComponentInChildren<engine::MeshFilter>();
}

void FanShapedIndicator::OnDestroy() {
  // The filter is emptied only while it still shows this fan's mesh; one that was put there by
  // other code stays.
  if (m_MeshFilter && m_MeshFilter->SharedMesh() == m_Mesh) m_MeshFilter->SetSharedMesh(nullptr);
  m_Mesh.reset();
}

void FanShapedIndicator::SetShape(engine::Vec3 start, engine::Vec3 direction, float castRange,
                                  float halfAngle) {
  if (!ApproximatelyEqual(halfAngle, m_HalfAngle)) {
    m_HalfAngle = halfAngle;
    BuildMesh(halfAngle);
  }
  engine::SceneObject& self = Object();
  self.SetPosition(start);
  // A zero direction has no heading to look along, so the last rotation is kept.
  if (direction.SqrMagnitude() > 0) self.SetRotation(engine::Quat::LookRotation(direction));
  self.SetLocalScale({castRange, 1, castRange});
}

void FanShapedIndicator::BuildMesh(float halfAngle) {
  const float a = halfAngle * kDegreesToRadians;
  auto mesh = std::make_shared<engine::Mesh>("FanShapedIndicator");
  // The order is apex, right edge, far corner, left edge. At a half angle of 45 degrees the edges
  // end at (0.707, 0.707) and (-0.707, 0.707), which makes the quad a square standing on its apex.
  mesh->SetVertices(
      {{0, 0, 0}, {std::sin(a), std::cos(a), 0}, {0, kFarCorner, 0}, {-std::sin(a), std::cos(a), 0}});
  mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The holder's first mesh, made by its template, gives the fan its tint.
  FindMeshFilter();
  // Read before the filter is given the new mesh. On later builds this is the previous fan, whose
  // copied colour carries the tint on.
  const std::shared_ptr<engine::Mesh>& shown = m_MeshFilter ? m_MeshFilter->SharedMesh() : nullptr;
  if (shown && !shown->Colors().empty())
    mesh->SetColors(std::vector<engine::Color32>(4, shown->Colors().front()));
  mesh->SetIndices({0, 1, 2, 0, 2, 3});
  mesh->RecalculateBounds();
  m_Mesh = std::move(mesh);
  if (m_MeshFilter) m_MeshFilter->SetSharedMesh(m_Mesh);
}

TORV_COMPONENT(FanShapedIndicator);
