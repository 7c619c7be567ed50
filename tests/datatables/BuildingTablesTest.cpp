/*
 * Covers the building catalogue and the level tables behind it. The catalogue is checked for its
 * lookups by id and by menu, and for the error text that names the table, row and column of a bad
 * cell. The level tables share a base record but place their fields in different columns for each
 * kind of building, so the tests fill rows by column number and check where each value lands. The
 * last test goes through the building ids themselves and fixes which of them have a level table.
 */
#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/SampleRows.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::Cells;
using testing::TableFiles;

// Makes a catalogue row from the cells that these tests vary, with a valid size of 2,3 so that a
// row fails only for the reason a test gives it.
std::vector<std::string> BuildingRow(int id, int menu, std::vector<std::string> unlock) {
  std::vector<std::string> row = Cells(
      {{0, std::to_string(id)}, {4, std::to_string(menu)}, {9, "2,3"}, {14, "tHouse"}, {25, "select_house"}});
  // The unlock counts fill columns 15 to 24, one per level, so at most ten may be passed. An
  // eleventh would overwrite the sound name in column 25.
  for (std::size_t i = 0; i < unlock.size(); ++i)
    row[15 + i] = unlock[i];
  return row;
}

TEST(BuildingTables, CatalogueRowsAndMenus) {
  TableFiles files;
  // The ids are out of order on purpose, so the checks below can tell file order from sorted
  // order.
  files.Put("tBuildings", {BuildingRow(2, 3, {"0", "0", "1", "1", "2", "2", "3", "3", "4", "4"}),
                           BuildingRow(5, 0, {}), BuildingRow(1, 3, {"1"})});
  ConfigLibInterface tables;
  const BuildingCommonData* house = tables.GetTableBuildingsData(2);
  ASSERT_NE(house, nullptr);
  // The unlock level is the first level with a count above zero. The counts 0, 0, 1 put it at the
  // third place, so it is 3. A row without counts, like building 5, gets 0.
  EXPECT_EQ(house->UnlockLevel, 3);
  EXPECT_EQ(house->UnlockNum, (std::vector<std::int16_t>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(house->Size, (Dimension2D{2, 3}));
  EXPECT_EQ(house->TableName, "tHouse");
  EXPECT_EQ(house->SelectSound, "select_house");
  const BuildingCommonData* bank = tables.GetTableBuildingsData(5);
  EXPECT_EQ(bank->UnlockLevel, 0);
  EXPECT_EQ(bank->UnlockNum, std::vector<std::int16_t>(10, 0));

  // Ids come back in file order, and so do the two buildings of menu 3.
  EXPECT_EQ(tables.GetAllBuildingIds(), (std::vector<int>{2, 5, 1}));
  const auto& menu3 = tables.GetTableBuildingsDataByMenu(3);
  ASSERT_EQ(menu3.size(), 2u);
  EXPECT_EQ(menu3[0]->BId, 2);
  EXPECT_EQ(menu3[1]->BId, 1);
  // Menu 19 is the last valid one and is merely empty, so it gives an empty list. Menu 20 is out
  // of range and throws.
  EXPECT_TRUE(tables.GetTableBuildingsDataByMenu(19).empty());
  EXPECT_THROW(tables.GetTableBuildingsDataByMenu(20), KeyError);
}

// Every case has to end in a TableError. Where a message is given it must match to the letter, so
// rewording the loader's errors means changing these texts too.
TEST(BuildingTables, BadCataloguesFailNamingTheCell) {
  struct Case {
    const char* name;
    TableWriter::Rows rows;
    const char* message;  // empty: any
  };
  std::vector<std::string> badSize = BuildingRow(1, 1, {});
  badSize[9] = "4";
  std::vector<std::string> emptySize = BuildingRow(1, 1, {});
  emptySize[9] = "";
  // Rows and columns in the messages count from 0, so the second row with the same id is reported
  // as row 1. The unlock count 40000 fails because a signed 16-bit number ends at 32767.
  const Case cases[] = {
      {"repeated id",
       {BuildingRow(1, 1, {}), BuildingRow(1, 2, {})},
       "tBuildings, row 1, column 0: repeats its key"},
      {"menu past 19",
       {BuildingRow(1, 20, {})},
       "tBuildings, row 0, column 4: is not a build menu from 0 to 19"},
      {"size of one piece", {badSize}, "tBuildings, row 0, column 9: \"4\" is not a pair x,y"},
      {"empty size", {emptySize}, ""},
      {"unlock count past 16 bits", {BuildingRow(1, 1, {"40000"})}, ""},
  };
  for (const Case& c : cases) {
    TableFiles files;
    files.Put("tBuildings", c.rows);
    ConfigLibInterface tables;
    try {
      // Reaching the line after this call means that the bad table loaded. An exception of another
      // type is not caught below and fails the test as well.
      tables.GetTableBuildingsData(1);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const TableError& e) {
      if (*c.message) {
        EXPECT_STREQ(e.what(), c.message) << c.name;
      }
    }
  }
}

// The same field sits in different columns for different kinds: Hp is column 10 for the house, 11
// for the city hall, 9 for the construction company and 19 for the lab. A loader using another
// kind's columns would give wrong numbers here without any error.
TEST(BuildingTables, LevelTablesReadTheirKindsColumns) {
  TableFiles files;
  // Level 3 comes first in the file, so a level has to be found by the number in column 0 and not
  // by its position.
  files.Put("tHouse", {Cells({{0, "3"},
                              {1, "60"},
                              {2, "500"},
                              {3, "[{\"id\":\"9\",\"num\":\"1\"}]"},
                              {4, "40"},
                              {6, "2"},
                              {7, "15"},
                              {8, "3"},
                              {9, "6"},
                              {10, "400"},
                              {11, "80"}}),
                       Cells({{0, "1"}}), Cells({{0, "2"}})});
  files.Put(
      "tCityHall",
      {Cells({{0, "1"}, {6, "30"}, {7, "9"}, {11, "1000"}, {12, "5000"}, {13, "[\"1\",\"2\"]"}, {25, "7"}})});
  files.Put("tConstructionCompany",
            {Cells({{0, "1"}, {2, "100"}, {4, "200"}, {6, "50"}, {7, "8"}, {8, "2"}, {9, "300"}})});
  files.Put("tAttackerLab", {Cells({{0, "1"},
                                    {8, "5,5"},
                                    {9, "120"},
                                    {10, "2"},
                                    {11, "0.3"},
                                    {12, "0.1"},
                                    {13, "4"},
                                    {14, "1"},
                                    {15, "0.5"},
                                    {16, "6"},
                                    {17, "2"},
                                    {18, "1"},
                                    {19, "900"}})});
  files.Put("tPowerPlantFusion", {Cells({{0, "1"}, {8, "250"}, {9, "700"}, {11, "7,7"}})});
  files.Put("tSupplyDepot", {});
  ConfigLibInterface tables;

  EXPECT_EQ(tables.GetBuildingMaxLevel(2), 3);
  // The getter returns the common base type, and the cast also proves that the loader made the
  // record type of this kind. A wrong type would give null.
  auto* house = dynamic_cast<const HouseLevelData*>(tables.GetTableBuildingLevelData(2, 3));
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->UpgradeTime, 60);
  EXPECT_EQ(house->GoldCost, 500);
  EXPECT_EQ(house->RequireItems, "[{\"id\":\"9\",\"num\":\"1\"}]");
  EXPECT_EQ(house->SuppliesCost, 40);
  EXPECT_EQ(house->ModelNum, 2);
  EXPECT_EQ(house->UpgradeExp, 15);
  EXPECT_EQ(house->CHLevelRequired, 3);
  EXPECT_EQ(house->Capacity, 6);
  EXPECT_EQ(house->Hp, 400);
  EXPECT_EQ(house->Storage, 80);
  EXPECT_EQ(tables.GetTableBuildingLevelData(2, 0), nullptr);

  auto* hall = dynamic_cast<const CityHallLevelData*>(tables.GetTableBuildingLevelData(1, 1));
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->UpgradeExp, 30);
  // Column 7 of the city hall row holds 9, and this field must still be 0: that column is not read
  // as a required level for this kind.
  EXPECT_EQ(hall->CHLevelRequired, 0);
  EXPECT_EQ(hall->Hp, 1000);
  EXPECT_EQ(hall->Storage, 5000);
  EXPECT_EQ(hall->UnlockRegions, "[\"1\",\"2\"]");
  EXPECT_EQ(hall->MinCollectV, 7);

  const BuildingLevelData* company = tables.GetTableBuildingLevelData(51, 1);
  // Columns 2 and 4 hold 100 and 200, yet both costs stay 0. Only the 50 in column 6 arrives, as
  // the diamond cost.
  EXPECT_EQ(company->GoldCost, 0);
  EXPECT_EQ(company->SuppliesCost, 0);
  EXPECT_EQ(company->DiamondCost, 50);
  EXPECT_EQ(company->UpgradeExp, 8);
  EXPECT_EQ(company->CHLevelRequired, 2);
  EXPECT_EQ(company->Hp, 300);

  auto* lab = dynamic_cast<const ClassLevelData*>(tables.GetTableBuildingLevelData(32, 1));
  ASSERT_NE(lab, nullptr);
  EXPECT_EQ(lab->AoeSize, (Dimension2D{5, 5}));
  EXPECT_EQ(lab->PopReq, 120);
  // Columns 10 to 12 hold 2, 0.3 and 0.1: the first is the key, and the two values come out in
  // reverse order as 0.1 and 0.3. The groups starting at columns 13 and 16 work the same way.
  EXPECT_EQ(lab->ClassBuff.at(2), (std::array<float, 2>{0.1f, 0.3f}));
  EXPECT_EQ(lab->ClassBuff.at(4), (std::array<float, 2>{0.5f, 1.0f}));
  EXPECT_EQ(lab->ClassBuff.at(6), (std::array<float, 2>{1.0f, 2.0f}));
  EXPECT_EQ(lab->Hp, 900);

  auto* fusion = dynamic_cast<const AoeBuffLevelData*>(tables.GetTableBuildingLevelData(15, 1));
  EXPECT_EQ(fusion->Capacity, 250);
  EXPECT_EQ(fusion->Hp, 700);
  EXPECT_EQ(fusion->AoeSize, (Dimension2D{7, 7}));

  // A table file with no rows is no error: the highest level is 0 and a level asked for is null.
  EXPECT_EQ(tables.GetBuildingMaxLevel(6), 0);
  EXPECT_EQ(tables.GetTableBuildingLevelData(6, 1), nullptr);
}

