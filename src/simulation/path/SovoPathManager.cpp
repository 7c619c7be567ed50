#include "simulation/path/SovoPathManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "simulation/path/PathFinderFast.h"
#include "simulation/path/PathObject.h"

namespace AILib {

SovoPathManager::SovoPathManager() = default;
SovoPathManager::~SovoPathManager() = default;

int32_t SovoPathManager::GetPathMapSizePowerOf2(int32_t mapSize) {
  for (int32_t size = 2; size <= 65536; size *= 2) {
    if (size >= mapSize) return size;
  }
  SovoDebug::LogError("GetPathMapSizePowerOf2: Should not reach here");
  return 1024;
}

SovoMapPoint SovoPathManager::GetMapPointFromPosition(SovoVector2 pos, int32_t sizeX, int32_t sizeZ) const {
  // The cell under a point, asked for every footprint corner and walk sample: a half of 0 takes nothing off.
  if (sizeX == 0 && sizeZ == 0) return {SovoFloat::Round(pos.x), SovoFloat::Round(pos.z)};
  const SovoFloat halfX(static_cast<float>(sizeX) * 0.5f);
  const SovoFloat halfZ(static_cast<float>(sizeZ) * 0.5f);
  return {SovoFloat::Round(pos.x - halfX), SovoFloat::Round(pos.z - halfZ)};
}

SovoVector2 SovoPathManager::GetPositionFromMapPoint(int32_t x, int32_t z, int32_t sizeX,
                                                     int32_t sizeZ) const {
  return {static_cast<float>(x) + static_cast<float>(sizeX) * 0.5f,
          static_cast<float>(z) + static_cast<float>(sizeZ) * 0.5f};
}

void SovoPathManager::Init(int32_t mapSizeX, int32_t mapSizeZ) {
  const int32_t powerX = GetPathMapSizePowerOf2(mapSizeX);
  const int32_t powerZ = GetPathMapSizePowerOf2(mapSizeZ);
  SovoDebug::Assert(mapSizeX == powerX && mapSizeZ == powerZ,
                    "power of 2 " + std::to_string(mapSizeX) + "   " + std::to_string(powerX));
  m_PathFinder.reset();
  m_HeldRemovals.clear();
  m_Held = false;
  SovoObjMapBase<int16_t>::Init(powerX, powerZ);
}

template <class Check>
void SovoPathManager::AddToCells(int32_t delta, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ,
                                 Check check, const char* message) {
  const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(x + sizeX, m_MapSizeX - 1);
  const int64_t z0 = std::max<int64_t>(z, 0), z1 = std::min<int64_t>(z + sizeZ, m_MapSizeZ - 1);
  // The corners are cut to the map, so each row is walked through a raw pointer into the grid.
  for (int64_t cx = x0; cx <= x1; ++cx) {
    int16_t* const row = m_ObjMap.data() + cx * m_MapSizeZ;
    for (int64_t cz = z0; cz <= z1; ++cz) {
      // Checked before the 16-bit cut, so that a large cost cannot wrap past the assertion.
      const int32_t value = row[cz] + delta;
      row[cz] = static_cast<int16_t>(value);
      SovoDebug::Assert(check(value), message);
    }
  }
}

void SovoPathManager::AddObjOnMap(int16_t id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
  if (m_Held) {
    // Cells only add up, so a held lift of the same id over the same area and this addition leave
    // every cell as it is, whatever else is held.
    const auto same =
        std::find_if(m_HeldRemovals.begin(), m_HeldRemovals.end(), [&](const HeldRemoval& held) {
          return held.id == id && held.x == x && held.z == z && held.sizeX == sizeX && held.sizeZ == sizeZ;
        });
    if (same != m_HeldRemovals.end()) {
      m_HeldRemovals.erase(same);
      m_Held = !m_HeldRemovals.empty();
      return;
    }
    ApplyHeld();
  }
  AddToCells(
      id, x, z, sizeX, sizeZ, [](int32_t cell) { return cell < kMaxCellCost; }, "id < 10000");
}

void SovoPathManager::RemoveObjOnMap(int16_t id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
  Settle();
  AddToCells(
      -id, x, z, sizeX, sizeZ, [](int32_t cell) { return cell > 0; }, "id > 0");
}

void SovoPathManager::LiftObjOnMap(int16_t id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
  m_HeldRemovals.push_back(HeldRemoval{id, x, z, sizeX, sizeZ});
  m_Held = true;
}

void SovoPathManager::ApplyHeld() {
  // Taken out first, so that each is applied once; a failed assertion stops none of the others, and the
  // first failure goes on to the reader once all are applied, as it would have from its own lift.
  std::vector<HeldRemoval> held;
  held.swap(m_HeldRemovals);
  m_Held = false;
  std::exception_ptr failure;
  for (const HeldRemoval& removal : held) {
    try {
      AddToCells(
          -removal.id, removal.x, removal.z, removal.sizeX, removal.sizeZ,
          [](int32_t cell) { return cell > 0; }, "id > 0");
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  held.clear();
  if (m_HeldRemovals.empty()) m_HeldRemovals.swap(held);  // keeps the list's room for the next lifts
  if (failure) std::rethrow_exception(failure);
}

std::optional<std::vector<Point>> SovoPathManager::CalculatePath(int32_t startX, int32_t startY, int32_t endX,
                                                                 int32_t endY) {
  Settle();
  if (!m_PathFinder) m_PathFinder = std::make_unique<PathFinderFast>(&m_ObjMap, m_MapSizeX, m_MapSizeZ);
  return PathObject::CaculatePath(*m_PathFinder, startX, startY, endX, endY);
}

}  // namespace AILib
