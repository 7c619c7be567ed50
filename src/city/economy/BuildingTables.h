#pragma once

#include <cstdint>

#include "city/economy/EconomyFrame.h"

// The economy's balance, built into the library so that client and server use identical numbers: building
// footprints, per-level production, population and storage, and which building gives which buff, how far
// and how strongly. Every lookup returns 0 (or a 0 x 0 size) for a key outside its table.
namespace CityLib::CityLibUtility {

inline constexpr int32_t CITYHALL_BID = 1;
inline constexpr int32_t HOUSE_BID = 2;
inline constexpr int32_t FACTORY_BID = 3;
inline constexpr int32_t SHRINE_BID = 4;
inline constexpr int32_t ROAD_BID = 100;

inline constexpr int32_t MAX_MAP_SIZE_X = 64;
inline constexpr int32_t MAX_MAP_SIZE_Z = 64;

inline constexpr int32_t ORIENTATION_EAST = 1;
inline constexpr int32_t ORIENTATION_SOUTH = 2;
inline constexpr int32_t ORIENTATION_WEST = 3;
inline constexpr int32_t ORIENTATION_NORTH = 4;

inline constexpr int32_t BUFFCATEGORY_UNIQUE = 1;
inline constexpr int32_t BUFFCATEGORY_NON_UNIQUE = 2;
inline constexpr int32_t BUFFCATEGORY_PATH = 3;

inline constexpr int32_t ACTIONTYPE_UPDATE_AND_COLLECT = 1;
inline constexpr int32_t ACTIONTYPE_ONLY_UPDATE = 2;
inline constexpr int32_t ACTIONTYPE_LOOT = 3;

// Happiness in percent, and its change per hour.
inline constexpr int32_t HAPPINESS_TOP = 90;
inline constexpr int32_t HAPPINESS_BOTTOM = 40;
inline constexpr int32_t HAPPINESS_INITIAL = 90;
inline constexpr int32_t HAPPINESS_CHANGE_RATE_DOWN = 30;
inline constexpr int32_t HAPPINESS_CHANGE_RATE_UP = 60;
inline constexpr int32_t HAPPINESS_BUFF_MAX_FOR_GOLD = 200;
inline constexpr int32_t HAPPINESS_BUFF_MAX_FOR_FAITH = 200;
inline constexpr int32_t HAPPINESS_COEFFICIENT_WHEN_BOTTOM = 40;

// Buff types, one bit each.
inline constexpr int32_t BUFFTYPE_FIREPROTECTION = 1;
inline constexpr int32_t BUFFTYPE_SAFETY = 2;
inline constexpr int32_t BUFFTYPE_POLLUTION = 4;
inline constexpr int32_t BUFFTYPE_HAPPINESS = 8;
inline constexpr int32_t BUFFTYPE_POPULATION = 16;
inline constexpr int32_t BUFFTYPE_SHRINE = 32;
inline constexpr int32_t BUFFTYPE_PRODUCTIONSUPPLIES = 64;
inline constexpr int32_t BUFFTYPE_PRODUCTIONFAITH = 128;
inline constexpr int32_t BUFFTYPE_WATER = 256;
inline constexpr int32_t BUFFTYPE_ELECTRICITY = 512;
inline constexpr int32_t BUFFTYPE_TRAFFICJAM = 1024;
inline constexpr int32_t BUFFTYPE_EDUCATION = 2048;
inline constexpr int32_t BUFFTYPE_HOSPITAL = 4096;
inline constexpr int32_t BUFFTYPE_LAB = 8192;

// 1 unique (shrine, lab), 3 path (water, electricity), 2 for every other value, single bit or not.
int32_t GetBuffCategoryByBuffType(int32_t buffType);

// Footprint that the road reach uses (default 1 x 1), and the one the buff system uses (default 0 x 0:
// the building takes no part in buffs); both before rotation.
IntVector2 Constants_GetBuildingSizeFromBId(int32_t bId);
IntVector2 BuffConstants_GetBuildingSizeFromBId(int32_t bId);

// Per-level tables, levels 1 to 10.
int32_t Constants_GetFactoryProductionRateByLevel(int32_t level);
int32_t Constants_GetFactoryProductionStorageByLevel(int32_t level);
int32_t Constants_GetHousePopulationByLevel(int32_t level);
int32_t Constants_GetHousePopulationGoldBase(int32_t level);
int32_t Constants_GetHousePopulationGoldCofficient(int32_t level);
int32_t Constants_GetHousePopulationFaithBase(int32_t level);
int32_t Constants_GetHousePopulationFaithCoefficient(int32_t level);
int32_t Constants_GetShrineStorageByLevel(int32_t level);
int32_t Constants_GetCityHallGoldStorageByLevel(int32_t level);
int32_t Constants_GetBankStorageByLevel(int32_t level);
int32_t Constants_GetSupplyDepotStorageByLevel(int32_t level);
int32_t Constants_GetMonumentStorageByLevel(int32_t level);

// What a building gives, what it accepts, how wide its area is (whole width, before rotation), how strong
// its buff is and how many receivers a path-buff generator serves.
int32_t BuffConstants_GetAoeTypeFromBId(int32_t bId);
int32_t BuffConstants_GetAoeRecvFromBId(int32_t bId);
IntVector2 BuffConstants_GetAoeSizeFromBIdLevel(int32_t bId, int32_t level);
int32_t BuffConstants_GetAoeValueFromBIdLevel(int32_t bId, int32_t level);
int32_t BuffConstants_GetAoeCapacityFromBIdLevel(int32_t bId, int32_t level);

// The buff bits that count in a city whose city hall has this level.
int32_t BuffConstants_GetAvailableBuffFromCityHallLevel(int32_t cityHallLevel);

// The population a road cell of this level carries before it jams.
int32_t RoadLevelToPopulationSupported(int32_t level);

// Rotated sizes: south and north swap x and z. Another orientation reports 160, 140 or 150 respectively and
// gives the size unrotated.
IntVector2 Constants_GetBuildingSize(Context& context, int32_t bId, int32_t orientation);
IntVector2 BuffConstants_GetBuildingSize(Context& context, int32_t bId, int32_t orientation);
IntVector2 BuffConstants_GetAoeSize(Context& context, int32_t bId, int32_t level, int32_t orientation);

}  // namespace CityLib::CityLibUtility
