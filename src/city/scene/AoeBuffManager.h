#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "city/economy/CityObjData.h"
#include "engine/scene/Math.h"
#include "foundation/Singletons.h"

// The area buff a building spreads; one type a building, as bits.
enum class eBuildingAoeType : int32_t {
  None = 0,
  FireProtection = 1,
  Safety = 2,
  Pollution = 4,
  Happiness = 8,
  Population = 16,
  Shrine = 32,
  ProductionSupplies = 64,
  ProductionFaith = 128,
  Water = 256,
  Electricity = 512,
  TrafficJam = 1024,
  Education = 2048,
  Health = 4096,
  Lab = 8192,
};

// For each area buff type, which generator buildings cover each cell of the city, and the tile flags that the
// ground outlines draw: the city-wide area of a type, or one rectangle with the buildings it reaches.
class AoeBuffManager {
 public:
  static constexpr int32_t kCells = 50;
  static constexpr int32_t BORDER_SIZE = 10;
  static constexpr int32_t kBordered = kCells + 2 * BORDER_SIZE;
  static constexpr engine::Vec3 AoeCoordOffset{BORDER_SIZE, 0, BORDER_SIZE};

  // 50 x 50 bytes by cell (x * 50 + z), or 70 x 70 with a border of 10 (cell + 10); 1 is a tile drawn.
  using FlagGrid = std::vector<uint8_t>;
  struct AreaFlags {
    FlagGrid flags;
    std::vector<int32_t> affected;  // the uids of the buildings the area reaches
  };

  static AoeBuffManager& Instance();

  // Drops every grid; buildings register again as the city is built.
  void Reset() { m_AoeMaps.clear(); }

  // A generator of `type` whose area (sx by sz, already turned to its facing) is centred at `centre`.
  void AddGenerator(int32_t uid, eBuildingAoeType type, engine::Vec3 centre, Dimension2D area);
  void RemoveGenerator(int32_t uid, eBuildingAoeType type);
  // The cells any generator of the type covers, leaving out those covered by `exceptUid` alone; null while
  // no generator of the type has registered.
  std::unique_ptr<FlagGrid> GetGlobalAoeFlags(eBuildingAoeType type, int32_t exceptUid) const;
  // The bordered tiles of a rectangle, with the footprints of the `affectedBid` buildings inside it.
  AreaFlags GetAoeFlags(int32_t x, int32_t y, int32_t w, int32_t h, int32_t affectedBid) const;
  static int32_t ToAoeCoord(int32_t cell);

  // The generators covering a cell of the type's grid, for tests and the overlay; empty without a grid.
  std::vector<int32_t> GeneratorsAt(eBuildingAoeType type, int32_t x, int32_t z) const;

 private:
  using CellLists = std::vector<std::vector<int32_t>>;
  static size_t CellIndex(int32_t x, int32_t z) { return static_cast<size_t>(x * kCells + z); }
  static size_t BorderedIndex(int32_t x, int32_t z) { return static_cast<size_t>(x * kBordered + z); }

  base::OrderedMap<int32_t, CellLists> m_AoeMaps;  // by type
};
