#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ExceptionText.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using physics::Candidate;
using physics::Extent;
using physics::GroundCells;
using physics::IsMeshCollider;
using physics::ShapesOverlap;
using physics::World;

namespace {

constexpr size_t kTriggersAhead = 8;

void Raise(base::Event<Collider&>& event, Collider& other) {
  try {
    event.Raise(other);
  } catch (const std::exception& error) {
    LogError("Exception in a trigger handler: {}", ExceptionText(error));
  } catch (...) {
    LogError("Exception in a trigger handler");
  }
}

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

}  // namespace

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
  const std::vector<Collider*>& triggers = world.triggerList;
  for (size_t i = 0; i < triggers.size(); ++i) {
    // The triggers and their objects are read cold: those a few on are asked for early.
    if (i + kTriggersAhead < triggers.size()) __builtin_prefetch(triggers[i + kTriggersAhead]);
    if (i + kTriggersAhead / 2 < triggers.size())
      __builtin_prefetch(&triggers[i + kTriggersAhead / 2]->Object());
    Collider* collider = triggers[i];
    if (!collider->IsActiveAndEnabled()) continue;
    std::optional<Extent> extent = ExtentOf(*collider, collider->m_Rank);
    if (!extent) continue;
    collider->m_CheckRound = world.round;
    world.triggerBoxes.push_back(*extent);
  }
  NoteUnwatched(world);
  // The grid is made at the first check, even with no plain collider, so a trigger always has cells to
  // look in.
  if (world.plainChanged || !world.indexed || !Refresh(world)) IndexPlain(world);
}

// A mesh collider's box can change untold, so it is looked at again; but only its box can (its layer and
// mask are told), and only a trigger that could meet it by them reads its box. The triggers' own pairs
// with it read it afresh.
void TriggerCheck::NoteUnwatched(World& world) {
  if (world.plainChanged || !world.indexed) {
    for (Collider* collider : world.unwatched)
      Note(world, *collider);
    return;
  }
  uint32_t layers = 0;
  uint32_t masks = 0;
  for (const Extent& t : world.triggerBoxes) {
    layers |= t.layer;
    masks |= t.mask;
  }
  for (Collider* collider : world.unwatchedLoose)
    Note(world, *collider);
  if (layers == 0 || masks == 0) return;
  for (const auto& [collider, slot] : world.unwatchedSlots) {
    const Extent& box = world.plainBoxes[slot];
    if (Contacts(layers, masks, box.layer, box.mask)) Note(world, *collider);
  }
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
  world.unwatchedSlots.clear();
  world.unwatchedLoose.clear();
  for (Collider* collider : world.unwatched) {
    if (collider->m_HasSlot)
      world.unwatchedSlots.emplace_back(collider, collider->m_Slot);
    else
      world.unwatchedLoose.push_back(collider);
  }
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

}  // namespace engine
