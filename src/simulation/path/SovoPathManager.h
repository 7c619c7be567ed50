#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "simulation/grid/SovoObjMapBase.h"
#include "simulation/path/PathPoint.h"

namespace AILib {

class PathFinderFast;

// The battle's grid of walking costs, one per context. Every cell starts at the free cost 3; units write
// their footprints into it as extra cost, so occupied cells are expensive rather than closed. Searches run on
// one finder that is kept until the map is initialised again.
class SovoPathManager final : public SovoObjMapBase<int16_t> {
 public:
  static constexpr int16_t kFreeCellCost = 3;
  static constexpr int16_t kMaxCellCost = 10000;

  SovoPathManager();
  ~SovoPathManager() override;
  // The finder reads this object's cells in place, so the map stays where it was made.
  SovoPathManager(const SovoPathManager&) = delete;
  SovoPathManager& operator=(const SovoPathManager&) = delete;

  // The smallest power of two from 2 to 65536 that is at least the size; beyond that an error and 1024.
  static int32_t GetPathMapSizePowerOf2(int32_t mapSize);

  // The lower corner cell of a footprint centred on a battle-grid position: each coordinate minus half the
  // size, to the nearest cell with halves toward zero.
  SovoMapPoint GetMapPointFromPosition(SovoVector2 pos, int32_t sizeX, int32_t sizeZ) const override;
  // The centre of a footprint whose corner is the cell.
  SovoVector2 GetPositionFromMapPoint(int32_t x, int32_t z, int32_t sizeX, int32_t sizeZ) const override;
  int16_t GetDefaultMapValue() const override { return kFreeCellCost; }
  // Both sizes must already be powers of two; every cell becomes free and the finder is dropped.
  void Init(int32_t mapSizeX, int32_t mapSizeZ) override;
  // Adds id to every cell from (x, z) to (x + sizeX, z + sizeZ), both ends included and cut at the map's
  // edges; a cell reaching 10000 fails an assertion.
  void AddObjOnMap(int16_t id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) override;
  // Subtracts id from the same cells; a cell reaching 0 fails an assertion.
  void RemoveObjOnMap(int16_t id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) override;
  // Takes away a footprint that the caller added itself, as RemoveObjOnMap does. A unit lifts its footprint
  // and puts it back round every step of its state, mostly on the same cells and with nothing read between,
  // so the subtraction is held back until the cells are next read or changed otherwise, and an addition of
  // the same id over the same area cancels it instead: the cells end as they would have, and nobody reads
  // them in between. A footprint of the caller's own cannot take a cell to 0, so the assertion that a
  // corrupted map would fail is checked when the subtraction is applied.
  void LiftObjOnMap(int16_t id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ);
  using SovoObjMapBase<int16_t>::RemoveObjOnMap;

  // The walking path between two cells of the map, end cell first, or none when there is none.
  std::optional<std::vector<Point>> CalculatePath(int32_t startX, int32_t startY, int32_t endX, int32_t endY);

 private:
  // Applies delta to each cell of the footprint, asserting each result with check.
  template <class Check>
  void AddToCells(int32_t delta, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ, Check check,
                  const char* message);

  // Applies the subtractions held back, in the order they came.
  void ApplyHeld() override;

  std::unique_ptr<PathFinderFast> m_PathFinder;
  struct HeldRemoval {
    int16_t id;
    int64_t x, z, sizeX, sizeZ;
  };
  std::vector<HeldRemoval> m_HeldRemovals;
};

}  // namespace AILib
