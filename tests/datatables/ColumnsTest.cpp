/*
 * Checks the column layouts from AllSchemas against a list of file names, against each other and
 * against the tables built from them. A layout is either bound to one file or has an empty file
 * name and serves per-entity files, in which case it is found by its kind. For the loading test,
 * SampleRow makes a valid row, TableFiles holds it under a name, and NewTableOf builds the table
 * that reads that name. CheckCell judges a cell's text without a table, and its verdict is held
 * against written cases and the sample cells.
 */
#include <gtest/gtest.h>

#include <set>

#include "datatables/SampleRows.h"
#include "datatables/Table.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/format/Columns.h"

namespace ConfigLib {
namespace {

// Every fixed table file the game reads, as the facade names them.
const char* const kFiles[] = {
    "tBuildings", "tModelBuilding", "tModelWall", "tModelMonster", "tModelAmmo", "tModelTurret", "tModelUnit",
    "tSelectSound", "tBuffs", "tATBActions", "tATBSkills", "tDecision", "tBattleConstants", "tStarsConfig",
    "tMonsters", "tMonEvolution", "MonsterCost", "tMonsterCrates", "tRewards", "tDrops", "tConsumables",
    "tConsumablePriceGroup", "tResource", "tResExchange", "tMedal", "tDisplayIds", "tProperty",
    "tHouseMinPop", "tBuildingReqPop", "tRoad", "tRegionsCondition", "tGemTime", "tTrainerCards", "tTrainer",
    "tTrainerExp", "tTrainerStarRatio", "tTrainerMaxLv", "tTrainerCardBuyPrice", "tTriainerUnlock",
    "tPassiveSkills", "tStamina", "tKey", "tPveAreas", "tPveSections", "tPveLevels", "tPveSubLevels",
    "tPveNPC", "tPveStory", "tPvpCost", "tWall", "tPlayerLevel", "PlayerTitle", "tLeague", "tAchievements",
    "tNormalMissions", "tDailyMissions", "tNewsFeed", "tFeedback", "tDialogues", "tCharacterImage",
    "tTutorial", "tTips", "tSound", "tConstructionCompanyPrice", "tPaymentiOS", "tPaymentGooglePlay",
    "tPaymentSteam", "tPaymentWindowsStore", "tPaymentAmazon",
    // building level tables
    "tCityHall", "tHouse", "tFactory", "tShrine", "tBank", "tSupplyDepot", "tMonument", "tPoliceStation",
    "tMilitaryBase", "tFireStation", "tPowerPlantFusion", "tWaterPumpStationLarge", "tHospital",
    "tUniversity", "tTradeSchool", "tRetail", "tFood", "tCreative", "tEntertainment", "tBusiness", "tComplex",
    "tMonsterDorm", "tMonsterBooth", "tRuneResearchLab", "tGuild", "tAttackerLab", "tRangerLab", "tMageLab",
    "tSupportLab", "tTankLab", "tAssassinLab", "tGemFactory", "tConstructionCompany"};

// Looks both ways: each listed name must have a layout, and the equal counts then rule out a
// layout for an unlisted file. That conclusion needs kFiles to hold no name twice, so a new table
// file must be added there exactly once.
TEST(Columns, EveryFileHasOneLayoutAndPerEntityFilesHaveKinds) {
  std::set<std::string_view> files;
  std::set<std::string_view> kinds;
  for (const TableSchema& schema : AllSchemas()) {
    EXPECT_TRUE(kinds.insert(schema.kind).second) << schema.kind;
    // Per-entity layouts share the empty file name, so putting them in the set would report a
    // false duplicate.
    if (!schema.file.empty()) {
      EXPECT_TRUE(files.insert(schema.file).second) << schema.file;
    }
  }
  for (const char* file : kFiles)
    EXPECT_NE(FindSchemaByFile(file), nullptr) << file;
  EXPECT_EQ(files.size(), std::size(kFiles));
  for (const char* kind :
       {"BuffLevels", "ATBSkillLevels", "MonsterLevels", "TrainerCardLevels", "DialogueSteps"}) {
    const TableSchema* schema = FindSchemaByKind(kind);
    ASSERT_NE(schema, nullptr) << kind;
    EXPECT_TRUE(schema->file.empty());
  }
}

TEST(Columns, NoTwoColumnsShareAPositionOrAHeader) {
  for (const TableSchema& schema : AllSchemas()) {
    std::set<int> positions;
    std::set<std::string> headers;
    for (const Column& column : schema.columns) {
      // A field may span several columns, so its positions are expanded one by one; a clash can
      // lie in the middle of a repeated field.
      for (int i = 0; i < column.count; ++i) {
        EXPECT_TRUE(positions.insert(column.At(i)).second) << schema.kind << " " << column.At(i);
        EXPECT_TRUE(headers.insert(ColumnHeader(column, i)).second)
            << schema.kind << " " << ColumnHeader(column, i);
      }
    }
    // The set is sorted, so its last element is the highest position and the width is one more. A
    // layout needs at least one column, or there is no last element to read.
    EXPECT_EQ(schema.Width(), *positions.rbegin() + 1) << schema.kind;
  }
  const TableSchema* buildings = FindSchemaByFile("tBuildings");
  // The index counts from 0 but the header from 1, so index 9 is headed UnlockNum10 and sits at
  // position 24.
  EXPECT_EQ(ColumnHeader(*buildings->Find("UnlockNum"), 9), "UnlockNum10");
  EXPECT_EQ(buildings->Find("UnlockNum")->At(9), 24);
  EXPECT_EQ(buildings->Find("Missing"), nullptr);
}

TEST(Columns, CheckCellAgreesWithTheReader) {
  using enum eCellType;
  struct Case {
    Column column;
    const char* text;
    bool good;
  };
  // The trailing 6 fixes the number of pieces. A free number list lets empty pieces pass, as in
  // "3,,4,", but a list of six numbers needs all six filled, while a list of six texts may have
  // gaps. 99999999999 does not fit a 32-bit int and 40000 exceeds the 16-bit limit of 32767. An
  // empty cell is good for a number or a buff list but not for a pair, range or wrapped list. A
  // buff has five parts between colons, so "1:2:fx:0.5" fails with four.
  const Case cases[] = {
      {{0, "i", Int}, "", true},
      {{0, "i", Int}, " -12 ", true},
      {{0, "i", Int}, "1.5", false},
      {{0, "i", Int}, "99999999999", false},
      {{0, "s", Short}, "40000", false},
      {{0, "f", Float}, "2.5e3", true},
      {{0, "f", Float}, "fast", false},
      {{0, "l", IntList, ','}, "3,,4,", true},
      {{0, "l", IntList, ','}, "3,x", false},
      {{0, "w", FloatList, ',', 1, 1, 6}, "1, 2 ,3,4,5,6", true},
      {{0, "w", FloatList, ',', 1, 1, 6}, "1,2,3,4,5", false},
      {{0, "w", FloatList, ',', 1, 1, 6}, "1,2,,4,5,6", false},
      {{0, "e", TextList, ',', 1, 1, 6}, "a,,c,d,e,f", true},
      {{0, "p", Pair, ','}, "3,4", true},
      {{0, "p", Pair, ','}, "3", false},
      {{0, "p", Pair, ','}, "", false},
      {{0, "r", Range, ','}, "6", true},
      {{0, "r", Range, ','}, "6,2", true},
      {{0, "r", Range, ','}, "", false},
      {{0, "b", BuffList, ','}, "", true},
      {{0, "b", BuffList, ','}, "none", true},
      {{0, "b", BuffList, ','}, "1:2:fx::0.5,3:1:a:b:1", true},
      {{0, "b", BuffList, ','}, "1:2:fx:0.5", false},
      {{0, "d", Wrapped, '|'}, "[1|2]", true},
      {{0, "d", Wrapped, '|'}, "[]", false},
      {{0, "d", Wrapped, '|'}, "1", false},
  };
  for (const Case& c : cases) {
    // CheckCell returns a value only when it has a complaint, so an empty result means the cell is
    // good.
    EXPECT_EQ(!CheckCell(c.column, c.text).has_value(), c.good) << c.column.name << " \"" << c.text << "\"";
  }
  for (const TableSchema& schema : AllSchemas()) {
    for (const Column& column : schema.columns) {
      // If a sample cell were itself bad, the loading test below would fail for the wrong reason.
      EXPECT_FALSE(CheckCell(column, testing::SampleCell(column, 0))) << schema.kind << " " << column.name;
    }
  }
}

TEST(Columns, EveryLayoutMakesTheTableThatReadsIt) {
  testing::TableFiles files;
  for (const TableSchema& schema : AllSchemas()) {
    if (schema.kind == "Property") continue;  // needs its named settings; tested with the facade
    // Layouts without a file of their own get an invented name, for example tEntityBuffLevels.
    std::string name = schema.file.empty() ? "tEntity" + std::string(schema.kind) : std::string(schema.file);
    files.Put(name, {testing::SampleRow(schema)});
    std::unique_ptr<Table> table = NewTableOf(schema, name);
    // Stops here on null, since the following lines dereference the table.
    ASSERT_NE(table, nullptr) << schema.kind;
    EXPECT_EQ(table->GetFileName(), name);
    EXPECT_NO_THROW(table->Load()) << schema.kind;
  }

  // A bad cell names its file, row and column.
  const TableSchema& monsters = *FindSchemaByKind("MonsterLevels");
  std::vector<std::string> bad = testing::SampleRow(monsters);
  // Spoils one cell of the second row and leaves the first row valid, so the message has to point
  // past a good row.
  bad[monsters.Find("Evasion")->index] = "quick";
  files.Put("tMonster_Bad", {testing::SampleRow(monsters), bad});
  std::unique_ptr<Table> table = NewTableOf(monsters, "tMonster_Bad");
  try {
    table->Load();
    // Reached only if Load returns normally, which would otherwise let the test pass without
    // checking the message.
    ADD_FAILURE() << "loaded";
  } catch (const TableError& e) {
    // Rows and columns in the message count from 0: the second row is row 1, and 19 is the
    // column's own index.
    EXPECT_STREQ(e.what(), "tMonster_Bad, row 1, column 19: \"quick\" is not a number");
  }
}

}  // namespace
}  // namespace ConfigLib
