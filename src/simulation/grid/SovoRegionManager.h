#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace AILib {

// Divides the city's first 50 x 50 cells into 5 x 5 regions of 10 x 10 cells. Regions start locked and are
// unlocked one by one; nothing may be placed on a locked one. A map wider than 100 cells has no locks.
class SovoRegionManager {
 public:
  static constexpr int REGIONS_PER_SIDE = 5;
  static constexpr int REGION_CELLS = 10;

  // Stores both sizes only when x is above 100.
  void SetMapSize(int32_t x, int32_t z);
  // Whether any cell of the area lies in a locked region.
  bool InLockRegion(int64_t x, int64_t z, int64_t xSize, int64_t zSize) const;
  // Locks every region, then unlocks those listed.
  void SetInitUnlockInfo(const std::vector<int32_t>& unlockIdxs);
  // Indexes 0 .. 24; others throw std::out_of_range.
  void UnlockRegion(int32_t idx);
  // The index of the region holding the point, or -1 outside the 5 x 5 regions.
  static int32_t GetRegionIdx(float x, float z);
  // 2 when already unlocked, 0 when a neighbour is unlocked, else 1. Indexes 0 .. 24 only.
  int32_t IsUnlockAllowed(int32_t idx) const;
  bool IsNextToUnlockRegion(int32_t x, int32_t z) const;
  int32_t GetUnlockedRegionNum() const;

  int32_t MapSizeX() const { return m_MapSizeX; }
  int32_t MapSizeZ() const { return m_MapSizeZ; }
  bool IsUnlocked(int32_t rx, int32_t rz) const { return Status(rx, rz); }

 private:
  bool& Status(int64_t rx, int64_t rz);
  bool Status(int64_t rx, int64_t rz) const;

  std::array<std::array<bool, REGIONS_PER_SIDE>, REGIONS_PER_SIDE> m_UnlockStatus{};  // [region x][region z]
  int32_t m_MapSizeX = 50;
  int32_t m_MapSizeZ = 50;
};

}  // namespace AILib
