/*
 * Keeps the table of unlocked regions and answers placement and unlocking questions from it. A
 * region index is rx + 5 * rz, and cells reach their region by division by 10. Table access goes
 * through one checked accessor that throws for a region outside the table, so queries that may
 * meet such regions filter them first.
 */
#include "simulation/grid/SovoRegionManager.h"

#include <cmath>
#include <stdexcept>

namespace AILib {
namespace {

constexpr int32_t kNoLocksAbove = 100;

int32_t TruncateRegion(float value) {
  // Values that int32_t cannot hold, and NaN, become -1, which GetRegionIdx reports as outside.
  if (!(value > -2147483648.0f && value < 2147483648.0f)) return -1;
  return static_cast<int32_t>(value);
}

}  // namespace

bool& SovoRegionManager::Status(int64_t rx, int64_t rz) {
  if (rx < 0 || rz < 0 || rx >= REGIONS_PER_SIDE || rz >= REGIONS_PER_SIDE)
    throw std::out_of_range("region index out of range");
  return m_UnlockStatus[static_cast<size_t>(rx)][static_cast<size_t>(rz)];
}

bool SovoRegionManager::Status(int64_t rx, int64_t rz) const {
  return const_cast<SovoRegionManager*>(this)->Status(rx, rz);
}

void SovoRegionManager::SetMapSize(int32_t x, int32_t z) {
  // Smaller maps keep the default size of 50, and with it the locks.
  if (x <= kNoLocksAbove) return;
  m_MapSizeX = x;
  m_MapSizeZ = z;
}

bool SovoRegionManager::InLockRegion(int64_t x, int64_t z, int64_t xSize, int64_t zSize) const {
  if (m_MapSizeX > kNoLocksAbove) return false;
  for (int64_t cx = x; cx < x + xSize; ++cx) {
    for (int64_t cz = z; cz < z + zSize; ++cz) {
      // Coordinates from -9 on divide toward zero into region 0.
      const bool unlocked = cx >= -(REGION_CELLS - 1) && cz >= -(REGION_CELLS - 1) &&
                            cx / REGION_CELLS < REGIONS_PER_SIDE && cz / REGION_CELLS < REGIONS_PER_SIDE &&
                            Status(cx / REGION_CELLS, cz / REGION_CELLS);
      if (!unlocked) return true;
    }
  }
  return false;
}

void SovoRegionManager::SetInitUnlockInfo(const std::vector<int32_t>& unlockIdxs) {
  for (auto& column : m_UnlockStatus)
    column.fill(false);
  // Repeated indexes do no harm. A bad one throws midway, leaving the regions listed before it
  // unlocked and the rest locked.
  for (const int32_t idx : unlockIdxs)
    UnlockRegion(idx);
}

void SovoRegionManager::UnlockRegion(int32_t idx) {
  // Index 13 is region x 3, z 2. Both -1 and 25 fail the check in Status.
  Status(idx % REGIONS_PER_SIDE, idx / REGIONS_PER_SIDE) = true;
}

int32_t SovoRegionManager::GetRegionIdx(float x, float z) {
  const int32_t rx = TruncateRegion(x / static_cast<float>(REGION_CELLS));
  const int32_t rz = TruncateRegion(z / static_cast<float>(REGION_CELLS));
  if (rx < 0 || rz < 0 || rx >= REGIONS_PER_SIDE || rz >= REGIONS_PER_SIDE) return -1;
  return rx + REGIONS_PER_SIDE * rz;
}

int32_t SovoRegionManager::IsUnlockAllowed(int32_t idx) const {
  const int32_t rx = idx % REGIONS_PER_SIDE, rz = idx / REGIONS_PER_SIDE;
  if (Status(rx, rz)) return 2;
  return IsNextToUnlockRegion(rx, rz) ? 0 : 1;
}

bool SovoRegionManager::IsNextToUnlockRegion(int32_t x, int32_t z) const {
  // Only regions sharing a side count, not diagonals: region 13 looks at 14, 12, 18 and 8. The
  // 64-bit values keep x + 1 from overflowing.
  const int64_t neighbours[4][2] = {{x + 1LL, z}, {x - 1LL, z}, {x, z + 1LL}, {x, z - 1LL}};
  for (const auto& n : neighbours) {
    if (n[0] < 0 || n[1] < 0 || n[0] >= REGIONS_PER_SIDE || n[1] >= REGIONS_PER_SIDE) continue;
    if (Status(n[0], n[1])) return true;
  }
  return false;
}

int32_t SovoRegionManager::GetUnlockedRegionNum() const {
  int32_t count = 0;
  for (const auto& column : m_UnlockStatus) {
    for (const bool unlocked : column)
      count += unlocked ? 1 : 0;
  }
  return count;
}

}  // namespace AILib
