/*
 * Turns a list of points into a band mesh, places a dot at either end and moves an optional third
 * dot along the points. SetPoints only stores the route; the next SetEnable(true) builds the mesh
 * and sets the dots, so points must be given before the line is shown. From then on OnFrame drives
 * the running dot, with moveIdx as the point it is heading for and PointMoveEnd as the stop.
 * ResetMovePoint sends it off again from the first point.
 */
#include "city/buildings/BuildingPathEffect.h"

#include <algorithm>

#include "app/caches/AssetCaches.h"
#include "city/buildings/BuildingAoeEffect.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

// The distance tested in PointMovement includes kLift as height, and 0.1 squared is already 0.01.
// That leaves 0.001 for the ground, so the dot has arrived within about 0.03 units of the point.
constexpr float kArrivedSqrDistance = 0.011f;
constexpr float kHalfWidth = BuildingPathEffect::LINE_WIDTH / 2;
constexpr float kDotRadius = 0.18f;
constexpr float kDotThickness = 0.02f;
constexpr int kDotSegments = 16;

}  // namespace

void BuildingPathEffect::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("PathMaterial", PathMaterialName)
      .Add("PathPointBig", PathPointBig)
      .Add("PathPointSmall", PathPointSmall)
      .Add("BigPointSize", BigPointSize)
      .Add("SmallPointSize", SmallPointSize)
      .Add("PointMoveSpeed", PointMoveSpeed)
      .Add("IsMove", IsMove);
}

void BuildingPathEffect::OnCreate() {
  if (!PathMaterial && !PathMaterialName.empty()) PathMaterial = MaterialCache::GetMaterial(PathMaterialName);
  if (!Object().GetComponent<engine::MeshFilter>()) Object().AddComponent<engine::MeshFilter>();
  // A renderer that the object already has keeps its own shadow settings; only one added here has
  // them turned off.
  if (!Object().GetComponent<engine::Renderer>()) {
    auto& renderer = Object().AddComponent<engine::MeshRenderer>();
    renderer.SetShadowCastingMode(engine::ShadowCasting::eOff);
    renderer.SetReceiveShadows(false);
  }
}

void BuildingPathEffect::OnDestroy() {
  if (auto* filter = Object().GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(nullptr);
}

void BuildingPathEffect::OnFrame() {
  PointMovement();
}

void BuildingPathEffect::SetColor(engine::Color c) {
  // Kept for dots that do not exist yet: SetEndPoints paints them from it, so a colour set before
  // the line is first shown still reaches them.
  curColor = c;
  if (engine::Renderer* renderer = Object().GetComponent<engine::Renderer>()) {
    if (PathMaterial) renderer->SetSharedMaterial(PathMaterial);
    if (renderer->SharedMaterial()) renderer->SharedMaterial()->SetMainColor(c);
  }
}

void BuildingPathEffect::SetPoints(std::vector<engine::Vec3> points) {
  m_Points = std::move(points);
  // Several routes set before the next SetEnable(true) cost one mesh build, for the last of them.
  m_Changed = true;
}

void BuildingPathEffect::SetEnable(bool value) {
  m_Activated = value;
  Object().SetActive(value);
  // The loader places an effect where it is asked to, and a parked one comes back from elsewhere: the band
  // is lifted here, each time it shows, above the lots and roads that would hide it.
  if (value) Object().SetLocalPosition({0, BuildingAoeEffect::kCityFloor + kLift, 0});
  // Showing an unchanged line again reuses its mesh and dots and does not restart the running dot.
  if (value && m_Changed) {
    m_Changed = false;
    CreateLinesQuadMesh();
    SetEndPoints();
  }
}

// Each segment gets a quad with four vertices of its own. Four points make 3 quads, 12 vertices
// and 18 indices.
void BuildingPathEffect::CreateLinesQuadMesh() {
  if (m_Points.size() < 2) return;
  auto* filter = Object().GetComponent<engine::MeshFilter>();
  if (!filter) return;
  filter->SetSharedMesh(nullptr);
  const size_t segments = m_Points.size() - 1;
  std::vector<glm::vec3> vertices(segments * 4);
  std::vector<glm::vec2> uvs(segments * 4);
  std::vector<uint32_t> triangles(segments * 6);
  for (size_t i = 0; i < segments; ++i) {
    const engine::Vec3 a = m_Points[i], b = m_Points[i + 1];
    const engine::Vec3 dir = (b - a).Normalized();
    // Pushing both ends out by half the width makes neighbouring quads overlap, which fills the
    // corner at a right-angled bend. From (0,0,0) to (1,0,0), d is (0.1,0,0) and s is (0,0,-0.1),
    // so the quad covers x from -0.1 to 1.1 and z from -0.1 to 0.1.
    const engine::Vec3 d = dir * kHalfWidth;
    const engine::Vec3 s =
        engine::Vec3(glm::cross(engine::Vec3::Up().Glm(), dir.Glm())).Normalized() * kHalfWidth;
    const size_t v = i * 4;
    vertices[v + 0] = (a + s - d).Glm();
    vertices[v + 1] = (a - s - d).Glm();
    vertices[v + 2] = (b - s + d).Glm();
    vertices[v + 3] = (b + s + d).Glm();
    // The second coordinate runs from 0 to 1 over each segment whatever its length, so a texture
    // stretches with the segment.
    uvs[v + 0] = {0, 0}, uvs[v + 1] = {1, 0}, uvs[v + 2] = {1, 1}, uvs[v + 3] = {0, 1};
    const auto base = static_cast<uint32_t>(v);
    // Both triangles wind so that their normals point up by the right-hand rule. For the third
    // segment base is 8, giving 8, 9, 10, 10, 11, 8, stored from index 12.
    const uint32_t quad[6] = {base, base + 1, base + 2, base + 2, base + 3, base};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + static_cast<std::ptrdiff_t>(i * 6));
  }
  auto mesh = std::make_shared<engine::Mesh>("PathBuff");
  mesh->SetVertices(std::move(vertices));
  mesh->SetUVs(std::move(uvs));
  mesh->SetIndices(std::move(triangles));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  filter->SetSharedMesh(std::move(mesh));
  ++m_BandBuilds;
}

