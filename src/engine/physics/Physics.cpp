/*
 * Enters each enabled collider in its scene's World, which is made with the first collider and
 * dropped with the last, and answers queries from it. The first trigger in a world adds a frame
 * step that runs TriggerCheck, and the last one to leave removes it. Ray queries narrow the
 * colliders by layer, then by MayHit, and run the exact Raycast on the rest. Overlaps compares
 * kept world shapes without looking at layers, masks or enabled state.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// Each scene's list of colliders, kept as they are enabled and disabled, and the ray and overlap queries
// over it.
namespace engine {

using physics::FindWorld;
using physics::IsMeshCollider;
using physics::World;
using physics::Worlds;

namespace physics {

// Each World sits behind a unique_ptr, so its address holds while the vector grows or shrinks: the
// frame step added in Register keeps a raw pointer to it.
std::vector<std::unique_ptr<World>>& Worlds() {
  static std::vector<std::unique_ptr<World>> worlds;
  return worlds;
}

World* FindWorld(const Scene& scene) {
  for (auto& world : Worlds()) {
    if (world->scene == &scene) return world.get();
  }
  return nullptr;
}

}  // namespace physics

void Collider::SetCenter(Vec3 center) {
  m_Center = center;
  ShapeChanged();
}

void Collider::SetContactMask(uint32_t mask) {
  m_ContactMask = static_cast<int>(mask);
  // A plain collider's kept box holds its mask: it is looked at again.
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == m_IsTrigger) return;
  // Must come before the flag changes, since Unregister picks the lists to clean by m_IsTrigger.
  // Registering again puts the collider at the end of the lists with a new rank.
  if (m_Registered) Unregister();
  m_IsTrigger = trigger;
  if (IsActiveAndEnabled()) Register();
}

void Collider::OnEnable() {
  Register();
}

void Collider::OnDisable() {
  Unregister();
}

Collider::~Collider() {
  Unregister();
}

void Collider::OnObjectChanged() {
  if (!m_Registered || m_IsTrigger) return;
  if (World* world = FindWorld(GetScene())) TriggerCheck::Note(*world, *this);
}

namespace {

// Erasing in place, rather than swapping with the last entry, keeps the lists in the order their
// colliders were enabled.
void EraseFrom(std::vector<Collider*>& list, const Collider* collider) {
  auto found = std::find(list.begin(), list.end(), collider);
  if (found != list.end()) list.erase(found);
}

}  // namespace

void Collider::Register() {
  if (m_Registered) return;
  m_Registered = true;
  Scene& scene = GetScene();
  World* world = FindWorld(scene);
  if (!world) {
    Worlds().push_back(std::make_unique<World>());
    world = Worlds().back().get();
    world->scene = &scene;
  }
  world->colliders.push_back(this);
  m_Rank = world->nextRank++;
  m_Noted = false;
  m_HasSlot = false;
  // Until a ray query makes the layer lists there is nothing to keep up: that query fills them
  // from the world's colliders, this one included.
  if (world->layersMade) {
    m_ListedLayer = Object().Layer();
    if (LayerMask(m_ListedLayer)) world->byLayer[static_cast<size_t>(m_ListedLayer)].push_back(this);
  }
  if (m_IsTrigger) {
    world->triggerList.push_back(this);
    if (world->triggers++ == 0) {
      world->stepId = scene.AddFrameStep(FramePhase::eAfterFrame, [world] { TriggerCheck::Run(*world); });
    }
  } else {
    world->plainList.push_back(this);
    if (IsMeshCollider(*this)) world->unwatched.push_back(this);
    world->plainChanged = true;
    WatchObject(true);
  }
}

void Collider::Unregister() {
  if (!m_Registered) return;
  m_Registered = false;
  WatchObject(false);
  auto& worlds = Worlds();
  for (size_t i = 0; i < worlds.size(); ++i) {
    World& world = *worlds[i];
    auto found = std::find(world.colliders.begin(), world.colliders.end(), this);
    if (found == world.colliders.end()) continue;
    world.colliders.erase(found);
    // Looks under the layer it was listed by, as the object's own layer may have changed since.
    if (world.layersMade && LayerMask(m_ListedLayer))
      EraseFrom(world.byLayer[static_cast<size_t>(m_ListedLayer)], this);
    if (m_Noted) EraseFrom(world.noted, this);
    m_Noted = false;
    m_HasSlot = false;
    if (m_IsTrigger) {
      EraseFrom(world.triggerList, this);
      if (--world.triggers == 0) {
        world.scene->RemoveFrameStep(world.stepId);
        world.stepId = 0;
        world.touching.clear();
      }
    } else {
      EraseFrom(world.plainList, this);
      // Erased without asking IsMeshCollider: when the destructor calls this, the MeshCollider
      // part is already gone and the cast would give null. For other colliders it finds nothing
      // and does nothing.
      EraseFrom(world.unwatched, this);
      world.plainChanged = true;
    }
    // The world reference dies with this erase, and a collider is in one world at most, so the
    // loop must end here.
    if (world.colliders.empty()) worlds.erase(worlds.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// --- queries -------------------------------------------------------------------------------------------

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Ray& ray, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  World* world = FindWorld(scene);
  // Written as a negation so that a NaN distance is turned away along with a negative one.
  if (!world || !(maxDistance >= 0)) return hits;
  // Unit length makes t a world distance, and MayHit and the sphere test rely on it.
  Ray unit{ray.origin, ray.direction.Normalized()};
  if (unit.direction.SqrMagnitude() == 0) return hits;
  if (!world->layersMade || world->layersSeen != SceneObject::LayerChanges()) {
    // The colliders sorted by their objects' layers again, for rays that ask for few of them.
    for (std::vector<Collider*>& list : world->byLayer)
      list.clear();
    for (Collider* collider : world->colliders) {
      const int layer = collider->Object().Layer();
      collider->m_ListedLayer = layer;
      if (LayerMask(layer)) world->byLayer[static_cast<size_t>(layer)].push_back(collider);
    }
    world->layersSeen = SceneObject::LayerChanges();
    world->layersMade = true;
  }
  auto test = [&](const Collider* collider) {
    if (!collider->IsActiveAndEnabled()) return;
    if (!hitTriggers && collider->IsTrigger()) return;
    if (!collider->MayHit(unit, maxDistance)) return;
    if (std::optional<RaycastHit> hit = collider->Raycast(unit, maxDistance)) hits.push_back(std::move(*hit));
  };
  // A ray that asks for one layer with colliders walks that layer's list; one that asks for several walks
  // them all in the order they were enabled, so that hits at the same distance keep that order.
  const std::vector<Collider*>* only = nullptr;
  // Stops at two, which is enough to choose the walk. Mask 0b101 with colliders on layer 0 alone
  // gives 1, and that layer's list is walked; 0 means nothing is tested.
  int layers = 0;
  for (size_t layer = 0; layer < world->byLayer.size() && layers < 2; ++layer) {
    if (!(layerMask & (1u << layer)) || world->byLayer[layer].empty()) continue;
    only = &world->byLayer[layer];
    ++layers;
  }
  if (layers == 1) {
    for (const Collider* collider : *only)
      test(collider);
  } else if (layers > 1) {
    for (const Collider* collider : world->colliders) {
      if (LayerMask(collider->m_ListedLayer) & layerMask) test(collider);
    }
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(Scene& scene, const Ray& ray, float maxDistance,
                                           uint32_t layerMask, bool hitTriggers) {
  // Gathers and sorts all hits first, so it costs as much as RaycastAll; at equal distance the
  // collider enabled first wins.
  std::vector<RaycastHit> hits = RaycastAll(scene, ray, maxDistance, layerMask, hitTriggers);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                           bool hitTriggers) {
  return Raycast(Scene::Current(), ray, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            bool hitTriggers) {
  return RaycastAll(Scene::Current(), ray, maxDistance, layerMask, hitTriggers);
}

int Physics::TriggerShapeTests(const Scene& scene) {
  World* world = FindWorld(scene);
  return world ? world->narrowTests : 0;
}

// --- overlaps ------------------------------------------------------------------------------------------

namespace {

using Shape = Collider::Shape;

Vec3 ClosestPointInBox(const Shape& box, Vec3 point) {
  Vec3 offset = point - box.center;
  Vec3 closest = box.center;
  const float half[3] = {box.halfSize.x, box.halfSize.y, box.halfSize.z};
  for (int i = 0; i < 3; ++i) {
    // The clamp needs half sizes of zero or more, which the WorldShape methods ensure with fabs.
    // With half 1, a point 3 along the axis is pulled back to 1; a point inside the box comes back
    // as itself.
    float along = std::clamp(Dot(offset, box.axes[i]), -half[i], half[i]);
    closest += box.axes[i] * along;
  }
  return closest;
}

// Half the length of the box's shadow on the axis: an unturned box of half size (1, 2, 0) on axis
// (0.6, 0.8, 0) gives 0.6 + 1.6 = 2.2.
float ProjectedRadius(const Shape& box, Vec3 axis) {
  return box.halfSize.x * std::fabs(Dot(box.axes[0], axis)) +
         box.halfSize.y * std::fabs(Dot(box.axes[1], axis)) +
         box.halfSize.z * std::fabs(Dot(box.axes[2], axis));
}

// Separating axes: the faces of both boxes and the crossings of their edges.
bool BoxesOverlap(const Shape& a, const Shape& b) {
  const Vec3 between = b.center - a.center;
  auto separates = [&](const Vec3& axis) {
    // Strictly greater, so boxes that just touch overlap: with half size 1 each and centres 2
    // apart along the axis, 2 > 2 is false.
    return std::fabs(Dot(between, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
  };
  for (const Vec3& axis : a.axes) {
    if (separates(axis)) return false;
  }
  for (const Vec3& axis : b.axes) {
    if (separates(axis)) return false;
  }
  for (const Vec3& x : a.axes) {
    for (const Vec3& y : b.axes) {
      Vec3 crossed = Cross(x, y);
      // Nearly parallel edges cross to almost zero, which gives no usable direction to normalise;
      // the face axes tested above cover that case.
      if (crossed.SqrMagnitude() > 1e-8f && separates(crossed.Normalized())) return false;
    }
  }
  return true;
}

}  // namespace

bool physics::ShapesOverlap(const Shape& a, const Shape& b) {
  if (a.sphere && b.sphere) {
    float reach = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() <= reach * reach;
  }
  if (a.sphere || b.sphere) {
    const Shape& sphere = a.sphere ? a : b;
    const Shape& box = a.sphere ? b : a;
    // A sphere centred inside the box is its own closest point, at distance 0, and so overlaps.
    return (ClosestPointInBox(box, sphere.center) - sphere.center).SqrMagnitude() <=
           sphere.radius * sphere.radius;
  }
  return BoxesOverlap(a, b);
}

bool Physics::Overlaps(const Collider& first, const Collider& second) {
  const std::optional<Shape>& a = first.KeptWorldShape();
  const std::optional<Shape>& b = second.KeptWorldShape();
  // A collider without a shape, such as a mesh collider with no mesh, overlaps nothing.
  if (!a || !b) return false;
  return physics::ShapesOverlap(*a, *b);
}

}  // namespace engine
