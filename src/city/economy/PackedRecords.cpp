#include "city/economy/PackedRecords.h"

#include <cstdint>
#include <cstdlib>

#include "city/economy/BuildingTables.h"

namespace CityLib::CityLibUtility {

namespace {

// Error codes of the readers and skips.
constexpr int32_t ERROR_HEADER_MARKER = 10;
// Reading and skipping have separate codes for each kind, so a reported number shows both the kind
// of record and which of the two operations met the unknown version.
constexpr int32_t ERROR_READ_BUFF = 20;
constexpr int32_t ERROR_SKIP_BUFF = 30;
constexpr int32_t ERROR_READ_HAPPINESS = 40;
constexpr int32_t ERROR_SKIP_HAPPINESS = 50;
constexpr int32_t ERROR_READ_GOLD = 60;
constexpr int32_t ERROR_SKIP_GOLD = 70;
constexpr int32_t ERROR_READ_SUPPLY = 80;
constexpr int32_t ERROR_SKIP_SUPPLY = 90;
constexpr int32_t ERROR_READ_FAITH_HOUSE = 100;
constexpr int32_t ERROR_SKIP_FAITH_HOUSE = 110;
constexpr int32_t ERROR_READ_RESOURCE_CONTAINER = 120;
constexpr int32_t ERROR_SKIP_RESOURCE_CONTAINER = 130;

// Reads in this code go through the list's own accessor by way of this shorthand, and not straight
// into its storage.
int32_t At(const IntList& list, int32_t pos) {
  return GetItemFromIntList(list, pos);
}

// Reads the storage block of a payload version: the older forms lack the high half.
StorageInfo ReadStorage(const IntList& list, int32_t pos, bool withHigh) {
  return withHigh ? GetStorageInfoFromIntList(list, pos)
                  : GetStorageInfoFromIntList_WithoutHighStorage(list, pos);
}

// Payload length by version (1 first); versions not listed report `error` and take the current length.
template <size_t N>
int32_t SkipPayload(Context& context, int32_t pos, const HeaderInfo& header, const int32_t (&sizes)[N],
                    int32_t error) {
  // Version n takes entry n - 1. With three sizes, version 2 uses the second, while versions 0 and
  // 4 report the error and use the third.
  if (header.m_Version >= 1 && header.m_Version <= static_cast<int32_t>(N)) {
    return pos + sizes[header.m_Version - 1];
  }
  ReportError(context, error);
  return pos + sizes[N - 1];
}

}  // namespace

HeaderInfo GetHeaderInfoFromIntList(Context& context, const IntList& list, int32_t pos) {
  HeaderInfo header{At(list, pos + HEADER_INFO_TYPE), At(list, pos + HEADER_INFO_VERSION),
                    At(list, pos + HEADER_INFO_UID), At(list, pos + HEADER_INFO_COUNT),
                    At(list, pos + HEADER_INFO_DUMMY)};
  // The marker shows whether pos really is the start of a header. A mismatch is reported, but the
  // fields are returned as read, so the caller carries on with them.
  if (header.m_Dummy != HEADER_INFO_MARKER) ReportError(context, ERROR_HEADER_MARKER);
  return header;
}

void SetHeaderInfoIntoIntList(IntList& list, int32_t pos, const HeaderInfo& headerInfo) {
  SetItemInIntList(list, headerInfo.m_Type, pos + HEADER_INFO_TYPE);
  SetItemInIntList(list, headerInfo.m_Version, pos + HEADER_INFO_VERSION);
  SetItemInIntList(list, headerInfo.m_UId, pos + HEADER_INFO_UID);
  SetItemInIntList(list, headerInfo.m_Count, pos + HEADER_INFO_COUNT);
  // The constant is written whatever m_Dummy holds, so a header built without the marker still
  // reads back without an error.
  SetItemInIntList(list, HEADER_INFO_MARKER, pos + HEADER_INFO_DUMMY);
}

// The first field that differs decides, in the order type, version, uid, count. The marker takes
// no part, so 0 means that these four are equal.
int32_t CompareHeaderInfo(const HeaderInfo& info1, const HeaderInfo& info2) {
  if (info1.m_Type != info2.m_Type) return Sub32(info1.m_Type, info2.m_Type);
  if (info1.m_Version != info2.m_Version) return Sub32(info1.m_Version, info2.m_Version);
  if (info1.m_UId != info2.m_UId) return Sub32(info1.m_UId, info2.m_UId);
  return Sub32(info1.m_Count, info2.m_Count);
}

BuffInfo GetBuffInfoFromIntList(Context& context, const IntList& list, int32_t pos,
                                const HeaderInfo& header) {
  // Buffs have a single known layout. Any other version is not interpreted at all and gives a
  // blank buff.
  if (header.m_Version != DATA_BUFF_VERSION) {
    ReportError(context, ERROR_READ_BUFF);
    return CreateBuffInfo();
  }
  return BuffInfo{At(list, pos + BUFF_INFO_GENERATOR_UID), At(list, pos + BUFF_INFO_BUFF_TYPE),
                  At(list, pos + BUFF_INFO_AOE_VALUE)};
}

// Writes one item and no version. Further items must follow at steps of BUFF_INFO_INT_SIZE,
// because that is how the skip finds them.
void SetBuffInfoIntoIntList(IntList& list, int32_t pos, const BuffInfo& buffInfo) {
  SetItemInIntList(list, buffInfo.m_GeneratorUId, pos + BUFF_INFO_GENERATOR_UID);
  SetItemInIntList(list, buffInfo.m_BuffType, pos + BUFF_INFO_BUFF_TYPE);
  SetItemInIntList(list, buffInfo.m_AoeValue, pos + BUFF_INFO_AOE_VALUE);
}

int32_t MoveForward_BuffInfo(Context& context, int32_t pos, const HeaderInfo& header) {
  // The step is the same for an unknown version, so a loop over the items still moves forward and
  // reports once per item.
  if (header.m_Version != DATA_BUFF_VERSION) ReportError(context, ERROR_SKIP_BUFF);
  return pos + BUFF_INFO_INT_SIZE;
}

int32_t CompareBuffInfo(const BuffInfo& info1, const BuffInfo& info2) {
  if (info1.m_GeneratorUId != info2.m_GeneratorUId) return Sub32(info1.m_GeneratorUId, info2.m_GeneratorUId);
  if (info1.m_BuffType != info2.m_BuffType) return Sub32(info1.m_BuffType, info2.m_BuffType);
  return Sub32(info1.m_AoeValue, info2.m_AoeValue);
}

// The count must match the number of items written behind this header, since readers and skips
// find the end of the record from it.
HeaderInfo BuffHeaderInfo(const BuildingInfo& buildingInfo, int32_t buffCount) {
  return HeaderInfo{DATA_BUFF, DATA_BUFF_VERSION, buildingInfo.m_UId, buffCount, HEADER_INFO_MARKER};
}

// Reads the older block first and then adds the one field that it lacks.
StorageInfo GetStorageInfoFromIntList(const IntList& list, int32_t pos) {
  StorageInfo info = GetStorageInfoFromIntList_WithoutHighStorage(list, pos);
  info.m_LastCheckStorageHigh = At(list, pos + STORAGE_INFO_LASTCHECK_STORAGE_HIGH);
  return info;
}

// The high half is set to 0 and not read: an older payload has no slot for it, and the integer at
// that offset would belong to something else.
StorageInfo GetStorageInfoFromIntList_WithoutHighStorage(const IntList& list, int32_t pos) {
  return StorageInfo{At(list, pos + STORAGE_INFO_LASTCHECK_TIME),
                     At(list, pos + STORAGE_INFO_LASTCHECK_STORAGE), At(list, pos + STORAGE_INFO_BUFF_VALUE),
                     At(list, pos + STORAGE_INFO_RATE), 0};
}

// Writes all five fields, the high half included, so the block fits only payloads of a current
// version.
void SetStorageInfoIntoIntList(IntList& list, int32_t pos, const StorageInfo& storageInfo) {
  SetItemInIntList(list, storageInfo.m_LastCheckTime, pos + STORAGE_INFO_LASTCHECK_TIME);
  SetItemInIntList(list, storageInfo.m_LastCheckStorage, pos + STORAGE_INFO_LASTCHECK_STORAGE);
  SetItemInIntList(list, storageInfo.m_BuffValue, pos + STORAGE_INFO_BUFF_VALUE);
  SetItemInIntList(list, storageInfo.m_Rate, pos + STORAGE_INFO_RATE);
  SetItemInIntList(list, storageInfo.m_LastCheckStorageHigh, pos + STORAGE_INFO_LASTCHECK_STORAGE_HIGH);
}

// Compares how a storage runs, not what it holds: the stored amounts are ignored, and two records
// with equal rate and buff value count as equal when their check times are close enough.
int32_t CompareStorageInfo(const StorageInfo& info1, const StorageInfo& info2) {
  if (info1.m_Rate != info2.m_Rate) return Sub32(info1.m_Rate, info2.m_Rate);
  if (info1.m_BuffValue != info2.m_BuffValue) return Sub32(info1.m_BuffValue, info2.m_BuffValue);
  // Subtracting in 64 bits avoids overflow for times that are far apart. The gap has no sign, so
  // 1000 against 1600 gives 600 in either order once that exceeds the tolerance: the result shows
  // a difference, not which is later.
  const int64_t apart = std::llabs(int64_t{info1.m_LastCheckTime} - int64_t{info2.m_LastCheckTime});
  return apart > TIME_SECONDS_MAX ? static_cast<int32_t>(apart) : 0;
}

// --- supply ----------------------------------------------------------------------------------------------

SupplyInfo GetSupplyInfoFromIntList(Context& context, const IntList& list, int32_t pos,
                                    const HeaderInfo& header, const BuildingInfo& factoryBuildingInfo) {
  // Version 1 stored no level, so the factory's present level is used instead. Version 2 has the
  // level but no high half, and version 3 has both. The level's offset differs between 2 and 3, so
  // each case needs its own constant.
  switch (header.m_Version) {
    case 1:
      return SupplyInfo{1, ReadStorage(list, pos, false), factoryBuildingInfo.m_Level};
    case 2:
      return SupplyInfo{2, ReadStorage(list, pos, false),
                        At(list, pos + SUPPLY_INFO_BUILDING_LEVEL_VERSION_2)};
    case 3:
      return SupplyInfo{3, ReadStorage(list, pos, true), At(list, pos + SUPPLY_INFO_BUILDING_LEVEL)};
    default:
      ReportError(context, ERROR_READ_SUPPLY);
      return PlaceHolderSupplyInfo(0);  // The reader has no clock; a rate of 0 produces nothing anyway.
  }
}

// The version inside supplyInfo is not written and does not affect the layout: a record read as
// version 1 is written back in the current form.
void SetSupplyInfoIntoIntList(IntList& list, int32_t pos, const SupplyInfo& supplyInfo) {
  SetStorageInfoIntoIntList(list, pos, supplyInfo.m_StorageInfo);
  SetItemInIntList(list, supplyInfo.m_BuildingLevel, pos + SUPPLY_INFO_BUILDING_LEVEL);
}

int32_t MoveForward_SupplyInfo(Context& context, int32_t pos, const HeaderInfo& header) {
  // The entries are in version order, because SkipPayload uses the version as the index. A new
  // layout goes at the end, where it also becomes the length assumed for unknown versions.
  static constexpr int32_t sizes[] = {SUPPLY_INFO_INT_SIZE_VERSION_1, SUPPLY_INFO_INT_SIZE_VERSION_2,
                                      SUPPLY_INFO_INT_SIZE};
  return SkipPayload(context, pos, header, sizes, ERROR_SKIP_SUPPLY);
}

int32_t CompareSupplyInfo(const SupplyInfo& info1, const SupplyInfo& info2) {
  // The version the record was read from counts as a difference, so equal values from a version 2
  // and a version 3 record do not compare as equal.
  if (info1.m_Version != info2.m_Version) return Sub32(info1.m_Version, info2.m_Version);
  if (const int32_t d = CompareStorageInfo(info1.m_StorageInfo, info2.m_StorageInfo); d != 0) return d;
  return Sub32(info1.m_BuildingLevel, info2.m_BuildingLevel);
}

// --- happiness -------------------------------------------------------------------------------------------

HappinessInfo GetHappinessInfoFromIntList(Context& context, const IntList& list, int32_t pos,
                                          const HeaderInfo& header, int32_t timeNow) {
  // The destination value comes after the storage block, so its offset changes with the block's
  // length. Reading version 1 with the current offset would miss it.
  switch (header.m_Version) {
    case 1:
      return HappinessInfo{ReadStorage(list, pos, false),
                           At(list, pos + HAPPINESS_INFO_DESTINATION_VALUE_VERSION_1)};
    case 2:
      return HappinessInfo{ReadStorage(list, pos, true), At(list, pos + HAPPINESS_INFO_DESTINATION_VALUE)};
    default:
      ReportError(context, ERROR_READ_HAPPINESS);
      return PlaceHolderHappinessInfo(timeNow);
  }
}

void SetHappinessInfoIntoIntList(IntList& list, int32_t pos, const HappinessInfo& happinessInfo) {
  // The storage block goes first at pos itself, and the destination value has its own offset from
  // the same pos, so both calls take the same position.
  SetStorageInfoIntoIntList(list, pos, happinessInfo.m_StorageInfo);
  SetItemInIntList(list, happinessInfo.m_DestinationValue, pos + HAPPINESS_INFO_DESTINATION_VALUE);
}

int32_t MoveForward_HappinessInfo(Context& context, int32_t pos, const HeaderInfo& header) {
  static constexpr int32_t sizes[] = {HAPPINESS_INFO_INT_SIZE_VERSION_1, HAPPINESS_INFO_INT_SIZE};
  return SkipPayload(context, pos, header, sizes, ERROR_SKIP_HAPPINESS);
}

HappinessInfo PlaceHolderHappinessInfo(int32_t timeNow) {
  // 90 % in hundredths, heading for 90 % at the falling rate: a house that holds where it is.
  constexpr int32_t initialHappiness = HAPPINESS_INITIAL * 100;
  return HappinessInfo{StorageInfo{timeNow, initialHappiness, 0, HAPPINESS_CHANGE_RATE_DOWN, 0},
                       initialHappiness};
}

// The current happiness is not compared, as CompareStorageInfo leaves amounts out. Two houses at
// different values but with the same rate, buff value and destination, checked at about the same
// time, give 0.
int32_t CompareHappinessInfo(const HappinessInfo& info1, const HappinessInfo& info2) {
  if (const int32_t d = CompareStorageInfo(info1.m_StorageInfo, info2.m_StorageInfo); d != 0) return d;
  return Sub32(info1.m_DestinationValue, info2.m_DestinationValue);
}

// --- gold ------------------------------------------------------------------------------------------------

GoldInfo GetGoldInfoFromIntList(Context& context, const IntList& list, int32_t pos, const HeaderInfo& header,
                                int32_t timeNow) {
  // The payload is the storage block alone, so the two versions differ only in whether the high
  // half is there.
  switch (header.m_Version) {
    case 1:
      return GoldInfo{ReadStorage(list, pos, false)};
    case 2:
      return GoldInfo{ReadStorage(list, pos, true)};
    default:
      ReportError(context, ERROR_READ_GOLD);
      return PlaceHolderGoldInfo(timeNow);
  }
}

void SetGoldInfoIntoIntList(IntList& list, int32_t pos, const GoldInfo& goldInfo) {
  SetStorageInfoIntoIntList(list, pos, goldInfo.m_StorageInfo);
}

int32_t MoveForward_GoldInfo(Context& context, int32_t pos, const HeaderInfo& header) {
  // Two versions are known; version 3 would report the error and be skipped with the length of
  // version 2.
  static constexpr int32_t sizes[] = {GOLD_INFO_INT_SIZE_VERSION_1, GOLD_INFO_INT_SIZE};
  return SkipPayload(context, pos, header, sizes, ERROR_SKIP_GOLD);
}

// Gold records keep no version once read, so an old and a current record can compare as equal,
// unlike supplies.
int32_t CompareGoldInfo(const GoldInfo& info1, const GoldInfo& info2) {
  return CompareStorageInfo(info1.m_StorageInfo, info2.m_StorageInfo);
}

// --- faith house -----------------------------------------------------------------------------------------

FaithHouseInfo GetFaithHouseInfoFromIntList(Context& context, const IntList& list, int32_t pos,
                                            const HeaderInfo& header, int32_t timeNow) {
  // The version stays in the result, and the shrine's uid is read from the offset that belongs to
  // it, as the high half in version 2 lengthens the block before it.
  switch (header.m_Version) {
    case 1:
      return FaithHouseInfo{1, ReadStorage(list, pos, false),
                            At(list, pos + FAITH_HOUSE_SHRINE_UID_VERSION_1)};
    case 2:
      return FaithHouseInfo{2, ReadStorage(list, pos, true), At(list, pos + FAITH_HOUSE_SHRINE_UID)};
    default:
      ReportError(context, ERROR_READ_FAITH_HOUSE);
      return PlaceHolderFaithHouseInfo(timeNow);
  }
}

// Writes the shrine's uid at the current offset even if the record was read as version 1, so the
// header must be renewed along with the payload.
void SetFaithHouseInfoIntoIntList(IntList& list, int32_t pos, const FaithHouseInfo& faithHouseInfo) {
  SetStorageInfoIntoIntList(list, pos, faithHouseInfo.m_StorageInfo);
  SetItemInIntList(list, faithHouseInfo.m_ShrineUId, pos + FAITH_HOUSE_SHRINE_UID);
}

int32_t MoveForward_FaithHouseInfo(Context& context, int32_t pos, const HeaderInfo& header) {
  static constexpr int32_t sizes[] = {FAITH_HOUSE_INFO_INT_SIZE_VERSION_1, FAITH_HOUSE_INFO_INT_SIZE};
  return SkipPayload(context, pos, header, sizes, ERROR_SKIP_FAITH_HOUSE);
}

// The shrine's uid is compared last, so a house that now pays another shrine is seen as changed
// even when its storage runs as before.
int32_t CompareFaithHouseInfo(const FaithHouseInfo& info1, const FaithHouseInfo& info2) {
  if (info1.m_Version != info2.m_Version) return Sub32(info1.m_Version, info2.m_Version);
  if (const int32_t d = CompareStorageInfo(info1.m_StorageInfo, info2.m_StorageInfo); d != 0) return d;
  return Sub32(info1.m_ShrineUId, info2.m_ShrineUId);
}

// --- resource container ----------------------------------------------------------------------------------

ResourceContainerInfo GetResourceContainerInfoFromIntList(Context& context, const IntList& list, int32_t pos,
                                                          const HeaderInfo& header,
                                                          const BuildingInfo& buildingInfo) {
  // These are functions and not values, so a slot is read only in a case whose version has it.
  // Reading the level up front would, for version 1, reach beyond the payload into the next record
  // or past the list's end.
  const auto storage = [&] { return At(list, pos + RESOURCE_CONTAINER_LASTCHECK_STORAGE); };
  const auto level = [&] { return At(list, pos + RESOURCE_CONTAINER_BUILDING_LEVEL); };
  // Storage and level keep their offsets in all versions, and each version adds one field. What is
  // missing is filled in: the building's present level for version 1, and a high half of 0 for
  // versions 1 and 2.
  switch (header.m_Version) {
    case 1:
      return ResourceContainerInfo{1, storage(), buildingInfo.m_Level, 0};
    case 2:
      return ResourceContainerInfo{2, storage(), level(), 0};
    case 3:
      return ResourceContainerInfo{3, storage(), level(),
                                   At(list, pos + RESOURCE_CONTAINER_LASTCHECK_STORAGE_HIGH)};
    default:
      ReportError(context, ERROR_READ_RESOURCE_CONTAINER);
      return PlaceHolderResourceContainerInfo();
  }
}

// There is no storage block in this payload, so its three fields are written one by one and always
// in the current layout.
void SetResourceContainerInfoIntoIntList(IntList& list, int32_t pos,
                                         const ResourceContainerInfo& resourceContainerInfo) {
  SetItemInIntList(list, resourceContainerInfo.m_LastCheckStorage,
                   pos + RESOURCE_CONTAINER_LASTCHECK_STORAGE);
  SetItemInIntList(list, resourceContainerInfo.m_BuildingLevel, pos + RESOURCE_CONTAINER_BUILDING_LEVEL);
  SetItemInIntList(list, resourceContainerInfo.m_LastCheckStorageHigh,
                   pos + RESOURCE_CONTAINER_LASTCHECK_STORAGE_HIGH);
}

int32_t MoveForward_ResourceContainerInfo(Context& context, int32_t pos, const HeaderInfo& header) {
  static constexpr int32_t sizes[] = {RESOURCE_CONTAINER_INFO_INT_SIZE_VERSION_1,
                                      RESOURCE_CONTAINER_INFO_INT_SIZE_VERSION_2,
                                      RESOURCE_CONTAINER_INFO_INT_SIZE};
  return SkipPayload(context, pos, header, sizes, ERROR_SKIP_RESOURCE_CONTAINER);
}

// Here the stored amounts are compared, both halves of them, because a container has no rate or
// check time from which a change could be seen.
int32_t CompareResourceContainerInfo(const ResourceContainerInfo& info1, const ResourceContainerInfo& info2) {
  if (info1.m_Version != info2.m_Version) return Sub32(info1.m_Version, info2.m_Version);
  if (info1.m_LastCheckStorage != info2.m_LastCheckStorage) {
    return Sub32(info1.m_LastCheckStorage, info2.m_LastCheckStorage);
  }
  if (info1.m_LastCheckStorageHigh != info2.m_LastCheckStorageHigh) {
    return Sub32(info1.m_LastCheckStorageHigh, info2.m_LastCheckStorageHigh);
  }
  return Sub32(info1.m_BuildingLevel, info2.m_BuildingLevel);
}

// --- walking ---------------------------------------------------------------------------------------------

int32_t MoveForward_Record(Context& context, int32_t pos, const HeaderInfo& header) {
  // The position given is that of the header, unlike in the skips called below, which expect the
  // payload's start.
  int32_t next = MoveForward_HeaderInfo(pos);
  switch (header.m_Type) {
    case DATA_BUFF: {
      // Stepping item by item would only repeat the same error; a damaged count must not stall the walk.
      if (header.m_Count <= 0) return next;
      // Called only for its version check, so an unknown version is reported once for the whole
      // record. The position it returns is not used.
      MoveForward_BuffInfo(context, next, header);
      // The count comes from stored data and may be huge, so the end is worked out in 64 bits. At
      // three integers an item, a count of 1,000,000,000 would pass the 32-bit limit; the result
      // is then held at INT32_MAX and does not turn negative.
      const int64_t end = int64_t{next} + int64_t{BUFF_INFO_INT_SIZE} * header.m_Count;
      return end > INT32_MAX ? INT32_MAX : static_cast<int32_t>(end);
    }
    case DATA_SUPPLY:
      return MoveForward_SupplyInfo(context, next, header);
    case DATA_HAPPINESS:
      return MoveForward_HappinessInfo(context, next, header);
    case DATA_GOLD:
      return MoveForward_GoldInfo(context, next, header);
    case DATA_FAITH_HOUSE:
      return MoveForward_FaithHouseInfo(context, next, header);
    case DATA_RESOURCE_CONTAINER:
      return MoveForward_ResourceContainerInfo(context, next, header);
    default:
      // The length of an unknown type cannot be told, so only its header is stepped over and no
      // error is reported at this point.
      return next;
  }
}

}  // namespace CityLib::CityLibUtility

