/*
 * Exercises behaviour of ConfigLibInterface that spans many tables: loading on first request,
 * keeping what was loaded, retrying after a failure, and answering for missing entries. TableFiles
 * supplies the file bytes and counts reads per name, which is how the tests tell a kept table from
 * one read again. Most tests put their files first and then ask, but some ask too early on purpose
 * and put the file afterwards. Debug handlers are the one piece of state shared beyond a single
 * ConfigLibInterface object.
 */
#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::Cells;
using testing::TableFiles;

TEST(Facade, ABrokenFileFailsAndIsTriedAgainOnTheNextRequest) {
  TableFiles files;
  ConfigLibInterface tables;
  EXPECT_THROW(tables.GetTableBuildingsData(1), TableError);  // no file at all
  // An attempt counts as a read even when there is no file, so the counts in this test include
  // failures.
  EXPECT_EQ(files.Reads("tBuildings"), 1);

  files.Put("tBuildings", {Cells({{0, "1"}, {1, "Building_Name_Townhall"}, {9, "4,4"}, {25, ""}})});
  // A reference to the stored bytes, so changing it changes what the next load sees. The copy in
  // whole is what restores the file later.
  std::vector<std::uint8_t>& bytes = files.Bytes("tBuildings");
  std::vector<std::uint8_t> whole = bytes;
  // Cuts the end off the file, which must fail the load instead of yielding a partial table.
  bytes.resize(bytes.size() - 16);
  EXPECT_THROW(tables.GetTableBuildingsData(1), TableError);
  EXPECT_EQ(files.Reads("tBuildings"), 2);

  // The same tables object is used on purpose: neither earlier failure may have been remembered.
  bytes = whole;
  ASSERT_NE(tables.GetTableBuildingsData(1), nullptr);
  EXPECT_EQ(tables.GetTableBuildingsData(1)->NameTag, "Building_Name_Townhall");
  EXPECT_EQ(tables.GetTableBuildingsData(2), nullptr);
  EXPECT_EQ(files.Reads("tBuildings"), 3);  // kept once loaded
}

TEST(Facade, AccentedAndCjkCellsReadBackThroughTheFacade) {
  TableFiles files;
  // The texts contain UTF-8 characters of two bytes (é), three bytes (the Chinese and Japanese
  // ones) and four bytes (the dragon).
  files.Put("tDisplayIds", {{"1", "Café au lait — naïve"}, {"2", "城市与怪兽"}, {"3", "🐲 ドラゴン"}});
  ConfigLibInterface tables;
  EXPECT_EQ(tables.GetDisplayIds(1), "Café au lait — naïve");
  EXPECT_EQ(tables.GetDisplayIds(2), "城市与怪兽");
  EXPECT_EQ(tables.GetDisplayIds(3), "🐲 ドラゴン");
  EXPECT_EQ(tables.GetDisplayIds(4), "");
}

TEST(Facade, BuildingLevelTablesAreMadeOnlyForKindsWithLevels) {
  TableFiles files;
  files.Put("tConstructionCompany", {Cells({{0, "1"}}), Cells({{0, "4"}})});
  ConfigLibInterface tables;
  // Kind 11 has no level table, so it answers null and a maximum of 0 without throwing, and a
  // repeated request answers the same.
  EXPECT_EQ(tables.GetTableBuildingLevelData(11, 1), nullptr);
  EXPECT_EQ(tables.GetTableBuildingLevelData(11, 1), nullptr);
  EXPECT_EQ(tables.GetBuildingMaxLevel(11), 0);
  // The maximum is the highest level, not the number of rows: levels 1 and 4 give 4, and the gap
  // at level 2 reads as null below.
  EXPECT_EQ(tables.GetBuildingMaxLevel(51), 4);
  EXPECT_EQ(tables.GetBuildingMaxLevel(51), 4);
  EXPECT_NE(tables.GetTableBuildingLevelData(51, 1), nullptr);
  EXPECT_EQ(tables.GetTableBuildingLevelData(51, 2), nullptr);
  // Four requests for kind 51 cost one read.
  EXPECT_EQ(files.Reads("tConstructionCompany"), 1);

  // Without its file a kind with levels fails, and tries again later.
  EXPECT_THROW(tables.GetBuildingMaxLevel(1), TableError);
  files.Put("tCityHall", {Cells({{0, "2"}})});
  EXPECT_EQ(tables.GetBuildingMaxLevel(1), 2);
}

TEST(Facade, PaymentsArePickedByStoreNumber) {
  TableFiles files;
  files.Put("tPaymentGooglePlay", {Cells({{0, "7"}, {6, "gem_pack_small"}, {7, "0.99"}, {13, "2"}})});
  ConfigLibInterface tables;
  EXPECT_EQ(tables.GetPaymentDatas(5), nullptr);
  EXPECT_EQ(tables.GetPaymentDatas(-1), nullptr);
  // Requests with numbers outside the known stores must not leave a payment map behind.
  EXPECT_FALSE(tables.HasPaymentMap());
  const auto* products = tables.GetPaymentDatas(1);
  ASSERT_NE(products, nullptr);
  EXPECT_EQ(products->at(7).ProductId, "gem_pack_small");
  EXPECT_EQ(products->at(7).Price, 0.99f);
  EXPECT_FALSE(products->at(7).InShop);  // only exactly 1 shows in the shop
  // The same pointer comes back, so callers see one kept map rather than a fresh copy.
  EXPECT_EQ(tables.GetPaymentDatas(1), products);
  EXPECT_EQ(files.Reads("tPaymentGooglePlay"), 1);
  // Store 0 is a known number whose file was not put, so it throws where 5 and -1 gave null.
  EXPECT_THROW(tables.GetPaymentDatas(0), TableError);
}

