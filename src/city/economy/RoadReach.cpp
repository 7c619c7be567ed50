/*
 * Fills in m_ConnectToRoad for the buildings in the context, either afresh from the layout or from
 * stored buff records. ParseRoad rebuilds the road maps in passes that depend on each other: label
 * roads, test fronts and route houses, mark jams, then lower the result of houses that meet a jam.
 * ParseRoadByOldBuff skips the maps and reads the same kind of value, 1, 0 or a negated uid, from
 * the old info list.
 */
#include "city/economy/RoadReach.h"

#include <algorithm>

#include "city/economy/BuildingTables.h"
#include "city/economy/PackedRecords.h"
#include "city/economy/RoadMaps.h"

namespace CityLib::CityLibUtility {

void ParseRoad(Context& context) {
  BuildingInfoList& buildings = detail::Require(context.s_BuildingInfoList, "building info");
  const int32_t count = GetBuildingInfoListLength(buildings);
  // Every cell starts as no road carrying nobody.
  const auto clear = [](ShortList& map, int16_t value) {
    std::fill_n(map.m_List.begin(), MAP_CELL_COUNT, value);
    // A reused map comes back with length 0, so the length is raised again to cover the cells just
    // filled.
    map.m_Length = std::max(map.m_Length, MAP_CELL_COUNT);
  };
  clear(CreateRoadConnectivityMapList(context), CONNECTIVITY_NO_ROAD);
  clear(CreateRoadPopulationMapList(context), 0);
  for (int32_t i = 0; i < count; ++i) {
    const BuildingInfo road = GetItemFromBuildingInfoList(buildings, i);
    // A road off the map (only damaged data puts one there) is no part of any network.
    if (road.m_BId == ROAD_BID && IsOnMap(road.m_PosX, road.m_PosZ))
      SetRoadConnectivityMapItem(context, road.m_PosX, road.m_PosZ, CONNECTIVITY_UNLABELLED);
  }
  // Must follow the loop that sets road cells to 0, since only those are labelled, and precede the
  // next loop, which accepts only labels above 0.
  SetRoadConnectivity(context);

  // Every house routes its population before any road is judged, so the list's order does not matter.
  for (int32_t i = 0; i < count; ++i) {
    BuildingInfo building = GetItemFromBuildingInfoList(buildings, i);
    if (building.m_BId == ROAD_BID) continue;
    const IntVector2 size = Constants_GetBuildingSize(context, building.m_BId, building.m_Orientation);
    const int32_t connected = GetConnectedByRoad(context, building.m_PosX, building.m_PosZ, size.m_X,
                                                 size.m_Y, building.m_Orientation);
    if (building.m_BId == HOUSE_BID) {
      // Routed even when the front is not fully road, so a house with a result of 0 still loads
      // the road cells of its run. The level's population is used without buffs, unlike in
      // GetHousePopulation.
      SetPopulationSupportedByConnectedRoad(context, Constants_GetHousePopulationByLevel(building.m_Level),
                                            building.m_PosX, building.m_PosZ, size.m_X, size.m_Y,
                                            building.m_Orientation);
    }
    building.m_ConnectToRoad = connected;
    SetItemInBuildingInfoList(buildings, building, i);
  }

  MarkJammedRoads(context);

  for (int32_t i = 0; i < count; ++i) {
    BuildingInfo house = GetItemFromBuildingInfoList(buildings, i);
    // Houses already at 0 keep that value, so a missing road is not replaced by a jam further
    // along the run.
    if (house.m_BId != HOUSE_BID || house.m_ConnectToRoad <= 0) continue;
    const IntVector2 size = Constants_GetBuildingSize(context, HOUSE_BID, house.m_Orientation);
    const int32_t functional = GetConnectedByFunctionalRoad(context, house.m_PosX, house.m_PosZ, size.m_X,
                                                            size.m_Y, house.m_Orientation);
    // A result of 1 is already stored; only a jam, such as -57 for road 57, needs writing back.
    if (functional <= 0) {
      house.m_ConnectToRoad = functional;
      SetItemInBuildingInfoList(buildings, house, i);
    }
  }
}

void MarkJammedRoads(Context& context) {
  BuildingInfoList& buildings = detail::Require(context.s_BuildingInfoList, "building info");
  for (int32_t i = 0; i < GetBuildingInfoListLength(buildings); ++i) {
    const BuildingInfo road = GetItemFromBuildingInfoList(buildings, i);
    if (road.m_BId != ROAD_BID || !IsOnMap(road.m_PosX, road.m_PosZ)) continue;
    // Once marked, the cell reads as a negative load, so a second road object on the same cell
    // does not exceed a nonnegative capacity and the first mark stands.
    const int32_t load = GetRoadPopulationMapItem(context, road.m_PosX, road.m_PosZ);
    if (RoadLevelToPopulationSupported(road.m_Level) < load) {
      MarkRoadJammed(context, road.m_PosX, road.m_PosZ, road.m_UId);
    }
  }
}

void ParseRoadByOldBuff(Context& context) {
  BuildingInfoList& buildings = detail::Require(context.s_BuildingInfoList, "building info");
  const int32_t count = GetBuildingInfoListLength(buildings);
  for (int32_t i = 0; i < count; ++i) {
    BuildingInfo building = GetItemFromBuildingInfoList(buildings, i);
    // A negative index means no record, and the building is left untouched.
    if (building.m_OldBuffIndex < 0) continue;
    const IntList& old = detail::Require(context.s_OldInfoList, "old info");
    const HeaderInfo header = GetHeaderInfoFromIntList(context, old, building.m_OldBuffIndex);
    // A count of 0 is a record without buffs and still means connected; only a negative count
    // gives 0.
    int32_t value = header.m_Count >= 0 ? 1 : 0;
    if (building.m_BId == HOUSE_BID && header.m_Count > 0) {
      ForEachBuffInfo(context, old, MoveForward_HeaderInfo(building.m_OldBuffIndex), header,
                      [&](const BuffInfo& buff) {
                        // Negated to match what ParseRoad stores, so a jam caused by road 57
                        // becomes -57. With several such entries the last one wins.
                        if (buff.m_BuffType == BUFFTYPE_TRAFFICJAM) value = Sub32(0, buff.m_GeneratorUId);
                      });
    }
    building.m_ConnectToRoad = value;
    SetItemInBuildingInfoList(buildings, building, i);
  }
}

}  // namespace CityLib::CityLibUtility
