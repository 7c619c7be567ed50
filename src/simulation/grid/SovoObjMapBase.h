#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "simulation/core/SovoDebug.h"
#include "simulation/math/SovoVector2.h"

namespace AILib {

// What a road cell of the city's object map holds.
inline constexpr int32_t SOVO_ROAD_MARKER = 10000000;

// A cell of a grid, or the corner cell of a footprint.
struct SovoMapPoint {
  int32_t x = 0;
  int32_t z = 0;
  friend constexpr bool operator==(SovoMapPoint, SovoMapPoint) = default;
};

// A rectangular grid of cells, each holding the id of the object that covers it or the default value when
// free. Objects are axis-aligned rectangles of whole cells given by a corner and a size. The cells are one
// flat array, x major: cell (x, z) is m_ObjMap[x * m_MapSizeZ + z].
//
// Area arithmetic is done in 64 bits, so that corners and sizes from outside cannot overflow.
template <class T>
class SovoObjMapBase {
 public:
  virtual ~SovoObjMapBase() = default;

  // The corner cell of a footprint of that size centred on the position, and back.
  virtual SovoMapPoint GetMapPointFromPosition(SovoVector2 pos, int32_t sizeX, int32_t sizeZ) const = 0;
  virtual SovoVector2 GetPositionFromMapPoint(int32_t x, int32_t z, int32_t sizeX, int32_t sizeZ) const = 0;
  virtual T GetDefaultMapValue() const { return T{}; }

  // Sizes below 0 give an empty grid.
  virtual void Init(int32_t mapSizeX, int32_t mapSizeZ) {
    m_MapSizeX = std::max(mapSizeX, 0);
    m_MapSizeZ = std::max(mapSizeZ, 0);
    m_ObjMap.assign(static_cast<size_t>(m_MapSizeX) * static_cast<size_t>(m_MapSizeZ), GetDefaultMapValue());
  }

  int32_t MapSizeX() const { return m_MapSizeX; }
  int32_t MapSizeZ() const { return m_MapSizeZ; }
  // The cells themselves, not a copy.
  std::vector<T>& GetMapInfo() {
    Settle();
    return m_ObjMap;
  }
  const std::vector<T>& GetMapInfo() const {
    Settle();
    return m_ObjMap;
  }

  bool IsInBounds(int64_t x, int64_t z, int64_t xSize, int64_t zSize) const {
    return IsInBounds(x, z, xSize, zSize, m_MapSizeX, m_MapSizeZ);
  }
  // A size below 1 counts as 1.
  static bool IsInBounds(int64_t x, int64_t z, int64_t xSize, int64_t zSize, int64_t xMapSize,
                         int64_t zMapSize) {
    return x >= 0 && z >= 0 && x + std::max<int64_t>(xSize, 1) <= xMapSize &&
           z + std::max<int64_t>(zSize, 1) <= zMapSize;
  }

  // The cell's value, or the default value outside the grid.
  T GetMapId(int64_t x, int64_t z) const { return IsCell(x, z) ? Cell(x, z) : GetDefaultMapValue(); }

  // Fails an assertion for a size of 0 or below; a map size below 1 means the grid's own.
  virtual bool IsAreaOutsideAllowedArea(int64_t x, int64_t z, int64_t xSize, int64_t zSize, int64_t xMapSize,
                                        int64_t zMapSize) const {
    AssertSizes(xSize, zSize);
    if (xMapSize < 1) xMapSize = m_MapSizeX;
    if (zMapSize < 1) zMapSize = m_MapSizeZ;
    return !IsInBounds(x, z, xSize, zSize, xMapSize, zMapSize);
  }

  // True when the area is allowed and each of its cells is free or already holds mapId, so that an object
  // can be tested against its own place.
  bool IsMapEmptyArea(T mapId, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) const {
    if (IsAreaOutsideAllowedArea(x, z, sizeX, sizeZ, 0, 0)) return false;
    const T free = GetDefaultMapValue();
    for (int64_t cx = x; cx < x + sizeX; ++cx) {
      for (int64_t cz = z; cz < z + sizeZ; ++cz) {
        const T value = Cell(cx, cz);
        if (value != free && value != mapId) return false;
      }
    }
    return true;
  }

  // Whether a cell of the area that lies in the grid holds the road marker; only a grid of 32-bit cells
  // can hold one.
  bool IsRoadCoverd(int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) const {
    if constexpr (sizeof(T) < sizeof(int32_t)) {
      return false;
    } else {
      return IsAreaTouching(static_cast<T>(SOVO_ROAD_MARKER), x, z, sizeX, sizeZ);
    }
  }

  // Writes id into the area when it lies in the grid and is empty for id; otherwise does nothing.
  virtual void AddObjOnMap(T id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
    if (!IsInBounds(x, z, sizeX, sizeZ) || !IsMapEmptyArea(id, x, z, sizeX, sizeZ)) return;
    Fill(id, x, z, sizeX, sizeZ);
  }

