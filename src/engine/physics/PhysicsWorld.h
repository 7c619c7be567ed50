#pragma once

// What the scenes' collider lists and the trigger check share: each scene's colliders, and what the check
// keeps of them from frame to frame. Only the physics folder's own files include this header.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Scene;

namespace physics {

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
  // looked at in every check that has a trigger they could meet by layer and mask.
  std::vector<Collider*> unwatched;
  // Of them, as the grid was last made: those with a slot, with their slots (the slot's box holds the layer
  // and mask, which cannot change untold), and those without, always looked at.
  std::vector<std::pair<Collider*, uint32_t>> unwatchedSlots;
  std::vector<Collider*> unwatchedLoose;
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

// Every scene's world, one for each scene that has a live collider.
std::vector<std::unique_ptr<World>>& Worlds();
World* FindWorld(const Scene& scene);

// Whether two world shapes overlap: exact for spheres and turned boxes.
bool ShapesOverlap(const Collider::Shape& a, const Collider::Shape& b);

inline bool IsMeshCollider(const Collider& collider) {
  return dynamic_cast<const MeshCollider*>(&collider) != nullptr;
}

}  // namespace physics

// The pairs of live colliders, one of them a trigger, whose world boxes meet, and what they do about it.
// The plain colliders (a town's buildings and roads, most of the list) mostly stand still: their boxes are
// kept from check to check and sit in a grid over the ground, made again when one of them comes or goes or
// many have moved. A plain collider is looked at again only once it is told of a change (its object moved
// or changed layer, its shape changed, it was queued for destruction), so the still ones cost nothing a
// check; the few that moved since the grid was made are met one by one. Each trigger looks in the cells it
// reaches, and the triggers are swept along x among themselves. So a check costs what the triggers and the
// colliders near them cost, not every pair of the scene.
class TriggerCheck {
  using World = physics::World;
  using Candidate = physics::Candidate;

 public:
  static void Run(World& world);
  static void Note(World& world, Collider& collider);

 private:
  static void Gather(World& world);
  static void NoteUnwatched(World& world);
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

}  // namespace engine
