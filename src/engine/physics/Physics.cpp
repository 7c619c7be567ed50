#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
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
    // The shapes' stamps when the pair was last found overlapping: while both stay, so does the overlap.
    uint64_t stampA = 0;
    uint64_t stampB = 0;
  };
  std::vector<Touch> touching;
  int stepId = 0;
  int triggers = 0;
  int narrowTests = 0;  // shape tests of new pairs at the last check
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

// A collider's world box along the axes, for the broad phase.
struct Extent {
  Collider* collider;
  size_t order;  // place in the world's list: pairs are reported in that order
  bool trigger;
  Vec3 min;
  Vec3 max;
};

std::optional<Extent> ExtentOf(Collider& collider, size_t order) {
  const std::optional<Collider::Shape>& shape = collider.KeptWorldShape();
  if (!shape) return std::nullopt;
  Vec3 reach;
  if (shape->sphere) {
    reach = Vec3(shape->radius, shape->radius, shape->radius);
  } else {
    const Vec3* axes = shape->axes;
    const Vec3 half = shape->halfSize;
    reach =
        Vec3(std::fabs(axes[0].x) * half.x + std::fabs(axes[1].x) * half.y + std::fabs(axes[2].x) * half.z,
             std::fabs(axes[0].y) * half.x + std::fabs(axes[1].y) * half.y + std::fabs(axes[2].y) * half.z,
             std::fabs(axes[0].z) * half.x + std::fabs(axes[1].z) * half.y + std::fabs(axes[2].z) * half.z);
  }
  return Extent{&collider, order, collider.IsTrigger(), shape->center - reach, shape->center + reach};
}

// Two colliders, whichever comes first, and the order of such pairs.
using ColliderPair = std::pair<const Collider*, const Collider*>;
ColliderPair PairKey(const Collider* a, const Collider* b) {
  return std::less<const Collider*>()(a, b) ? ColliderPair(a, b) : ColliderPair(b, a);
}
bool PairBefore(const ColliderPair& x, const ColliderPair& y) {
  const std::less<const Collider*> before;
  return before(x.first, y.first) || (x.first == y.first && before(x.second, y.second));
}

bool SweepsBefore(const Extent& a, const Extent& b) {
  return a.min.x < b.min.x || (a.min.x == b.min.x && a.order < b.order);
}

// Strips of equal width across z over the boxes' reach, numbered from the lowest z; a box with a coordinate
// that is not finite makes it one strip.
struct ZStrips {
  static constexpr int kMost = 64;
  static constexpr float kNarrowest = 2;
  float low = 0;
  float width = 1;
  int count = 1;

  explicit ZStrips(const std::vector<Extent>& extents) {
    if (extents.empty()) return;
    float high = extents.front().max.z;
    low = extents.front().min.z;
    for (const Extent& e : extents) {
      if (!std::isfinite(e.min.z) || !std::isfinite(e.max.z)) return;
      low = std::min(low, e.min.z);
      high = std::max(high, e.max.z);
    }
    width = std::max(kNarrowest, (high - low) / kMost);
    if (!std::isfinite(width)) return;
    count = kMost;
  }
  // The strip of z (of the boxes' reach, so in range but for rounding).
  int Of(float z) const {
    if (count == 1) return 0;
    const float at = (z - low) / width;
    return at <= 0 ? 0 : at >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(at);
  }
};

