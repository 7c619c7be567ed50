/*
 * Checks how the battle tables turn packed cells into records: decision lists, buff entries, skill
 * and buff levels kept in files of their own, and the constants row. Each test writes rows with
 * only the columns it cares about, and the first getter call on an interface loads the table. The
 * tests also fix what a missing key gives, which differs by getter: an empty lookup, a null
 * pointer or a KeyError.
 */
#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::Cells;
using testing::TableFiles;

// Column 0 lists the actions a row stands for and column 1 completes the key, so "3,5" with 2 is
// found under both (3, 2) and (5, 2). From column 3 on, names and weights alternate.
TEST(BattleTables, DecisionsStandUnderEveryActionOfTheirRow) {
  TableFiles files;
  files.Put("tDecision", {Cells({{0, "3,5"},
                                 {1, "2"},
                                 {2, "9"},
                                 {3, "attack"},
                                 {4, "2"},
                                 {5, "wait"},
                                 {6, "0"},
                                 {7, "flee"},
                                 {8, "-1"},
                                 {9, "heal"},
                                 {10, "0.5"}}),
                          Cells({{0, "7"}, {1, "1"}, {3, "idle"}, {4, "0"}})});
  ConfigLibInterface tables;
  DecisionLookup a = tables.GetTableDecisionData(3, 2);
  DecisionLookup b = tables.GetTableDecisionData(5, 2);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(a.entries, b.entries);  // one record under keys 32 and 52
  EXPECT_EQ(a.parent, 9);
  // Choices whose weight is not above zero are dropped: wait has 0 and flee has -1, which leaves
  // attack with 2 and heal with 0.5. Names and weights stay in step.
  EXPECT_EQ(*a.entries, (std::vector<std::string>{"attack", "heal"}));
  EXPECT_EQ(*a.weights, (std::vector<float>{2, 0.5f}));
  // The only choice of this row has weight 0, so the record exists but is empty. That differs from
  // the missing key below, whose lookup is false.
  DecisionLookup none = tables.GetTableDecisionData(7, 1);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none.entries->empty());
  DecisionLookup missing = tables.GetTableDecisionData(4, 4);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.parent, 0);
  EXPECT_EQ(missing.weights, nullptr);

  // Both rows claim action 3 with 2, the second one through its list "1,3". The clash is an error,
  // and neither row silently wins.
  files.Put("tDecision", {Cells({{0, "3"}, {1, "2"}}), Cells({{0, "1,3"}, {1, "2"}})});
  ConfigLibInterface clash;
  EXPECT_THROW(clash.GetTableDecisionData(3, 2), TableError);
}

// A buff entry is id:level:effect:exit effect:duration, with commas between entries. The empty
// cell and the text "no buffs" both leave the buff slots at id 0.
TEST(BattleTables, ActionBuffListsAndRanges) {
  TableFiles files;
  files.Put("tATBActions", {Cells({{0, "1"}, {14, ""}, {15, "no buffs"}, {19, "6"}}),
                            Cells({{0, "2"},
                                   {14, "11:2:fx_burn::1.5"},
                                   {15, "1:1:a:b:1,2:2:c:d:2,3:3:e:f:3,4:4:g:h:4,5:5:i:j:5"},
                                   {19, "6,2"}}),
                            Cells({{0, "3"}, {14, "11:2"}, {19, "1"}})});
  ConfigLibInterface tables;
  // Row 3 has an entry of only two pieces, "11:2". Asking for the sound row 1 fails as well,
  // because the whole table is parsed at once.
  EXPECT_THROW(tables.GetATBActionsListData(1), TableError);  // row 2 holds a broken buff entry

  // The file is written again without the broken row and read through the same interface, so a
  // failed load must not be remembered as the table's state.
  files.Put("tATBActions", {Cells({{0, "1"}, {14, ""}, {15, "no buffs"}, {19, "6"}}),
                            Cells({{0, "2"},
                                   {14, "11:2:fx_burn::1.5"},
                                   {15, "1:1:a:b:1,2:2:c:d:2,3:3:e:f:3,4:4:g:h:4,5:5:i:j:5"},
                                   {19, "6,2"}})});
  const TableATBActionsListData& plain = tables.GetATBActionsListData(1);
  EXPECT_EQ(plain.m_TargetBuff1.m_BuffId, 0);
  EXPECT_EQ(plain.m_SelfBuff1.m_BuffId, 0);
  EXPECT_EQ(plain.m_CastRange, 6.0f);
  EXPECT_EQ(plain.m_CastInnerRange, 0.0f);
  const TableATBActionsListData& buffed = tables.GetATBActionsListData(2);
  EXPECT_EQ(buffed.m_TargetBuff1.m_BuffId, 11);
  EXPECT_EQ(buffed.m_TargetBuff1.m_BuffLv, 2);
  EXPECT_EQ(buffed.m_TargetBuff1.m_BuffEffect, "fx_burn");
  // The empty piece between the two colons in "11:2:fx_burn::1.5" keeps its place. If it were
  // skipped, as in comma lists, 1.5 would land in the exit effect.
  EXPECT_EQ(buffed.m_TargetBuff1.m_BuffExitEffect, "");
  EXPECT_EQ(buffed.m_TargetBuff1.m_BuffDuration, 1.5f);
  EXPECT_EQ(buffed.m_TargetBuff2.m_BuffId, 0);
  EXPECT_EQ(buffed.m_SelfBuff4.m_BuffId, 4);  // the fifth entry is ignored
  EXPECT_EQ(buffed.m_CastInnerRange, 2.0f);
  EXPECT_THROW(tables.GetATBActionsListData(3), KeyError);
}

