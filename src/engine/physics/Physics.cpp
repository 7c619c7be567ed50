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
  return Extent{&collider, order, shape->center - reach, shape->center + reach};
}

// Whether two boxes meet along y and z (x is the caller's).
bool MeetAcross(const Extent& a, const Extent& b) {
  return !(a.min.y > b.max.y || b.min.y > a.max.y || a.min.z > b.max.z || b.min.z > a.max.z);
}

bool Meet(const Extent& a, const Extent& b) {
  return !(a.min.x > b.max.x || b.min.x > a.max.x) && MeetAcross(a, b);
}

bool Finite(const Extent& e) {
  return std::isfinite(e.min.x) && std::isfinite(e.max.x) && std::isfinite(e.min.z) && std::isfinite(e.max.z);
}

// Two places in the list as one number, in the order of the first place, then the second.
uint64_t PairOf(size_t a, size_t b) {
  return (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint64_t>(std::max(a, b));
}

bool SweepsBefore(const Extent& a, const Extent& b) {
  return a.min.x < b.min.x || (a.min.x == b.min.x && a.order < b.order);
}

// Cells of equal size over the ground (x and z), numbered from the lowest corner.
struct GroundCells {
  static constexpr int kMost = 64;
  static constexpr float kNarrowest = 2;
  float lowX = 0;
  float lowZ = 0;
  float size = 1;
  int across = 1;  // along x
  int deep = 1;    // along z

  // A cell's number along one axis, clamped into the grid (so a coordinate past it, or not a number, lands
  // in an end cell).
  static int Along(float at, float low, float size, int count) {
    const float cell = (at - low) / size;
    if (!(cell > 0)) return 0;
    return cell >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(cell);
  }
  int X(float x) const { return Along(x, lowX, size, across); }
  int Z(float z) const { return Along(z, lowZ, size, deep); }
};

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
  uint64_t round = 0;   // this check's number, to tell the colliders listed in it

  // The live plain colliders the grid was made from, with their shapes' stamps, in list order. Those that
  // moved or changed since (a bobbing marker, a building being moved) are met one by one, out of the grid.
  struct Plain {
    const Collider* collider;
    uint64_t stamp;
  };
  static constexpr size_t kMostRestless = 32;
  std::vector<Plain> indexed;
  std::vector<Plain> current;
  std::vector<uint32_t> restless;   // this check's plain boxes out of the grid
  std::vector<uint8_t> plainMoved;  // by plain box: whether it is restless
  GroundCells grid;
  std::vector<std::vector<uint32_t>> cells;  // the plain boxes each cell holds, rows along z
  std::vector<uint32_t> anywhere;            // plain boxes whose reach is not a number
  // This check's boxes, and room kept from check to check.
  std::vector<Extent> triggerBoxes;
  std::vector<Extent> plainBoxes;
  std::vector<Extent> swept;
  std::vector<const Extent*> open;
  std::vector<uint64_t> pairs;  // PairOf the two places in the list
  std::vector<uint64_t> known;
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

}  // namespace

// The pairs of live colliders, one of them a trigger, whose world boxes meet, and what they do about it.
// The plain colliders (a town's buildings and roads, most of the list) mostly stand still: they sit in a
// grid over the ground, made again when one of them comes or goes or many have moved, and each trigger looks
// in the cells it reaches; the few that moved since the grid was made are met one by one. The triggers are
// swept along x among themselves. So a check costs what the triggers and the colliders near them cost, not
// every pair of the scene.
class TriggerCheck {
 public:
  static void Run(World& world);

 private:
  static void Gather(World& world);
  static void IndexPlain(World& world);
  static std::vector<uint64_t>& CandidatePairs(World& world);
  static bool Listed(const Collider& collider, uint64_t round) { return collider.m_CheckRound == round; }
  static size_t Order(const Collider& collider) { return collider.m_CheckOrder; }
};

