#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "base/Event.h"
#include "engine/graphics/Projection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Collider;
class Mesh;
class TriggerCheck;
class MeshFilter;

// Where a ray met a collider.
struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point;
  Vec3 normal;  // unit, facing the ray
  float distance = 0;
};

// A shape on an object that rays hit and triggers feel. Only enabled colliders on active objects take part,
// and rays hit them by their object's layer. A ray that starts inside a shape does not hit it.
//
// A trigger raises OnTriggerEnter when another collider first overlaps it and OnTriggerExit when they part
// (or the other goes away); the other collider hears the same. Overlaps are checked once a frame, after the
// components' OnFrame and the tweens. Two colliders are felt only when each one's object is on a layer the
// other's contact mask holds (every layer by default): a car's trigger that cares only for other cars is
// never tested against the town's boxes.
class Collider : public Component {
 public:
  Vec3 Center() const { return m_Center; }
  void SetCenter(Vec3 center);
  bool IsTrigger() const { return m_IsTrigger; }
  void SetTrigger(bool trigger);
  // The layers of the colliders this one can touch, as LayerMask bits (kAllLayers by default). Rays do not
  // look at it.
  uint32_t ContactMask() const { return static_cast<uint32_t>(m_ContactMask); }
  void SetContactMask(uint32_t mask);

  // The nearest hit of the ray within maxDistance, in world units.
  virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;

  base::Event<Collider&> OnTriggerEnter;
  base::Event<Collider&> OnTriggerExit;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnObjectChanged() override;
  ~Collider() override;

  // A world shape for overlap tests: a sphere, or a box with axes (both by centre).
  struct Shape {
    bool sphere = false;
    Vec3 center;
    float radius = 0;
    Vec3 axes[3];   // unit
    Vec3 halfSize;  // along the axes
  };
  virtual std::optional<Shape> WorldShape() const = 0;
  // WorldShape, worked out again only once the object's placement or the shape's own box changed: what the
  // trigger check asks of every collider every frame, most of which stand still.
  const std::optional<Shape>& KeptWorldShape() const;
  // A number that changes each time KeptWorldShape works the shape out again (never reused): two shapes
  // tested against each other need no second test while both keep their numbers.
  uint64_t ShapeStamp() const {
    KeptWorldShape();
    return m_ShapeStamp;
  }
  // Whether the ray could reach the shape at all: a quick test against a sphere around it.
  bool MayHit(const Ray& ray, float maxDistance) const;

 protected:
  // A hit found in the object's own space (t along the world ray), mapped back to the world.
  std::optional<RaycastHit> LocalHit(const Ray& ray, float t, Vec3 localNormal) const;

  // The shape's box in the object's own space, by centre and half size; nothing when it has no shape.
  virtual std::optional<std::pair<Vec3, Vec3>> LocalBox() const = 0;
  // The shape's own box changed: what the scene keeps of a still collider is worked out again.
  void ShapeChanged() { OnObjectChanged(); }

  Vec3 m_Center;
  bool m_IsTrigger = false;
  int m_ContactMask = -1;  // the bits of a uint32_t mask: -1 is every layer

 private:
  friend class TriggerCheck;
  friend class Physics;
  void Register();
  void Unregister();
  bool m_Registered = false;
  bool m_Noted = false;   // in its scene's list of plain colliders to look at again
  int m_ListedLayer = 0;  // the layer under which the rays' lists hold it
  // Its place among its scene's colliders, in the order they were enabled (never reused while listed).
  uint32_t m_Rank = 0;
  // Its place in the trigger check's still boxes, while it has one.
  uint32_t m_Slot = 0;
  bool m_HasSlot = false;
  // Which trigger check last listed this trigger.
  uint64_t m_CheckRound = 0;
  mutable uint64_t m_ShapeVersion = 0;
  mutable uint64_t m_ShapeStamp = 0;
  mutable std::optional<std::pair<Vec3, Vec3>> m_ShapeBox;
  mutable std::optional<Shape> m_Shape;
};

class BoxCollider final : public Collider {
 public:
  Vec3 Size() const { return m_Size; }
  void SetSize(Vec3 size) {
    m_Size = size;
    ShapeChanged();
  }

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  std::optional<Shape> WorldShape() const override;
  void Describe(Fields& fields) override;

 protected:
  std::optional<std::pair<Vec3, Vec3>> LocalBox() const override;

 private:
  Vec3 m_Size = Vec3::One();
};

class SphereCollider final : public Collider {
 public:
  float Radius() const { return m_Radius; }
  void SetRadius(float radius) {
    m_Radius = radius;
    ShapeChanged();
  }

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  std::optional<Shape> WorldShape() const override;
  void Describe(Fields& fields) override;

 protected:
  std::optional<std::pair<Vec3, Vec3>> LocalBox() const override;

 private:
  float m_Radius = 0.5f;
};

// The triangles of a mesh: its own, or else the mesh of the object's MeshFilter. Rays hit both faces;
// overlaps use the mesh's bounds.
class MeshCollider final : public Collider {
 public:
  void SetMesh(std::shared_ptr<const Mesh> mesh) {
    m_Mesh = std::move(mesh);
    ShapeChanged();
  }
  std::shared_ptr<const Mesh> GetMesh() const;

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  std::optional<Shape> WorldShape() const override;

 protected:
  std::optional<std::pair<Vec3, Vec3>> LocalBox() const override;

 private:
  std::shared_ptr<const Mesh> m_Mesh;
  mutable Ref<MeshFilter> m_Filter;
  mutable uint64_t m_FilterHierarchy = 0;
  mutable bool m_FilterKnown = false;
};

// Ray queries over a scene's colliders (the current scene's unless one is given).
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           uint32_t layerMask = 0xffffffffu, bool hitTriggers = true);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = 0xffffffffu, bool hitTriggers = true);
  static std::optional<RaycastHit> Raycast(Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                                           uint32_t layerMask = 0xffffffffu, bool hitTriggers = true);
  static std::vector<RaycastHit> RaycastAll(Scene& scene, const Ray& ray, float maxDistance = kInfinity,
                                            uint32_t layerMask = 0xffffffffu, bool hitTriggers = true);
  // Whether two colliders' shapes overlap now.
  static bool Overlaps(const Collider& a, const Collider& b);
  // How many pairs the last trigger check tested shape against shape: only pairs whose world boxes meet
  // get that far.
  static int TriggerShapeTests(const Scene& scene);
};

}  // namespace engine
