/*
 * Decides whether a building may stand at a place in the town. FootprintOf turns a kind, corner
 * and facing into a rectangle of cells, and PlacedOf does the same for a stored text. PlaceRefusal
 * tests the wanted rectangle against the grid, the opened regions and the stored buildings, in
 * that order, and returns the first obstacle as text. Nothing here changes the account.
 */
#include "sandbox/handlers/CityGrid.h"

#include <algorithm>
#include <utility>

#include "base/Parse.h"
#include "base/Strings.h"
#include "city/economy/BuildingTables.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

constexpr int32_t kFacingSouth = 2, kFacingNorth = 4;

std::string Where(const Footprint& cells) {
  return "(" + std::to_string(cells.x) + ", " + std::to_string(cells.y) + ") over " +
         std::to_string(cells.sizeX) + " x " + std::to_string(cells.sizeY);
}

}  // namespace

Footprint FootprintOf(int32_t bid, int32_t x, int32_t y, int32_t facing) {
  if (bid == kRoadBid) return {x, y, 1, 1};
  CityLib::CityLibUtility::IntVector2 size = CityLib::CityLibUtility::Constants_GetBuildingSizeFromBId(bid);
  // A kind of 2 x 3 cells covers 3 x 2 when it faces south or north; the corner stays where it is.
  if (facing == kFacingSouth || facing == kFacingNorth) std::swap(size.m_X, size.m_Y);
  return {x, y, size.m_X, size.m_Y};
}

std::optional<Placed> PlacedOf(const std::string& text) {
  const std::vector<std::string> fields = base::Split(text, '|');
  // The level in field 2 is not parsed, so a text with an unreadable level still takes up its
  // cells.
  if (fields.size() < 6) return std::nullopt;
  const std::optional<int32_t> uid = base::ParseNumber<int32_t>(fields[0]),
                               bid = base::ParseNumber<int32_t>(fields[1]),
                               x = base::ParseNumber<int32_t>(fields[3]),
                               y = base::ParseNumber<int32_t>(fields[4]),
                               facing = base::ParseNumber<int32_t>(fields[5]);
  if (!uid || !bid || !x || !y || !facing) return std::nullopt;
  return Placed{*uid, *bid, FootprintOf(*bid, *x, *y, *facing)};
}

bool InOpenRegion(const Account& account, int32_t x, int32_t y) {
  // Without this check x = 50 in row 0 would count as region 5, the first of the next row, and x =
  // -1 would round to region 0.
  if (x < 0 || y < 0 || x >= kCityGridCells || y >= kCityGridCells) return false;
  const std::vector<int32_t> regions = IntListOf(account, "Regions");
  // The cell (23, 41) lies in column 2 and row 4, so in region 2 + 4 * 5 = 22.
  const int32_t region = x / kRegionCells + y / kRegionCells * kRegionColumns;
  return std::find(regions.begin(), regions.end(), region) != regions.end();
}

std::optional<std::string> PlaceRefusal(const Account& account, int32_t uid, int32_t bid, int32_t x,
                                        int32_t y, int32_t facing) {
  const Footprint cells = FootprintOf(bid, x, y, facing);
  // Tested first, as it also bounds the corner, so the cell sums below cannot overflow.
  if (!cells.InGrid()) return "the footprint " + Where(cells) + " leaves the town's grid";
  for (int32_t dx = 0; dx < cells.sizeX; ++dx) {
    for (int32_t dy = 0; dy < cells.sizeY; ++dy) {
      if (!InOpenRegion(account, cells.x + dx, cells.y + dy))
        return "the footprint " + Where(cells) + " reaches into a locked region at (" +
               std::to_string(cells.x + dx) + ", " + std::to_string(cells.y + dy) + ")";
    }
  }
  for (const TorvProtocol::Text& entry : TextListOf(account, "Buildings")) {
    const std::optional<Placed> other = PlacedOf(entry.value_or(""));
    // Skipping its own uid lets a building move onto cells it already covers. Texts that do not
    // parse block nothing.
    if (!other || (uid != 0 && other->uid == uid) || !cells.Overlaps(other->cells)) continue;
    return "the footprint " + Where(cells) + " covers " + (other->bid == kRoadBid ? "road " : "building ") +
           std::to_string(other->uid);
  }
  return std::nullopt;
}

}  // namespace sandbox
