/*
 * Computes summaries of the city held in the context: population, happiness and shortages for the
 * city or one house, the inhabitants a lab serves, and whether objects overlap. The two happiness
 * reports run ParseRoadByOldBuff before they look at any house. Single-object reports take a
 * position in the shared building list, so that position holds only while the list keeps its
 * order. ParseLayout reuses the road connectivity map as scratch space and overwrites what it
 * held.
 */
#include "city/economy/CityReports.h"

#include "city/economy/BuildingRecords.h"
#include "city/economy/BuildingTables.h"
#include "city/economy/EconomyUnits.h"
#include "city/economy/EntryPoints.h"
#include "city/economy/ProductionFormulas.h"
#include "city/economy/RoadMaps.h"
#include "city/economy/RoadReach.h"

namespace CityLib::CityLibUtility {

namespace {

// Sets every flag whose buff bit the lack mask has; flags already set stay.
void RaiseFlags(NewsFeedInfo& info, int32_t lack) {
  // Buff bits without a row here, such as happiness or population, are ignored. Traffic jam and
  // pollution mark a harm that is present, where the other bits mark a missing service.
  const struct {
    int32_t bit;
    int32_t NewsFeedInfo::*flag;
  } flags[] = {
      {BUFFTYPE_TRAFFICJAM, &NewsFeedInfo::m_BoolTrafficJam},
      {BUFFTYPE_WATER, &NewsFeedInfo::m_BoolLackWater},
      {BUFFTYPE_ELECTRICITY, &NewsFeedInfo::m_BoolLackElectricity},
      {BUFFTYPE_FIREPROTECTION, &NewsFeedInfo::m_BoolLackFireStation},
      {BUFFTYPE_SAFETY, &NewsFeedInfo::m_BoolLackPliceOffice},
      {BUFFTYPE_EDUCATION, &NewsFeedInfo::m_BoolLackEducation},
      {BUFFTYPE_HOSPITAL, &NewsFeedInfo::m_BoolLackHospital},
      {BUFFTYPE_POLLUTION, &NewsFeedInfo::m_BoolPolluted},
  };
  for (const auto& f : flags) {
    // Writes 1, not the bit, and never clears, so repeated calls for many houses add up to a
    // city-wide "at least one house" answer.
    if ((lack & f.bit) != 0) info.*f.flag = 1;
  }
}

// The result is in hundredths of a percent; callers divide by 100 for whole percent.
int32_t HappinessNow(Context& context, const BuildingInfo& house, int32_t timeNow) {
  return HappinessAmountFormula(OldHappinessInfo(context, house, timeNow), timeNow);
}

}  // namespace

NewsFeedInfo ParseNewsFeed(Context& context, int32_t timeNow) {
  NewsFeedInfo info;
  const int32_t count = GetBuildingInfoListLength(Buildings(context));
  SortBuildingInfo(context);
  ParseRoadByOldBuff(context);
  if (count == 0) return info;
  int32_t cityHallLevel = 0;
  // A separate pass, because a house may stand before the city hall in the list and needs its
  // level. Without a city hall the level stays 0.
  for (int32_t i = 0; i < count; ++i) {
    const BuildingInfo building = GetItemFromBuildingInfoList(Buildings(context), i);
    if (building.m_BId == CITYHALL_BID) cityHallLevel = building.m_Level;
  }
  int32_t weighted = 0;
  int32_t total = 0;
  for (int32_t i = 0; i < count; ++i) {
    const BuildingInfo house = GetItemFromBuildingInfoList(Buildings(context), i);
    if (house.m_BId != HOUSE_BID) continue;
    const int32_t population = GetHousePopulation(context, house);
    const int32_t happiness = HappinessNow(context, house, timeNow);
    // Each house is cut to whole percent before weighting. Happiness 7550 with 280 people adds 75
    // * 280 = 21000, and 9000 with 45 people adds 4050, so the city gets 25050 / 325 = 77.
    weighted = Add32(weighted, Mul32(happiness / 100, population));
    total = Add32(total, population);
    // Only houses in this lowest band report shortages; ParseHouseInfo reports them at any
    // happiness.
    if (happiness >= HAPPINESS_FLOOR && happiness < UNHAPPY_BELOW) {
      RaiseFlags(info, LackBasicHappinessBuff(context, house, cityHallLevel));
    }
  }
  // Avoids dividing by zero in a city without inhabitants. Flags raised above are kept even then.
  if (total >= 1) {
    info.m_Population = total;
    info.m_Happiness = Div32(weighted, total);
  }
  return info;
}

// The caller supplies the city hall level, so the list is not searched for it.
NewsFeedInfo ParseHouseInfo(Context& context, int32_t timeNow, int32_t houseIndex, int32_t cityHallLevel) {
  ParseRoadByOldBuff(context);
  NewsFeedInfo info;
  const BuildingInfo house = GetItemFromBuildingInfoList(Buildings(context), houseIndex);
  if (house.m_BId != HOUSE_BID) return info;
  info.m_UId = house.m_UId;
  info.m_Population = GetHousePopulation(context, house);
  info.m_Happiness = HappinessNow(context, house, timeNow) / 100;
  RaiseFlags(info, LackBasicHappinessBuff(context, house, cityHallLevel));
  return info;
}

int32_t ParseLabNearbyPopulation(Context& context, int32_t labIndex) {
  if (labIndex < 0) return 0;  // The lab takes no part, or the city has none of that uid.
  const BuildingInfo lab = GetItemFromBuildingInfoList(Buildings(context), labIndex);
  // The area and the lab's own footprint are both turned by the lab's orientation, so they stay
  // aligned for the range test.
  const IntVector2 area = BuffConstants_GetAoeSize(context, lab.m_BId, lab.m_Level, lab.m_Orientation);
  const IntVector2 labSize = BuffConstants_GetBuildingSize(context, lab.m_BId, lab.m_Orientation);
  int32_t population = 0;
  for (int32_t i = 0; i < GetBuildingInfoListLength(Buildings(context)); ++i) {
    const BuildingInfo house = GetItemFromBuildingInfoList(Buildings(context), i);
    if (house.m_BId != HOUSE_BID) continue;
    const IntVector2 houseSize = BuffConstants_GetBuildingSize(context, HOUSE_BID, house.m_Orientation);
    // Being in range is not enough: where the areas of two labs overlap, the house counts only for
    // the lab named in its own buff data.
    if (IsInRange(lab.m_PosX, lab.m_PosZ, labSize.m_X, labSize.m_Y, area.m_X, area.m_Y, house.m_PosX,
                  house.m_PosZ, houseSize.m_X, houseSize.m_Y) == 1 &&
        GetHouseLabUIdFromBuff(context, house) == lab.m_UId) {
      population = Add32(population, GetHousePopulation(context, house));
    }
  }
  return population;
}

// Places objects one after another and stops at the first shared cell. An empty city passes, and
// cells off the map are ignored, so an object partly outside is still checked on its remaining
// cells.
int32_t ParseLayout(Context& context) {
  CreateRoadConnectivityMapList(context);
  // Clears all cells first, since any value of 0 or more left in the map would read as occupied.
  for (int32_t x = 0; x < MAX_MAP_SIZE_X; ++x) {
    for (int32_t z = 0; z < MAX_MAP_SIZE_Z; ++z)
      SetRoadConnectivityMapItem(context, x, z, CONNECTIVITY_NO_ROAD);
  }
  // Object uids are kept whole here, so marks of uids past 16 bits are seen as taken too.
  IntList taken = CreateIntList(MAP_CELL_COUNT);
  const BuildingInfoList& buildings = Buildings(context);
  for (int32_t i = 0; i < GetBuildingInfoListLength(buildings); ++i) {
    const BuildingInfo object = GetItemFromBuildingInfoList(buildings, i);
    // Roads skip the size lookup, so their orientation can't report an error. Buildings use the
    // general footprint, because the buff footprint is 0 x 0 for some of them.
    const IntVector2 size = object.m_BId == ROAD_BID
                                ? IntVector2{1, 1}
                                : Constants_GetBuildingSize(context, object.m_BId, object.m_Orientation);
    for (int32_t x = object.m_PosX; x < object.m_PosX + size.m_X; ++x) {
      for (int32_t z = object.m_PosZ; z < object.m_PosZ + size.m_Y; ++z) {
        if (!IsOnMap(x, z)) continue;  // No other object can stand off the map.
        // The map alone would miss some objects: uid 40000 cast to 16 bits is -25536, which looks
        // free, but its entry in taken is still 1. Cell (3, 2) has index 3 + 64 * 2 = 131.
        if (GetRoadConnectivityMapItem(context, x, z) >= 0 ||
            GetItemFromIntList(taken, x + MAX_MAP_SIZE_X * z) != 0) {
          return 0;
        }
      }
    }
    // Marks cells only after the whole footprint was found free.
    for (int32_t x = object.m_PosX; x < object.m_PosX + size.m_X; ++x) {
      for (int32_t z = object.m_PosZ; z < object.m_PosZ + size.m_Y; ++z) {
        if (!IsOnMap(x, z)) continue;
        SetRoadConnectivityMapItem(context, x, z, static_cast<int16_t>(object.m_UId));
        SetItemInIntList(taken, 1, x + MAX_MAP_SIZE_X * z);
      }
    }
  }
  return 1;
}

}  // namespace CityLib::CityLibUtility
