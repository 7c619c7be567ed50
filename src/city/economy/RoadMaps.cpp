/*
 * Works out road reach on a square grid from three per-cell lists held by the Context: a network
 * label, a population load and a jam uid. The order of calls matters: the maps are created and
 * filled, road cells are set to 0, SetRoadConnectivity floods them with labels, houses add their
 * population to labelled cells, and MarkRoadJammed then replaces overloaded sums with negative
 * marks. After that GetConnectedByFunctionalRoad tells a jam from a load by its sign. The building
 * queries derive the front side through one function, so they agree on which cells a building
 * faces.
 */
#include "city/economy/RoadMaps.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "city/economy/BuildingTables.h"
#include "city/economy/PackedRecords.h"

namespace CityLib::CityLibUtility {

namespace {

// Each query that can meet a bad orientation reports its own code, so the code alone tells which
// one was asked.
constexpr int32_t ERROR_FRONT_ROAD_POSITION = 170;
constexpr int32_t ERROR_POPULATION_ROUTING = 180;
constexpr int32_t ERROR_CONNECTED_BY_ROAD = 190;
constexpr int32_t ERROR_CONNECTED_BY_FUNCTIONAL_ROAD = 200;

// Cells are stored row by row in z, so (10, 20) is element 10 + 64 * 20 = 1290. Coordinates
// outside the map alias other cells: (64, 0) and (0, 1) both give 64.
int32_t CellIndex(int32_t x, int32_t z) {
  return Add32(x, Mul32(MAX_MAP_SIZE_X, z));
}

ShortList& CreateMap(std::shared_ptr<ShortList>& slot) {
  if (slot && slot->m_Capacity >= MAP_CELL_COUNT) {
    // Only the length is reset, so labels or loads of the previous run stay in the cells until the
    // caller overwrites them.
    slot->m_Length = 0;
    return *slot;
  }
  slot = std::make_shared<ShortList>(CreateShortList(MAP_CELL_COUNT));
  return *slot;
}

// The building's front side: its corner cell, the step along it and its length in cells.
struct FrontSide {
  int32_t x;
  int32_t z;
  int32_t stepX;
  int32_t stepZ;
  int32_t cells;
};

// The position is the footprint's lowest x and z, and the sizes must already be turned to the
// orientation. A 2 x 3 building at (10, 20) covers x 10 to 11 and z 20 to 22: facing east its
// front is x = 12 with z 20 to 22, facing south it is z = 19 with x 10 to 11.
std::optional<FrontSide> FrontSideOf(int32_t posX, int32_t posZ, int32_t sizeX, int32_t sizeZ,
                                     int32_t orientation) {
  switch (orientation) {
    case ORIENTATION_EAST:
      return FrontSide{Add32(posX, sizeX), posZ, 0, 1, sizeZ};
    case ORIENTATION_SOUTH:
      return FrontSide{posX, Sub32(posZ, 1), 1, 0, sizeX};
    case ORIENTATION_WEST:
      return FrontSide{Sub32(posX, 1), posZ, 0, 1, sizeZ};
    case ORIENTATION_NORTH:
      return FrontSide{posX, Add32(posZ, sizeZ), 1, 0, sizeX};
    default:
      return std::nullopt;
  }
}

// The front side of a building whose front road position lies on the map; none when it lies off the map,
// and none with `errorCode` reported for an orientation outside 1 to 4.
std::optional<FrontSide> FrontOnMap(Context& context, int32_t posX, int32_t posZ, int32_t sizeX,
                                    int32_t sizeZ, int32_t orientation, int32_t errorCode) {
  std::optional<FrontSide> side = FrontSideOf(posX, posZ, sizeX, sizeZ, orientation);
  if (!side) {
    ReportError(context, errorCode);
    return std::nullopt;
  }
  // Only the corner is tested, so later cells of the side may still lie past the edge and callers
  // must handle those themselves.
  if (!IsOnMap(side->x, side->z)) return std::nullopt;
  return side;
}

// Calls fn(x, z) for each cell of the front side moved `shift` cells along it (1: the population run); stops
// early when fn returns false. Cells past the map's edge are never visited: they hold no road.
template <typename Fn>
void ForEachCell(const FrontSide& side, int32_t shift, Fn&& fn) {
  for (int32_t i = 0; i < side.cells; ++i) {
    const int32_t x = Add32(side.x, Mul32(side.stepX, i + shift));
    const int32_t z = Add32(side.z, Mul32(side.stepZ, i + shift));
    if (!IsOnMap(x, z)) continue;
    if (!fn(x, z)) return;
  }
}

// A 2 x 2 house at (10, 20) facing east has the front cells (12, 20) and (12, 21), but its run is
// (12, 21) and (12, 22). Routing and the jam test must use the same shift, or a house would be
// judged by cells it put no load on.
constexpr int32_t POPULATION_RUN = 1;

}  // namespace

ShortList& CreateRoadConnectivityMapList(Context& context) {
  return CreateMap(context.s_RoadConnectivityMapList);
}

ShortList& CreateRoadPopulationMapList(Context& context) {
  // The jam map is made and cleared with the population map, since marks are set only after routing.
  if (!context.s_RoadJamMapList || context.s_RoadJamMapList->m_Capacity < MAP_CELL_COUNT) {
    context.s_RoadJamMapList = std::make_shared<IntList>(CreateIntList(MAP_CELL_COUNT));
  }
  // A uid left over here would win over a newer mark in the same cell, since MarkRoadJammed does
  // not touch this list for small uids and GetConnectedByFunctionalRoad prefers its entry.
  std::fill(context.s_RoadJamMapList->m_List.begin(), context.s_RoadJamMapList->m_List.end(), 0);
  return CreateMap(context.s_RoadPopulationMapList);
}
ShortList* GetRoadConnectivityMapList(Context& context) {
  return context.s_RoadConnectivityMapList.get();
}
ShortList* GetRoadPopulationMapList(Context& context) {
  return context.s_RoadPopulationMapList.get();
}
void DestroyRoadConnectivityMapList(Context& context) {
  context.s_RoadConnectivityMapList.reset();
}
// The jam map stays behind; the next CreateRoadPopulationMapList zeroes it.
void DestroyRoadPopulationMapList(Context& context) {
  context.s_RoadPopulationMapList.reset();
}

int16_t GetRoadConnectivityMapItem(Context& context, int32_t posX, int32_t posZ) {
  return GetItemFromShortList(detail::Require(context.s_RoadConnectivityMapList, "road connectivity"),
                              CellIndex(posX, posZ));
}
void SetRoadConnectivityMapItem(Context& context, int32_t posX, int32_t posZ, int16_t item) {
  SetItemInShortList(detail::Require(context.s_RoadConnectivityMapList, "road connectivity"), item,
                     CellIndex(posX, posZ));
}
int16_t GetRoadPopulationMapItem(Context& context, int32_t posX, int32_t posZ) {
  return GetItemFromShortList(detail::Require(context.s_RoadPopulationMapList, "road population"),
                              CellIndex(posX, posZ));
}
void SetRoadPopulationMapItem(Context& context, int32_t posX, int32_t posZ, int16_t item) {
  SetItemInShortList(detail::Require(context.s_RoadPopulationMapList, "road population"), item,
                     CellIndex(posX, posZ));
}

// The rectangle is not clipped, so it must lie wholly on the map: column 64 of row 5 would write
// element 384, which is cell (0, 6). A size of 0 or less writes nothing.
void SetRoadConnectivityMapItemWithSize(Context& context, int32_t posX, int32_t posZ, int32_t sizeX,
                                        int32_t sizeZ, int16_t item) {
  for (int32_t x = posX; x < posX + sizeX; ++x) {
    for (int32_t z = posZ; z < posZ + sizeZ; ++z)
      SetRoadConnectivityMapItem(context, x, z, item);
  }
}

// Flood fill with an explicit stack instead of recursion, whose depth could grow with the length
// of the network. The label must not be 0, because a cell counts as visited only once it no longer
// holds 0.
void SetConnectivity(Context& context, int32_t posX, int32_t posZ, int16_t connectivity) {
  ShortList& map = detail::Require(context.s_RoadConnectivityMapList, "road connectivity");
  const auto takes = [&](int32_t x, int32_t z) {
    return IsOnMap(x, z) && map.m_List[static_cast<size_t>(CellIndex(x, z))] == CONNECTIVITY_UNLABELLED;
  };
  // Cells without a road and cells labelled by an earlier fill end the call here, which lets
  // SetRoadConnectivity try each cell of the map.
  if (!takes(posX, posZ)) return;
  // A cell is labelled as it is pushed, so each enters the stack once and 4096 slots always suffice.
  thread_local std::vector<int32_t> stack(MAP_CELL_COUNT);
  size_t top = 0;
  const auto push = [&](int32_t x, int32_t z) {
    const int32_t index = CellIndex(x, z);
    SetItemInShortList(map, connectivity, index);
    stack.at(top++) = index;
  };
  push(posX, posZ);
  while (top > 0) {
    const int32_t index = stack.at(--top);
    // Undoes CellIndex: 1290 gives x = 1290 % 64 = 10 and z = 1290 / 64 = 20.
    const int32_t x = index % MAX_MAP_SIZE_X;
    const int32_t z = index / MAX_MAP_SIZE_X;
    const IntVector2 next[] = {{x - 1, z}, {x, z - 1}, {x + 1, z}, {x, z + 1}};
    for (const IntVector2& cell : next) {
      // The map test inside takes must come before the index is used: the left neighbour of (0, 5)
      // would otherwise be element 319, which is cell (63, 4), and join roads at opposite edges.
      if (takes(cell.m_X, cell.m_Y)) push(cell.m_X, cell.m_Y);
    }
  }
}

void SetRoadConnectivity(Context& context) {
  for (int32_t x = 0; x < MAX_MAP_SIZE_X; ++x) {
    for (int32_t z = 0; z < MAX_MAP_SIZE_Z; ++z) {
      // The label depends only on the start cell, so two networks cannot share one. A network
      // first met at (2, 3) gets 64 * 2 + 3 + 1 = 132; the range is 1 to 4096, which fits 16 bits
      // and stays clear of the two reserved values.
      SetConnectivity(context, x, z, static_cast<int16_t>(MAX_MAP_SIZE_Z * x + z + 1));
    }
  }
}

IntVector2 GetBuildingConnectedRoadPos(Context& context, int32_t posX, int32_t posZ, int32_t buildingSizeX,
                                       int32_t buildingSizeZ, int32_t orientation) {
  const std::optional<FrontSide> side = FrontSideOf(posX, posZ, buildingSizeX, buildingSizeZ, orientation);
  if (!side) {
    ReportError(context, ERROR_FRONT_ROAD_POSITION);
    return {-1, -1};
  }
  return {side->x, side->z};
}

int32_t GetBuildingRoadConnectivity(Context& context, int32_t posX, int32_t posZ, int32_t buildingSizeX,
                                    int32_t buildingSizeZ, int32_t orientation) {
  const IntVector2 front =
      GetBuildingConnectedRoadPos(context, posX, posZ, buildingSizeX, buildingSizeZ, orientation);
  // Also catches the (-1, -1) returned for a bad orientation. A front cell on the map without a
  // road still yields -1, so callers must test for a label above 0.
  if (!IsOnMap(front.m_X, front.m_Y)) return 0;
  return GetRoadConnectivityMapItem(context, front.m_X, front.m_Y);
}

int32_t IsConnectedByRoad(Context& context, int32_t generator_PosX, int32_t generator_PosZ,
                          int32_t generator_BuildingSizeX, int32_t generator_BuildingSizeZ,
                          int32_t generator_Orientation, int32_t receiver_PosX, int32_t receiver_PosZ,
                          int32_t receiver_SizeX, int32_t receiver_SizeZ, int32_t receiver_Orientation) {
  const int32_t generator =
      GetBuildingRoadConnectivity(context, generator_PosX, generator_PosZ, generator_BuildingSizeX,
                                  generator_BuildingSizeZ, generator_Orientation);
  const int32_t receiver = GetBuildingRoadConnectivity(context, receiver_PosX, receiver_PosZ, receiver_SizeX,
                                                       receiver_SizeZ, receiver_Orientation);
  // Equality alone is not enough: two buildings without a road would both hold -1 or 0 and seem
  // connected.
  return (generator > 0 && receiver > 0 && generator == receiver) ? 1 : 0;
}

int32_t GetConnectedByRoad(Context& context, int32_t posX, int32_t posZ, int32_t buildingSizeX,
                           int32_t buildingSizeZ, int32_t orientation) {
  const std::optional<FrontSide> side =
      FrontOnMap(context, posX, posZ, buildingSizeX, buildingSizeZ, orientation, ERROR_CONNECTED_BY_ROAD);
  if (!side) return 0;
  int32_t connected = 1;
  for (int32_t i = 0; i < side->cells && connected == 1; ++i) {
    const int32_t x = Add32(side->x, Mul32(side->stepX, i));
    const int32_t z = Add32(side->z, Mul32(side->stepZ, i));
    // A cell past the edge counts as missing road here, whereas ForEachCell skips it. Roads still
    // holding 0 fail too, so the networks must be labelled first.
    if (!IsOnMap(x, z) || GetRoadConnectivityMapItem(context, x, z) < 1) connected = 0;
  }
  return connected;
}

void SetPopulationSupportedByConnectedRoad(Context& context, int32_t housePopulation, int32_t posX,
                                           int32_t posZ, int32_t buildingSizeX, int32_t buildingSizeZ,
                                           int32_t orientation) {
  const std::optional<FrontSide> side =
      FrontOnMap(context, posX, posZ, buildingSizeX, buildingSizeZ, orientation, ERROR_POPULATION_ROUTING);
  if (!side) return;
  ForEachCell(*side, POPULATION_RUN, [&](int32_t x, int32_t z) {
    // Loads add up where runs overlap: houses of 30 and 40 sharing a cell leave 70 there. Cells
    // without a labelled road stay at 0.
    if (GetRoadConnectivityMapItem(context, x, z) > 0) {
      const int32_t sum = Add32(GetRoadPopulationMapItem(context, x, z), housePopulation);
      SetRoadPopulationMapItem(context, x, z, static_cast<int16_t>(sum));
    }
    return true;
  });
}

// The mark overwrites the cell's load, so it may be set only after the last house has routed its
// population. Uid 500 is stored as -500; uid 40000 does not fit, so the cell takes -32768 and the
// jam map 40000.
void MarkRoadJammed(Context& context, int32_t posX, int32_t posZ, int32_t roadUId) {
  if (roadUId <= INT16_MAX) {
    SetRoadPopulationMapItem(context, posX, posZ, static_cast<int16_t>(Sub32(0, roadUId)));
    return;
  }
  SetRoadPopulationMapItem(context, posX, posZ, INT16_MIN);
  SetItemInIntList(detail::Require(context.s_RoadJamMapList, "road jam"), roadUId, CellIndex(posX, posZ));
}

int32_t GetConnectedByFunctionalRoad(Context& context, int32_t posX, int32_t posZ, int32_t buildingSizeX,
                                     int32_t buildingSizeZ, int32_t orientation) {
  const std::optional<FrontSide> side = FrontOnMap(context, posX, posZ, buildingSizeX, buildingSizeZ,
                                                   orientation, ERROR_CONNECTED_BY_FUNCTIONAL_ROAD);
  if (!side) return 0;
  int32_t result = 1;
  ForEachCell(*side, POPULATION_RUN, [&](int32_t x, int32_t z) {
    const int16_t population = GetRoadPopulationMapItem(context, x, z);
    if (population >= 0) return true;
    // The jam map is asked first because -32768 alone does not name a road; an entry of 0 means
    // the population cell itself holds the negated uid.
    const int32_t jammedUId =
        context.s_RoadJamMapList ? GetItemFromIntList(*context.s_RoadJamMapList, CellIndex(x, z)) : 0;
    result = jammedUId != 0 ? Sub32(0, jammedUId) : population;
    // Stops at the nearest jam, so a second one further along the run is not reported.
    return false;
  });
  return result;
}

int32_t GetHousePopulation(Context& context, const BuildingInfo& houseBuildingInfo) {
  constexpr int32_t percent = 100;
  const int32_t base = Constants_GetHousePopulationByLevel(houseBuildingInfo.m_Level);
  const int32_t buffs = SumBuffValue(context, houseBuildingInfo, BUFFTYPE_POPULATION);
  // A buff sum of zero or below leaves the level's population as it is, so buffs cannot lower it
  // here.
  if (buffs <= 0) return base;
  // Multiplying before dividing keeps the percentage in integer arithmetic: base 200 with buffs of
  // 15 gives 200 * 115 / 100 = 230, while 115 / 100 first would drop the bonus.
  return Div32(Mul32(base, Add32(buffs, percent)), percent);
}

}  // namespace CityLib::CityLibUtility
