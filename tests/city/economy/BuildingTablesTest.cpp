/*
 * Pins the values of the building lookup tables: footprints, effect areas, production and storage
 * by level, and buff masks. The first test passes a context, because those functions turn a size
 * by its orientation and record an error code there. The other tests call plain lookups that need
 * no context. Outside its table a lookup gives zero or a zero size instead of an error, except
 * that the road footprint table answers 1 x 1.
 */
#include "EconomyFixture.h"

namespace economy_test {
namespace {

using BuildingTables = EconomyTest;

TEST_F(BuildingTables, FootprintsRotateBySwappingAxes) {
  EXPECT_EQ(E::Constants_GetBuildingSize(m_Context, 3, E::ORIENTATION_SOUTH), (E::IntVector2{3, 2}));
  EXPECT_EQ(E::BuffConstants_GetBuildingSize(m_Context, 3, E::ORIENTATION_SOUTH), (E::IntVector2{3, 2}));
  EXPECT_EQ(E::Constants_GetBuildingSize(m_Context, 3, E::ORIENTATION_WEST), (E::IntVector2{2, 3}));
  for (int32_t level = 1; level <= 10; ++level) {
    // For this id the area does not grow: the ten levels share one size.
    EXPECT_EQ(E::BuffConstants_GetAoeSize(m_Context, 3, level, E::ORIENTATION_SOUTH), (E::IntVector2{9, 6}));
  }
  EXPECT_EQ(E::BuffConstants_GetAoeSize(m_Context, 15, 4, E::ORIENTATION_NORTH), (E::IntVector2{10, 8}));
  // This has to come before the calls with bad orientations below, which leave their error codes
  // in the context.
  EXPECT_EQ(E::GetError(m_Context), 0);

  const struct {
    E::IntVector2 (*size)(E::Context&, int32_t, int32_t);
    int32_t error;
  } rotated[] = {{E::Constants_GetBuildingSize, 160}, {E::BuffConstants_GetBuildingSize, 140}};
  // An orientation outside the known ones still yields a size, so the error code is the sole sign
  // of it. The codes are 160, 140 and then 150 with no reset in between, which shows that a later
  // error replaces an earlier one.
  for (const auto& r : rotated) {
    EXPECT_EQ(r.size(m_Context, 21, 5), (E::IntVector2{2, 3}));
    EXPECT_EQ(E::GetError(m_Context), r.error);
  }
  EXPECT_EQ(E::BuffConstants_GetAoeSize(m_Context, 21, 1, 0), (E::IntVector2{6, 7}));
  EXPECT_EQ(E::GetError(m_Context), 150);
}

// Where both tables know an id, as with 2, 15, 18 and 22, they agree. Ids such as 1, 5 and 28 have
// a footprint for roads but 0 x 0 for buffs, so one table cannot stand in for the other. For id
// 999 the road side falls back to a single cell and the buff side to nothing.
TEST(BuildingTablesLookups, TwoFootprintTablesDiffer) {
  const struct {
    int32_t bId;
    E::IntVector2 road, buff;
  } sizes[] = {
      {1, {4, 4}, {0, 0}},  {2, {2, 2}, {2, 2}},   {5, {2, 2}, {0, 0}},   {15, {2, 4}, {2, 4}},
      {18, {2, 3}, {2, 3}}, {22, {1, 1}, {1, 1}},  {28, {4, 4}, {0, 0}},  {38, {2, 3}, {0, 0}},
      {51, {2, 2}, {0, 0}}, {100, {1, 1}, {0, 0}}, {999, {1, 1}, {0, 0}},
  };
  for (const auto& s : sizes) {
    EXPECT_EQ(E::Constants_GetBuildingSizeFromBId(s.bId), s.road) << s.bId;
    EXPECT_EQ(E::BuffConstants_GetBuildingSizeFromBId(s.bId), s.buff) << s.bId;
  }
}

TEST(BuildingTablesLookups, LevelTablesAnswerOnlyLevelsOneToTen) {
  EXPECT_EQ(E::Constants_GetHousePopulationByLevel(11), 0);
  EXPECT_EQ(E::Constants_GetHousePopulationByLevel(0), 0);
  EXPECT_EQ(E::Constants_GetHousePopulationByLevel(-3), 0);
  const struct {
    int32_t (*lookup)(int32_t);
    int32_t level1, level6, level10;
  } columns[] = {
      {E::Constants_GetFactoryProductionRateByLevel, 100, 155, 200},
      {E::Constants_GetFactoryProductionStorageByLevel, 400, 1165, 2700},
      {E::Constants_GetHousePopulationByLevel, 45, 2498, 6280},
      {E::Constants_GetHousePopulationGoldBase, 60, 170, 277},
      {E::Constants_GetHousePopulationGoldCofficient, 85, 27, 15},
      {E::Constants_GetHousePopulationFaithBase, 48, 98, 138},
      {E::Constants_GetHousePopulationFaithCoefficient, 43, 13, 7},
      {E::Constants_GetShrineStorageByLevel, 2500, 200000, 1050000},
      {E::Constants_GetCityHallGoldStorageByLevel, 5000, 400000, 2100000},
      {E::Constants_GetBankStorageByLevel, 15000, 450000, 4000000},
      {E::Constants_GetSupplyDepotStorageByLevel, 1350, 9000, 28000},
      {E::Constants_GetMonumentStorageByLevel, 2500, 450000, 1750000},
  };
  // Level 11 has to give 0 and not the level 10 value: the lookups do not clamp to the last level.
  for (const auto& c : columns) {
    EXPECT_EQ(c.lookup(1), c.level1);
    EXPECT_EQ(c.lookup(6), c.level6);
    EXPECT_EQ(c.lookup(10), c.level10);
    EXPECT_EQ(c.lookup(11), 0);
  }
}

TEST(BuildingTablesLookups, BuffTables) {
  // These numbers are bit masks, so one building can generate several buffs: 516 = 512 + 4.
  EXPECT_EQ(E::BuffConstants_GetAoeTypeFromBId(15), 516);
  EXPECT_EQ(E::BuffConstants_GetAoeTypeFromBId(27), 16);
  EXPECT_EQ(E::BuffConstants_GetAoeTypeFromBId(37), 8192);
  EXPECT_EQ(E::BuffConstants_GetAoeTypeFromBId(17), 0);
  EXPECT_EQ(E::BuffConstants_GetAoeTypeFromBId(38), 0);
  // The receiver mask 15167 contains both bits of 516 but not 64, the one bit that id 3 receives.
  EXPECT_EQ(E::BuffConstants_GetAoeRecvFromBId(2), 15167);
  EXPECT_EQ(E::BuffConstants_GetAoeRecvFromBId(3), 64);
  EXPECT_EQ(E::BuffConstants_GetAoeRecvFromBId(4), 0);

  // The last level depends on the building: id 32 has an area up to level 14 and none at 15, while
  // id 9 stops after level 9.
  EXPECT_EQ(E::BuffConstants_GetAoeSizeFromBIdLevel(32, 14), (E::IntVector2{15, 17}));
  EXPECT_EQ(E::BuffConstants_GetAoeSizeFromBIdLevel(35, 11), (E::IntVector2{13, 15}));
  EXPECT_EQ(E::BuffConstants_GetAoeSizeFromBIdLevel(32, 15), (E::IntVector2{0, 0}));
  EXPECT_EQ(E::BuffConstants_GetAoeSizeFromBIdLevel(9, 9), (E::IntVector2{9, 9}));
  EXPECT_EQ(E::BuffConstants_GetAoeSizeFromBIdLevel(9, 10), (E::IntVector2{0, 0}));
  EXPECT_EQ(E::BuffConstants_GetAoeSizeFromBIdLevel(8, 6), (E::IntVector2{0, 0}));
  EXPECT_EQ(E::BuffConstants_GetAoeSizeFromBIdLevel(4, 10), (E::IntVector2{16, 16}));
  EXPECT_EQ(E::BuffConstants_GetAoeSizeFromBIdLevel(15, 10), (E::IntVector2{2, 4}));
  EXPECT_EQ(E::BuffConstants_GetAoeSizeFromBIdLevel(21, 0), (E::IntVector2{0, 0}));

  const struct {
    int32_t bId, level, value;
  } values[] = {{19, 3, 8}, {19, 6, 0},  {20, 5, 10}, {21, 10, 10}, {21, 11, 0}, {22, 4, 4}, {23, 5, 6},
                {24, 1, 8}, {25, 5, 14}, {26, 5, 20}, {27, 4, 18},  {27, 5, 20}, {8, 1, 0},  {4, 3, 0}};
  for (const auto& v : values)
    EXPECT_EQ(E::BuffConstants_GetAoeValueFromBIdLevel(v.bId, v.level), v.value);

  EXPECT_EQ(E::BuffConstants_GetAoeCapacityFromBIdLevel(18, 1), 6);
  EXPECT_EQ(E::BuffConstants_GetAoeCapacityFromBIdLevel(15, 10), 33);
  EXPECT_EQ(E::BuffConstants_GetAoeCapacityFromBIdLevel(15, 11), 0);
  // Id 17 generates no buff type, as checked above, and has no capacity either.
  EXPECT_EQ(E::BuffConstants_GetAoeCapacityFromBIdLevel(17, 1), 0);

  // Higher city hall levels add bits: 804 = 512 + 256 + 32 + 4 is contained in 13119, and 15231 is
  // 13119 with 2048 and 64 added.
  EXPECT_EQ(E::BuffConstants_GetAvailableBuffFromCityHallLevel(1), 804);
  EXPECT_EQ(E::BuffConstants_GetAvailableBuffFromCityHallLevel(5), 13119);
  EXPECT_EQ(E::BuffConstants_GetAvailableBuffFromCityHallLevel(10), 15231);
  EXPECT_EQ(E::BuffConstants_GetAvailableBuffFromCityHallLevel(11), 0);
  EXPECT_EQ(E::BuffConstants_GetAvailableBuffFromCityHallLevel(0), 0);

  EXPECT_EQ(E::GetBuffCategoryByBuffType(32), E::BUFFCATEGORY_UNIQUE);
  EXPECT_EQ(E::GetBuffCategoryByBuffType(512), E::BUFFCATEGORY_PATH);
  // The category goes by the exact value, not by its bits: 768 = 512 + 256 contains the path type
  // 512, yet falls into the non-unique category like 1024.
  EXPECT_EQ(E::GetBuffCategoryByBuffType(768), E::BUFFCATEGORY_NON_UNIQUE);
  EXPECT_EQ(E::GetBuffCategoryByBuffType(1024), E::BUFFCATEGORY_NON_UNIQUE);

  EXPECT_EQ(E::RoadLevelToPopulationSupported(1), 3000);
  EXPECT_EQ(E::RoadLevelToPopulationSupported(3), 27000);
  EXPECT_EQ(E::RoadLevelToPopulationSupported(4), 0);
}

}  // namespace
}  // namespace economy_test
