/*
 * Checks the tables behind the campaign: levels, sections and areas, then rewards, drops, stars,
 * keys, stories and characters. Small files link to each other by id, and the lookups are checked
 * in both directions, from an id to its record and from a parent to its list of children. Much of
 * what is fixed here is the answer for an absent or repeated key, which is not the same for all
 * getters, so callers depend on the particular choice.
 */
#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::Cells;
using testing::TableFiles;

TEST(CampaignTables, LevelsSectionsAndAreas) {
  TableFiles files;
  // Column 1 splits the levels into two kinds that are looked up apart, and column 2 is the
  // section. The third row has 1 in column 1, so it is found with true and not with false.
  files.Put("tPveLevels", {Cells({{0, "1_1_0"}, {2, "10"}, {18, "1.5,,2"}, {26, "3,7"}}),
                           Cells({{0, "1_2_0"}, {2, "10"}, {26, ""}}),
                           Cells({{0, "9_1_0"}, {1, "1"}, {2, "10"}, {26, "1,2,3,4,5,6"}})});
  files.Put("tPveSubLevels", {Cells({{0, "1_1_1"}, {1, "level_1_1_1"}, {8, "4"}})}, 12);
  files.Put("tPveSections",
            {{"10", "1", "icon_a", "Section_A"}, {"11", "1", "", ""}, {"10", "1", "icon_b", "Section_B"}});
  files.Put("tPveAreas", {{"2", "Area_Two", ""}, {"1", "Area_One", ""}});
  ConfigLibInterface tables;

  const LevelData* first = tables.GetPveLevelData("1_1_0");
  ASSERT_NE(first, nullptr);
  // The empty piece in "1.5,,2" is dropped, so two coefficients remain and not three.
  EXPECT_EQ(*first->MonsterCoef, (std::vector<float>{1.5f, 2}));
  EXPECT_EQ(first->WinConditionParam1, 3);
  EXPECT_EQ(first->WinConditionParam2, 7);
  EXPECT_EQ(first->WinConditionParam5, 0);
  const LevelData* second = tables.GetPveLevelData("1_2_0");
  EXPECT_EQ(second->WinConditionParam1, 0);
  // The cell holds six numbers and the fifth field takes the fifth of them. A shorter cell such as
  // "3,7" leaves the later fields at 0.
  EXPECT_EQ(tables.GetPveLevelData("9_1_0")->WinConditionParam5, 5);
  EXPECT_EQ(tables.GetPveLevelDataByType("9_1_0", false), nullptr);
  EXPECT_EQ(*tables.GetAllPveLevelIdsForSID(10, false), (std::vector<std::string>{"1_1_0", "1_2_0"}));
  EXPECT_EQ(*tables.GetAllPveLevelIdsForSID(10, true), std::vector<std::string>{"9_1_0"});
  // Section 11 exists but has no levels, and the answer is null, not an empty list, so a caller
  // has to check before it dereferences.
  EXPECT_EQ(tables.GetAllPveLevelIdsForSID(11, false), nullptr);
  EXPECT_EQ(tables.GetAllPveLevelIds(false), (std::vector<std::string>{"1_1_0", "1_2_0"}));

  // The sub-level file has only 12 columns: those past it read as empty and absent.
  const SubLevelData& wave = tables.GetSubLevelDataByLId("1_1_1");
  EXPECT_EQ(wave.WinConditionParam1, 4);
  EXPECT_EQ(wave.m_HintEnd, 0);
  EXPECT_FALSE(wave.MonsterCoef->size());
  EXPECT_THROW(tables.GetSubLevelDataByLId("1_1_2"), KeyError);

  // Section 10 is written twice. The area's list keeps both mentions in file order, while the
  // lookup by id gives the later row, Section_B.
  EXPECT_EQ(*tables.GetSidListByAid(1), (std::vector<int>{10, 11, 10}));
  EXPECT_EQ(tables.GetSectionDataBySid(10)->Name, "Section_B");
  EXPECT_EQ(tables.GetSidListByAid(2), nullptr);
  EXPECT_EQ(tables.GetAllPveAreaIds(), (std::vector<int>{2, 1}));
  EXPECT_THROW(tables.GetPveAreaData(3), KeyError);
}

TEST(CampaignTables, ALevelIdRepeatedWithinItsKindFails) {
  TableFiles files;
  // Both rows leave column 1 empty, so they are of the same kind and their ids clash.
  files.Put("tPveLevels", {Cells({{0, "1_1_0"}}), Cells({{0, "1_1_0"}})});
  ConfigLibInterface tables;
  EXPECT_THROW(tables.GetPveLevelData("1_1_0"), TableError);
}

// The sandbox rolls reward rows by this range; the battle's own drops come out the same (the referee's test).
TEST(CampaignTables, ADropRowGivesFromItsLeastUpToOneBelowItsMost) {
  // The upper end is one below the maximum but never less than the minimum: 1 to 3 gives 1 to 2,
  // while 5 to 3 would end at 2 and is raised to 5.
  const struct {
    int min, max;
    std::pair<int, int> range;
  } cases[] = {
      {1, 3, {1, 2}}, {1, 2, {1, 1}}, {100, 150, {100, 149}}, {2, 2, {2, 2}}, {5, 3, {5, 5}}, {0, 1, {0, 0}},
  };
  for (const auto& c : cases) {
    TableDropsData row;
    row.m_MinNumber = c.min;
    row.m_MaxNumber = c.max;
    EXPECT_EQ(row.CountRange(), c.range) << c.min << " to " << c.max;
  }
}

