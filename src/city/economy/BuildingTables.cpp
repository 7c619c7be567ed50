/*
 * Answers lookups of building balance by building id, level and orientation from constant tables
 * and short formulas. Nothing here holds changing state, so the lookups can be called in any
 * order, and those without a Context are pure functions. Plain per-level numbers go through
 * ByLevel, while footprints, areas and buff data are chosen by id first. The three lookups that
 * take a Context fetch an unrotated size and pass it to Rotated, which is the one place that
 * reports an error. Several functions repeat the same building ids, so a new building usually has
 * to be entered in more than one of them.
 */
#include "city/economy/BuildingTables.h"

#include <array>
#include <initializer_list>

namespace CityLib::CityLibUtility {

namespace {

// Each of the three rotated lookups passes its own code to Rotated, so the reported number tells
// which lookup got the bad orientation.
constexpr int32_t ERROR_BUFF_BUILDING_SIZE = 140;
constexpr int32_t ERROR_AOE_SIZE = 150;
constexpr int32_t ERROR_BUILDING_SIZE = 160;

// Sizes s_Levels and bounds the level checks. If it is raised without adding rows, the array still
// compiles and the new levels read as zeros.
constexpr int32_t MAX_LEVEL = 10;

bool Contains(std::initializer_list<int32_t> ids, int32_t bId) {
  for (int32_t id : ids) {
    if (id == bId) return true;
  }
  return false;
}

// One row a level, 1 to 10.
struct LevelRow {
  // Rows of s_Levels fill these fields by position and all share one type, so moving or inserting
  // a field shifts the numbers without a compile error.
  int32_t factoryRate;
  int32_t factoryStorage;
  int32_t housePopulation;
  int32_t goldBase;
  int32_t goldCoefficient;
  int32_t faithCoefficient;
  int32_t shrineStorage;
  int32_t cityHallGoldStorage;
  int32_t bankStorage;
  int32_t supplyDepotStorage;
  int32_t monumentStorage;
};

constexpr std::array<LevelRow, MAX_LEVEL> s_Levels = {{
    {100, 400, 45, 60, 85, 43, 2500, 5000, 15000, 1350, 2500},
    {110, 550, 280, 80, 49, 25, 8000, 16000, 30000, 2100, 15000},
    {120, 720, 688, 101, 40, 20, 20000, 40000, 60000, 2400, 30000},
    {130, 845, 1182, 123, 32, 16, 45000, 90000, 120000, 3600, 100000},
    {140, 980, 1798, 145, 29, 14, 100000, 200000, 250000, 7500, 280000},
    {155, 1165, 2498, 170, 27, 13, 200000, 400000, 450000, 9000, 450000},
    {160, 1440, 3250, 195, 23, 11, 350000, 700000, 900000, 13500, 600000},
    {170, 1700, 4120, 221, 20, 10, 550000, 1100000, 1500000, 18000, 800000},
    {180, 2300, 5120, 246, 17, 9, 800000, 1600000, 3500000, 21600, 1200000},
    {200, 2700, 6280, 277, 15, 7, 1050000, 2100000, 4000000, 28000, 1750000},
}};

// The column is a template argument, so one bounds check serves every per-level getter.
// ByLevel<&LevelRow::housePopulation>(3) reads row index 2 and gives 688.
template <int32_t LevelRow::*Column>
int32_t ByLevel(int32_t level) {
  // Has to come before the subtraction below: level 0 would otherwise become a huge size_t index.
  if (level < 1 || level > MAX_LEVEL) return 0;
  return s_Levels[static_cast<size_t>(level - 1)].*Column;
}

// Area widths by level; levels past the row's count have no area.
struct AoeSizeRow {
  int32_t bId;
  // Must equal the number of sizes listed in the row. The unused slots of the 14 are only default
  // values, and the lookup relies on this count to stay out of them.
  int32_t levels;
  IntVector2 sizes[14];
};

constexpr IntVector2 kFactoryArea{6, 9};
constexpr IntVector2 kMilitaryArea{9, 9};

// Searched from the top by bId, and the first match decides, so an id needs exactly one row. Most
// areas grow with level, but row 3 stays constant and row 15 shrinks from 8 x 12 to 2 x 4.
constexpr AoeSizeRow s_AoeSizes[] = {
    {3,
     10,
     {kFactoryArea, kFactoryArea, kFactoryArea, kFactoryArea, kFactoryArea, kFactoryArea, kFactoryArea,
      kFactoryArea, kFactoryArea, kFactoryArea}},
    {4, 10, {{8, 6}, {8, 8}, {10, 8}, {10, 10}, {12, 10}, {12, 12}, {14, 12}, {14, 14}, {16, 14}, {16, 16}}},
    {8, 5, {{6, 10}, {8, 12}, {10, 14}, {12, 16}, {14, 18}}},
    {9,
     9,
     {kMilitaryArea, kMilitaryArea, kMilitaryArea, kMilitaryArea, kMilitaryArea, kMilitaryArea, kMilitaryArea,
      kMilitaryArea, kMilitaryArea}},
    {10, 5, {{8, 10}, {10, 12}, {12, 14}, {14, 16}, {16, 18}}},
    {15, 10, {{8, 12}, {8, 12}, {8, 12}, {8, 10}, {6, 10}, {6, 8}, {4, 8}, {4, 6}, {2, 6}, {2, 4}}},
    {19, 5, {{9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}}},
    {20, 5, {{10, 10}, {12, 12}, {14, 14}, {16, 16}, {20, 20}}},
    {21, 10, {{6, 7}, {8, 7}, {8, 9}, {10, 9}, {10, 11}, {12, 11}, {12, 13}, {14, 13}, {14, 15}, {16, 15}}},
    {22, 5, {{5, 5}, {7, 5}, {7, 7}, {9, 7}, {9, 9}}},
    {23, 5, {{5, 7}, {5, 9}, {7, 9}, {7, 11}, {9, 11}}},
    {24, 5, {{6, 12}, {8, 12}, {8, 14}, {10, 14}, {10, 16}}},
    {25, 5, {{9, 9}, {9, 11}, {11, 11}, {11, 13}, {13, 13}}},
    {26, 5, {{9, 11}, {9, 13}, {11, 13}, {11, 15}, {13, 15}}},
    {27, 5, {{9, 9}, {11, 11}, {13, 13}, {15, 15}, {17, 17}}},
};

// The six class labs share one table, which runs to level 14.
constexpr IntVector2 s_LabAreas[] = {{9, 9},   {9, 11},  {9, 11},  {11, 11}, {11, 11}, {11, 13}, {11, 13},
                                     {13, 13}, {13, 13}, {13, 15}, {13, 15}, {15, 15}, {15, 15}, {15, 17}};
// Both ends are inclusive. The area and buff type lookups use this range, while the two footprint
// lookups list the same ids one by one, so a change here must be repeated there.
constexpr int32_t FIRST_LAB_BID = 32;
constexpr int32_t LAST_LAB_BID = 37;

// Buffs unlocked by city hall levels 1 to 10 (11 to 19 unlock none).
constexpr int32_t s_AvailableBuffs[] = {804, 820, 9021, 9023, 13119, 15231, 15231, 15231, 15231, 15231};
constexpr int32_t LAST_CITY_HALL_LEVEL = 19;

constexpr int32_t s_RoadCapacity[] = {3000, 9000, 27000};

// A 2 x 3 footprint facing south becomes 3 x 2. After an unknown orientation the caller still gets
// a usable size, so the result alone doesn't show that an error was reported.
IntVector2 Rotated(Context& context, IntVector2 size, int32_t orientation, int32_t errorCode) {
  switch (orientation) {
    case ORIENTATION_EAST:
    case ORIENTATION_WEST:
      return size;
    case ORIENTATION_SOUTH:
    case ORIENTATION_NORTH:
      return IntVector2{size.m_Y, size.m_X};
    default:
      ReportError(context, errorCode);
      return size;
  }
}

}  // namespace

// Compares the whole value and does not test bits. The mask of building 15, 512 + 4 = 516,
// therefore falls to the default, and its electricity counts as a path buff only when that bit is
// passed alone.
int32_t GetBuffCategoryByBuffType(int32_t buffType) {
  switch (buffType) {
    case BUFFTYPE_SHRINE:
    case BUFFTYPE_LAB:
      return BUFFCATEGORY_UNIQUE;
    case BUFFTYPE_WATER:
    case BUFFTYPE_ELECTRICITY:
      return BUFFCATEGORY_PATH;
    default:
      return BUFFCATEGORY_NON_UNIQUE;
  }
}

IntVector2 Constants_GetBuildingSizeFromBId(int32_t bId) {
  if (Contains({1, 28, 29, 30}, bId)) return {4, 4};
  if (Contains({2, 4, 5, 6, 7, 8, 10, 24, 31, 51}, bId)) return {2, 2};
  if (Contains({3, 18, 21, 38}, bId)) return {2, 3};
  if (Contains({9, 19, 25, 26, 27, 32, 33, 34, 35, 36, 37}, bId)) return {3, 3};
  if (Contains({15, 20}, bId)) return {2, 4};
  // Roads and ids 22 and 23 rely on this default.
  return {1, 1};
}

// Ids listed here have the same size as in Constants_GetBuildingSizeFromBId, but others, such as
// 1, 5 and 28, have a footprint there and 0 x 0 here. Ids 22 and 23 must be named because the
// default is not 1 x 1.
IntVector2 BuffConstants_GetBuildingSizeFromBId(int32_t bId) {
  if (Contains({9, 19, 25, 26, 27, 32, 33, 34, 35, 36, 37}, bId)) return {3, 3};
  if (Contains({2, 4, 8, 10, 24}, bId)) return {2, 2};
  if (Contains({3, 18, 21}, bId)) return {2, 3};
  if (Contains({15, 20}, bId)) return {2, 4};
  if (Contains({22, 23}, bId)) return {1, 1};
  return {0, 0};
}

int32_t Constants_GetFactoryProductionRateByLevel(int32_t level) {
  return ByLevel<&LevelRow::factoryRate>(level);
}
int32_t Constants_GetFactoryProductionStorageByLevel(int32_t level) {
  return ByLevel<&LevelRow::factoryStorage>(level);
}
int32_t Constants_GetHousePopulationByLevel(int32_t level) {
  return ByLevel<&LevelRow::housePopulation>(level);
}
int32_t Constants_GetHousePopulationGoldBase(int32_t level) {
  return ByLevel<&LevelRow::goldBase>(level);
}
int32_t Constants_GetHousePopulationGoldCofficient(int32_t level) {
  return ByLevel<&LevelRow::goldCoefficient>(level);
}
int32_t Constants_GetHousePopulationFaithBase(int32_t level) {
  if (level < 1 || level > MAX_LEVEL) return 0;
  // Linear, so it needs no column: 48 at level 1, 138 at level 10.
  return 10 * level + 38;
}
int32_t Constants_GetHousePopulationFaithCoefficient(int32_t level) {
  return ByLevel<&LevelRow::faithCoefficient>(level);
}
int32_t Constants_GetShrineStorageByLevel(int32_t level) {
  return ByLevel<&LevelRow::shrineStorage>(level);
}
int32_t Constants_GetCityHallGoldStorageByLevel(int32_t level) {
  return ByLevel<&LevelRow::cityHallGoldStorage>(level);
}
int32_t Constants_GetBankStorageByLevel(int32_t level) {
  return ByLevel<&LevelRow::bankStorage>(level);
}
int32_t Constants_GetSupplyDepotStorageByLevel(int32_t level) {
  return ByLevel<&LevelRow::supplyDepotStorage>(level);
}
int32_t Constants_GetMonumentStorageByLevel(int32_t level) {
  return ByLevel<&LevelRow::monumentStorage>(level);
}

// The result is a mask, not a single type: building 15 gives two buffs at once.
int32_t BuffConstants_GetAoeTypeFromBId(int32_t bId) {
  switch (bId) {
    case 3:
      return BUFFTYPE_POLLUTION;
    case 4:
      return BUFFTYPE_SHRINE;
    case 8:
      return BUFFTYPE_SAFETY;
    case 9:
      return BUFFTYPE_HAPPINESS;
    case 10:
      return BUFFTYPE_FIREPROTECTION;
    case 15:
      return BUFFTYPE_ELECTRICITY | BUFFTYPE_POLLUTION;
    case 18:
      return BUFFTYPE_WATER;
    case 19:
      return BUFFTYPE_HOSPITAL;
    case 20:
      return BUFFTYPE_EDUCATION;
    case 21:
      return BUFFTYPE_PRODUCTIONSUPPLIES;
    default:
      break;
  }
  if (bId >= 22 && bId <= 27) return BUFFTYPE_POPULATION;
  if (bId >= FIRST_LAB_BID && bId <= LAST_LAB_BID) return BUFFTYPE_LAB;
  return 0;
}

int32_t BuffConstants_GetAoeRecvFromBId(int32_t bId) {
  // A house takes every buff but supply and faith production and traffic jams (which it gets by road).
  constexpr int32_t houseReceives = 15167;
  // The fourteen buff bits add up to 16383; taking away 64, 128 and 1024 leaves 15167. A new buff
  // type that houses should feel must be added to this number.
  if (bId == HOUSE_BID) return houseReceives;
  // Pairs with building 21, the one id that gives this buff.
  if (bId == FACTORY_BID) return BUFFTYPE_PRODUCTIONSUPPLIES;
  return 0;
}

IntVector2 BuffConstants_GetAoeSizeFromBIdLevel(int32_t bId, int32_t level) {
  // Guards both level - 1 indexes below.
  if (level < 1) return {0, 0};
  // Labs have no row in s_AoeSizes, so they are settled first. Lab 33 at level 14 gets 15 x 17 and
  // at level 15 gets 0 x 0.
  if (bId >= FIRST_LAB_BID && bId <= LAST_LAB_BID) {
    constexpr int32_t labLevels = static_cast<int32_t>(std::size(s_LabAreas));
    return level <= labLevels ? s_LabAreas[level - 1] : IntVector2{0, 0};
  }
  for (const AoeSizeRow& row : s_AoeSizes) {
    if (row.bId == bId) return level <= row.levels ? row.sizes[level - 1] : IntVector2{0, 0};
  }
  return {0, 0};
}

int32_t BuffConstants_GetAoeValueFromBIdLevel(int32_t bId, int32_t level) {
  constexpr int32_t commercialLevels = 5;
  constexpr int32_t complexValues[] = {15, 16, 17, 18, 20};
  // Must precede the five-level check, since this building keeps its value of 10 up to level 10.
  if (bId == 21) return (level >= 1 && level <= MAX_LEVEL) ? 10 : 0;
  // Also keeps the complexValues index within its five entries.
  if (level < 1 || level > commercialLevels) return 0;
  switch (bId) {
    case 19:
      return 8;
    case 20:
      return 10;
    case 22:
      return level;
    case 23:
      return level + 1;
    case 24:
      return level + 7;
    case 25:
      return level + 9;
    case 26:
      // Level 3 gives 16, level 5 gives 20.
      return 2 * level + 10;
    case 27:
      return complexValues[level - 1];
    default:
      // Ids that give a buff but have no strength here, such as the shrine and the labs, end up at
      // 0.
      return 0;
  }
}

int32_t BuffConstants_GetAoeCapacityFromBIdLevel(int32_t bId, int32_t level) {
  // Runs from 6 at level 1 to 33 at level 10, for the two ids that give electricity and water.
  if ((bId == 15 || bId == 18) && level >= 1 && level <= MAX_LEVEL) return 3 * level + 3;
  return 0;
}

// The table holds masks of BUFFTYPE bits. Level 1 gives 804 = 512 + 256 + 32 + 4: electricity,
// water, shrine and pollution. Level 2 adds 16, population, for 820. From level 6 on the mask is
// 15231, which lacks only faith production and traffic jams.
int32_t BuffConstants_GetAvailableBuffFromCityHallLevel(int32_t cityHallLevel) {
  constexpr int32_t tabled = static_cast<int32_t>(std::size(s_AvailableBuffs));
  if (cityHallLevel < 1 || cityHallLevel > LAST_CITY_HALL_LEVEL) return 0;
  return cityHallLevel <= tabled ? s_AvailableBuffs[cityHallLevel - 1] : 0;
}

int32_t RoadLevelToPopulationSupported(int32_t level) {
  constexpr int32_t levels = static_cast<int32_t>(std::size(s_RoadCapacity));
  // A level 2 road supports 9000; level 4 gives 0, not the top value.
  return (level >= 1 && level <= levels) ? s_RoadCapacity[level - 1] : 0;
}

IntVector2 Constants_GetBuildingSize(Context& context, int32_t bId, int32_t orientation) {
  return Rotated(context, Constants_GetBuildingSizeFromBId(bId), orientation, ERROR_BUILDING_SIZE);
}

IntVector2 BuffConstants_GetBuildingSize(Context& context, int32_t bId, int32_t orientation) {
  return Rotated(context, BuffConstants_GetBuildingSizeFromBId(bId), orientation, ERROR_BUFF_BUILDING_SIZE);
}

IntVector2 BuffConstants_GetAoeSize(Context& context, int32_t bId, int32_t level, int32_t orientation) {
  // A bad orientation is reported even when the area is 0 x 0.
  return Rotated(context, BuffConstants_GetAoeSizeFromBIdLevel(bId, level), orientation, ERROR_AOE_SIZE);
}

}  // namespace CityLib::CityLibUtility