TEST(Facade, LeagueByReputation) {
  struct Case {
    std::vector<int> required;
    int rep;
    int expectedId;  // 0: none
  };
  // Expected ids are row numbers from 1. A reputation of 150 against 0, 100 and 200 gives row 3,
  // although that row asks for 200, while a reputation of 0 stays at row 1. Rows that all ask for
  // negative amounts give no league, and neither does an empty table.
  const Case cases[] = {
      {{0, 100, 200}, 150, 3},   {{0, 100, 200}, 250, 3},
      {{0, 100, 200}, 0, 1},     {{0, 500, 1000}, 600, 3},
      {{0, 500, 1000}, 1000, 3}, {{0, 500, 1000}, 1200, 3},
      {{300, 300, 100}, 900, 1},  // the earliest of the highest
      {{-5, -1}, 10, 0},         {{}, 10, 0},
  };
  for (const Case& c : cases) {
    TableFiles files;
    TableWriter::Rows rows;
    for (std::size_t i = 0; i < c.required.size(); ++i) {
      // Ids start at 1, which leaves 0 free to stand for a null league.
      rows.push_back(Cells({{0, std::to_string(i + 1)}, {2, std::to_string(c.required[i])}}));
    }
    // The column count is passed explicitly because the last case has no rows to show it.
    files.Put("tLeague", rows, 10);
    ConfigLibInterface tables;
    const LeagueData* league = tables.GetLeagueDataByRep(c.rep);
    EXPECT_EQ(league ? league->Id : 0, c.expectedId) << c.rep;
  }
}

TEST(Facade, MissesAnswerAsEachGetterSays) {
  TableFiles files;
  files.Put("tHouseMinPop", {{"1", "10"}});
  files.Put("tRoad", {{"1", "25"}});
  files.Put("tBuildingReqPop", {{"3", "5", "10", "20"}});
  // Two rows share the id 1_1_0 and differ in cell 1. Without a type the row marked 1 is returned
  // here, and for 1_2_0, which has no marked row, the unmarked one.
  files.Put("tPveLevels", {Cells({{0, "1_1_0"}, {1, "1"}, {6, "event"}}),
                           Cells({{0, "1_1_0"}, {6, "normal"}}), Cells({{0, "1_2_0"}, {6, "only normal"}})});
  ConfigLibInterface tables;
  EXPECT_EQ(tables.GetHousePop(1), 10);
  EXPECT_THROW(tables.GetHousePop(2), KeyError);
  EXPECT_THROW(tables.GetRoadCost(2), KeyError);
  // Levels count from 1 after the id cell, so level 3 reads the third number, 20, and level 4 lies
  // past the end.
  EXPECT_EQ(tables.GetBuildingReqPop(3, 3), 20);
  EXPECT_EQ(tables.GetBuildingReqPop(3, 4), 0);
  EXPECT_EQ(tables.GetBuildingReqPop(4, 1), 0);
  EXPECT_EQ(tables.GetReqPopBuidingIds(), std::vector<int>{3});
  EXPECT_EQ(tables.GetPveLevelData("1_1_0")->Name, "event");
  EXPECT_EQ(tables.GetPveLevelDataByType("1_1_0", false)->Name, "normal");
  EXPECT_EQ(tables.GetPveLevelData("1_2_0")->Name, "only normal");
  EXPECT_EQ(tables.GetPveLevelData("9_9_9"), nullptr);
  EXPECT_EQ(tables.GetTrainerCardData(0), nullptr);
  EXPECT_EQ(tables.GetTableServerTrainerCard(0), nullptr);
  EXPECT_EQ(tables.GetTrainerCardMaxLevel(0), 0);
  // Id 0 is answered before either trainer table is touched; a failed attempt would have shown up
  // in these counts.
  EXPECT_EQ(files.Reads("tTrainerCards") + files.Reads("tTrainer"), 0);
  EXPECT_THROW(tables.GetTableBuildingsDataByMenu(20), TableError);  // no tBuildings yet
}

TEST(Facade, DebugHandlersReceiveTheLibrarysLines) {
  std::vector<std::string> logged;
  std::vector<std::string> errors;
  // Registration is made on the class, not on an object, so it comes before tables exists. The
  // arguments used here are the first for plain lines and the third for errors.
  ConfigLibInterface::RegisterDebugHandler([&](const std::string& s) { logged.push_back(s); }, nullptr,
                                           [&](const std::string& s) { errors.push_back(s); });
  TableFiles files;
  files.Put("tBuffs", {Cells({{0, "1"}, {2, "tBuff_1"}})});
  files.Put("tTips", {}, 3);
  ConfigLibInterface tables;
  EXPECT_EQ(tables.GetBuffListData(5), nullptr);
  EXPECT_THROW(tables.GetBuffData(5, 1), KeyError);
  EXPECT_THROW(tables.GetTipListByType(1), KeyError);
  // Both buff getters write the same line for list 5, though the first then returns null and the
  // second throws.
  EXPECT_EQ(errors, (std::vector<std::string>{"GetTableBuffListData null 5", "GetTableBuffListData null 5"}));
  // Comes from loading tTips, which has three columns and no rows.
  EXPECT_EQ(logged, std::vector<std::string>{"Error reading tablesize Rows is 0 and _nColumns is 3."});
  // The handlers hold references to the two local vectors, so they must be dropped before this
  // test ends, or a later log line would write to destroyed objects.
  ConfigLibInterface::RegisterDebugHandler(nullptr, nullptr, nullptr);
}

}  // namespace
}  // namespace ConfigLib