void TriggerCheck::Gather(World& world) {
  // Numbered across all scenes' checks: a collider that moved to another scene's list is never taken for
  // one listed in this check.
  static uint64_t s_Rounds = 0;
  world.round = ++s_Rounds;
  world.triggerBoxes.clear();
  world.plainBoxes.clear();
  world.current.clear();
  world.restless.clear();
  bool sameList = true;
  for (size_t i = 0; i < world.colliders.size(); ++i) {
    Collider& collider = *world.colliders[i];
    if (!collider.IsActiveAndEnabled()) continue;
    std::optional<Extent> extent = ExtentOf(collider, i);
    if (!extent) continue;
    collider.m_CheckRound = world.round;
    collider.m_CheckOrder = i;
    if (collider.IsTrigger()) {
      world.triggerBoxes.push_back(*extent);
      continue;
    }
    const size_t k = world.plainBoxes.size();
    const World::Plain plain{&collider, collider.m_ShapeStamp};  // just brought up to date by ExtentOf
    sameList = sameList && k < world.indexed.size() && world.indexed[k].collider == plain.collider;
    if (sameList && world.indexed[k].stamp != plain.stamp) world.restless.push_back(static_cast<uint32_t>(k));
    world.current.push_back(plain);
    world.plainBoxes.push_back(*extent);
  }
  // The grid is made again when a plain collider comes or goes, or when too many moved since it was made
  // (and made at the first check, even with no plain collider, so a trigger always has cells to look in).
  if (!world.cells.empty() && sameList && world.current.size() == world.indexed.size() &&
      world.restless.size() <= World::kMostRestless) {
    for (uint32_t k : world.restless)
      world.plainMoved[k] = 1;
    return;
  }
  std::swap(world.indexed, world.current);
  world.restless.clear();
  world.plainMoved.assign(world.indexed.size(), 0);
  IndexPlain(world);
}

void TriggerCheck::IndexPlain(World& world) {
  GroundCells& grid = world.grid;
  grid = GroundCells();
  world.anywhere.clear();
  bool first = true;
  float highX = 0, highZ = 0;
  for (const Extent& e : world.plainBoxes) {
    if (!Finite(e)) continue;
    grid.lowX = first ? e.min.x : std::min(grid.lowX, e.min.x);
    grid.lowZ = first ? e.min.z : std::min(grid.lowZ, e.min.z);
    highX = first ? e.max.x : std::max(highX, e.max.x);
    highZ = first ? e.max.z : std::max(highZ, e.max.z);
    first = false;
  }
  const float span = std::max(highX - grid.lowX, highZ - grid.lowZ);
  const float size = std::max(GroundCells::kNarrowest, span / GroundCells::kMost);
  if (!first && std::isfinite(size)) {
    grid.size = size;
    grid.across = std::min(GroundCells::kMost, static_cast<int>((highX - grid.lowX) / size) + 1);
    grid.deep = std::min(GroundCells::kMost, static_cast<int>((highZ - grid.lowZ) / size) + 1);
  }
  world.cells.assign(static_cast<size_t>(grid.across) * static_cast<size_t>(grid.deep), {});
  for (size_t k = 0; k < world.plainBoxes.size(); ++k) {
    const Extent& e = world.plainBoxes[k];
    if (!Finite(e)) {
      world.anywhere.push_back(static_cast<uint32_t>(k));
      continue;
    }
    for (int z = grid.Z(e.min.z); z <= grid.Z(e.max.z); ++z) {
      for (int x = grid.X(e.min.x); x <= grid.X(e.max.x); ++x)
        world.cells[static_cast<size_t>(z * grid.across + x)].push_back(static_cast<uint32_t>(k));
    }
  }
}

