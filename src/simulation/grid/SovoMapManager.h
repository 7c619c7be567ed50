#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "simulation/grid/SovoObjMapBase.h"
#include "simulation/grid/SovoRegionManager.h"

namespace AILib {

class SovoContext;

// The city's object map: cells hold building ids, the road marker where a road lies, or 0 where free. On top
// of the grid it keeps the region locks, lays and lifts roads, proposes a building's place and facing while
// the player drags it, and finds the buildings of one kind in an area.
//
// Facing numbers: 1 is the +x side of a footprint, 2 the -z side, 3 the -x side and 4 the +z side.
class SovoMapManager : public SovoObjMapBase<int32_t> {
 public:
  // One candidate placement of a dragged building.
  struct MoveData {
    int32_t Facing = 0;
    int32_t CornerX = 0;
    int32_t CornerZ = 0;
    bool ConnectRoad = false;  // the facing side lies along a road
  };

  // What GetObjMovePos proposes.
  struct MovePos {
    bool result = false;
    bool useData = false;
    int32_t facing = 0;
    int32_t cornerX = -1;
    int32_t cornerZ = -1;
  };

  SovoRegionManager& SovoRegionManagerInstance() { return m_SovoRegionManager; }
  const SovoRegionManager& SovoRegionManagerInstance() const { return m_SovoRegionManager; }

  SovoMapPoint GetMapPointFromPosition(SovoVector2 pos, int32_t sizeX, int32_t sizeZ) const override;
  SovoVector2 GetPositionFromMapPoint(int32_t x, int32_t z, int32_t sizeX, int32_t sizeZ) const override;
  // From 101 cells across, regions no longer lock anything.
  void Init(int32_t mapSizeX, int32_t mapSizeZ) override;
  // The grid's own sizes are used whatever is passed; a locked region is outside too.
  bool IsAreaOutsideAllowedArea(int64_t x, int64_t z, int64_t xSize, int64_t zSize, int64_t xMapSize,
                                int64_t zMapSize) const override;
  void AddObjOnMap(int32_t id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) override;
  using SovoObjMapBase<int32_t>::RemoveObjOnMap;

  // Marks, or clears, the area as road whatever it held, when the area lies in the map.
  void AddRoadOnMap(int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ);
  void RemoveRoadOnMap(int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ);

  // Whether a road runs along the side of the footprint over sizeL cells.
  bool IsFacingRoad(int32_t facing, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ, int64_t sizeL) const;
  // The facings 1 to 4, in order, along which a road runs.
  std::vector<int32_t> FindBesideRoad(int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ,
                                      int64_t sizeL) const;
  // The place proposed for a building of the size dragged to the touch point: beside the nearest road and
  // facing it when it can be. brainId is not consulted.
  MovePos GetObjMovePos(int32_t brainId, float touchX, float touchZ, int32_t sizeX, int32_t sizeZ) const;

  // The ids of the buildings of kind affectedBid in the area, each once, in scan order (x outer, z inner).
  // The last column and row of the map are never scanned.
  std::vector<int32_t> GetResBuildingIdsInArea(SovoContext& context, int64_t x, int64_t z, int64_t sizeX,
                                               int64_t sizeZ, int32_t affectedBid) const;
  // The same scan with the kind test given: isOfKind(id) tells whether building id is of the wanted kind.
  std::vector<int32_t> GetBuildingIdsInArea(int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ,
                                            const std::function<bool(int32_t id)>& isOfKind) const;

 private:
  bool IsRoadCell(int64_t x, int64_t z) const { return IsCell(x, z) && Cell(x, z) == SOVO_ROAD_MARKER; }
  void FillRoadArea(int32_t value, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ);

  SovoRegionManager m_SovoRegionManager;
};

}  // namespace AILib
