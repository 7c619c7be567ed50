#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// The colliders of one scene, and the pairs that overlapped at the last check.
struct World {
  Scene* scene = nullptr;
  std::vector<Collider*> colliders;  // in the order they were enabled
  struct Touch {
    Ref<Collider> a;
    Ref<Collider> b;
  };
  std::vector<Touch> touching;
  int stepId = 0;
  int triggers = 0;
};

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

void Raise(base::Event<Collider&>& event, Collider& other) {
  try {
    event.Raise(other);
  } catch (const std::exception& error) {
    LogError("Exception in a trigger handler: {}", error.what());
  } catch (...) {
    LogError("Exception in a trigger handler");
  }
}

void CheckTriggers(World& world) {
  // Pairs that parted, or of which one went away.
  std::vector<World::Touch> still;
  std::vector<World::Touch> parted;
  for (World::Touch& touch : world.touching) {
    Collider* a = touch.a.Get();
    Collider* b = touch.b.Get();
    bool keep = a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled() &&
                (a->IsTrigger() || b->IsTrigger()) && Physics::Overlaps(*a, *b);
    (keep ? still : parted).push_back(touch);
  }
  world.touching = std::move(still);
  // A pair whose other half was destroyed has nobody left to name: only pairs of two live colliders hear of
  // the parting.
  for (World::Touch& touch : parted) {
    if (touch.a && touch.b) Raise(touch.a->OnTriggerExit, *touch.b);
    if (touch.b && touch.a) Raise(touch.b->OnTriggerExit, *touch.a);
  }
  // New overlaps, walked over a copy: handlers may add or remove colliders.
  std::vector<Ref<Collider>> all(world.colliders.begin(), world.colliders.end());
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      Collider* a = all[i].Get();
      Collider* b = all[j].Get();
      if (!a || !b || (!a->IsTrigger() && !b->IsTrigger())) continue;
      if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
      if (&a->Object() == &b->Object()) continue;
      bool known = std::any_of(world.touching.begin(), world.touching.end(), [&](const World::Touch& t) {
        return (t.a == a && t.b == b) || (t.a == b && t.b == a);
      });
      if (known || !Physics::Overlaps(*a, *b)) continue;
      world.touching.push_back({all[i], all[j]});
      Raise(a->OnTriggerEnter, *b);
      if (all[j] && all[i]) Raise(b->OnTriggerEnter, *a);
    }
  }
}

}  // namespace

void Collider::SetTrigger(bool trigger) {
  if (trigger == m_IsTrigger) return;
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
  if (m_IsTrigger && world->triggers++ == 0) {
    world->stepId = scene.AddFrameStep(FramePhase::eAfterFrame, [world] { CheckTriggers(*world); });
  }
}

void Collider::Unregister() {
  if (!m_Registered) return;
  m_Registered = false;
  auto& worlds = Worlds();
  for (size_t i = 0; i < worlds.size(); ++i) {
    World& world = *worlds[i];
    auto found = std::find(world.colliders.begin(), world.colliders.end(), this);
    if (found == world.colliders.end()) continue;
    world.colliders.erase(found);
    if (m_IsTrigger && --world.triggers == 0) {
      world.scene->RemoveFrameStep(world.stepId);
      world.stepId = 0;
      world.touching.clear();
    }
    if (world.colliders.empty()) worlds.erase(worlds.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// --- queries -------------------------------------------------------------------------------------------

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Ray& ray, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  World* world = FindWorld(scene);
  if (!world || !(maxDistance >= 0)) return hits;
  Ray unit{ray.origin, ray.direction.Normalized()};
  if (unit.direction.SqrMagnitude() == 0) return hits;
  for (Collider* collider : world->colliders) {
    if (!collider->IsActiveAndEnabled()) continue;
    if (!hitTriggers && collider->IsTrigger()) continue;
    if (!(LayerMask(collider->Object().Layer()) & layerMask)) continue;
    if (!collider->MayHit(unit, maxDistance)) continue;
    if (std::optional<RaycastHit> hit = collider->Raycast(unit, maxDistance)) hits.push_back(std::move(*hit));
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(Scene& scene, const Ray& ray, float maxDistance,
                                           uint32_t layerMask, bool hitTriggers) {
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

// --- overlaps ------------------------------------------------------------------------------------------

namespace {

using Shape = Collider::Shape;

Vec3 ClosestPointInBox(const Shape& box, Vec3 point) {
  Vec3 offset = point - box.center;
  Vec3 closest = box.center;
  const float half[3] = {box.halfSize.x, box.halfSize.y, box.halfSize.z};
  for (int i = 0; i < 3; ++i) {
    float along = std::clamp(Dot(offset, box.axes[i]), -half[i], half[i]);
    closest += box.axes[i] * along;
  }
  return closest;
}

float ProjectedRadius(const Shape& box, Vec3 axis) {
  return box.halfSize.x * std::fabs(Dot(box.axes[0], axis)) +
         box.halfSize.y * std::fabs(Dot(box.axes[1], axis)) +
         box.halfSize.z * std::fabs(Dot(box.axes[2], axis));
}

// Separating axes: the faces of both boxes and the crossings of their edges.
bool BoxesOverlap(const Shape& a, const Shape& b) {
  Vec3 between = b.center - a.center;
  std::vector<Vec3> axes;
  for (const Vec3& axis : a.axes)
    axes.push_back(axis);
  for (const Vec3& axis : b.axes)
    axes.push_back(axis);
  for (const Vec3& x : a.axes) {
    for (const Vec3& y : b.axes) {
      Vec3 crossed = Cross(x, y);
      if (crossed.SqrMagnitude() > 1e-8f) axes.push_back(crossed.Normalized());
    }
  }
  for (const Vec3& axis : axes) {
    if (std::fabs(Dot(between, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) return false;
  }
  return true;
}

}  // namespace

bool Physics::Overlaps(const Collider& first, const Collider& second) {
  std::optional<Shape> a = first.WorldShape();
  std::optional<Shape> b = second.WorldShape();
  if (!a || !b) return false;
  if (a->sphere && b->sphere) {
    float reach = a->radius + b->radius;
    return (a->center - b->center).SqrMagnitude() <= reach * reach;
  }
  if (a->sphere || b->sphere) {
    const Shape& sphere = a->sphere ? *a : *b;
    const Shape& box = a->sphere ? *b : *a;
    return (ClosestPointInBox(box, sphere.center) - sphere.center).SqrMagnitude() <=
           sphere.radius * sphere.radius;
  }
  return BoxesOverlap(*a, *b);
}

}  // namespace engine
