/*
 * Checks how the bridge turns a monster's level row into battle stats. The fixture serves small
 * evolution, passive and level tables from memory and fills one base row, and Calc feeds both to
 * CalcMonsterStatData with neutral defaults, so a test changes only what it is about. Evolution is
 * added first, then the lab percentage, the card's flat amount and the passive percentage;
 * coefficients of a named level touch defenders only. Expected values are raw fixed-point numbers
 * with 4000 to the unit, so 100 is written as 100 * 4000.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/format/TableErrors.h"
#include "simulation/buff/SovoBuffEnums.h"

using AILib::eSovoBuff;
using AILib::SovoFloat;
using ConfigLib::testing::Cells;

namespace {

// Table files in memory, served to the table library while the fixture lives.
class StatTables : public ::testing::Test {
 protected:
  StatTables() {
    // Evolution: monster 7, star 1 (never used) and star 2 (+20 attack, +10 hp).
    Put("tMonEvolution", {Cells({{0, "7"}, {1, "1"}, {2, "999"}, {3, "999"}}),
                          Cells({{0, "7"}, {1, "2"}, {2, "10"}, {3, "20"}})});
    // Passives: 2 attack (not stackable, tiers 0,10,20), 4 crit damage, 3 def (stackable), 150 (no stat
    // effect).
    Put("tPassiveSkills", {Cells({{0, "2"}, {13, "0"}, {14, "10"}, {15, "20"}, {18, "0.5"}}),
                           Cells({{0, "4"}, {13, "0"}, {14, "20"}}),
                           Cells({{0, "3"}, {11, "1"}, {13, "0"}, {14, "5"}, {15, "8"}, {18, "1.5"}}),
                           Cells({{0, "150"}, {13, "0"}, {14, "3"}})});
    // Column 18 holds the coefficients, the first of which scales Power. "L2" has a full list,
    // "Lnone" an empty cell and "Lshort" two numbers, which is too few.
    Put("tPveLevels",
        {Cells({{0, "L2"}, {18, "2,1,1,1"}}), Cells({{0, "Lnone"}}), Cells({{0, "Lshort"}, {18, "2,1"}})});
    // "S1" exists only here, so finding it proves that the sub-level table is searched after the
    // level table.
    Put("tPveSubLevels", {Cells({{0, "S1"}, {6, "3,1,1,1"}})}, 12);
    m_List.m_MonsterId = 7;
    m_Level.m_AttackDamage = 100.0f;
    m_Level.m_MaxHP = 1000.0f;
    m_Level.m_PhysicalDefense = 50.0f;
    m_Level.m_CriticalDamage = 150.0f;
    m_Level.m_MovementSpeed = 2.2f;
  }
  void Put(const std::string& name, const ConfigLib::TableWriter::Rows& rows, int columns = -1) {
    m_Files.Put(name, rows, columns);
  }

  // The defaults switch off evolution, passives and level coefficients, so Calc() on its own gives
  // the base row plus whatever m_Lab and m_Cards hold.
  MonsterStatData Calc(int stars = 1, int passiveLv = 0, const std::string& levelId = "",
                       bool defense = false) {
    return m_Bridge.CalcMonsterStatData(m_List, m_Level, stars, passiveLv, m_Cards, m_Lab,
                                        AILib::PveMonsterCoef(std::vector<SovoFloat>{}), levelId, defense);
  }
  // The fourth argument enables the passive only when an id is given, so a card made with passive
  // 0 brings just its stat.
  static AILib::TCSpawningInfo::TCInfo Card(int id, int statType, float value, int passive = 0,
                                            int passiveLv = 0) {
    return AILib::TCSpawningInfo::TCInfo(id, passive, passiveLv, passive != 0, 1, 0,
                                         {statType, SovoFloat(value), {}}, {}, {});
  }

  // Declared before the table library, so the files exist before it is built and are destroyed
  // after it.
  ConfigLib::testing::TableFiles m_Files;
  ConfigLib::ConfigLibInterface m_Tables;
  SovoOstraLibInterface m_Bridge{m_Tables};
  ConfigLib::TableMonsterListData m_List;
  ConfigLib::TableMonsterData m_Level;
  std::shared_ptr<AILib::TCSpawningInfo> m_Cards = std::make_shared<AILib::TCSpawningInfo>();
  AILib::LabSpawningInfo m_Lab;
};

TEST_F(StatTables, EvolutionLabCardAndPassiveCompoundInOrder) {
  m_List.PassivesId = 2;
  // Lab type 2 is Power and its value is a percentage, here 10%, while the card below adds a flat
  // 5 to the same stat.
  m_Lab.Set(0, 2, SovoFloat(10.0f));
  m_Cards->AddOneTc(Card(1, 1, 5.0f));
  const MonsterStatData stats = Calc(2, 1);
  // ((100 + 20) x 1.1 + 5) x 1.1
  EXPECT_EQ(stats.Power.i(), 602800);
  // Evolution's +10 is the only change to Hp; the lab, card and passive used here all act on
  // Power.
  EXPECT_EQ(stats.Hp.i(), 1010 * 4000);
  ASSERT_EQ(stats.PassiveSkills->InfoList().size(), 1u);
  EXPECT_EQ(stats.PassiveSkills->InfoList()[0].m_Param1.i(), 2000);
}

TEST_F(StatTables, OneStarTakesNoEvolutionAndPassiveNeedsBothLevelAndId) {
  m_List.PassivesId = 2;
  EXPECT_EQ(Calc(1, 1).Power.i(), 110 * 4000);  // star-1 row ignored, passive tier 1 applied
  // Passive level 0 means no passive, even with an id set: the stat stays at its base and the
  // passive list stays empty.
  EXPECT_EQ(Calc(1, 0).Power.i(), 100 * 4000);
  EXPECT_TRUE(Calc(1, 0).PassiveSkills->InfoList().empty());
  m_List.PassivesId = 0;
  EXPECT_EQ(Calc(1, 2).Power.i(), 100 * 4000);
}

// Lab and card types are separate numberings: 1 is Hp for the lab but Power for a card. The Def
// case also fixes the order, since 50 x 1.1 + 10 is 65, whereas adding first would give 66.
TEST_F(StatTables, LabAndCardNumberStatsDifferently) {
  struct Case {
    int lab, card;
    int64_t power, hp, def;
  } cases[] = {
      {1, 0, 100 * 4000, 1100 * 4000, 50 * 4000},  // lab 1 is Hp
      {0, 1, 110 * 4000, 1000 * 4000, 50 * 4000},  // card 1 is Power
      {3, 2, 100 * 4000, 1000 * 4000, 65 * 4000},  // both Def: (50 x 1.1) + 10
      {7, 6, 100 * 4000, 1000 * 4000, 50 * 4000},  // unknown types change nothing
  };
  for (const auto& c : cases) {
    // Both are fixture members, so without a fresh start each case would add to the one before.
    m_Lab = {};
    m_Cards = std::make_shared<AILib::TCSpawningInfo>();
    if (c.lab) m_Lab.Set(0, c.lab, SovoFloat(10.0f));
    if (c.card) m_Cards->AddOneTc(Card(1, c.card, 10.0f));
    const MonsterStatData stats = Calc();
    EXPECT_EQ(stats.Power.i(), c.power) << c.lab << "/" << c.card;
    EXPECT_EQ(stats.Hp.i(), c.hp) << c.lab << "/" << c.card;
    EXPECT_EQ(stats.Def.i(), c.def) << c.lab << "/" << c.card;
  }
}

TEST_F(StatTables, CardPassivesMergeByTheirFlagAndKeepFirstParameters) {
  // The monster's own passive enters the list first. Calc(1, 1) takes its tier 1, which is 5, and
  // the first card adds tier 2, which is 8, giving 13.
  m_List.PassivesId = 3;                     // def, stackable, param 1.5
  m_Cards->AddOneTc(Card(1, 0, 0, 3, 2));    // +8 stacks onto own 5
  m_Cards->AddOneTc(Card(2, 0, 0, 2, 1));    // attack 10
  m_Cards->AddOneTc(Card(3, 0, 0, 2, 2));    // attack 20, not stackable: larger kept
  m_Cards->AddOneTc(Card(4, 0, 0, 150, 1));  // no stat effect, still listed
  m_Cards->AddOneTc(Card(5, 0, 0, 4, 1));    // crit damage +20, an addition
  const MonsterStatData stats = Calc(1, 1);
  const auto& list = stats.PassiveSkills->InfoList();
  // Six passives become four entries, in order of first appearance: the two def ones merge, and so
  // do the two attack ones.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].m_Id, eSovoBuff::PassiveSkillBuff_Def);
  EXPECT_EQ(list[0].m_Value.i(), 13 * 4000);
  // Still 1.5 x 4000: merging adds up the values but not the parameters.
  EXPECT_EQ(list[0].m_Param1.i(), 6000);
  EXPECT_EQ(list[1].m_Id, eSovoBuff::PassiveSkillBuff_Attack);
  EXPECT_EQ(list[1].m_Value.i(), 20 * 4000);
  EXPECT_EQ(static_cast<int32_t>(list[2].m_Id), 150);
  EXPECT_EQ(list[3].m_Id, eSovoBuff::PassiveSkillBuff_CritDmg);
  EXPECT_EQ(stats.Power.i(), 120 * 4000);
  EXPECT_EQ(stats.Def.i(), 226000);  // 50 x 1.13
  // Crit damage takes its passive as points, 150 + 20 = 170; treated as a percentage it would be
  // 180.
  EXPECT_EQ(stats.CritDmg.i(), 170 * 4000);
}

TEST_F(StatTables, LevelCoefficientsApplyToDefendersOfNamedLevels) {
  EXPECT_EQ(Calc(1, 0, "L2", true).Power.i(), 200 * 4000);
  // The other coefficients in "L2" are 1, so doubling Power must leave crit damage alone, and move
  // speed as well.
  EXPECT_EQ(Calc(1, 0, "L2", true).CritDmg.i(), 150 * 4000);
  EXPECT_EQ(Calc(1, 0, "L2", true).MoveSpeed, SovoFloat(2.2f));
  EXPECT_EQ(Calc(1, 0, "S1", true).Power.i(), 300 * 4000);  // sub-level fallback
  for (const char* neutral : {"", "None"})
    EXPECT_EQ(Calc(1, 0, neutral, true).Power.i(), 100 * 4000) << neutral;
  // The same level changes nothing for a monster that is not defending.
  EXPECT_EQ(Calc(1, 0, "L2", false).Power.i(), 100 * 4000);
  EXPECT_THROW(Calc(1, 0, "Lshort", true), std::runtime_error);
  EXPECT_THROW(Calc(1, 0, "Lnone", true), std::runtime_error);  // an empty list
  // A name found in neither level table is an error, unlike "" and "None", which ask for no level.
  EXPECT_THROW(Calc(1, 0, "Nowhere", true), ConfigLib::KeyError);
}

TEST_F(StatTables, LevelFileWithoutCoefficientColumnIsNeutral) {
  // Eighteen columns end at index 17, so column 18 does not exist at all. That is neutral, while
  // the same row with an empty cell in an existing column throws.
  Put("tPveLevels", {Cells({{0, "Lnone"}})}, 18);
  // A new table library and bridge read the replaced file, so nothing depends on what the
  // fixture's own pair has loaded.
  ConfigLib::ConfigLibInterface tables;
  SovoOstraLibInterface bridge(tables);
  const MonsterStatData stats = bridge.CalcMonsterStatData(
      m_List, m_Level, 1, 0, m_Cards, m_Lab, AILib::PveMonsterCoef(std::vector<SovoFloat>{}), "Lnone", true);
  EXPECT_EQ(stats.Power.i(), 100 * 4000);
}

TEST_F(StatTables, DataErrorsThrow) {
  EXPECT_THROW(Calc(3), std::runtime_error);  // no evolution row
  m_List.PassivesId = 2;
  // The tiers fill columns 13 to 17, so 4 is the last valid passive level and 5 the first beyond
  // it.
  EXPECT_THROW(Calc(1, 5), std::out_of_range);  // tier beyond the list
  m_List.PassivesId = 99;
  EXPECT_THROW(Calc(1, 1), ConfigLib::KeyError);
  m_List.PassivesId = 0;
  // A monster without cards needs an empty TCSpawningInfo; a null pointer is refused.
  m_Cards = nullptr;
  EXPECT_THROW(Calc(), std::invalid_argument);
}

}  // namespace
