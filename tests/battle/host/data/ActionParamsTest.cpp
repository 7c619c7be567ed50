/*
 * Checks how the bridge turns table rows into the parameter structs the simulation reads. The
 * fixture writes a few small tables, and each test loads an action, a skill or a buff through
 * m_Bridge and compares the fields with the cells. Level 0 asks for an ordinary action and a
 * higher level for a skill at that level. Loading a skill also leaves a record in
 * m_ListActionInfoOutside, which the hit effect and sound lookups use, so the order of loads
 * matters there.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/format/TableErrors.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/buff/SovoBuffEnums.h"

using AILib::eATBActionType;
using AILib::eSovoBuff;
using ConfigLib::testing::Cells;

namespace {

// Action 5 (a combo) is both an ordinary action and a skill whose level 3 row has its own numbers; skill 6
// shares its action type. Buff 7 has one level.
class ActionTables : public ::testing::Test {
 protected:
  ActionTables() {
    m_Files.Put("tATBActions", {Cells({{0, "5"},
                                       {1, "1"},
                                       {2, "Bite"},
                                       {7, "2"},
                                       {10, "1.5"},
                                       {14, "7:2:Sparks:Fizzle:2.5"},
                                       {15, "8:1:::0"},
                                       {16, "3"},
                                       {19, "3.5,1"},
                                       {21, "9"}})});
    // Column 1 names the table that holds a skill's levels. Both skills name SkillBite, so a level
    // row is found by the action id in column 0 together with the level in column 22.
    m_Files.Put("tATBSkills", {Cells({{0, "5"},
                                      {1, "SkillBite"},
                                      {2, "2"},
                                      {3, "Fang"},
                                      {4, "12"},
                                      {5, "3"},
                                      {6, "30"},
                                      {11, "crunch"},
                                      {12, "0.25"},
                                      {13, "BiteHit"}}),
                               Cells({{0, "6"}, {1, "SkillBite"}, {11, "other"}, {13, "OtherHit"}})});
    m_Files.Put("SkillBite",
                {Cells({{0, "5"}, {1, "1"}, {10, "4"}, {19, "1"}, {22, "3"}, {23, "-2.5"}, {24, "2"}}),
                 Cells({{0, "6"}, {1, "1"}, {10, "2"}, {19, "1"}, {22, "1"}, {23, "1.5"}})});
    // Column 2 names the level table in the same way, and both buffs share BuffSeven. Column 1
    // lists category bits by position, not as a mask.
    m_Files.Put("tBuffs", {Cells({{0, "7"},
                                  {1, "0,3"},
                                  {2, "BuffSeven"},
                                  {3, "Glow"},
                                  {4, "0.5"},
                                  {9, "2"},
                                  {10, "0"},
                                  {11, "4"}}),
                           Cells({{0, "8"}, {1, "31"}, {2, "BuffSeven"}})});
    m_Files.Put("BuffSeven", {Cells({{0, "1"}, {4, "0.2"}, {6, "0.75"}, {17, "3"}, {18, "2"}, {19, "0.5"}})});
  }

  // m_Files is declared first so that the table files are served before the tables and the bridge
  // exist and until both are gone.
  ConfigLib::testing::TableFiles m_Files;
  ConfigLib::ConfigLibInterface m_Tables;
  SovoOstraLibInterface m_Bridge{m_Tables};
};

TEST_F(ActionTables, AnOrdinaryActionCopiesItsRowAndLeavesTheSkillBlockZero) {
  const AILib::ATBActionParam p = m_Bridge.LoadATBActionParam(5, 0);
  const auto& b = p.m_BasicActionParam;
  EXPECT_EQ(b.m_ActionId, 5);
  EXPECT_EQ(b.m_ActionType, eATBActionType::Combo);
  EXPECT_EQ(b.m_ActionName, "Bite");
  EXPECT_EQ(b.m_ActionPoint, 2);
  // Fractions reach the simulation as fixed point with 4000 units to one, so the cell 1.5 becomes
  // 1.5 * 4000 = 6000. The other i() values in these tests follow the same scale.
  EXPECT_EQ(b.m_DamageScale.i(), 6000);
  EXPECT_EQ(b.m_TargetBuff1.m_BuffId, static_cast<eSovoBuff>(7));
  EXPECT_EQ(b.m_TargetBuff1.m_BuffLv, 2);
  EXPECT_EQ(b.m_TargetBuff1.m_BuffEffect, "Sparks");
  EXPECT_EQ(b.m_TargetBuff1.m_BuffExitEffect, "Fizzle");
  EXPECT_EQ(b.m_TargetBuff1.m_BuffDuration.i(), 10000);
  EXPECT_EQ(b.m_SelfBuff1.m_BuffId, static_cast<eSovoBuff>(8));
  EXPECT_EQ(static_cast<int>(b.m_TargetType), 3);
  // The range cell holds the outer range first: "3.5,1" gives 3.5 * 4000 = 14000 here and 1 * 4000
  // = 4000 for the inner range.
  EXPECT_EQ(b.m_CastRange.i(), 14000);
  EXPECT_EQ(b.m_CastInnerRange.i(), 4000);
  EXPECT_EQ(b.m_NextActionId, 9);
  EXPECT_FALSE(p.IsSkill());
  EXPECT_EQ(p.m_ExtraSkillParam.m_Level, 0);
  EXPECT_EQ(p.m_ExtraSkillParam.m_CoolDown, 0);
  EXPECT_EQ(p.m_ExtraSkillParam.m_AOERange.i(), 0);
  EXPECT_TRUE(m_Bridge.m_ListActionInfoOutside.empty());  // ordinary actions record no sounds
}

TEST_F(ActionTables, ASkillTakesItsLevelRowsActionAndTheSkillRow) {
  const AILib::ATBActionParam p = m_Bridge.LoadATBActionParam(5, 3);
  EXPECT_EQ(p.m_BasicActionParam.m_DamageScale.i(), 16000);  // the level row's, not the action table's
  // The level row leaves column 14 empty, so the skill has no target buff, although the action
  // table's row 5 names buff 7. Nothing is filled in from that row.
  EXPECT_EQ(p.m_BasicActionParam.m_TargetBuff1.m_BuffId, eSovoBuff{});
  const auto& e = p.m_ExtraSkillParam;
  EXPECT_EQ(e.m_Level, 3);
  EXPECT_EQ(e.m_AOERange.i(), 10000);  // a negative range is a battle-unit range, negated
  EXPECT_EQ(static_cast<int>(e.m_AmmoType), 2);
  EXPECT_EQ(e.m_AmmoConfig, "Fang");
  // Ammo values come from the skill row, not the level row: speed 12 becomes 48000 and angle 30
  // becomes 120000.
  EXPECT_EQ(e.m_AmmoSpeed.i(), 48000);
  EXPECT_EQ(e.m_AmmoAngle.i(), 120000);
  EXPECT_EQ(static_cast<int>(e.m_AmmoEaseType), 3);
  EXPECT_EQ(e.m_CoolDown, 2);
  EXPECT_EQ(e.m_DamageScale2.i(), 0);
  // Skill 6 has the positive range 1.5, which gives 6000, so only the sign differs in treatment
  // from the -2.5 above, which gives 10000.
  EXPECT_EQ(m_Bridge.LoadATBActionParam(6, 1).m_ExtraSkillParam.m_AOERange.i(), 6000);
}

TEST_F(ActionTables, TheFirstSkillOfAnActionTypeDecidesItsSoundsUntilReset) {
  m_Bridge.LoadATBActionParam(5, 3);
  m_Bridge.LoadATBActionParam(6, 1);  // also a combo
  // The list is keyed by action type. The second combo finds the entry taken and does not replace
  // it, which is why BiteHit is returned below and not OtherHit.
  ASSERT_EQ(m_Bridge.m_ListActionInfoOutside.size(), 1u);
  EXPECT_EQ(m_Bridge.GetActionHitEffect(eATBActionType::Combo), "BiteHit");
  EXPECT_EQ(m_Bridge.GetActionHitEffect(eATBActionType::Block), "");
  // Combos sound through the monster's record; any other type through the action record.
  const SovoOstraLibInterface::SoundInfo none = m_Bridge.GetActionHitSound(eATBActionType::Combo, 1, 0);
  EXPECT_EQ(none.soundName, "");
  // No Block skill has been loaded, so the Combo entry is copied to that key to reach the lookup
  // by action record; its sound and delay are columns 11 and 12 of skill 5.
  m_Bridge.m_ListActionInfoOutside[eATBActionType::Block] =
      m_Bridge.m_ListActionInfoOutside.at(eATBActionType::Combo);
  const SovoOstraLibInterface::SoundInfo block = m_Bridge.GetActionHitSound(eATBActionType::Block, 1, 0);
  EXPECT_EQ(block.soundName, "crunch");
  EXPECT_EQ(block.delay, 0.25f);
}

TEST_F(ActionTables, MissingRowsThrow) {
  EXPECT_THROW(m_Bridge.LoadATBActionParam(99, 0), ConfigLib::KeyError);
  EXPECT_THROW(m_Bridge.LoadATBActionParam(99, 1), std::runtime_error);
  EXPECT_THROW(m_Bridge.LoadATBActionParam(5, 4), ConfigLib::KeyError);  // no level 4
  // The load of skill 5 at level 4 failed after its skill row could be found, and still left no
  // entry: a failed load must not claim the sounds of its action type.
  EXPECT_TRUE(m_Bridge.m_ListActionInfoOutside.empty());
  EXPECT_THROW(m_Bridge.LoadBuffParam(static_cast<eSovoBuff>(99), 1), std::runtime_error);
  // Buff 7 is listed, but BuffSeven has a row for level 1 only, so this fails at the level table,
  // while buff 99 above fails at the list.
  EXPECT_THROW(m_Bridge.LoadBuffParam(static_cast<eSovoBuff>(7), 2), ConfigLib::KeyError);
}

TEST_F(ActionTables, ABuffJoinsItsListRowAndLevelRow) {
  const AILib::BuffInputParam p = m_Bridge.LoadBuffParam(static_cast<eSovoBuff>(7), 1);
  EXPECT_TRUE(p.m_Unique);  // 2 counts as set
  EXPECT_FALSE(p.m_CasterAlive);
  EXPECT_EQ(p.m_EffectName, "Glow");
  EXPECT_EQ(p.m_EffectDuration.i(), 2000);
  EXPECT_EQ(p.m_BuffId, static_cast<eSovoBuff>(7));
  // The cell "0,3" sets bits 0 and 3, so the category is 1 + 8 = 9.
  EXPECT_EQ(static_cast<int64_t>(p.m_BuffCategory), 0b1001);
  EXPECT_EQ(static_cast<int>(p.m_BuffEffect), 4);
  EXPECT_EQ(p.m_Level, 1);
  EXPECT_EQ(p.m_AttackDamage.i(), 800);
  EXPECT_EQ(p.m_PhysicalDamageTakenScale.i(), 3000);
  // The level row has one damage-taken cell, 0.75, and it serves both kinds of damage.
  EXPECT_EQ(p.m_MagicalDamageTakenScale, p.m_PhysicalDamageTakenScale);
  EXPECT_EQ(p.m_DurationSecs.i(), 12000);
  EXPECT_EQ(p.m_DurationTurns, 2);
  EXPECT_EQ(p.m_UpdateInterval.i(), 2000);
  // The table's top category bit reaches the simulation sign-extended.
  EXPECT_EQ(static_cast<int64_t>(m_Bridge.LoadBuffParam(static_cast<eSovoBuff>(8), 1).m_BuffCategory),
            static_cast<int64_t>(static_cast<int32_t>(0x80000000u)));
}

}  // namespace
