/*
 * Builds a rectangular line mesh and places four arrows around a footprint, both as child objects
 * of the outline. OnCreate finds the children, gives the lines their material and builds a first
 * mesh from the default 10 by 10 size. SetSize moves the arrows at once but only records the size
 * for the lines; their mesh is rebuilt when SetEnableLines switches them on and the recorded sizes
 * differ, so set the size before enabling.
 */
#include "city/buildings/SelectedEffect.h"

#include "app/caches/AssetCaches.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "render/MeshCreator.h"

void SelectedEffect::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("LineMaterial", LineMaterial).Add("LineWidth", LineWidth).Add("ArrowOffset", ArrowOffset);
  fields.Add("m_LineObj", m_LineObj).Add("m_ArrowObj", m_ArrowObj);
}

void SelectedEffect::OnCreate() {
  m_Transform = &Object();
  // References filled in by the template win; the child names are only a fallback.
  if (!m_LineObj) m_LineObj = Object().Find("SelectedLines");
  if (!m_ArrowObj) m_ArrowObj = Object().Find("SelectedArrows");
  if (!LineSharedMaterial && !LineMaterial.empty())
    LineSharedMaterial = MaterialCache::GetMaterial(LineMaterial);
  BuildLineMesh();
  if (m_LineObj) {
    engine::Renderer* renderer = m_LineObj->GetComponent<engine::Renderer>();
    if (!renderer) renderer = &m_LineObj->AddComponent<engine::MeshRenderer>();
    renderer->SetShadowCastingMode(engine::ShadowCasting::eOff);
    renderer->SetReceiveShadows(false);
    renderer->SetSharedMaterial(LineSharedMaterial);
    m_LineMaterial = nullptr;
    engine::Vec3 at = m_LineObj->Position();
    // The mesh itself is flat at y 0, so the height above the ground comes from this position.
    at.y = SHIFT_IN_POSITION;
    m_LineObj->SetPosition(at);
    if (m_ArrowObj) m_ArrowObj->SetPosition(at);
  }
}

void SelectedEffect::OnDestroy() {
  m_LineMaterial = nullptr;
  if (m_LineObj) {
    // The filter lets go of the mesh that BuildLineMesh gave it or rewrote.
    if (auto* filter = m_LineObj->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(nullptr);
  }
}

void SelectedEffect::BuildLineMesh() {
  if (!m_LineObj) return;
  auto* filter = m_LineObj->GetComponent<engine::MeshFilter>();
  if (!filter) filter = &m_LineObj->AddComponent<engine::MeshFilter>();
  const float w = LineWidth;
  // With size 10 and width 0.1 the corners lie at 5 + 0.1 = 5.1 from the centre.
  const float sx = m_ObjSize.x / 2 + w;
  const float sz = m_ObjSize.z / 2 + w;
  std::shared_ptr<engine::Mesh> mesh = filter->SharedMesh();
  // A mesh already on the filter is refilled, so later size changes make no new mesh object.
  if (!mesh) {
    mesh = std::make_shared<engine::Mesh>();
    filter->SetSharedMesh(mesh);
  }
  MeshCreator::BeginMesh(mesh);
  // The corners must follow one another around the rectangle; swapping two would draw lines across
  // the footprint.
  MeshCreator::createQuadLine({-sx, 0, -sz}, {-sx, 0, sz}, {sx, 0, sz}, {sx, 0, -sz}, {0, 1, 0}, w);
  MeshCreator::EndMesh();
  ++m_LineBuilds;
}

void SelectedEffect::SetParent(engine::SceneObject* parent) {
  if (Object().Parent() == parent) return;
  Object().SetParent(parent, true);
  // Without a turn of its own the outline follows the parent's axes, which is what lets it use the
  // unrotated footprint.
  Object().SetLocalRotation(engine::Quat::Identity());
}

void SelectedEffect::SetSize(Dimension2D size) {
  m_LastObjSize = m_ObjSize;
  // The second dimension of the footprint becomes z, since the outline lies flat on the ground.
  m_ObjSize = engine::Vec3(static_cast<float>(size.x), 0, static_cast<float>(size.y));
  Object().SetLocalPosition({0, 0, 0});
  if (!m_ArrowObj) return;
  const float x = m_ObjSize.x, y = m_ObjSize.z, a = ArrowOffset;
  const struct {
    // For a 4 by 6 footprint and an offset of 0.5, arrows 1 and 3 stand at z -3.5 and 3.5, and
    // arrows 2 and 4 at x -2.5 and 2.5.
    const char* name;
    engine::Vec3 at;
  } arrows[] = {{"1", {0, 0, -y / 2 - a}},
                {"2", {-x / 2 - a, 0, 0}},
                {"3", {0, 0, y / 2 + a}},
                {"4", {x / 2 + a, 0, 0}}};
  for (const auto& arrow : arrows) {
    if (engine::SceneObject* child = m_ArrowObj->Find(arrow.name)) child->SetLocalPosition(arrow.at);
  }
}

void SelectedEffect::SetLineColor(engine::Color color) {
  if (!LineSharedMaterial || !m_LineObj) return;
  engine::Renderer* renderer = m_LineObj->GetComponent<engine::Renderer>();
  if (!renderer) return;
  m_LineMaterial = renderer->GetMaterial();
  if (m_LineMaterial) m_LineMaterial->SetMainColor(color);
}

bool SelectedEffect::EnableArrows() const {
  return m_ArrowObj && m_ArrowObj->ActiveInHierarchy();
}
void SelectedEffect::SetEnableArrows(bool enable) {
  if (m_ArrowObj) m_ArrowObj->SetActive(enable);
}

bool SelectedEffect::EnableLines() const {
  // This reads the lines' own switch, so they count as enabled even under a hidden parent, unlike
  // the arrows above.
  return m_LineObj && m_LineObj->ActiveSelf();
}
void SelectedEffect::SetEnableLines(bool enable) {
  if (!m_LineObj) return;
  if (enable) {
    if (m_ObjSize != m_LastObjSize) BuildLineMesh();
    // Making the sizes equal lets the next enabling reuse the mesh.
    m_LastObjSize = m_ObjSize;
  }
  m_LineObj->SetActive(enable);
}

bool SelectedEffect::EnableAll() const {
  return Object().ActiveInHierarchy();
}
void SelectedEffect::SetEnableAll(bool enable) {
  SetEnableArrows(enable);
  SetEnableLines(enable);
}

TORV_COMPONENT(SelectedEffect);