TEST(CampaignTables, StarsRewardsDropsKeysAndWalls) {
  TableFiles files;
  files.Put("tStarsConfig", {{"1", "3", "60", "1", "Star_Time"}, {"2", "4", "0", "2", "Star_Hp"}});
  files.Put("tRewards", {{"5", "[7|8|9]", "3"}, {"6", "[4]", ""}});
  // The two rows with id 7 form one group of two drops, although row 8 stands between them. Rows
  // may also stop early, as the one for id 8 does after two cells.
  files.Put("tDrops",
            {{"7", "1", "2", "61", "50", "1", "3", "gems", "2"}, {"8", "1"}, {"7", "1", "2", "62"}});
  files.Put("tKey", {{"1", "5", "60", "2"}, {"0", "6", "70", "3"}, {"1", "7", "80", "4"}});
  files.Put("tStamina", {{"1", "30", "300"}});
  files.Put("tWall", {{"1", "wall_stone", "1", "2", "500", "0", "icon_wall"}});
  files.Put("tPvpCost", {{"1", "100"}});
  ConfigLibInterface tables;

  EXPECT_TRUE(tables.GetStarConfigByStar(1).m_EndOfBattle);
  EXPECT_FALSE(tables.GetStarConfigByStar(2).m_EndOfBattle);
  EXPECT_EQ(tables.GetStarConfigByStar(2).m_TextID, "Star_Hp");
  // Absent keys are answered in three ways in this test: a star throws, a reward or stamina level
  // gives null, and a Pvp cost gives 0.
  EXPECT_THROW(tables.GetStarConfigByStar(3), KeyError);
  EXPECT_EQ(tables.GetTableRewardsData(5)->m_DropIds, (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(tables.GetTableRewardsData(6)->m_DropIds, std::vector<int>{4});
  EXPECT_EQ(tables.GetTableRewardsData(7), nullptr);
  const TableDropGroupData* group = tables.GetTableDropGroupData(7);
  ASSERT_EQ(group->m_Drops.size(), 2u);
  EXPECT_EQ(group->m_Drops[0].m_MaxNumber, 3);
  EXPECT_EQ(group->m_Drops[0].m_Notes, "gems");
  EXPECT_EQ(group->m_Drops[1].m_ConsumableId, 62);
  // Only one key record is handed out. It is the last row, whose maximum is 7, and not the first
  // one with 5.
  EXPECT_EQ(tables.GetKeyData()->MaxNum, 7);
  EXPECT_EQ(tables.GetTableStaminaDataByLevel(1)->RenewTime, 300);
  EXPECT_EQ(tables.GetTableStaminaDataByLevel(2), nullptr);
  EXPECT_EQ(tables.GetWallData(1)->m_HP, 500);
  EXPECT_EQ(tables.GetPvpCost(1), 100);
  EXPECT_EQ(tables.GetPvpCost(2), 0);

  // The list of drop ids is strict: an unclosed bracket, an empty cell, a piece that is no number
  // and an empty piece between bars all fail. The comma lists of the level table forgive an empty
  // piece.
  for (const char* cell : {"[", "", "[1|x]", "[1||2]"}) {
    TableFiles broken;
    broken.Put("tRewards", {{"5", cell}});
    ConfigLibInterface fresh;
    EXPECT_THROW(fresh.GetTableRewardsData(5), TableError) << cell;
  }
  TableFiles empty;
  // A table of four columns and no rows loads without error, and the getter then has no record to
  // point to.
  empty.Put("tKey", {}, 4);
  ConfigLibInterface noKeys;
  EXPECT_EQ(noKeys.GetKeyData(), nullptr);
}

// A level may have several stories, which stay in file order. A level without one gives null, not
// an empty list, and so does an unknown character id.
TEST(CampaignTables, StoriesAndCharacters) {
  TableFiles files;
  files.Put("tPveStory",
            {{"1", "1_1_0", "dlg_a", "0", "Story_A", "1"}, {"2", "1_1_0", "dlg_b", "1", "Story_B", "2"}});
  files.Put("tPveNPC", {{"4", "Npc_Captain", "npc_captain", "Harbour"}});
  ConfigLibInterface tables;
  const std::vector<StoryData>* stories = tables.GetStoryByLevelID("1_1_0");
  ASSERT_EQ(stories->size(), 2u);
  EXPECT_EQ((*stories)[1].Dialogue, "dlg_b");
  EXPECT_EQ(tables.GetStoryByLevelID("1_2_0"), nullptr);
  EXPECT_EQ(tables.GetNpcDataByID(4)->NpcAlliance, "Harbour");
  EXPECT_EQ(tables.GetNpcDataByID(5), nullptr);
}

}  // namespace
}  // namespace ConfigLib
