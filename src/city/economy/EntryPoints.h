#pragma once

#include <cstdint>
#include <vector>

#include "city/economy/CityObjData.h"
#include "city/economy/CityReports.h"
#include "city/economy/EconomyFrame.h"

// The economy's entry points. Each gathers the city's objects that take part into the calling thread's
// context (appending their stored packed lists to the old info list), runs one orchestration of road
// reach, buffs and storages, and, where it changes state, copies the new records back into the objects.
// Times are server Unix seconds; amounts handed in and returned are whole units. A building that has
// finished its first construction but is not yet opened (level 1 or less, ReadyToNormal) takes no part.
namespace CityLib::CityLibUtility {

// Whether an object takes part in the economy's computations.
bool TakesPart(const CityObjData& object);

// --- entry points ----------------------------------------------------------------------------------------

// The full recomputation: roads, buffs, every house's happiness and factory's supplies, shrines, the city
// hall; nothing is taken out.
void ProcessAll(CityObjDic& city, int32_t timeNow);
// A factory's supplies taken out (action 1) or collectable (action 2).
int32_t ProcessSupply(CityObjDic& city, int32_t uId, int32_t timeNow, int32_t actionType,
                      int32_t citySupplyAmount, int32_t cityDepotStorage);
int32_t ProcessEstimateSupply(CityObjDic& city, int32_t uId, int32_t timeNow);
int32_t ProcessCollectSupply(CityObjDic& city, int32_t uId, int32_t timeNow, int32_t citySupplyAmount,
                             int32_t cityDepotStorage);
// The city hall's gold, gathered from every house.
int32_t ProcessGold(CityObjDic& city, int32_t timeNow, int32_t actionType, int32_t cityGoldAmount,
                    int32_t cityDepotStorage);
int32_t ProcessEstimateGold(CityObjDic& city, int32_t timeNow);
int32_t ProcessCollectGold(CityObjDic& city, int32_t timeNow, int32_t cityGoldAmount,
                           int32_t cityDepotStorage);
// A shrine's faith, gathered from the houses that pay it.
int32_t ProcessFaithShrine(CityObjDic& city, int32_t uId, int32_t timeNow, int32_t actionType,
                           int32_t cityFaithAmount, int32_t cityDepotStorage);
int32_t ProcessEstimateFaithShrine(CityObjDic& city, int32_t uId, int32_t timeNow);
int32_t ProcessCollectFaithShrine(CityObjDic& city, int32_t uId, int32_t timeNow, int32_t cityFaithAmount,
                                  int32_t cityDepotStorage);
// Roads and buffs only.
void ProcessBuff(CityObjDic& city);
// A raid's take: (supplies, gold, faith); the percentage must lie in 1 to 99.
IntVector3 ProcessLoot(CityObjDic& city, int32_t timeNow, int32_t lootPercentage);
// The city-wide summary; houseId above 0 limits it to that house.
NewsFeedInfo ProcessNewsFeed(CityObjDic& city, int32_t timeNow, int32_t houseId);
// The inhabitants under a lab's area who take their lab buff from it.
int32_t ProcessLabNearbyPopulation(CityObjDic& city, int32_t labBuildingUId);
// The information of every house, in the order gathered.
std::vector<NewsFeedInfo> ProcessAllHouseInfo(CityObjDic& city, int32_t timeNow);
// Logs 1 when no two objects overlap, else 0.
void ProcessLayout(CityObjDic& city);

// --- orchestrations --------------------------------------------------------------------------------------

void ParseBuff(Context& context);
void ParseAll(Context& context, int32_t timeNow);
int32_t ParseCollectSupply(Context& context, int32_t factoryBuildingInfoIndex, int32_t timeNow,
                           int32_t actionType, int32_t lootPercentage);
int32_t ParseCollectGold(Context& context, int32_t cityHallBuildingInfoIndex, int32_t timeNow,
                         int32_t actionType, int32_t lootPercentage);
int32_t ParseCollectFaithShrine(Context& context, int32_t shrineBuildingInfoIndex, int32_t timeNow,
                                int32_t actionType, int32_t lootPercentage);
IntVector3 ParseLoot(Context& context, int32_t lootPercentage, int32_t timeNow);
// As ParseLoot, with each resource's extra percentage added for the buildings listed in tempList.
IntVector3 ParseLootWithBasicExtraPercentage(
    Context& context, int32_t goldBasicLootPercentage, int32_t goldExtraLootPercentage,
    int32_t supplyBasicLootPercentage, int32_t supplyExtraLootPercentage, int32_t faithBasicLootPercentage,
    int32_t faithExtraLootPercentage, int32_t timeNow, const IntList& tempList);

// --- lists -----------------------------------------------------------------------------------------------

// Makes or resets the building list (4096 records) and the old and new info lists (35,712 integers each).
void CreateAllBufferList(Context& context);
// Ascending uid order, in place.
void SortBuildingInfo(Context& context);
void QuickSortBuildingInfoList(BuildingInfoList& list, int32_t start, int32_t end);
void SwapBuildingInfo(BuildingInfoList& list, int32_t pos1, int32_t pos2);
// Binary search of the sorted list; error 210 and a record of all -1 when the uid is not there.
BuildingInfo GetBuildingInfoByUId(Context& context, int32_t uId);

// One building's new record of a kind, copied into the context's temporary list (valid until that list is
// used again); null when the computation wrote none.
IntList* GetResultIntList_Buff(Context& context, const BuildingInfo& buildingInfo);
IntList* GetResultIntList_Supply(Context& context, const BuildingInfo& buildingInfo);
IntList* GetResultIntList_Happiness(Context& context, const BuildingInfo& buildingInfo);
IntList* GetResultIntList_Gold(Context& context, const BuildingInfo& buildingInfo);
IntList* GetResultIntList_FaithHouse(Context& context, const BuildingInfo& buildingInfo);
IntList* GetResultIntList_ResourceContainer(Context& context, const BuildingInfo& buildingInfo);

inline void LogOutput(Context&) {}

}  // namespace CityLib::CityLibUtility
