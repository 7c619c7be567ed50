/*
 * Checks how monster rows, level files, evolution, costs, passive skills and consumables turn into
 * data objects. A row in tMonsters names the level file of its monster, so a request for a
 * monster's level goes through the list first and then to that file. Cells are placed by column
 * index, and the expected values show which index feeds which field and how packed cells are
 * split. The rest covers lookups by two keys, repeated rows and missing entries.
 */
#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::Cells;
using testing::TableFiles;

// Builds a tMonsters row from pairs of cell index and text, leaving many cells unset. The packed
// cells carry stray spaces, an empty piece and a surplus seventh piece on purpose, so that one row
// covers the splitting rules. Id, level file and weights vary because the tests need shared files
// and bad weights.
std::vector<std::string> MonsterRow(int id, const std::string& file, const std::string& weights) {
  return Cells({{0, std::to_string(id)},
                {5, file},
                {17, "1"},
                {20, "4"},
                {22, "6"},
                {23, weights},
                {24, " hit_a ,hit_b,,hit_d, skill_a ,skill_b,extra"},
                {39, "launch_1,,launch_3"},
                {40, "0.1,,0.3"},
                {47, "star2"},
                {50, "star5"},
                {51, "awaken2"},
                {55, "awaken3 alternative"},
                {62, "awaken5 other"},
                {64, "12"},
                {68, "passive4"}});
}