// The bank repeats level 1, and the lab row uses key 2 for two of its three buff groups. Asking
// for the highest level is enough to load the table and bring out the error.
TEST(BuildingTables, RepeatedLevelsAndClassBuffKeysFail) {
  TableFiles files;
  files.Put("tBank", {Cells({{0, "1"}}), Cells({{0, "1"}})});
  files.Put("tMageLab", {Cells({{0, "1"}, {10, "2"}, {13, "2"}, {16, "3"}})});
  ConfigLibInterface tables;
  EXPECT_THROW(tables.GetBuildingMaxLevel(5), TableError);
  EXPECT_THROW(tables.GetBuildingMaxLevel(34), TableError);
}

// Tries the ids twice, first with no files written and then with a sample file for every schema
// that has a file name.
TEST(BuildingTables, EveryKindWithLevelsHasATable) {
  const int withLevels[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 15, 18, 19, 20, 21, 22, 23,
                            24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 51};
  TableFiles files;
  for (int id : withLevels) {
    // Without its file an id may either throw or return null. Both leave the probe empty, so both
    // pass.
    std::unique_ptr<TableBuildingLevel> probe;
    try {
      probe = ConfigLibInterface::CreateTableBuildingLevel(id);
    } catch (const TableError&) {
    }
    EXPECT_EQ(probe, nullptr) << id;  // its file is not there yet
  }
  for (const TableSchema& schema : AllSchemas()) {
    // Schemas with an empty file name are passed over, as there is no fixed name to write them
    // under.
    if (!schema.file.empty()) files.Put(std::string(schema.file), {testing::SampleRow(schema)});
  }
  for (int id : withLevels) {
    // This must work although the same call came up empty before, so an earlier failure may not be
    // remembered. The caller owns the table, and its highest level is 1 from the single sample
    // row.
    std::unique_ptr<TableBuildingLevel> table = ConfigLibInterface::CreateTableBuildingLevel(id);
    ASSERT_NE(table, nullptr) << id;
    EXPECT_EQ(table->MaxLevel, 1) << id;
  }
  // These ids, among them negative ones and gaps in the range, give null and do not throw, even
  // with all the files in place.
  for (int id : {0, -1, 11, 12, 13, 14, 16, 17, 39, 50, 52, 100, 126}) {
    EXPECT_EQ(ConfigLibInterface::CreateTableBuildingLevel(id), nullptr) << id;
  }
}

}  // namespace
}  // namespace ConfigLib
