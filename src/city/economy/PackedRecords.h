#pragma once

#include <cstdint>

#include "city/economy/EconomyFrame.h"
#include "city/economy/EconomyRecords.h"

// Reading, writing, skipping and comparing the records of the packed economy lists. Reads take the header
// that precedes the payload and the position of the first payload integer; every older version that the
// server may still hold is read, and only the current version is written, so a record is upgraded on its
// next write. A version that a type does not have reports that type's error and reads as a placeholder.
namespace CityLib::CityLibUtility {

// 40 days: the longest stretch of time that production or a comparison counts.
inline constexpr int32_t TIME_SECONDS_MAX = 3456000;

// --- header ----------------------------------------------------------------------------------------------

// Reports error 10 when the marker is not 1234 and returns the values as read.
HeaderInfo GetHeaderInfoFromIntList(Context& context, const IntList& list, int32_t pos);
// Writes the marker 1234 whatever the record's m_Dummy holds.
void SetHeaderInfoIntoIntList(IntList& list, int32_t pos, const HeaderInfo& headerInfo);
inline int32_t MoveForward_HeaderInfo(int32_t pos) {
  return pos + HEADER_INFO_INT_SIZE;
}
// The first non-zero of the type, version, uid and count differences; the marker is not compared.
int32_t CompareHeaderInfo(const HeaderInfo& info1, const HeaderInfo& info2);

// --- buff items ------------------------------------------------------------------------------------------

inline BuffInfo CreateBuffInfo() {
  return BuffInfo{};
}
// For a header version other than 1 reports error 20 and returns three -1.
BuffInfo GetBuffInfoFromIntList(Context& context, const IntList& list, int32_t pos, const HeaderInfo& header);
void SetBuffInfoIntoIntList(IntList& list, int32_t pos, const BuffInfo& buffInfo);
// Skips one item; for a version other than 1 reports error 30 and skips it all the same.
int32_t MoveForward_BuffInfo(Context& context, int32_t pos, const HeaderInfo& header);
int32_t CompareBuffInfo(const BuffInfo& info1, const BuffInfo& info2);
// The header of a building's buff record: (1, 1, uid, buffCount, 1234).
HeaderInfo BuffHeaderInfo(const BuildingInfo& buildingInfo, int32_t buffCount);

// --- storage block ---------------------------------------------------------------------------------------

StorageInfo GetStorageInfoFromIntList(const IntList& list, int32_t pos);
// The older four-integer form: the high half reads as 0.
StorageInfo GetStorageInfoFromIntList_WithoutHighStorage(const IntList& list, int32_t pos);
void SetStorageInfoIntoIntList(IntList& list, int32_t pos, const StorageInfo& storageInfo);
inline int32_t MoveForward_StorageInfo(int32_t pos) {
  return pos + STORAGE_INFO_INT_SIZE;
}
inline StorageInfo PlaceHolderStorageInfo(int32_t timeNow) {
  return StorageInfo{timeNow, 0, 0, 0, 0};
}
// Rate, then buff; then the check times when they lie more than 40 days apart. Amounts are not compared.
int32_t CompareStorageInfo(const StorageInfo& info1, const StorageInfo& info2);
// The 62-bit amount of a storage block.
inline int64_t StorageAmount(const StorageInfo& info) {
  return JoinHalves(info.m_LastCheckStorage, info.m_LastCheckStorageHigh);
}

// --- supply (factories) ----------------------------------------------------------------------------------

// A version-1 record takes its level from the factory; another version reports 80 and reads as the
// placeholder.
SupplyInfo GetSupplyInfoFromIntList(Context& context, const IntList& list, int32_t pos,
                                    const HeaderInfo& header, const BuildingInfo& factoryBuildingInfo);
void SetSupplyInfoIntoIntList(IntList& list, int32_t pos, const SupplyInfo& supplyInfo);
int32_t MoveForward_SupplyInfo(Context& context, int32_t pos, const HeaderInfo& header);
inline SupplyInfo PlaceHolderSupplyInfo(int32_t timeNow) {
  return SupplyInfo{DATA_SUPPLY_VERSION, PlaceHolderStorageInfo(timeNow), 0};
}
int32_t CompareSupplyInfo(const SupplyInfo& info1, const SupplyInfo& info2);

// --- happiness (houses) ----------------------------------------------------------------------------------

HappinessInfo GetHappinessInfoFromIntList(Context& context, const IntList& list, int32_t pos,
                                          const HeaderInfo& header, int32_t timeNow);
void SetHappinessInfoIntoIntList(IntList& list, int32_t pos, const HappinessInfo& happinessInfo);
int32_t MoveForward_HappinessInfo(Context& context, int32_t pos, const HeaderInfo& header);
// A house at 90 % that holds there.
HappinessInfo PlaceHolderHappinessInfo(int32_t timeNow);
int32_t CompareHappinessInfo(const HappinessInfo& info1, const HappinessInfo& info2);

// --- gold (houses) ---------------------------------------------------------------------------------------

GoldInfo GetGoldInfoFromIntList(Context& context, const IntList& list, int32_t pos, const HeaderInfo& header,
                                int32_t timeNow);
void SetGoldInfoIntoIntList(IntList& list, int32_t pos, const GoldInfo& goldInfo);
int32_t MoveForward_GoldInfo(Context& context, int32_t pos, const HeaderInfo& header);
inline GoldInfo PlaceHolderGoldInfo(int32_t timeNow) {
  return GoldInfo{PlaceHolderStorageInfo(timeNow)};
}
int32_t CompareGoldInfo(const GoldInfo& info1, const GoldInfo& info2);

// --- faith house (houses) --------------------------------------------------------------------------------

FaithHouseInfo GetFaithHouseInfoFromIntList(Context& context, const IntList& list, int32_t pos,
                                            const HeaderInfo& header, int32_t timeNow);
void SetFaithHouseInfoIntoIntList(IntList& list, int32_t pos, const FaithHouseInfo& faithHouseInfo);
int32_t MoveForward_FaithHouseInfo(Context& context, int32_t pos, const HeaderInfo& header);
inline FaithHouseInfo PlaceHolderFaithHouseInfo(int32_t timeNow) {
  return FaithHouseInfo{DATA_FAITH_HOUSE_VERSION, PlaceHolderStorageInfo(timeNow), -1};
}
int32_t CompareFaithHouseInfo(const FaithHouseInfo& info1, const FaithHouseInfo& info2);

// --- resource container (the city hall's gold, a shrine's faith) -----------------------------------------

// A version-1 record takes its level from the building; another version reports 120 and reads as version
// 3 with all values 0.
ResourceContainerInfo GetResourceContainerInfoFromIntList(Context& context, const IntList& list, int32_t pos,
                                                          const HeaderInfo& header,
                                                          const BuildingInfo& buildingInfo);
void SetResourceContainerInfoIntoIntList(IntList& list, int32_t pos,
                                         const ResourceContainerInfo& resourceContainerInfo);
int32_t MoveForward_ResourceContainerInfo(Context& context, int32_t pos, const HeaderInfo& header);
inline ResourceContainerInfo PlaceHolderResourceContainerInfo() {
  return ResourceContainerInfo{DATA_RESOURCE_CONTAINER_VERSION, 0, 0, 0};
}
int32_t CompareResourceContainerInfo(const ResourceContainerInfo& info1, const ResourceContainerInfo& info2);

// --- walking a packed list -------------------------------------------------------------------------------

// The position after the payload of the record whose header was read at `pos`, skipping by type: each
// buff item for a buff record, the payload of its version for the others. A header of an unknown type has
// no payload that can be skipped: the walk goes on right after the header.
int32_t MoveForward_Record(Context& context, int32_t pos, const HeaderInfo& header);

}  // namespace CityLib::CityLibUtility

namespace CityLib::CityLibUtility {

// Where a building's buff record lies: in the new info list when it has a new one, else in the old.
struct BuffRecordRef {
  const IntList* list = nullptr;  // Null when the building has neither.
  int32_t pos = -1;
};
BuffRecordRef FindBuffRecord(Context& context, const BuildingInfo& buildingInfo);

// Calls fn(buff) for each of the header's m_Count items from `pos`, the first item. An item of an unknown
// version reads as three -1 with errors 20 and 30; since every further one would read the same, the walk
// reports once and stops, so a damaged count cannot stall it.
template <typename Fn>
void ForEachBuffInfo(Context& context, const IntList& list, int32_t pos, const HeaderInfo& header, Fn&& fn) {
  for (int32_t i = 0; i < header.m_Count; ++i) {
    fn(GetBuffInfoFromIntList(context, list, pos, header));
    pos = MoveForward_BuffInfo(context, pos, header);
    if (header.m_Version != DATA_BUFF_VERSION) return;
  }
}

// The sum of the values of a building's buff entries of one type; 0 without a record or with a count
// below 1.
int32_t SumBuffValue(Context& context, const BuildingInfo& buildingInfo, int32_t buffType);

}  // namespace CityLib::CityLibUtility