TEST(MonsterTables, ListRowsAndLevelFiles) {
  TableFiles files;
  // Id 3 comes before id 1 and both name the same level file; the order and the read count are
  // checked below.
  files.Put("tMonsters", {MonsterRow(3, "tMonster_Ember", " 1 , 2,3,4 ,0.5,  0.25 "),
                          MonsterRow(1, "tMonster_Ember", "1,1,1,1,1,1")});
  files.Put("tMonster_Ember",
            {Cells({{0, "1"}, {5, "120.5"}, {7, "3"}, {8, "2"}, {19, "0.05"}, {21, "items"}, {22, "30"}}),
             Cells({{0, "2"}, {5, "150"}})});
  ConfigLibInterface tables;
  const TableMonsterListData& ember = tables.GetMonsterListData(3);
  // Cells 17 to 20 hold the action ids and 21 to 22 the skill ids. Only 17, 20 and 22 are filled,
  // and the gaps read as 0.
  EXPECT_EQ(ember.m_ActionIds, (std::array<int, 4>{1, 0, 0, 4}));
  EXPECT_EQ(ember.m_SkillIds, (std::array<int, 2>{0, 6}));
  // One cell of six weights is split by position, with the first four for actions and the last two
  // for skills.
  EXPECT_EQ(ember.m_ActionWeights, (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_EQ(ember.m_SkillWeights, (std::array<float, 2>{0.5f, 0.25f}));
  // The empty third piece keeps its place so that hit_d stays fourth, and the seventh piece,
  // extra, is dropped.
  EXPECT_EQ(ember.m_ActionHitEffects, (std::array<std::string, 4>{"hit_a", "hit_b", "", "hit_d"}));
  EXPECT_EQ(ember.m_SkillHitEffects, (std::array<std::string, 2>{"skill_a", "skill_b"}));
  EXPECT_EQ(ember.m_ComboLaunchSound1, (std::vector<std::string>{"launch_1", "", "launch_3"}));
  // A list of numbers skips the empty piece while the list of texts above keeps it, so "0.1,,0.3"
  // gives two delays beside three sounds and positions after a gap no longer match.
  EXPECT_EQ(ember.m_ComboLaunchSoundDelay1, (std::vector<float>{0.1f, 0.3f}));
  EXPECT_EQ(ember.m_Star2_Item, "star2");
  EXPECT_EQ(ember.m_Star5_Item, "star5");
  EXPECT_EQ(ember.m_Awaken2_Item, "awaken2");
  EXPECT_EQ(ember.m_Awaken3_ItemA, "awaken3 alternative");
  EXPECT_EQ(ember.m_Awaken5_OtherReqs, "awaken5 other");
  EXPECT_EQ(ember.PassivesId, 12);
  EXPECT_EQ(ember.PassiveLv4Items, "passive4");
  EXPECT_THROW(tables.GetMonsterListData(2), KeyError);
  // Ids come in file order, not sorted.
  EXPECT_EQ(tables.GetAllMonsterIds(), (std::vector<int>{3, 1}));

  const TableMonsterData& level1 = tables.GetMonsterData(3, 1);
  EXPECT_EQ(level1.m_MaxHP, 120.5f);
  EXPECT_EQ(level1.m_SkillMaxLevels, (std::array<int, 2>{3, 2}));
  EXPECT_EQ(level1.m_Evasion, 0.05f);
  EXPECT_EQ(level1.m_UpgradeItems, "items");
  EXPECT_EQ(level1.m_Diamonds_cost, 30);
  EXPECT_THROW(tables.GetMonsterData(3, 3), KeyError);
  // The result is keyed by level, so at(2) is level 2 and not the third row.
  auto all = tables.GetMonsterDatas(1);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_EQ(all.at(2).m_MaxHP, 150.0f);
  // Monsters 3 and 1 were both asked for, yet their common file was read once.
  EXPECT_EQ(files.Reads("tMonster_Ember"), 1);
}

TEST(MonsterTables, WeightCellsNeedSixNumbers) {
  // Too few numbers, a gap, a word and an empty cell each fail the load, unlike a list of free
  // length, which may have gaps.
  for (const char* weights : {"1,2,3,4,5", "1,2,,4,5,6", "1,2,3,4,5,x", ""}) {
    TableFiles files;
    files.Put("tMonsters", {MonsterRow(1, "f", weights)});
    ConfigLibInterface tables;
    EXPECT_THROW(tables.GetMonsterListData(1), TableError) << weights;
  }
}

TEST(MonsterTables, EvolutionCostPassivesAndItems) {
  TableFiles files;
  // The first two cells together form the key, so both rows may start with 3. A miss on either
  // part gives null.
  files.Put("tMonEvolution",
            {Cells({{0, "3"}, {1, "1"}, {2, "50"}, {10, "20"}}), Cells({{0, "3"}, {1, "2"}, {6, "7"}})});
  files.Put("MonsterCost", {{"1", "100"}, {"2", "250"}});
  files.Put("tPassiveSkills", {Cells({{0, "12"},
                                      {1, "n1"},
                                      {4, "n4"},
                                      {8, "d4"},
                                      {11, "1"},
                                      {13, "1"},
                                      {17, "5"},
                                      {18, "0.5"},
                                      {21, "4.5"},
                                      {22, "fx"}})});
  // A price row is the group id, a note and then the prices, here 10 to 120.
  std::vector<std::string> prices{"7", "note"};
  for (int i = 1; i <= 12; ++i)
    prices.push_back(std::to_string(i * 10));
  std::vector<std::string> replaced = prices;
  // Two cells precede the prices, so index 13 is the twelfth price.
  replaced[13] = "999";
  files.Put("tConsumablePriceGroup", {prices, {"8", "", "5", "6"}, replaced});
  files.Put("tConsumables", {Cells({{0, "61"}, {1, "Item_Gem"}, {8, "10"}, {10, "7"}})});
  ConfigLibInterface tables;

  EXPECT_EQ(tables.GetMonEvoData(3, 1)->Hp, 50);
  EXPECT_EQ(tables.GetMonEvoData(3, 1)->NeedLv, 20);
  EXPECT_EQ(tables.GetMonEvoData(3, 2)->CriticalDmg, 7);
  EXPECT_EQ(tables.GetMonEvoData(3, 3), nullptr);
  EXPECT_EQ(tables.GetMonEvoData(4, 1), nullptr);
  EXPECT_EQ(tables.GetMonsterCostByLevel(2), 250);
  EXPECT_THROW(tables.GetMonsterCostByLevel(3), KeyError);

  const PassiveSkillData& passive = tables.GetPassiveSkillData(12);
  EXPECT_EQ(passive.Names[0], "n1");
  EXPECT_EQ(passive.Names[3], "n4");
  // Five tiers have values but four have texts, so the fifth name and description stay unset
  // rather than empty.
  EXPECT_EQ(passive.Names[4], std::nullopt);
  EXPECT_EQ(passive.Descriptions[3], "d4");
  EXPECT_EQ(passive.Descriptions[4], std::nullopt);
  EXPECT_TRUE(passive.Stackable);
  // Cells 13 to 17 are the tier values; the three unset ones between read as 0.
  EXPECT_EQ(passive.TierValue, (std::array<int, 5>{1, 0, 0, 0, 5}));
  EXPECT_EQ(passive.Param1, 0.5f);
  EXPECT_EQ(passive.Param4, 4.5f);
  EXPECT_THROW(tables.GetPassiveSkillData(13), KeyError);

  EXPECT_EQ(tables.GetTableConsumablesPrice(7, 1), 10);
  EXPECT_EQ(tables.GetTableConsumablesPrice(7, 12), 999);  // the group's second row counts
  // Prices count from 1, so 13 and 0 are both out of range and give 0, as an unknown group does.
  EXPECT_EQ(tables.GetTableConsumablesPrice(7, 13), 0);
  EXPECT_EQ(tables.GetTableConsumablesPrice(7, 0), 0);
  // Group 8 lists just two prices, and the second is 6.
  EXPECT_EQ(tables.GetTableConsumablesPrice(8, 2), 6);
  EXPECT_EQ(tables.GetTableConsumablesPrice(9, 1), 0);
  EXPECT_EQ(tables.GetTableConsumablesData(61)->m_SoldPrice, "10");
  EXPECT_EQ(tables.GetTableConsumablesData(62), nullptr);
}

}  // namespace
}  // namespace ConfigLib
