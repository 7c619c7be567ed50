#pragma once

#include <cstdint>
#include <vector>

#include "base/Enum.h"
#include "simulation/grid/SovoObjMapBase.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

class SovoAIBrain_Wall;
class SovoContext;

// Which parts of the battle map the level's walls cut off from each other. Wall footprints are stamped into a
// grid of the battle map's size (city cell c is grid cell c + 7) and the free cells are labelled by region
// with a flood fill, on the first question after a change. The AI asks it whether two places are connected,
// or whether all free space is one region; a context gets a new, empty wall manager with every level.
//
// Cell values: 0 free and not yet labelled, 1 to 99 a region label, 100 for each wall covering the cell.
class SovoWallManager {
 public:
  TORV_NESTED_ENUM(eInnerState, int32_t, None = 0, InitedNotCaculated = 1, Calculated = 2);

  static constexpr int16_t kWallValue = 100;
  // The battle grid is the city grid with this margin on every side.
  static constexpr int32_t kMargin = 7;

  // What a cell of the connectivity grid holds.
  struct MapValue {
    int16_t mapValue = 0;  // 0 outside the grid
    bool free = false;     // inside the grid and no wall
  };

  explicit SovoWallManager(SovoContext& context) : m_Context(context) {}
  SovoWallManager(const SovoWallManager&) = delete;
  SovoWallManager& operator=(const SovoWallManager&) = delete;

  // Stamps a wall of even sizes centred on a city-grid point; it covers size + 1 cells on each axis.
  void AddWall(SovoVector2 centerCityGrid, int32_t sizeX, int32_t sizeZ);
  // Lifts a wall's stamp, clears every region label and has the defenders check their connectivity again.
  void RemoveWall(SovoVector2 centerCityGrid, int32_t sizeX, int32_t sizeZ);

  bool IsConnected(SovoVector2 battleGridPos1, SovoVector2 battleGridPos2);
  // Whether the monster's region reaches the cells around a wall standing at a city-grid position: one cell
  // before its stamp and two after it on each axis.
  bool IsConnected(SovoVector2 monsterBattleGridPos, SovoVector2 wallCityGridPos, int32_t wallSizeX,
                   int32_t wallSizeZ);
  // The same for a wall brain, at its own position and sizes.
  bool IsConnected(SovoVector2 monsterBattleGridPos, const SovoAIBrain_Wall& wall);
  // Cells outside the grid are taken to its last row or column.
  bool IsConnected(int32_t x1, int32_t z1, int32_t x2, int32_t z2);
  bool IsSpaceAllConnected();

  // The grid cell of a battle-grid position, to the nearest cell with halves toward zero.
  SovoMapPoint GetMapIndex(SovoVector2 battleGridPos) const;
  // The first cell of a wall's stamp.
  SovoMapPoint GetMapCorner(SovoVector2 centerCityGrid, int32_t sizeX, int32_t sizeZ) const;
  MapValue GetConnectivityMapValue(int64_t x, int64_t z) const;

  // Creates the empty grid on the first wall.
  void InitMap();
  // Labels every free region not yet labelled, in x-major order of each region's first cell.
  void CalculateConnectivity();
  // Clears every region label, keeping the walls.
  void ClearConnectivity();
  // Floods the free, unlabelled cells reachable from (x, z) with the label; whether (x, z) itself was one.
  bool SetConnectivity(int32_t x, int32_t z, int16_t mapValue);
  // Has every defending monster that is not connected to an attacker check again.
  void UpdateAllDefender();

  eInnerState InnerState() const { return m_InnerState; }
  int16_t CurMapNodeValue() const { return m_CurMapNodeValue; }
  // The side of the grid, 0 before the first wall.
  int32_t MapSize() const { return m_MapSize; }

 private:
  struct Span {
    int64_t first = 0;
    int64_t last = 0;
  };
  static Span Footprint(SovoFloat center, int32_t size);
  // Runs the pending labelling; false when no wall was ever added, so everything is connected.
  bool Prepare();
  void StampWall(SovoVector2 centerCityGrid, int32_t sizeX, int32_t sizeZ, int16_t delta);
  bool InGrid(int64_t x, int64_t z) const { return x >= 0 && z >= 0 && x < m_MapSize && z < m_MapSize; }
  int16_t& Cell(int64_t x, int64_t z) { return m_ConnectivityMap[static_cast<size_t>(x * m_MapSize + z)]; }
  int16_t Cell(int64_t x, int64_t z) const {
    return m_ConnectivityMap[static_cast<size_t>(x * m_MapSize + z)];
  }

  eInnerState m_InnerState = eInnerState::None;
  std::vector<int16_t> m_ConnectivityMap;
  int32_t m_MapSize = 0;
  int16_t m_CurMapNodeValue = 1;
  SovoContext& m_Context;
};

}  // namespace AILib
