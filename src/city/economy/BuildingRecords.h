#pragma once

#include <cstdint>

#include "city/economy/EconomyFrame.h"
#include "city/economy/EconomyRecords.h"

// Each producing or storing building's economy record: reading the one stored for it (the "old" record),
// computing its next one (the "new" record) and appending that to the new info list. Whether a record is
// renewed at all is the collections' decision. A missing or mismatched stored record reports its kind's
// error and stands in as the placeholder.
namespace CityLib::CityLibUtility {

// The headers of the records each kind writes: [type, current version, uid, 1, 1234].
HeaderInfo SupplyHeaderInfo(const BuildingInfo& buildingInfo);
HeaderInfo HappinessHeaderInfo(const BuildingInfo& buildingInfo);
HeaderInfo GoldHeaderInfo(const BuildingInfo& buildingInfo);
HeaderInfo FaithHouseHeaderInfo(const BuildingInfo& buildingInfo);
HeaderInfo ResourceContainerHeaderInfo(const BuildingInfo& buildingInfo);

// Append header and record at the end of the new info list and return the header's position.
int32_t AppendSupplyInfoToNewInfoList(Context& context, const SupplyInfo& supplyInfo,
                                      const HeaderInfo& headerInfo);
int32_t AppendHappinessInfoToNewInfoList(Context& context, const HappinessInfo& happinessInfo,
                                         const HeaderInfo& headerInfo);
int32_t AppendGoldInfoToNewInfoList(Context& context, const GoldInfo& goldInfo, const HeaderInfo& headerInfo);
int32_t AppendFaithHouseInfoToNewInfoList(Context& context, const FaithHouseInfo& faithHouseInfo,
                                          const HeaderInfo& headerInfo);
int32_t AppendResourceContainerInfoToNewInfoList(Context& context,
                                                 const ResourceContainerInfo& resourceContainerInfo,
                                                 const HeaderInfo& headerInfo);

// Append the record for the building and return its working record pointing at it; the caller writes
// that back into the building list.
BuildingInfo NewSupplyInfoIndex(Context& context, BuildingInfo buildingInfo, const SupplyInfo& supplyInfo);
BuildingInfo NewHappinessInfoIndex(Context& context, BuildingInfo buildingInfo,
                                   const HappinessInfo& happinessInfo);
BuildingInfo NewGoldInfoIndex(Context& context, BuildingInfo buildingInfo, const GoldInfo& goldInfo);
BuildingInfo NewFaithHouseInfoIndex(Context& context, BuildingInfo buildingInfo,
                                    const FaithHouseInfo& faithHouseInfo);
BuildingInfo NewResourceContainerInfoIndex(Context& context, BuildingInfo buildingInfo,
                                           const ResourceContainerInfo& resourceContainerInfo);

// The stored records, or their placeholders.
SupplyInfo OldSupplyInfo(Context& context, const BuildingInfo& factoryBuildingInfo, int32_t timeNow);
HappinessInfo OldHappinessInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow);
HappinessInfo GetHappinessInfoByIndex(Context& context, int32_t buildingUId, int32_t happinessIndex,
                                      int32_t timeNow, const IntList& happinessIntList);
GoldInfo OldGoldInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow);
FaithHouseInfo OldFaithHouseInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow);
ResourceContainerInfo OldResourceContainerInfo(Context& context,
                                               const BuildingInfo& resourceContainerBuildingInfo);

// What a supply or container record keeps of the amount `collect` handed in: collect keeps what the depot
// returned, or else the fraction of a unit; update keeps all; loot (and any other action) gives up the
// looted share cut to whole units.
int64_t AmountKeptByAction(int32_t actionType, int32_t lootPercentage, int64_t collect,
                           int64_t returnedByDepot);

// The next records. A building off the road produces nothing; its amount still follows the action.
SupplyInfo NewSupplyInfo(Context& context, const BuildingInfo& factoryBuildingInfo, int32_t timeNow,
                         int32_t actionType, int32_t lootPercentage, int64_t collectFromOldSupplyInfo,
                         int64_t returnedByDepot);
HappinessInfo NewHappinessInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow,
                               int32_t currentHappiness, int32_t cityHallLevel);
GoldInfo NewGoldInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow,
                     int32_t actionType, int64_t collectFromOldGoldInfo);
FaithHouseInfo NewFaithHouseInfo(Context& context, const BuildingInfo& houseBuildingInfo, int32_t timeNow,
                                 int32_t actionType, int64_t collectFromOldInfo);
ResourceContainerInfo NewResourceContainerInfo(int32_t actionType, int32_t lootPercentage,
                                               int64_t collectFromOldInfo, int64_t returnedByDepot,
                                               const BuildingInfo& resourceContainerBuildingInfo);

// The generator of the last entry of a buff type in the building's buff record, -1 when none.
int32_t GetUniqueBuffGeneratorFromBuffList(Context& context, const BuildingInfo& houseBuildingInfo,
                                           int32_t buffType);
int32_t GetFaithHouseShrineUIdFromBuff(Context& context, const BuildingInfo& houseBuildingInfo);
int32_t GetHouseLabUIdFromBuff(Context& context, const BuildingInfo& houseBuildingInfo);

}  // namespace CityLib::CityLibUtility