// The pairs of live colliders, one of them a trigger, whose world boxes meet: a sweep along x over the boxes
// sorted by their lower x, so a frame costs what the colliders near each other cost, not every pair of the
// scene. The pairs come in the order of the world's list, as a walk over every pair would give them.
std::vector<std::pair<size_t, size_t>> CandidatePairs(const std::vector<Ref<Collider>>& all) {
  std::vector<Extent> extents;
  extents.reserve(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    Collider* collider = all[i].Get();
    if (!collider || !collider->IsActiveAndEnabled()) continue;
    if (std::optional<Extent> extent = ExtentOf(*collider, i)) extents.push_back(*extent);
  }
  std::sort(extents.begin(), extents.end(), SweepsBefore);
  // The boxes still open at the sweep's x, triggers apart: a box is paired with the open triggers, and a
  // trigger with the other open boxes too, so two plain colliders are never looked at together. A box is
  // dropped once the sweep has passed its far end.
  std::vector<std::pair<size_t, size_t>> pairs;
  std::vector<const Extent*> openTriggers;
  // The plain boxes (a town's buildings, most of the list) are open in strips across z, each in every strip
  // it reaches: a trigger looks only at the strips it reaches. A pair that shares several strips is taken in
  // the one where their common stretch of z begins.
  const ZStrips strips(extents);
  std::vector<std::vector<const Extent*>> openOthers(strips.count);
  // Pairs e with the boxes open in `open` that meet it; with a strip, only those whose common z begins there.
  auto pairWith = [&pairs, &strips](const Extent& e, std::vector<const Extent*>& open, int strip) {
    for (size_t k = 0; k < open.size();) {
      const Extent& o = *open[k];
      if (o.max.x < e.min.x) {
        open[k] = open.back();
        open.pop_back();
        continue;
      }
      ++k;
      if (o.min.y > e.max.y || e.min.y > o.max.y || o.min.z > e.max.z || e.min.z > o.max.z) continue;
      if (strip >= 0 && strips.Of(std::max(o.min.z, e.min.z)) != strip) continue;
      if (&o.collider->Object() == &e.collider->Object()) continue;
      pairs.emplace_back(std::min(o.order, e.order), std::max(o.order, e.order));
    }
  };
  for (const Extent& e : extents) {
    pairWith(e, openTriggers, -1);
    const int first = strips.Of(e.min.z), last = strips.Of(e.max.z);
    if (e.trigger) {
      for (int strip = first; strip <= last; ++strip)
        pairWith(e, openOthers[static_cast<size_t>(strip)], strip);
      openTriggers.push_back(&e);
    } else {
      for (int strip = first; strip <= last; ++strip)
        openOthers[static_cast<size_t>(strip)].push_back(&e);
    }
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

void CheckTriggers(World& world) {
  // Pairs that parted, or of which one went away.
  std::vector<World::Touch> still;
  std::vector<World::Touch> parted;
  for (World::Touch& touch : world.touching) {
    Collider* a = touch.a.Get();
    Collider* b = touch.b.Get();
    bool keep =
        a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled() && (a->IsTrigger() || b->IsTrigger());
    if (keep) {
      const uint64_t stampA = a->ShapeStamp();
      const uint64_t stampB = b->ShapeStamp();
      if (stampA != touch.stampA || stampB != touch.stampB) {
        keep = Physics::Overlaps(*a, *b);
        touch.stampA = stampA;
        touch.stampB = stampB;
      }
    }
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
  // The pairs touching already, sorted to be looked up. The sweep gives each pair once, so a pair found
  // touching in this walk never comes up again in it.
  std::vector<ColliderPair> known;
  known.reserve(world.touching.size());
  for (const World::Touch& touch : world.touching)
    known.push_back(PairKey(touch.a.Get(), touch.b.Get()));
  std::sort(known.begin(), known.end(), PairBefore);
  std::vector<std::pair<size_t, size_t>> candidates = CandidatePairs(all);
  world.narrowTests = 0;
  for (auto [i, j] : candidates) {
    Collider* a = all[i].Get();
    Collider* b = all[j].Get();
    // A handler earlier in this walk may have switched either off or changed what it is.
    if (!a || !b || (!a->IsTrigger() && !b->IsTrigger())) continue;
    if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
    if (std::binary_search(known.begin(), known.end(), PairKey(a, b), PairBefore)) continue;
    ++world.narrowTests;
    if (!Physics::Overlaps(*a, *b)) continue;
    world.touching.push_back({all[i], all[j], a->ShapeStamp(), b->ShapeStamp()});
    Raise(a->OnTriggerEnter, *b);
    if (all[j] && all[i]) Raise(b->OnTriggerEnter, *a);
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
  const Vec3 between = b.center - a.center;
  auto separates = [&](const Vec3& axis) {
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
      if (crossed.SqrMagnitude() > 1e-8f && separates(crossed.Normalized())) return false;
    }
  }
  return true;
}

}  // namespace

bool Physics::Overlaps(const Collider& first, const Collider& second) {
  const std::optional<Shape>& a = first.KeptWorldShape();
  const std::optional<Shape>& b = second.KeptWorldShape();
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