// A dot from its template, or, with none, a flat disc of its own.
engine::SceneObject* BuildingPathEffect::MakeDot(const std::string& templateName, const char* fallbackName) {
  engine::Scene& scene = Object().GetScene();
  // The template is used only if it is named and the scene's library has it. Either way the dot
  // becomes a child of the line.
  if (!templateName.empty() && scene.Templates() && scene.Templates()->Has(templateName))
    return &scene.Instantiate(templateName, &Object());
  engine::SceneObject& dot = scene.Create(fallbackName, &Object());
  dot.AddComponent<engine::MeshFilter>().SetSharedMesh(
      engine::MakeCylinder(kDotRadius, kDotThickness, kDotSegments));
  auto& renderer = dot.AddComponent<engine::MeshRenderer>();
  renderer.SetShadowCastingMode(engine::ShadowCasting::eOff);
  renderer.SetReceiveShadows(false);
  // Only the fallback disc takes the line's material; a dot from a template is returned as it
  // came.
  if (PathMaterial) renderer.SetSharedMaterial(PathMaterial);
  return &dot;
}

void BuildingPathEffect::Paint(engine::SceneObject& dot) const {
  if (auto* renderer = dot.GetComponentInChildren<engine::Renderer>(true)) {
    if (renderer->SharedMaterial()) renderer->SharedMaterial()->SetMainColor(curColor);
  }
}

void BuildingPathEffect::SetEndPoints() {
  if (m_Points.size() < 2) return;
  // The end dots are made once and then moved to the new ends whenever the route changes.
  if (!pStart) pStart = MakeDot(PathPointBig, "PathStart");
  if (!pEnd) pEnd = MakeDot(PathPointSmall, "PathEnd");
  const engine::Vec3 ends[2] = {m_Points.front(), m_Points.back()};
  engine::SceneObject* dots[2] = {pStart.Get(), pEnd.Get()};
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& dot = *dots[i];
    dot.SetParent(&Object(), false);
    // The disc stands upright about y; a sprite template lies flat after its quarter turn about x.
    dot.SetLocalEulerAngles(PathPointBig.empty() ? engine::Vec3{0, 0, 0} : engine::Vec3{90, 0, 0});
    dot.SetLocalScale(BigPointSize);
    dot.SetPosition(ends[i]);
    // The world position supplies x and z; zeroing the local height then puts the dot level with
    // the lifted line, whatever height the route point has.
    engine::Vec3 local = dot.LocalPosition();
    local.y = 0;
    dot.SetLocalPosition(local);
    Paint(dot);
  }
  // Made and registered with the handler once. Later routes leave an existing running dot where it
  // is until ResetMovePoint is called.
  if (IsMove && !pMove) {
    pMove = MakeDot(PathPointSmall, "PathRunner");
    pMove->SetLocalScale(SmallPointSize);
    Paint(*pMove);
    ResetMovePoint();
    if (Hanlder) Hanlder->CurPathMovePoints.emplace_back(this);
  }
}

void BuildingPathEffect::PointMovement() {
  if (PointMoveEnd || !pMove || !IsMove || m_Points.size() < 2) return;
  engine::SceneObject& dot = *pMove;
  const engine::Vec3 at = dot.Position();
  const engine::Vec3 point = m_Points[static_cast<size_t>(moveIdx)];
  const engine::Vec3 target{point.x, at.y, point.z};
  const float step = PointMoveSpeed * GetTime().DeltaTime();
  const engine::Vec3 toward = target - at;
  const float distance = toward.Magnitude();
  dot.SetPosition(distance <= step || distance == 0 ? target : at + toward * (step / distance));
  // Measured from the point as though it lay one lift below the dot, whatever floor the line stands on.
  const engine::Vec3 now = dot.Position();
  sqrDis = (now - engine::Vec3{point.x, now.y - kLift, point.z}).SqrMagnitude();
  if (sqrDis <= kArrivedSqrDistance) {
    // Snapping to the point stops small errors from adding up. With three points moveIdx goes from
    // 1 to 2 to 3, and at 3 the dot is hidden and the run ends.
    dot.SetPosition(target);
    ++moveIdx;
    if (moveIdx >= static_cast<int32_t>(m_Points.size())) {
      PointMoveEnd = true;
      dot.SetActive(false);
    }
  }
}

void BuildingPathEffect::ResetMovePoint() {
  if (!pMove || m_Points.empty()) return;
  pMove->SetActive(true);
  PointMoveEnd = false;
  // The dot is placed on point 0, so the first one to head for is point 1.
  moveIdx = 1;
  // Going to the local origin first gives the dot the line's own height, which is read back and
  // kept while x and z come from the first point. PointMovement then carries that height along.
  pMove->SetLocalPosition({0, 0, 0});
  const engine::Vec3 at = pMove->Position();
  pMove->SetPosition({m_Points.front().x, at.y, m_Points.front().z});
}

TORV_COMPONENT(BuildingPathEffect);
