#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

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
  const SceneObject* object;
  uint32_t order;  // the collider's rank in the world's list: pairs are reported in that order
  uint32_t layer;  // LayerMask of its object's layer
  uint32_t mask;   // its contact mask
  Vec3 min;
  Vec3 max;
};

// Whether two colliders may touch by their layers and contact masks.
bool Contacts(uint32_t layerA, uint32_t maskA, uint32_t layerB, uint32_t maskB) {
  return (maskA & layerB) != 0 && (maskB & layerA) != 0;
}

bool Contacts(const Extent& a, const Extent& b) {
  return Contacts(a.layer, a.mask, b.layer, b.mask);
}

bool Contacts(const Collider& a, const Collider& b) {
  return Contacts(LayerMask(a.Object().Layer()), a.ContactMask(), LayerMask(b.Object().Layer()),
                  b.ContactMask());
}

std::optional<Extent> ExtentOf(Collider& collider, uint32_t order) {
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
  return Extent{&collider,
                &collider.Object(),
                order,
                LayerMask(collider.Object().Layer()),
                collider.ContactMask(),
                shape->center - reach,
                shape->center + reach};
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
uint64_t PairOf(uint32_t a, uint32_t b) {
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

// A pair of colliders that may overlap, the one enabled first first.
struct Candidate {
  uint64_t pair;  // PairOf their ranks
  Collider* first;
  Collider* second;
};

// The colliders of one scene, and the pairs that overlapped at the last check.
struct World {
  Scene* scene = nullptr;
  std::vector<Collider*> colliders;    // in the order they were enabled
  std::vector<Collider*> triggerList;  // the triggers among them, in the same order
  std::vector<Collider*> plainList;    // the rest, in the same order
  // Plain mesh colliders: a mesh that comes from the object's filter can change untold, so these are
  // looked at in every check.
  std::vector<Collider*> unwatched;
  uint32_t nextRank = 0;
  // The still boxes are made again from the plain list at the next check: a plain collider came or went.
  bool plainChanged = true;
  // Plain colliders told of a change since the last check (moved, reshaped, or queued for destruction).
  std::vector<Collider*> noted;

  // The rays' lists of colliders by layer, in the order they were enabled, as the layers stood when
  // SceneObject::LayerChanges() was layersSeen.
  std::array<std::vector<Collider*>, 32> byLayer;
  uint64_t layersSeen = 0;
  bool layersMade = false;

  struct Touch {
    Ref<Collider> a;
    Ref<Collider> b;
    // The shapes' stamps when the pair was last found overlapping: while both stay, so does the overlap.
    uint64_t stampA = 0;
    uint64_t stampB = 0;
    uint32_t rankA = 0;
    uint32_t rankB = 0;
    // A plain side with a still box (0 for a, 1 for b, -1 for none): its slot among the still boxes, in the
    // grid made at slotsEpoch. While that grid stands and nothing told the plain side of a change, the pair
    // is kept from the trigger's side and the kept box alone, without reading the plain collider.
    int plainSide = -1;
    uint32_t plainSlot = 0;
    uint64_t epoch = 0;
  };
  std::vector<Touch> touching;
  int stepId = 0;
  int triggers = 0;
  int narrowTests = 0;  // shape tests of new pairs at the last check
  uint64_t round = 0;   // this check's number, to tell the colliders listed in it

  // The live plain colliders' boxes, kept from check to check (a collider's slot is its place here), and
  // the shapes' stamps when the grid was made. Only those told of a change are looked at again; those
  // that moved or changed since the grid was made (a bobbing marker, a building being moved) are met one
  // by one, out of the grid.
  static constexpr size_t kMostRestless = 32;
  bool indexed = false;
  uint64_t slotsEpoch = 0;  // counts the grids made: a slot means something only in its own grid
  std::vector<Extent> plainBoxes;
  std::vector<Collider::Shape> plainShapes;  // by slot: the kept world shape as last looked at
  std::vector<uint8_t> slotNoted;            // by slot: told of a change since the last check
  std::vector<uint64_t> indexedStamps;
  std::vector<uint32_t> restless;   // plain boxes out of the grid
  std::vector<uint8_t> plainMoved;  // by plain box: whether it is restless
  GroundCells grid;
  std::vector<std::vector<uint32_t>> cells;  // the plain boxes each cell holds, rows along z
  std::vector<uint32_t> anywhere;            // plain boxes whose reach is not a number
  uint32_t plainLayers = 0;                  // every layer a plain box was on since the grid was made
  // This check's boxes, and room kept from check to check.
  std::vector<Extent> triggerBoxes;
  std::vector<Extent> swept;
  std::vector<const Extent*> open;
  std::vector<Candidate> pairs;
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
// The plain colliders (a town's buildings and roads, most of the list) mostly stand still: their boxes are
// kept from check to check and sit in a grid over the ground, made again when one of them comes or goes or
// many have moved. A plain collider is looked at again only once it is told of a change (its object moved
// or changed layer, its shape changed, it was queued for destruction), so the still ones cost nothing a
// check; the few that moved since the grid was made are met one by one. Each trigger looks in the cells it
// reaches, and the triggers are swept along x among themselves. So a check costs what the triggers and the
// colliders near them cost, not every pair of the scene.
namespace {
bool ShapesOverlap(const Collider::Shape& a, const Collider::Shape& b);

bool IsMeshCollider(const Collider& collider) {
  return dynamic_cast<const MeshCollider*>(&collider) != nullptr;
}
}  // namespace

class TriggerCheck {
 public:
  static void Run(World& world);
  static void Note(World& world, Collider& collider);
  static void MakeLayerLists(World& world);

 private:
  static void Gather(World& world);
  static bool Refresh(World& world);
  static void IndexPlain(World& world);
  static std::vector<Candidate>& CandidatePairs(World& world);
  // Whether the collider has a box in this check.
  static bool Listed(const Collider& collider, uint64_t round) {
    return collider.m_IsTrigger ? collider.m_CheckRound == round : collider.m_HasSlot;
  }
  // Whether the touching pair's plain side still has the slot it had when the pair was found.
  static bool StillPlain(const World& world, const World::Touch& touch) {
    return touch.plainSide >= 0 && touch.epoch == world.slotsEpoch;
  }
  static World::Touch Touching(const World& world, Ref<Collider> refA, Ref<Collider> refB, Collider& a,
                               Collider& b);
};

World::Touch TriggerCheck::Touching(const World& world, Ref<Collider> refA, Ref<Collider> refB, Collider& a,
                                    Collider& b) {
  World::Touch touch{std::move(refA), std::move(refB), a.ShapeStamp(), b.ShapeStamp(), a.m_Rank, b.m_Rank};
  // A plain side with a still box of its own (not a mesh collider, whose mesh may change untold).
  for (int side = 0; side < 2; ++side) {
    const Collider& plain = side == 0 ? a : b;
    if (plain.m_IsTrigger || !plain.m_HasSlot || IsMeshCollider(plain)) continue;
    touch.plainSide = side;
    touch.plainSlot = plain.m_Slot;
    touch.epoch = world.slotsEpoch;
  }
  return touch;
}

void TriggerCheck::Note(World& world, Collider& collider) {
  if (collider.m_Noted) return;
  collider.m_Noted = true;
  world.noted.push_back(&collider);
  if (collider.m_HasSlot && collider.m_Slot < world.slotNoted.size()) world.slotNoted[collider.m_Slot] = 1;
}

void TriggerCheck::Gather(World& world) {
  // Numbered across all scenes' checks: a trigger that moved to another scene's list is never taken for
  // one listed in this check.
  static uint64_t s_Rounds = 0;
  world.round = ++s_Rounds;
  world.triggerBoxes.clear();
  for (Collider* collider : world.triggerList) {
    if (!collider->IsActiveAndEnabled()) continue;
    std::optional<Extent> extent = ExtentOf(*collider, collider->m_Rank);
    if (!extent) continue;
    collider->m_CheckRound = world.round;
    world.triggerBoxes.push_back(*extent);
  }
  for (Collider* collider : world.unwatched)
    Note(world, *collider);
  // The grid is made at the first check, even with no plain collider, so a trigger always has cells to
  // look in.
  if (world.plainChanged || !world.indexed || !Refresh(world)) IndexPlain(world);
}

// Brings the boxes of the plain colliders told of a change up to date; false when the grid has to be made
// again (one of them gained or lost its box, or too many moved since the grid was made).
bool TriggerCheck::Refresh(World& world) {
  bool fits = true;
  for (Collider* collider : world.noted) {
    collider->m_Noted = false;
    if (!fits) continue;
    std::optional<Extent> extent;
    if (collider->IsActiveAndEnabled()) extent = ExtentOf(*collider, collider->m_Rank);
    if (extent.has_value() != collider->m_HasSlot) {
      fits = false;
      continue;
    }
    if (!extent) continue;
    const uint32_t slot = collider->m_Slot;
    world.slotNoted[slot] = 0;
    world.plainBoxes[slot] = *extent;
    world.plainLayers |= extent->layer;
    world.plainShapes[slot] = *collider->KeptWorldShape();
    if (collider->m_ShapeStamp != world.indexedStamps[slot] && !world.plainMoved[slot]) {
      world.plainMoved[slot] = 1;
      world.restless.push_back(slot);
    }
  }
  world.noted.clear();
  return fits && world.restless.size() <= World::kMostRestless;
}

void TriggerCheck::IndexPlain(World& world) {
  world.plainBoxes.clear();
  world.plainShapes.clear();
  world.indexedStamps.clear();
  ++world.slotsEpoch;
  for (Collider* collider : world.noted)
    collider->m_Noted = false;
  world.noted.clear();
  for (Collider* collider : world.plainList) {
    collider->m_HasSlot = false;
    if (!collider->IsActiveAndEnabled()) continue;
    std::optional<Extent> extent = ExtentOf(*collider, collider->m_Rank);
    if (!extent) continue;
    collider->m_Slot = static_cast<uint32_t>(world.plainBoxes.size());
    collider->m_HasSlot = true;
    world.plainBoxes.push_back(*extent);
    world.plainShapes.push_back(*collider->KeptWorldShape());
    world.indexedStamps.push_back(collider->m_ShapeStamp);  // just brought up to date by ExtentOf
  }
  world.slotNoted.assign(world.plainBoxes.size(), 0);
  world.plainChanged = false;
  world.indexed = true;
  world.restless.clear();
  world.plainMoved.assign(world.plainBoxes.size(), 0);

  GroundCells& grid = world.grid;
  grid = GroundCells();
  world.anywhere.clear();
  world.plainLayers = 0;
  bool first = true;
  float highX = 0, highZ = 0;
  for (const Extent& e : world.plainBoxes) {
    world.plainLayers |= e.layer;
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

std::vector<Candidate>& TriggerCheck::CandidatePairs(World& world) {
  std::vector<Candidate>& pairs = world.pairs;
  pairs.clear();
  auto take = [&pairs](const Extent& a, const Extent& b) {
    if (a.object == b.object || !Contacts(a, b)) return;
    const bool aFirst = a.order < b.order;
    pairs.push_back(
        {PairOf(a.order, b.order), aFirst ? a.collider : b.collider, aFirst ? b.collider : a.collider});
  };
  // Triggers against the plain boxes of their cells. A pair that shares several cells is taken in the one
  // where their common stretch begins.
  const GroundCells& grid = world.grid;
  for (const Extent& t : world.triggerBoxes) {
    // A trigger whose mask holds none of the plain boxes' layers has nothing to meet among them.
    if ((t.mask & world.plainLayers) == 0) continue;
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
  std::sort(pairs.begin(), pairs.end(),
            [](const Candidate& a, const Candidate& b) { return a.pair < b.pair; });
  return pairs;
}

void TriggerCheck::Run(World& world) {
  // Pairs that parted, or of which one went away; the rest stay in their order.
  std::vector<World::Touch> parted;
  size_t kept = 0;
  for (size_t t = 0; t < world.touching.size(); ++t) {
    World::Touch& touch = world.touching[t];
    bool keep = false;
    if (StillPlain(world, touch) && !world.plainChanged && !world.slotNoted[touch.plainSlot]) {
      // The plain side is as it was at the last check, listed, live and unchanged: only the trigger's side
      // is looked at, and its shape met against the plain side's kept one.
      const bool plainFirst = touch.plainSide == 0;
      Collider* trigger = (plainFirst ? touch.b : touch.a).Get();
      const Extent& plain = world.plainBoxes[touch.plainSlot];
      keep = trigger && trigger->IsActiveAndEnabled() && trigger->IsTrigger() &&
             Contacts(LayerMask(trigger->Object().Layer()), trigger->ContactMask(), plain.layer, plain.mask);
      if (keep) {
        uint64_t& seen = plainFirst ? touch.stampB : touch.stampA;
        const uint64_t stamp = trigger->ShapeStamp();
        if (stamp != seen) {
          const std::optional<Collider::Shape>& shape = trigger->KeptWorldShape();
          const Collider::Shape& still = world.plainShapes[touch.plainSlot];
          keep = shape && (plainFirst ? ShapesOverlap(still, *shape) : ShapesOverlap(*shape, still));
          seen = stamp;
        }
      }
    } else {
      Collider* a = touch.a.Get();
      Collider* b = touch.b.Get();
      keep = a && b && a->IsActiveAndEnabled() && b->IsActiveAndEnabled() &&
             (a->IsTrigger() || b->IsTrigger()) && Contacts(*a, *b);
      if (keep) {
        const uint64_t stampA = a->ShapeStamp();
        const uint64_t stampB = b->ShapeStamp();
        if (stampA != touch.stampA || stampB != touch.stampB) {
          keep = Physics::Overlaps(*a, *b);
          touch.stampA = stampA;
          touch.stampB = stampB;
        }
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
    if (StillPlain(world, touch)) {
      // The plain side kept its slot in this check's grid, so it is listed under the rank it had.
      const Collider* trigger = (touch.plainSide == 0 ? touch.b : touch.a).Get();
      if (!trigger || !Listed(*trigger, world.round)) continue;
      known.push_back(touch.plainSide == 0 ? PairOf(touch.rankA, trigger->m_Rank)
                                           : PairOf(trigger->m_Rank, touch.rankB));
      continue;
    }
    const Collider* a = touch.a.Get();
    const Collider* b = touch.b.Get();
    if (!a || !b || !Listed(*a, world.round) || !Listed(*b, world.round)) continue;
    known.push_back(PairOf(a->m_Rank, b->m_Rank));
  }
  std::sort(known.begin(), known.end());
  // The new pairs' colliders are held before any handler runs: handlers may add or remove colliders.
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> fresh;
  auto seen = known.begin();
  for (const Candidate& candidate : CandidatePairs(world)) {
    while (seen != known.end() && *seen < candidate.pair)
      ++seen;
    if (seen != known.end() && *seen == candidate.pair) continue;
    fresh.emplace_back(candidate.first, candidate.second);
  }
  world.narrowTests = 0;
  for (auto& [refA, refB] : fresh) {
    Collider* a = refA.Get();
    Collider* b = refB.Get();
    // A handler earlier in this walk may have switched either off or changed what it is.
    if (!a || !b || (!a->IsTrigger() && !b->IsTrigger())) continue;
    if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled() || !Contacts(*a, *b)) continue;
    ++world.narrowTests;
    if (!Physics::Overlaps(*a, *b)) continue;
    world.touching.push_back(Touching(world, refA, refB, *a, *b));
    Raise(a->OnTriggerEnter, *b);
    if (refB && refA) Raise(b->OnTriggerEnter, *a);
  }
}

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
      EraseFrom(world.unwatched, this);
      world.plainChanged = true;
    }
    if (world.colliders.empty()) worlds.erase(worlds.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

// --- queries -------------------------------------------------------------------------------------------

// Sorts the world's colliders by their objects' layers, for rays that ask for few of them.
void TriggerCheck::MakeLayerLists(World& world) {
  for (std::vector<Collider*>& list : world.byLayer)
    list.clear();
  for (Collider* collider : world.colliders) {
    const int layer = collider->Object().Layer();
    collider->m_ListedLayer = layer;
    if (LayerMask(layer)) world.byLayer[static_cast<size_t>(layer)].push_back(collider);
  }
  world.layersSeen = SceneObject::LayerChanges();
  world.layersMade = true;
}

std::vector<RaycastHit> Physics::RaycastAll(Scene& scene, const Ray& ray, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  World* world = FindWorld(scene);
  if (!world || !(maxDistance >= 0)) return hits;
  Ray unit{ray.origin, ray.direction.Normalized()};
  if (unit.direction.SqrMagnitude() == 0) return hits;
  if (!world->layersMade || world->layersSeen != SceneObject::LayerChanges())
    TriggerCheck::MakeLayerLists(*world);
  auto test = [&](const Collider* collider) {
    if (!collider->IsActiveAndEnabled()) return;
    if (!hitTriggers && collider->IsTrigger()) return;
    if (!collider->MayHit(unit, maxDistance)) return;
    if (std::optional<RaycastHit> hit = collider->Raycast(unit, maxDistance)) hits.push_back(std::move(*hit));
  };
  // A ray that asks for one layer with colliders walks that layer's list; one that asks for several walks
  // them all in the order they were enabled, so that hits at the same distance keep that order.
  const std::vector<Collider*>* only = nullptr;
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

namespace {

bool ShapesOverlap(const Shape& a, const Shape& b) {
  if (a.sphere && b.sphere) {
    float reach = a.radius + b.radius;
    return (a.center - b.center).SqrMagnitude() <= reach * reach;
  }
  if (a.sphere || b.sphere) {
    const Shape& sphere = a.sphere ? a : b;
    const Shape& box = a.sphere ? b : a;
    return (ClosestPointInBox(box, sphere.center) - sphere.center).SqrMagnitude() <=
           sphere.radius * sphere.radius;
  }
  return BoxesOverlap(a, b);
}

}  // namespace

bool Physics::Overlaps(const Collider& first, const Collider& second) {
  const std::optional<Shape>& a = first.KeptWorldShape();
  const std::optional<Shape>& b = second.KeptWorldShape();
  if (!a || !b) return false;
  return ShapesOverlap(*a, *b);
}

}  // namespace engine
