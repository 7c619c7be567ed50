/*
 * Indexes brains by city cell in a hash table: a building's centre and size become a rectangle of
 * cells, the brain joins the list of each one, and lookups find that list through the same key.
 */
#include "simulation/grid/SovoLocationManager.h"

#include <algorithm>
#include <cstdint>

namespace AILib {

// Cell (12, 34) gets key 120034. Two cells can share a key once z leaves 0 to 9999: (1, 0) and (0,
// 10000) both give 10000. Unsigned arithmetic lets large coordinates wrap instead of overflowing.
int32_t SovoLocationManager::GetKey(int32_t x, int32_t z) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) * 10000u + static_cast<uint32_t>(z));
}

void SovoLocationManager::AddBuilding(SovoAIBrain* buildingBrain, SovoVector2 position, int32_t sizeX,
                                      int32_t sizeZ) {
  AddBuilding(buildingBrain, position, sizeX, sizeZ, INT32_MIN, INT32_MAX);
}

void SovoLocationManager::AddBuilding(SovoAIBrain* buildingBrain, SovoVector2 position, int32_t sizeX,
                                      int32_t sizeZ, int64_t minCell, int64_t maxCell) {
  const SovoFloat hx = SovoFloat(static_cast<float>(sizeX)) * 0.5f;
  const SovoFloat hz = SovoFloat(static_cast<float>(sizeZ)) * 0.5f;
  const int64_t x0 = std::max<int64_t>(SovoFloat::Round(position.x - hx), minCell);
  const int64_t x1 = std::min<int64_t>(SovoFloat::Round(position.x + hx), maxCell);
  const int64_t z0 = std::max<int64_t>(SovoFloat::Round(position.z - hz), minCell);
  const int64_t z1 = std::min<int64_t>(SovoFloat::Round(position.z + hz), maxCell);
  // Both ends are included, so size 4 at x = 10 records cells 8 to 12. Limits that miss the
  // footprint leave an empty range.
  for (int64_t x = x0; x <= x1; ++x) {
    for (int64_t z = z0; z <= z1; ++z)
      m_Table[GetKey(static_cast<int32_t>(x), static_cast<int32_t>(z))].push_back(buildingBrain);
  }
}

const std::vector<SovoAIBrain*>* SovoLocationManager::GetBuilding(int32_t cityGridX,
                                                                  int32_t cityGridZ) const {
  // The result points at the live list, so a later add on this cell shows through it.
  auto found = m_Table.find(GetKey(cityGridX, cityGridZ));
  return found == m_Table.end() ? nullptr : &found->second;
}

const std::vector<SovoAIBrain*>* SovoLocationManager::GetBuilding(SovoVector2 cityGridPoint) const {
  return GetBuilding(SovoFloat::Round(cityGridPoint.x), SovoFloat::Round(cityGridPoint.z));
}

}  // namespace AILib