std::vector<uint64_t>& TriggerCheck::CandidatePairs(World& world) {
  std::vector<uint64_t>& pairs = world.pairs;
  pairs.clear();
  auto take = [&pairs](const Extent& a, const Extent& b) {
    if (&a.collider->Object() == &b.collider->Object()) return;
    pairs.push_back(PairOf(a.order, b.order));
  };
  // Triggers against the plain boxes of their cells. A pair that shares several cells is taken in the one
  // where their common stretch begins.
  const GroundCells& grid = world.grid;
  for (const Extent& t : world.triggerBoxes) {
    for (uint32_t k : world.anywhere) {
      if (!world.plainMoved[k] && Meet(t, world.plainBoxes[k])) take(t, world.plainBoxes[k]);
    }
    for (uint32_t k : world.restless) {
      if (Meet(t, world.plainBoxes[k])) take(t, world.plainBoxes[k]);
    }
    if (!Finite(t)) {
      for (size_t k = 0; k < world.plainBoxes.size(); ++k) {
        const Extent& p = world.plainBoxes[k];
        if (!world.plainMoved[k] && Finite(p) && Meet(t, p)) take(t, p);
      }
      continue;
    }
    for (int z = grid.Z(t.min.z); z <= grid.Z(t.max.z); ++z) {
      for (int x = grid.X(t.min.x); x <= grid.X(t.max.x); ++x) {
        for (uint32_t k : world.cells[static_cast<size_t>(z * grid.across + x)]) {
          const Extent& p = world.plainBoxes[k];
          if (world.plainMoved[k] || !Meet(t, p)) continue;
          if (grid.X(std::max(t.min.x, p.min.x)) != x || grid.Z(std::max(t.min.z, p.min.z)) != z) continue;
          take(t, p);
        }
      }
    }
  }
  // Triggers among themselves: a sweep along x over their boxes sorted by their lower x; a box is dropped
  // once the sweep has passed its far end. One whose x is not a number meets the others one by one.
  std::vector<Extent>& swept = world.swept;
  swept.clear();
  for (const Extent& t : world.triggerBoxes) {
    if (std::isfinite(t.min.x) && std::isfinite(t.max.x)) swept.push_back(t);
  }
  std::sort(swept.begin(), swept.end(), SweepsBefore);
  std::vector<const Extent*>& open = world.open;
  open.clear();
  for (const Extent& e : swept) {
    for (size_t k = 0; k < open.size();) {
      const Extent& o = *open[k];
      if (o.max.x < e.min.x) {
        open[k] = open.back();
        open.pop_back();
        continue;
      }
      ++k;
      if (MeetAcross(o, e)) take(o, e);
    }
    open.push_back(&e);
  }
  for (size_t a = 0; a < world.triggerBoxes.size(); ++a) {
    const Extent& odd = world.triggerBoxes[a];
    if (std::isfinite(odd.min.x) && std::isfinite(odd.max.x)) continue;
    for (size_t b = 0; b < world.triggerBoxes.size(); ++b) {
      const Extent& other = world.triggerBoxes[b];
      const bool otherOdd = !std::isfinite(other.min.x) || !std::isfinite(other.max.x);
      if (b == a || (otherOdd && b < a)) continue;
      if (Meet(odd, other)) take(odd, other);
    }
  }
  for (uint32_t k : world.restless)
    world.plainMoved[k] = 0;
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

void TriggerCheck::Run(World& world) {
  // Pairs that parted, or of which one went away; the rest stay in their order.
  std::vector<World::Touch> parted;
  size_t kept = 0;
  for (size_t t = 0; t < world.touching.size(); ++t) {
    World::Touch& touch = world.touching[t];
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
    if (!keep) {
      parted.push_back(std::move(touch));
    } else {
      if (kept != t) world.touching[kept] = std::move(touch);
      ++kept;
    }
  }
  world.touching.resize(kept);
  // A pair whose other half was destroyed has nobody left to name: only pairs of two live colliders hear of
  // the parting.
  for (World::Touch& touch : parted) {
    if (touch.a && touch.b) Raise(touch.a->OnTriggerExit, *touch.b);
    if (touch.b && touch.a) Raise(touch.b->OnTriggerExit, *touch.a);
  }
  // New overlaps. The pairs touching already are left out: the walk gives each pair once, so a pair found
  // touching in it never comes up again in it.
  Gather(world);
  std::vector<uint64_t>& known = world.known;
  known.clear();
  for (const World::Touch& touch : world.touching) {
    const Collider* a = touch.a.Get();
    const Collider* b = touch.b.Get();
    if (!a || !b || !Listed(*a, world.round) || !Listed(*b, world.round)) continue;
    known.push_back(PairOf(Order(*a), Order(*b)));
  }
  std::sort(known.begin(), known.end());
  // The new pairs' colliders are held before any handler runs: handlers may add or remove colliders.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> fresh;
  auto seen = known.begin();
  for (const uint64_t pair : CandidatePairs(world)) {
    while (seen != known.end() && *seen < pair)
      ++seen;
    if (seen != known.end() && *seen == pair) continue;
    fresh.emplace_back(world.colliders[static_cast<size_t>(pair >> 32)],
                       world.colliders[static_cast<size_t>(pair & 0xffffffffu)]);
  }
  world.narrowTests = 0;
  for (auto& [refA, refB] : fresh) {
    Collider* a = refA.Get();
    Collider* b = refB.Get();
    // A handler earlier in this walk may have switched either off or changed what it is.
    if (!a || !b || (!a->IsTrigger() && !b->IsTrigger())) continue;
    if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
    ++world.narrowTests;
    if (!Physics::Overlaps(*a, *b)) continue;
    world.touching.push_back({refA, refB, a->ShapeStamp(), b->ShapeStamp()});
    Raise(a->OnTriggerEnter, *b);
    if (refB && refA) Raise(b->OnTriggerEnter, *a);
  }
}

namespace {}  // namespace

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
    world->stepId = scene.AddFrameStep(FramePhase::eAfterFrame, [world] { TriggerCheck::Run(*world); });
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
