#pragma once

#include <cstdint>

// The records that the city's packed economy lists are made of. A packed list is a flat run of 32-bit
// integers in which records lie end to end: a header of five integers, then a payload whose length follows
// from the header's type, version and count. The server writes and reads the same layout.
namespace CityLib::CityLibUtility {

// Header layout.
inline constexpr int32_t HEADER_INFO_INT_SIZE = 5;
inline constexpr int32_t HEADER_INFO_TYPE = 0;
inline constexpr int32_t HEADER_INFO_VERSION = 1;
inline constexpr int32_t HEADER_INFO_UID = 2;
inline constexpr int32_t HEADER_INFO_COUNT = 3;
inline constexpr int32_t HEADER_INFO_DUMMY = 4;
inline constexpr int32_t HEADER_INFO_MARKER = 1234;

// Buff items.
inline constexpr int32_t BUFF_INFO_INT_SIZE = 3;
inline constexpr int32_t BUFF_INFO_GENERATOR_UID = 0;
inline constexpr int32_t BUFF_INFO_BUFF_TYPE = 1;
inline constexpr int32_t BUFF_INFO_AOE_VALUE = 2;

// The storage block inside supply, happiness, gold and faith-house payloads.
inline constexpr int32_t STORAGE_INFO_INT_SIZE = 5;
inline constexpr int32_t STORAGE_INFO_INT_SIZE_WITHOUT_HIGH_STORAGE = 4;
inline constexpr int32_t STORAGE_INFO_LASTCHECK_TIME = 0;
inline constexpr int32_t STORAGE_INFO_LASTCHECK_STORAGE = 1;
inline constexpr int32_t STORAGE_INFO_BUFF_VALUE = 2;
inline constexpr int32_t STORAGE_INFO_RATE = 3;
inline constexpr int32_t STORAGE_INFO_LASTCHECK_STORAGE_HIGH = 4;

// Payload sizes and positions per record type and version, counted from the first payload integer.
inline constexpr int32_t HAPPINESS_INFO_INT_SIZE = 6;
inline constexpr int32_t HAPPINESS_INFO_DESTINATION_VALUE = 5;
inline constexpr int32_t HAPPINESS_INFO_INT_SIZE_VERSION_1 = 5;
inline constexpr int32_t HAPPINESS_INFO_DESTINATION_VALUE_VERSION_1 = 4;
inline constexpr int32_t GOLD_INFO_INT_SIZE = 5;
inline constexpr int32_t GOLD_INFO_INT_SIZE_VERSION_1 = 4;
inline constexpr int32_t SUPPLY_INFO_INT_SIZE = 6;
inline constexpr int32_t SUPPLY_INFO_BUILDING_LEVEL = 5;
inline constexpr int32_t SUPPLY_INFO_INT_SIZE_VERSION_2 = 5;
inline constexpr int32_t SUPPLY_INFO_BUILDING_LEVEL_VERSION_2 = 4;
inline constexpr int32_t SUPPLY_INFO_INT_SIZE_VERSION_1 = 4;
inline constexpr int32_t FAITH_HOUSE_INFO_INT_SIZE = 6;
inline constexpr int32_t FAITH_HOUSE_SHRINE_UID = 5;
inline constexpr int32_t FAITH_HOUSE_INFO_INT_SIZE_VERSION_1 = 5;
inline constexpr int32_t FAITH_HOUSE_SHRINE_UID_VERSION_1 = 4;
inline constexpr int32_t RESOURCE_CONTAINER_INFO_INT_SIZE = 3;
inline constexpr int32_t RESOURCE_CONTAINER_INFO_INT_SIZE_VERSION_2 = 2;
inline constexpr int32_t RESOURCE_CONTAINER_INFO_INT_SIZE_VERSION_1 = 1;
inline constexpr int32_t RESOURCE_CONTAINER_LASTCHECK_STORAGE = 0;
inline constexpr int32_t RESOURCE_CONTAINER_BUILDING_LEVEL = 1;
inline constexpr int32_t RESOURCE_CONTAINER_LASTCHECK_STORAGE_HIGH = 2;

// Record types, and the version of each that the library writes.
inline constexpr int32_t DATA_BUFF = 1;
inline constexpr int32_t DATA_SUPPLY = 2;
inline constexpr int32_t DATA_HAPPINESS = 3;
inline constexpr int32_t DATA_GOLD = 4;
inline constexpr int32_t DATA_FAITH_HOUSE = 5;
inline constexpr int32_t DATA_RESOURCE_CONTAINER = 6;
inline constexpr int32_t DATA_BUFF_VERSION = 1;
inline constexpr int32_t DATA_SUPPLY_VERSION = 3;
inline constexpr int32_t DATA_HAPPINESS_VERSION = 2;
inline constexpr int32_t DATA_GOLD_VERSION = 2;
inline constexpr int32_t DATA_FAITH_HOUSE_VERSION = 2;
inline constexpr int32_t DATA_RESOURCE_CONTAINER_VERSION = 3;

// The most buffs one building can carry.
inline constexpr int32_t MAX_BUFFS_PER_BUILDING = 64;

struct HeaderInfo {
  int32_t m_Type = 0;
  int32_t m_Version = 0;
  int32_t m_UId = 0;
  int32_t m_Count = 0;  // Buff items for a buff record (-1: not on a road); 1 for every other type.
  int32_t m_Dummy = HEADER_INFO_MARKER;
};

// One buff that a building receives: who gives it, which buff bit, and how strong.
struct BuffInfo {
  int32_t m_GeneratorUId = -1;
  int32_t m_BuffType = -1;
  int32_t m_AoeValue = -1;
};

// An amount as it stood at a moment, with the bonus and rate in force since. The amount is a 62-bit value
// kept as two 31-bit halves.
struct StorageInfo {
  int32_t m_LastCheckTime = 0;
  int32_t m_LastCheckStorage = 0;
  int32_t m_BuffValue = 0;
  int32_t m_Rate = 0;
  int32_t m_LastCheckStorageHigh = 0;
};

struct HappinessInfo {
  StorageInfo m_StorageInfo;
  int32_t m_DestinationValue = 0;  // Hundredths of a percent.
};

struct GoldInfo {
  StorageInfo m_StorageInfo;
};

struct SupplyInfo {
  int32_t m_Version = 0;
  StorageInfo m_StorageInfo;
  int32_t m_BuildingLevel = 0;  // The factory level at which the rate was set.
};

struct FaithHouseInfo {
  int32_t m_Version = 0;
  StorageInfo m_StorageInfo;
  int32_t m_ShrineUId = -1;
};

struct ResourceContainerInfo {
  int32_t m_Version = 0;
  int32_t m_LastCheckStorage = 0;
  int32_t m_BuildingLevel = 0;
  int32_t m_LastCheckStorageHigh = 0;
};

}  // namespace CityLib::CityLibUtility