// Both skills name the same level file, so it must be read once and shared.
TEST(BattleTables, SkillAndBuffLevelFilesLoadOncePerName) {
  TableFiles files;
  std::vector<std::string> level = Cells({{0, "100"}, {19, "1"}, {22, "1"}, {23, "2.5"}, {24, "3"}});
  files.Put("tATBSkills", {Cells({{0, "100"}, {1, "tSkill_Fire"}}), Cells({{0, "101"}, {1, "tSkill_Fire"}})});
  files.Put("tSkill_Fire", {level});
  files.Put("tBuffs",
            {Cells({{0, "1"}, {1, "0,3,35,-1"}, {2, "tBuff_Slow"}, {6, "2"}}), Cells({{0, "2"}, {1, "-1"}})});
  files.Put("tBuff_Slow", {Cells({{0, "1"}, {1, "-0.25"}, {18, "2"}})});
  ConfigLibInterface tables;
  EXPECT_EQ(tables.GetATBSkillLevelData(100, 1).m_CoolDown, 3);
  EXPECT_EQ(tables.GetATBSkillLevelData(101, 1).m_AOERange, 2.5f);
  // The action id comes from the shared level row, so skill 101 also gets 100 here.
  EXPECT_EQ(tables.GetATBSkillLevelData(101, 1).m_ActionData.m_ActionId, 100);
  EXPECT_EQ(files.Reads("tSkill_Fire"), 1);
  // A level or a skill that is not there throws when level data is asked for, while the list
  // getter answers an unknown skill with null.
  EXPECT_THROW(tables.GetATBSkillLevelData(100, 2), KeyError);
  EXPECT_THROW(tables.GetATBSkillLevelData(102, 1), KeyError);
  EXPECT_EQ(tables.GetATBSkillsData(102), nullptr);

  // The cell "0,3,35,-1" lists bit positions. Bits 0 and 3 give 9, while 35 and -1 do not fit in a
  // 32-bit mask and are left out.
  EXPECT_EQ(tables.GetBuffListData(1)->m_BuffCategory, (1u << 0) | (1u << 3));
  // The cell holds 2, so a flag here does not have to be exactly 1 to count as set.
  EXPECT_TRUE(tables.GetBuffListData(1)->m_EffectPaused);
  EXPECT_EQ(tables.GetBuffListData(2)->m_BuffCategory, 0u);
  EXPECT_EQ(tables.GetBuffData(1, 1).m_Speed, -0.25f);
  EXPECT_EQ(tables.GetBuffData(1, 1).m_DurationTurns, 2);
  EXPECT_THROW(tables.GetBuffData(1, 2), KeyError);
}

// Two rows are written and the first one counts: column 0 reads 15, not 99. A column without a
// value reads as 0, empty text or false.
TEST(BattleTables, ConstantsKeepTheirRowAndReadByColumn) {
  TableFiles files;
  files.Put("tBattleConstants",
            {Cells({{0, "15"}, {2, "1.25"}, {16, "1"}, {18, "fx_shield"}, {32, "0.1"}}), Cells({{0, "99"}})});
  ConfigLibInterface tables;
  const TableBattleConstantsData& constants = tables.GetTableBattleConstantsData();
  EXPECT_EQ(constants.GetInt(0), 15);
  EXPECT_EQ(constants.GetFloat(2), 1.25f);
  EXPECT_TRUE(constants.GetBool(16));
  EXPECT_EQ(constants.GetStr(18), "fx_shield");
  EXPECT_EQ(constants.GetFloat(32), 0.1f);
  EXPECT_EQ(constants.GetInt(40), 0);
  EXPECT_EQ(constants.GetStr(40), "");
  EXPECT_FALSE(constants.GetBool(40));
}

}  // namespace
}  // namespace ConfigLib