  // Writes the value passed into the area when it lies in the grid.
  virtual void RemoveObjOnMap(T id, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
    if (!IsInBounds(x, z, sizeX, sizeZ)) return;
    Fill(id, x, z, sizeX, sizeZ);
  }
  // Frees the area.
  void RemoveObjOnMap(int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
    RemoveObjOnMap(GetDefaultMapValue(), x, z, sizeX, sizeZ);
  }
  // Frees every cell that holds id, wherever it is.
  void RemoveObjOnMapWithId(T id) {
    Settle();
    const T free = GetDefaultMapValue();
    std::replace(m_ObjMap.begin(), m_ObjMap.end(), id, free);
  }

  // Moves object id to the target area: refused, changing nothing, unless the target is empty for id; the
  // object is cleared wherever it stands, whatever source is passed.
  bool MoveObjOnMap(T id, int64_t sx, int64_t sz, int64_t sRSizeX, int64_t sRSizeZ, int64_t tx, int64_t tz,
                    int64_t tRSizeX, int64_t tRSizeZ) {
    (void)sx, (void)sz, (void)sRSizeX, (void)sRSizeZ;
    if (!IsMapEmptyArea(id, tx, tz, tRSizeX, tRSizeZ)) return false;
    RemoveObjOnMapWithId(id);
    AddObjOnMap(id, tx, tz, tRSizeX, tRSizeZ);
    return true;
  }

  // The nearest corner, along a square spiral around the start, where the footprint is empty for
  // sovoObjId. The spiral steps by half the footprint (sizes 1 to 3 by one cell) and tests 10,000 corners.
  std::optional<SovoMapPoint> GetFreeMapPoint(int64_t xStart, int64_t zStart, int64_t sizeX, int64_t sizeZ,
                                              T sovoObjId) const {
    constexpr int kLegs = 199;
    const int64_t stepX = sizeX > 1 ? sizeX / 2 : sizeX;
    const int64_t stepZ = sizeZ > 1 ? sizeZ / 2 : sizeZ;
    constexpr int kDirX[] = {1, 0, -1, 0};
    constexpr int kDirZ[] = {0, 1, 0, -1};
    int64_t x = xStart, z = zStart;
    for (int leg = 1; leg <= kLegs; ++leg) {
      const int direction = (leg - 1) % 4;
      const int steps = (leg + 1) / 2;
      for (int step = 0; step < steps; ++step) {
        if (IsMapEmptyArea(sovoObjId, x, z, sizeX, sizeZ))
          return SovoMapPoint{static_cast<int32_t>(x), static_cast<int32_t>(z)};
        x += kDirX[direction] * stepX;
        z += kDirZ[direction] * stepZ;
      }
    }
    return std::nullopt;
  }

 protected:
  // Whether a cell of the area that lies in the grid holds the value; cells outside are skipped.
  bool IsAreaTouching(T value, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) const {
    const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(x + sizeX, m_MapSizeX);
    const int64_t z0 = std::max<int64_t>(z, 0), z1 = std::min<int64_t>(z + sizeZ, m_MapSizeZ);
    for (int64_t cx = x0; cx < x1; ++cx) {
      for (int64_t cz = z0; cz < z1; ++cz) {
        if (Cell(cx, cz) == value) return true;
      }
    }
    return false;
  }
  bool IsCell(int64_t x, int64_t z) const { return x >= 0 && z >= 0 && x < m_MapSizeX && z < m_MapSizeZ; }
  // Only for cells that exist.
  T& Cell(int64_t x, int64_t z) {
    Settle();
    return m_ObjMap[static_cast<size_t>(x * m_MapSizeZ + z)];
  }
  const T& Cell(int64_t x, int64_t z) const {
    Settle();
    return m_ObjMap[static_cast<size_t>(x * m_MapSizeZ + z)];
  }
  // A derived map may hold changes back while a later change could still cancel them (m_Held set); every
  // read of the cells applies them first, so that nobody sees the cells without them.
  virtual void ApplyHeld() {}
  void Settle() const {
    if (m_Held) const_cast<SovoObjMapBase*>(this)->ApplyHeld();
  }
  bool m_Held = false;
  static void AssertSizes(int64_t xSize, int64_t zSize) {
    if (xSize <= 0 || zSize <= 0) SovoDebug::Fail("size should not be zero");
  }
  // Writes the value into every cell of an area that lies in the grid.
  void Fill(T value, int64_t x, int64_t z, int64_t sizeX, int64_t sizeZ) {
    for (int64_t cx = x; cx < x + sizeX; ++cx) {
      for (int64_t cz = z; cz < z + sizeZ; ++cz)
        Cell(cx, cz) = value;
    }
  }

  std::vector<T> m_ObjMap;
  int32_t m_MapSizeX = 0;
  int32_t m_MapSizeZ = 0;
};

}  // namespace AILib
