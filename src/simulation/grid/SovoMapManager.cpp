/*
 * Runs the city grid where buildings, roads and region locks meet. Objects are placed through the
 * base grid's tests plus the lock test, while roads are written straight into the cells. The drag
 * proposal and the area scan only read those cells: one looks for a road near the touch point and
 * lists placements around it, the other collects building ids that a predicate accepts. Init has
 * to come first, because the grid has no cells until then.
 */
#include "simulation/grid/SovoMapManager.h"

#include <algorithm>
#include <cmath>

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/core/SovoContext.h"

namespace AILib {
namespace {

constexpr int32_t kRegionFreeWidth = 101;

// Casting a float that int64_t cannot hold is undefined, so such values become -1, which is no
// cell. The negated test also catches NaN, for which both comparisons are false. Other values are
// cut toward zero, so -0.5 lands in cell 0.
int64_t TruncateCell(float value) {
  if (!(value > -9.2e18f && value < 9.2e18f)) return -1;
  return static_cast<int64_t>(value);
}

}  // namespace

// A footprint 3 wide centred on 10.5 has its corner at 10.5 - 1.5 = 9, and GetPositionFromMapPoint
// turns 9 back into 10.5.
SovoMapPoint SovoMapManager::GetMapPointFromPosition(SovoVector2 pos, int32_t sizeX, int32_t sizeZ) const {
  const SovoFloat halfX(static_cast<float>(sizeX) * 0.5f);
  const SovoFloat halfZ(static_cast<float>(sizeZ) * 0.5f);
  return {SovoFloat::Round(pos.x - halfX), SovoFloat::Round(pos.z - halfZ)};
}

SovoVector2 SovoMapManager::GetPositionFromMapPoint(int32_t x, int32_t z, int32_t sizeX,
                                                    int32_t sizeZ) const {
  return SovoVector2(static_cast<float>(x) + static_cast<float>(sizeX) * 0.5f,
                     static_cast<float>(z) + static_cast<float>(sizeZ) * 0.5f);
}

void SovoMapManager::Init(int32_t mapSizeX, int32_t mapSizeZ) {
  SovoObjMapBase<int32_t>::Init(mapSizeX, mapSizeZ);
  // Only the x size decides this; SetMapSize applies the same limit itself and ignores widths of
  // 100 or less.
  if (mapSizeX >= kRegionFreeWidth) m_SovoRegionManager.SetMapSize(mapSizeX, mapSizeZ);
}

// The base test runs first, so the cell by cell lock test only walks areas inside the grid.
// IsMapEmptyArea calls this override, which makes MoveObjOnMap and GetFreeMapPoint pass over
// locked regions as well.
bool SovoMapManager::IsAreaOutsideAllowedArea(int64_t x, int64_t z, int64_t xSize, int64_t zSize, int64_t,
                                              int64_t) const {
  return SovoObjMapBase<int32_t>::IsAreaOutsideAllowedArea(x, z, xSize, zSize, m_MapSizeX, m_MapSizeZ) ||
         m_SovoRegionManager.InLockRegion(x, z, xSize, zSize);
}

void SovoMapManager::AddObjOnMap(int32_t id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
  if (!IsInBounds(x, z, sizeX, sizeZ) || m_SovoRegionManager.InLockRegion(x, z, sizeX, sizeZ)) return;
  SovoObjMapBase<int32_t>::AddObjOnMap(id, x, z, sizeX, sizeZ);
}

void SovoMapManager::FillRoadArea(int32_t value, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
  // Fill does not check its cells, so an area that crosses the map's edge is dropped whole. Locks
  // are not consulted, and a size of 0 or below writes nothing.
  if (x < 0 || z < 0 || x + sizeX > m_MapSizeX || z + sizeZ > m_MapSizeZ) return;
  Fill(value, x, z, sizeX, sizeZ);
}

void SovoMapManager::AddRoadOnMap(int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
  FillRoadArea(SOVO_ROAD_MARKER, x, z, sizeX, sizeZ);
}

void SovoMapManager::RemoveRoadOnMap(int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
  FillRoadArea(0, x, z, sizeX, sizeZ);
}

// Tests the line of cells just outside the chosen side, from its low corner upward: facing 1 with
// x = 4 and sizeX = 3 reads column 7 from z to z + sizeL - 1. A cell off the map is no road and
// makes the answer false, while an unknown facing or a sizeL of 0 or below gives true.
bool SovoMapManager::IsFacingRoad(int32_t facing, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ,
                                  int64_t sizeL) const {
  if (sizeL <= 0) return true;
  for (int64_t i = 0; i < sizeL; ++i) {
    int64_t cx, cz;
    switch (facing) {
      case 1:
        cx = x + sizeX, cz = z + i;
        break;
      case 2:
        cx = x + i, cz = z - 1;
        break;
      case 3:
        cx = x - 1, cz = z + i;
        break;
      case 4:
        cx = x + i, cz = z + sizeZ;
        break;
      default:
        return true;
    }
    if (!IsRoadCell(cx, cz)) return false;
  }
  return true;
}

std::vector<int32_t> SovoMapManager::FindBesideRoad(int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ,
                                                    int64_t sizeL) const {
  std::vector<int32_t> facings;
  for (int32_t facing = 1; facing <= 4; ++facing) {
    if (IsFacingRoad(facing, x, z, sizeX, sizeZ, sizeL)) facings.push_back(facing);
  }
  return facings;
}

// The two flags tell the outcomes apart. A touch off the map gives result without useData, a touch
// on a road or a lack of candidates gives neither, and a proposal sets both along with the facing
// and corner.
SovoMapManager::MovePos SovoMapManager::GetObjMovePos(int32_t brainId, float touchX, float touchZ,
                                                      int32_t sizeX, int32_t sizeZ) const {
  (void)brainId;
  MovePos pos;
  const int64_t tx = TruncateCell(touchX), tz = TruncateCell(touchZ);
  if (!IsCell(tx, tz)) {
    pos.result = true;
    return pos;
  }
  if (Cell(tx, tz) == SOVO_ROAD_MARKER) return pos;

  // The nearest road within n cells in each direction; the first found wins ties. n derives from sizeX for
  // all four directions.
  const int64_t n = sizeX / 2 + 1;
  struct Look {
    int dx, dz;
  };
  constexpr Look kLooks[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  int32_t roadFacing = 0;
  float nearest = 0.0f;
  for (int32_t facing = 1; facing <= 4; ++facing) {
    const Look look = kLooks[facing - 1];
    for (int64_t step = 1; step <= n; ++step) {
      const int64_t cx = tx + look.dx * step, cz = tz + look.dz * step;
      if (!IsCell(cx, cz)) break;
      if (Cell(cx, cz) != SOVO_ROAD_MARKER) continue;
      // Measured from the exact touch point to the near edge of the road cell: with touchX = 5.3,
      // a road in column 7 is 1.7 away and one in column 3 is 5.3 - 4 = 1.3 away.
      float distance;
      switch (facing) {
        case 1:
          distance = static_cast<float>(cx) - touchX;
          break;
        case 2:
          distance = touchZ - static_cast<float>(cz + 1);
          break;
        case 3:
          distance = touchX - static_cast<float>(cx + 1);
          break;
        default:
          distance = static_cast<float>(cz) - touchZ;
          break;
      }
      if (roadFacing == 0 || distance < nearest) {
        roadFacing = facing;
        nearest = distance;
      }
      // The first road cell in a direction is its nearest, so the look ends here. Buildings on the
      // way do not stop it.
      break;
    }
  }

  // Candidates in a fixed order; the footprint of facings 2 and 4 is turned.
  const int64_t h = sizeX / 2;
  auto k = [&](int32_t side) -> int64_t { return roadFacing == side ? sizeX - 1 : h; };
  std::vector<MoveData> candidates;
  // Only road cells rule a candidate out; buildings, locks and the map's edge are not tested here.
  // The facing side is sizeZ long in all four cases because the footprint is turned for 2 and 4.
  auto consider = [&](int32_t facing, int64_t cornerX, int64_t cornerZ, int64_t footX, int64_t footZ) {
    if (IsRoadCoverd(cornerX, cornerZ, footX, footZ)) return;
    candidates.push_back({facing, static_cast<int32_t>(cornerX), static_cast<int32_t>(cornerZ),
                          IsFacingRoad(facing, cornerX, cornerZ, footX, footZ, sizeZ)});
  };
  // With sizeX = 4 and the road on side 1, k(1) is 3, so corners run from tx - 3 to tx. The first
  // footprint ends at the touched column and so meets a road at tx + 1.
  for (int64_t i = 0; i <= k(1); ++i) {
    for (int64_t j = 0; j <= sizeZ / 2; ++j)
      consider(1, tx - k(1) + i, tz - j, sizeX, sizeZ);
  }
  for (int64_t i = 0; i <= h; ++i) {
    for (int64_t j = 0; j <= k(2); ++j)
      consider(2, tx - j, tz - i, sizeZ, sizeX);
  }
  for (int64_t i = 0; i <= k(3); ++i) {
    for (int64_t j = 0; j <= sizeZ / 2; ++j)
      consider(3, tx - i, tz - j, sizeX, sizeZ);
  }
  for (int64_t i = 0; i <= h; ++i) {
    for (int64_t j = 0; j <= k(4); ++j)
      consider(4, tx - j, tz - k(4) + i, sizeZ, sizeX);
  }
  if (candidates.empty()) return pos;

  pos.useData = true;
  // Candidate order matters: the first one that faces the nearest road along its whole side wins,
  // and without such a match the very first candidate is used.
  const MoveData* answer = &candidates.front();
  if (roadFacing != 0) {
    auto facingRoad = std::find_if(candidates.begin(), candidates.end(), [&](const MoveData& candidate) {
      return candidate.ConnectRoad && candidate.Facing == roadFacing;
    });
    if (facingRoad != candidates.end()) answer = &*facingRoad;
  }
  pos.result = true;
  pos.facing = answer->Facing;
  pos.cornerX = answer->CornerX;
  pos.cornerZ = answer->CornerZ;
  return pos;
}

std::vector<int32_t> SovoMapManager::GetBuildingIdsInArea(
    int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ,
    const std::function<bool(int32_t id)>& isOfKind) const {
  if (sizeX <= 0 || sizeZ <= 0) SovoDebug::Fail("size should not be zero");
  // A negative start is taken from the map's edge.
  const int64_t lastX = m_MapSizeX - 1, lastZ = m_MapSizeZ - 1;
  const int64_t startX = std::max<int64_t>(x, 0) > lastX ? lastX : std::max<int64_t>(x, 0);
  const int64_t startZ = std::max<int64_t>(z, 0) > lastZ ? lastZ : std::max<int64_t>(z, 0);
  // The end is exclusive and computed from the unclamped start: x = -3 with sizeX = 5 scans
  // columns 0 and 1. On a map 50 wide, x = 45 with sizeX = 10 scans 45 to 48.
  const int64_t endX = std::min(x + sizeX, lastX), endZ = std::min(z + sizeZ, lastZ);
  std::vector<int32_t> ids;
  for (int64_t cx = startX; cx < endX; ++cx) {
    for (int64_t cz = startZ; cz < endZ; ++cz) {
      const int32_t v = Cell(cx, cz);
      if (v <= 0 || v == SOVO_ROAD_MARKER) continue;
      // Only accepted ids are remembered, so isOfKind is asked again for each further cell of a
      // rejected building.
      if (std::find(ids.begin(), ids.end(), v) != ids.end()) continue;
      if (isOfKind(v)) ids.push_back(v);
    }
  }
  return ids;
}

std::vector<int32_t> SovoMapManager::GetResBuildingIdsInArea(SovoContext& context, int64_t x, int64_t z,
                                                             int64_t sizeX, int64_t sizeZ,
                                                             int32_t affectedBid) const {
  const SovoAIDatabase& database = context.SovoAIDatabaseInstance();
  return GetBuildingIdsInArea(x, z, sizeX, sizeZ, [&database, affectedBid](int32_t id) {
    const SovoAIBrain* brain = database.GetBrain(id);
    // An id without a brain in the database is left out.
    return brain && brain->SpawningInfo()->m_SpawningInfo.m_IdAI == affectedBid;
  });
}

}  // namespace AILib
