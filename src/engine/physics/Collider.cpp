/*
 * Tests rays against boxes, spheres and triangle meshes, and turns each shape into a world sphere
 * or turned box for overlap tests. Boxes and meshes take the ray into the object's own space and
 * map the hit back through LocalHit; a sphere is solved in world space. MayHit is a cheap test to
 * run before Raycast, and both it and the sphere's Raycast need a unit direction. KeptWorldShape
 * caches WorldShape by transform version and local box, and stamps each new result.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"

namespace engine {

namespace {

constexpr float kParallel = 1e-12f;

struct LocalRay {
  glm::vec3 origin;
  glm::vec3 direction;  // not unit: t means the same as along the world ray
};

// The origin goes through as a point (w = 1) and the direction as a vector (w = 0), which the
// object's position does not shift. Under a scale of 2, a world start at x = -4 heading +x becomes
// -2 with direction 0.5; the face at local -0.5 is met at t = 3, also the world distance to x =
// -1.
LocalRay ToLocal(const SceneObject& object, const Ray& ray) {
  glm::mat4 inverse = object.WorldToLocal();
  return {glm::vec3(inverse * glm::vec4(ray.origin.Glm(), 1)),
          glm::vec3(inverse * glm::vec4(ray.direction.Glm(), 0))};
}

float MaxAbs(Vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The nearest entry of a ray into a box, and the axis it entered through; none when it starts inside.
std::optional<std::pair<float, glm::vec3>> SlabHit(const LocalRay& ray, glm::vec3 min, glm::vec3 max,
                                                   float maxDistance) {
  float near = -std::numeric_limits<float>::infinity();
  float far = std::numeric_limits<float>::infinity();
  glm::vec3 normal{0};
  for (int axis = 0; axis < 3; ++axis) {
    float o = ray.origin[axis];
    float d = ray.direction[axis];
    if (std::fabs(d) < kParallel) {
      if (o < min[axis] || o > max[axis]) return std::nullopt;
      continue;
    }
    float t1 = (min[axis] - o) / d;
    float t2 = (max[axis] - o) / d;
    // Going up the axis, the ray enters by the min face, whose normal is negative. Going down, the
    // two come out swapped: from o = 2 with d = -1 and faces at -0.5 and 0.5, t1 = 2.5 and t2 =
    // 1.5, so it enters at 1.5 by the max face, sign +1.
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > near) {
      near = t1;
      normal = glm::vec3(0);
      normal[axis] = sign;
    }
    far = std::min(far, t2);
    if (near > far) return std::nullopt;
  }
  // A negative entry means the ray starts inside the box or the box lies behind it; a start
  // exactly on the entry face gives 0 and counts as a hit.
  if (near < 0 || near > maxDistance) return std::nullopt;
  return std::make_pair(near, normal);
}

}  // namespace

void Collider::Describe(Fields& fields) {
  fields.Add("m_Center", m_Center).Add("m_IsTrigger", m_IsTrigger).Add("m_ContactMask", m_ContactMask);
}

std::optional<RaycastHit> Collider::LocalHit(const Ray& ray, float t, Vec3 localNormal) const {
  glm::mat3 toWorld(Object().LocalToWorld());
  // The inverse transpose keeps the normal perpendicular to its surface under uneven scale, where
  // the plain matrix would tilt it.
  glm::vec3 normal = glm::transpose(glm::inverse(toWorld)) * localNormal.Glm();
  Vec3 worldNormal = Vec3(normal).Normalized();
  if (Dot(worldNormal, ray.direction) > 0) worldNormal = -worldNormal;
  RaycastHit hit;
  hit.collider = Ref<Collider>(const_cast<Collider*>(this));
  hit.distance = t;
  hit.point = ray.At(t);
  hit.normal = worldNormal;
  return hit;
}

bool Collider::MayHit(const Ray& ray, float maxDistance) const {
  std::optional<std::pair<Vec3, Vec3>> box = LocalBox();
  if (!box) return false;
  const glm::mat4& toWorld = Object().LocalToWorld();
  Vec3 center(glm::vec3(toWorld * glm::vec4(box->first.Glm(), 1)));
  // Each column's length is the stretch of one local axis, and the largest scales the half
  // diagonal: half size (1, 1, 1) under scale (1, 3, 1) gives a radius of about 1.73 * 3 = 5.2.
  float stretch = std::max({glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                            glm::length(glm::vec3(toWorld[2]))});
  float radius = box->second.Magnitude() * stretch;
  Vec3 offset = center - ray.origin;
  float along = Dot(offset, ray.direction);
  if (along < -radius || along - radius > maxDistance) return false;
  return (offset - ray.direction * along).SqrMagnitude() <= radius * radius;
}

namespace {

// One counter serves all colliders, so their stamps differ; the first is 1, which leaves 0 for a
// shape not yet worked out.
uint64_t s_ShapeStamps = 0;

bool SameBox(const std::optional<std::pair<Vec3, Vec3>>& a, const std::optional<std::pair<Vec3, Vec3>>& b) {
  if (!a || !b) return !a && !b;
  auto same = [](Vec3 p, Vec3 q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
  return same(a->first, b->first) && same(a->second, b->second);
}

}  // namespace

const std::optional<Collider::Shape>& Collider::KeptWorldShape() const {
  const uint64_t version = Object().TransformVersion();
  std::optional<std::pair<Vec3, Vec3>> box = LocalBox();
  // The box reflects all that WorldShape reads from the collider itself, so a new size, centre or
  // mesh bounds is caught even if nothing called ShapeChanged.
  if (version != m_ShapeVersion || !SameBox(box, m_ShapeBox)) {
    m_Shape = WorldShape();
    m_ShapeBox = std::move(box);
    m_ShapeVersion = version;
    m_ShapeStamp = ++s_ShapeStamps;
  }
  return m_Shape;
}

// --- box -----------------------------------------------------------------------------------------------

void BoxCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields.Add("m_Size", m_Size);
}

std::optional<std::pair<Vec3, Vec3>> BoxCollider::LocalBox() const {
  Vec3 half(std::fabs(m_Size.x), std::fabs(m_Size.y), std::fabs(m_Size.z));
  return std::make_pair(m_Center, half * 0.5f);
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
  // Without abs a negative size would put min above max, and SlabHit would reject parallel rays
  // and flip the normal.
  glm::vec3 half = glm::abs(m_Size.Glm()) * 0.5f;
  auto hit = SlabHit(ToLocal(Object(), ray), m_Center.Glm() - half, m_Center.Glm() + half, maxDistance);
  if (!hit) return std::nullopt;
  return LocalHit(ray, hit->first, Vec3(hit->second));
}

std::optional<Collider::Shape> BoxCollider::WorldShape() const {
  Shape shape;
  shape.center = Object().TransformPoint(m_Center);
  Quat rotation = Object().Rotation();
  Vec3 scale = Object().LossyScale();
  shape.axes[0] = rotation * Vec3::Right();
  shape.axes[1] = rotation * Vec3::Up();
  shape.axes[2] = rotation * Vec3::Forward();
  shape.halfSize =
      Vec3(std::fabs(m_Size.x * scale.x), std::fabs(m_Size.y * scale.y), std::fabs(m_Size.z * scale.z)) *
      0.5f;
  return shape;
}

// --- sphere --------------------------------------------------------------------------------------------

void SphereCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields.Add("m_Radius", m_Radius);
}

std::optional<std::pair<Vec3, Vec3>> SphereCollider::LocalBox() const {
  float r = std::fabs(m_Radius);
  return std::make_pair(m_Center, Vec3(r, r, r));
}

std::optional<Collider::Shape> SphereCollider::WorldShape() const {
  Shape shape;
  shape.sphere = true;
  shape.center = Object().TransformPoint(m_Center);
  // Under uneven scale the shape stays a sphere by taking the largest factor: radius 0.5 under (1,
  // 2, -4) becomes 2.
  shape.radius = std::fabs(m_Radius) * MaxAbs(Object().LossyScale());
  return shape;
}

std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
  Shape shape = *WorldShape();
  Vec3 toStart = ray.origin - shape.center;
  // Solves t*t + 2*b*t + c = 0, where t*t has no factor because the direction is unit. Starting 5
  // from the centre of a sphere of radius 1 and heading straight at it: b = -5, c = 24,
  // discriminant 1, t = 4.
  float b = Dot(toStart, ray.direction);
  float c = toStart.SqrMagnitude() - shape.radius * shape.radius;
  if (c <= 0) return std::nullopt;  // starts inside
  float discriminant = b * b - c;
  if (discriminant < 0) return std::nullopt;
  float t = -b - std::sqrt(discriminant);
  if (t < 0 || t > maxDistance) return std::nullopt;
  RaycastHit hit;
  hit.collider = Ref<Collider>(const_cast<SphereCollider*>(this));
  hit.distance = t;
  hit.point = ray.At(t);
  hit.normal = (hit.point - shape.center).Normalized();
  return hit;
}

// --- mesh ----------------------------------------------------------------------------------------------

std::shared_ptr<const Mesh> MeshCollider::GetMesh() const {
  if (m_Mesh) return m_Mesh;
  // The filter is looked up again only once the object's components changed.
  const uint64_t hierarchy = Object().HierarchyVersion();
  // The flag forces a lookup on the first call even if the hierarchy version equals the initial 0.
  // A missing filter is remembered too, until the version changes.
  if (!m_FilterKnown || hierarchy != m_FilterHierarchy) {
    m_Filter = GetComponent<MeshFilter>();
    m_FilterHierarchy = hierarchy;
    m_FilterKnown = true;
  }
  if (const MeshFilter* filter = m_Filter.Get()) return filter->SharedMesh();
  return nullptr;
}

std::optional<RaycastHit> MeshCollider::Raycast(const Ray& ray, float maxDistance) const {
  std::shared_ptr<const Mesh> mesh = GetMesh();
  if (!mesh) return std::nullopt;
  LocalRay local = ToLocal(Object(), ray);
  const std::vector<glm::vec3>& vertices = mesh->Vertices();
  float best = maxDistance;
  std::optional<glm::vec3> bestNormal;
  for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) {
    if (mesh->Topology(sub) != MeshTopology::eTriangles) continue;
    const std::vector<uint32_t>& indices = mesh->Indices(sub);
    // Testing i + 2 avoids unsigned wraparound on short lists and drops an unfinished last
    // triangle: 7 indices make 2 triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
          indices[i + 2] >= vertices.size()) {
        continue;
      }
      const glm::vec3& a = vertices[indices[i]];
      glm::vec3 e1 = vertices[indices[i + 1]] - a;
      glm::vec3 e2 = vertices[indices[i + 2]] - a;
      glm::vec3 p = glm::cross(local.direction, e2);
      // The sign of det tells which face the ray meets; its size alone is tested, so both faces
      // count. Near zero, the ray runs along the triangle's plane or the triangle has no area.
      float det = glm::dot(e1, p);
      if (std::fabs(det) < kParallel) continue;
      float inv = 1 / det;
      glm::vec3 s = local.origin - a;
      float u = glm::dot(s, p) * inv;
      if (u < 0 || u > 1) continue;
      glm::vec3 q = glm::cross(s, e1);
      float v = glm::dot(local.direction, q) * inv;
      if (v < 0 || u + v > 1) continue;
      float t = glm::dot(e2, q) * inv;
      if (t < 0 || t > best) continue;
      best = t;
      bestNormal = glm::cross(e1, e2);
    }
  }
  if (!bestNormal) return std::nullopt;
  return LocalHit(ray, best, Vec3(*bestNormal));
}

std::optional<std::pair<Vec3, Vec3>> MeshCollider::LocalBox() const {
  std::shared_ptr<const Mesh> mesh = GetMesh();
  // With no box, MayHit turns rays away before the triangles are walked.
  if (!mesh || mesh->LocalBounds().Empty()) return std::nullopt;
  return std::make_pair(Vec3(mesh->LocalBounds().center), Vec3(mesh->LocalBounds().extents));
}

std::optional<Collider::Shape> MeshCollider::WorldShape() const {
  std::shared_ptr<const Mesh> mesh = GetMesh();
  if (!mesh || mesh->LocalBounds().Empty()) return std::nullopt;
  const Bounds& bounds = mesh->LocalBounds();
  Shape shape;
  shape.center = Object().TransformPoint(Vec3(bounds.center));
  Quat rotation = Object().Rotation();
  Vec3 scale = Object().LossyScale();
  shape.axes[0] = rotation * Vec3::Right();
  shape.axes[1] = rotation * Vec3::Up();
  shape.axes[2] = rotation * Vec3::Forward();
  // Extents are half sizes already, so there is no factor of 0.5 as in BoxCollider.
  shape.halfSize = Vec3(std::fabs(bounds.extents.x * scale.x), std::fabs(bounds.extents.y * scale.y),
                        std::fabs(bounds.extents.z * scale.z));
  return shape;
}

TORV_ENGINE_COMPONENT(BoxCollider);
TORV_ENGINE_COMPONENT(SphereCollider);
TORV_ENGINE_COMPONENT(MeshCollider);

}  // namespace engine
