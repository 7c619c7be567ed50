#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/Store.h"

namespace sandbox {

// The town's grid of kCityGridCells x kCityGridCells cells, as the client's simulation lays it out: a
// building stands on the cells from its corner (x, y) over its footprint, turned for the south and north
// facings; a road takes its one cell.
constexpr int32_t kCityGridCells = 50;
constexpr int32_t kRoadBid = 100;
// The grid's land opens in kRegionColumns x kRegionColumns regions of kRegionCells x kRegionCells cells,
// numbered row by row from the corner (0, 0); the account's "Regions" lists those the player has opened.
constexpr int32_t kRegionCells = 10;
constexpr int32_t kRegionColumns = kCityGridCells / kRegionCells;

struct Footprint {
  int32_t x = 0, y = 0, sizeX = 1, sizeY = 1;

  bool InGrid() const {
    return x >= 0 && y >= 0 && int64_t(x) + sizeX <= kCityGridCells && int64_t(y) + sizeY <= kCityGridCells;
  }
  bool Overlaps(const Footprint& other) const {
    return int64_t(x) < int64_t(other.x) + other.sizeX && int64_t(other.x) < int64_t(x) + sizeX &&
           int64_t(y) < int64_t(other.y) + other.sizeY && int64_t(other.y) < int64_t(y) + sizeY;
  }
};

// The cells a building of kind `bid` covers at corner (x, y) with `facing` (1 to 4).
Footprint FootprintOf(int32_t bid, int32_t x, int32_t y, int32_t facing);

// What the town's text "uid|bid|level|x|y|facing|..." covers, when it reads as one.
struct Placed {
  int32_t uid = 0, bid = 0;
  Footprint cells;
};
std::optional<Placed> PlacedOf(const std::string& text);

// Whether the cell (x, y) of the grid lies in a region the player has opened.
bool InOpenRegion(const Account& account, int32_t x, int32_t y);

// Why a building of kind `bid` cannot stand at corner (x, y) with `facing` in the account's town: its
// footprint leaves the grid, reaches into land the player has not opened, or covers a cell of another
// building or of a road. The building `uid` itself
// (0 for a new one) is not in its own way. Nothing when the place is free.
std::optional<std::string> PlaceRefusal(const Account& account, int32_t uid, int32_t bid, int32_t x,
                                        int32_t y, int32_t facing);

}  // namespace sandbox