namespace CityLib::CityLibUtility {

// The result points into one of the context's lists, so it must be used before those lists are
// reset.
BuffRecordRef FindBuffRecord(Context& context, const BuildingInfo& buildingInfo) {
  // A record written in this run takes precedence. Runs that do not spread buffs have none, and
  // there the stored record is used.
  if (buildingInfo.m_NewBuffIndex >= 0) {
    return {&detail::Require(context.s_NewInfoList, "new info"), buildingInfo.m_NewBuffIndex};
  }
  if (buildingInfo.m_OldBuffIndex >= 0) {
    return {&detail::Require(context.s_OldInfoList, "old info"), buildingInfo.m_OldBuffIndex};
  }
  // The list pointer is null when the building has neither record; callers test it before reading.
  return {};
}

int32_t SumBuffValue(Context& context, const BuildingInfo& buildingInfo, int32_t buffType) {
  const BuffRecordRef record = FindBuffRecord(context, buildingInfo);
  // A building without a buff record is a normal case: the sum is 0 and no error is reported.
  if (record.list == nullptr) return 0;
  const HeaderInfo header = GetHeaderInfoFromIntList(context, *record.list, record.pos);
  int32_t sum = 0;
  ForEachBuffInfo(context, *record.list, MoveForward_HeaderInfo(record.pos), header,
                  [&](const BuffInfo& buff) {
                    // The generator does not matter, so buffs of one type from several buildings
                    // add up. For type 5, items of type and value (5, 10), (7, 4) and (5, 3) give
                    // 13.
                    if (buff.m_BuffType == buffType) sum = Add32(sum, buff.m_AoeValue);
                  });
  return sum;
}

}  // namespace CityLib::CityLibUtility
