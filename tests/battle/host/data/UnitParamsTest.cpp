/*
 * Loads unit parameters through a bridge over small in-memory tables and compares the returned
 * record with the rows behind it. The shared fixture supplies one monster with its level and
 * evolution rows, and routes the host's error log into a list that tests can compare. Each test
 * builds a spawn request, passes it to LoadParam and reads the result, while the bridge keeps a
 * presentation record per monster id on the side. Fixed-point fields are compared by their raw
 * integer, where 4000 stands for 1.0.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/host/data/HostServices.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/format/TableErrors.h"
#include "simulation/brain/SovoAIEnums.h"

using AILib::eSovoAIType;
using AILib::SovoFloat;
using ConfigLib::testing::Cells;

namespace {

// Member order matters here: the bridge takes a reference to the tables, so they are declared
// before it. The constructor body runs once all members exist, so the log callback can use the
// error list straight away.
class UnitParams : public ::testing::Test {
 protected:
  UnitParams() {
    // Monster 5: actions 11, 0, 11, 14; skills 21, 0; hit effects with colons and repeats.
    m_Files.Put("tMonsters", {Cells({{0, "5"},
                                     {1, "2"},
                                     {5, "tMonster_Five"},
                                     {12, "Five_Args"},
                                     {13, "3"},
                                     {17, "11"},
                                     {18, "0"},
                                     {19, "11"},
                                     {20, "14"},
                                     {21, "21"},
                                     {23, "1,2,3,4,0.5,0.25"},
                                     {24, "a1:a2,zero,later,::,s1,s2"},
                                     {64, "0"}})});
    // Only levels 1 and 40 have rows, so a request for level 2 finds the monster but not its
    // stats.
    m_Files.Put("tMonster_Five", {Cells({{0, "1"}, {1, "10"}, {2, "1.5"}, {5, "100"}}),
                                  Cells({{0, "40"}, {1, "400"}, {2, "1.5"}, {5, "4000"}})});
    // The bonus row is for monster 5 at two stars and adds 100 to its health and 10 to its attack.
    m_Files.Put("tMonEvolution", {Cells({{0, "5"}, {1, "2"}, {2, "100"}, {3, "10"}})});
    // Keeps errors only; messages of other levels are dropped, so an empty list means no error was
    // logged, not that nothing was logged.
    HostServices::Current().log = [this](HostServices::eLogLevel level, const std::string& text) {
      if (level == HostServices::eLogLevel::Error) m_Errors.push_back(text);
    };
  }
  // The callback captures this fixture but is held by the host services, which outlive it.
  // Clearing it here, before the members are destroyed, keeps a later log call from reaching a
  // dead error list.
  ~UnitParams() override { HostServices::Current().log = nullptr; }

  AILib::SpawningInfo Spawn(eSovoAIType type, int id, int level = 1, int stars = 1) {
    AILib::SpawningInfo info;
    info.m_TypeAI = type;
    info.m_IdAI = id;
    info.m_Level = level;
    info.m_Stars = stars;
    info.m_TCInfo = std::make_shared<AILib::TCSpawningInfo>();
    // The coefficient list is empty, and the stats expected below are the plain table sums with no
    // scaling.
    info.m_PveMonsterCoef = AILib::PveMonsterCoef(std::vector<SovoFloat>{});
    return info;
  }

  ConfigLib::testing::TableFiles m_Files;
  ConfigLib::ConfigLibInterface m_Tables;
  SovoOstraLibInterface m_Bridge{m_Tables};
  std::vector<std::string> m_Errors;
};

TEST_F(UnitParams, BattleMonsterTakesRowsStatsAndFixedValues) {
  const AILib::InputParam p = m_Bridge.LoadParam(Spawn(eSovoAIType::ATBMonster, 5, 40, 2), "");
  EXPECT_EQ(p.m_AIType, eSovoAIType::ATBMonster);
  EXPECT_EQ(p.m_StepConfigFileName, "Five_Args");
  EXPECT_EQ(p.m_AIClassType, 2);
  // Level 40 gives 400 attack and two stars add 10, so 410 times 4000 raw. Health works the same
  // way: 4000 plus 100 is 4100.
  EXPECT_EQ(p.m_AttackDamage.i(), 410 * 4000);
  EXPECT_EQ(p.m_MaxHP.i(), 4100 * 4000);
  EXPECT_EQ(p.m_ActionId4, 14);
  // Weights follow the order of the four actions and then the two skills in "1,2,3,4,0.5,0.25".
  // The fourth is 4, raw 16000, and the second skill's 0.25 is raw 1000.
  EXPECT_EQ(p.m_ActionWeight4.i(), 16000);
  EXPECT_EQ(p.m_SkillId1, 21);
  EXPECT_EQ(p.m_SkillWeight2.i(), 1000);
  EXPECT_EQ(p.m_AttackRange.i(), 6000);
  EXPECT_EQ(p.m_SizeX, 3);
  EXPECT_EQ(p.m_SizeZ, 3);
  EXPECT_EQ(p.m_InnerVisionScale, 3);
  EXPECT_EQ(p.m_OuterVisionScale, 6);
  EXPECT_EQ(p.m_TimePerAttack.i(), 6000);
  EXPECT_EQ(p.m_MagicalDefense.i(), 0);
  EXPECT_EQ(p.m_SizeY.i(), 0);
  ASSERT_NE(p.m_PassiveSkills, nullptr);

  // A preview of the same monster is built at level 1 and shares the presentation record.
  const AILib::InputParam preview = m_Bridge.LoadParam(Spawn(eSovoAIType::Preview, 5, 40, 1), "");
  // The request asks for level 40, yet the attack is the level 1 row's 10. The second load also
  // finds the record for id 5 in place, so the map stays at one entry.
  EXPECT_EQ(preview.m_AttackDamage.i(), 10 * 4000);
  EXPECT_EQ(m_Bridge.m_ListMonsterInfoOutside.size(), 1u);
}

TEST_F(UnitParams, PresentationRecordSplitsHitEffectsOncePerAction) {
  m_Bridge.LoadParam(Spawn(eSovoAIType::ATBMonster, 5), "");
  const auto& hits = m_Bridge.m_ListMonsterInfoOutside.at(5).m_HitEffectList;
  // The effect list lines up with the four actions and two skills: 11 takes "a1:a2", 0 takes
  // "zero", the second 11 "later", 14 "::", 21 "s1" and the last 0 "s2".
  EXPECT_EQ(hits.at(11), (std::vector<std::string>{"a1", "a2"}));  // the repeat's "later" is ignored
  EXPECT_FALSE(hits.contains(0));
  // Empty pieces are kept when splitting, so two colons make three empty strings.
  EXPECT_EQ(hits.at(14), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(hits.at(21), (std::vector<std::string>{"s1"}));
  // Six slots leave three keys, 11, 14 and 21, because id 0 is skipped and the repeated 11 adds
  // none.
  EXPECT_EQ(hits.size(), 3u);

  SovoOstraLibInterface::_MonsterInfoOutSide info;
  // An empty text still yields one empty piece, not an empty list.
  info.AddEffect(3, "");
  EXPECT_EQ(info.m_HitEffectList.at(3), (std::vector<std::string>{""}));
}

TEST_F(UnitParams, FixedUnitKinds) {
  struct Case {
    eSovoAIType type;
    int id;
    // In whole units; the check multiplies by 4000 to reach the raw value.
    int64_t hp;
    const char* config;
  } cases[] = {
      {eSovoAIType::Monster, 3, 600, "MonsterByte_Small"},
      {eSovoAIType::Monster, 9, 600, ""},
      {eSovoAIType::Turret, 0, 100, "TurretTest"},
      {eSovoAIType::SmallUnit, 2, 100, "SmallUnitTest_Price"},
      {eSovoAIType::SmallUnit, 7, 100, "SmallUnitTest_Dragonfire"},
      {eSovoAIType::UnitGroup, 0, 100, "UnitGroupTest"},
      {eSovoAIType::ATBMB, 0, 100, "ATBMB"},
      {eSovoAIType::ATBTriggerAreaSpawn, 0, 1000, "TriggerSpawnMonster"},
      {eSovoAIType::ATBTriggerTimeSpawn, 0, 1000, ""},
      {eSovoAIType::WallGroup, 0, 1, ""},
  };
  for (const auto& c : cases) {
    const AILib::InputParam p = m_Bridge.LoadParam(Spawn(c.type, c.id), "");
    EXPECT_EQ(p.m_AIType, c.type);
    EXPECT_EQ(p.m_MaxHP.i(), c.hp * 4000) << c.config;
    EXPECT_EQ(p.m_StepConfigFileName, c.config);
  }
  const AILib::InputParam small = m_Bridge.LoadParam(Spawn(eSovoAIType::Monster, 3), "");
  EXPECT_EQ(small.m_MovementSpeed.i(), 7200);
  EXPECT_EQ(small.m_AttackDamage.i(), 50 * 4000);
  EXPECT_TRUE(m_Errors.empty());
}

TEST_F(UnitParams, UnknownTypesLogAndKeepTheZeroRecord) {
  // The last value, 192, is cast from an integer to give a type outside the known ones. The type
  // asked for is still written into the record, although nothing else is filled in.
  for (auto type : {eSovoAIType::Ammo, eSovoAIType::None, static_cast<eSovoAIType>(64 | 128)}) {
    const AILib::InputParam p = m_Bridge.LoadParam(Spawn(type, 5), "");
    EXPECT_EQ(p.m_AIType, type);
    EXPECT_EQ(p.m_MaxHP.i(), 0);
  }
  EXPECT_EQ(m_Errors, std::vector<std::string>(3, "Unknown AI Type!!!"));
}

TEST_F(UnitParams, WallsAndBuildingsTakeTheirRows) {
  m_Files.Put("tWall", {Cells({{0, "4"}, {1, "WallStone"}, {2, "2"}, {3, "2"}, {4, "300"}, {5, "1"}})});
  m_Files.Put("tBuildings", {Cells({{0, "9"}, {3, "MilitaryBase"}, {9, "4,3"}, {14, "tBuildingLevel_Nine"}}),
                             Cells({{0, "2"}, {3, "House"}, {9, "2,2"}, {14, "tBuildingLevel_Two"}})});
  m_Files.Put("tMilitaryBase", {Cells({{0, "1"}, {8, "1,1"}})}, 10);
  m_Files.Put("tHouse", {Cells({{0, "1"}})}, 8);
  // No wall row has id 8, so the load throws instead of returning a zero record.
  EXPECT_THROW(m_Bridge.LoadParam(Spawn(eSovoAIType::Wall, 8), ""), std::runtime_error);
  const AILib::InputParam wall = m_Bridge.LoadParam(Spawn(eSovoAIType::Wall, 4), "");
  EXPECT_EQ(wall.m_StepConfigFileName, "WallStone");
  EXPECT_EQ(wall.m_MaxHP.i(), 300 * 4000);
  EXPECT_EQ(wall.m_AIClassType, 1);
  const AILib::InputParam base = m_Bridge.LoadParam(Spawn(eSovoAIType::Building, 9), "");
  EXPECT_EQ(base.m_StepConfigFileName, "MilitaryBase");
  EXPECT_EQ(base.m_SizeX, 4);
  EXPECT_EQ(base.m_SizeZ, 3);
  EXPECT_EQ(base.m_SkillId1, 1025);
  EXPECT_EQ(base.m_AttackRange.i(), 5 * 4000);
  // Must come before the house is loaded, since that load logs an error on purpose.
  EXPECT_TRUE(m_Errors.empty());
  // The house table has a row for level 1 only. Level 3 is therefore logged, but the load still
  // returns a record, with 100 health and no skill, whereas an unknown building id throws.
  const AILib::InputParam house = m_Bridge.LoadParam(Spawn(eSovoAIType::Building, 2, 3), "");
  EXPECT_EQ(house.m_SkillId1, 0);
  EXPECT_EQ(house.m_MaxHP.i(), 100 * 4000);
  EXPECT_EQ(m_Errors, std::vector<std::string>{"No data for idAI=2 level=3"});
  EXPECT_THROW(m_Bridge.LoadParam(Spawn(eSovoAIType::Building, 7), ""), std::runtime_error);
}

TEST_F(UnitParams, MissingMonsterRowsThrow) {
  EXPECT_THROW(m_Bridge.LoadParam(Spawn(eSovoAIType::ATBMonster, 6), ""), ConfigLib::KeyError);
  EXPECT_THROW(m_Bridge.LoadParam(Spawn(eSovoAIType::ATBMonster, 5, 2), ""), ConfigLib::KeyError);
  // Neither failure leaves a presentation record behind, not even the second, where the monster's
  // own row exists and only its level is absent.
  EXPECT_TRUE(m_Bridge.m_ListMonsterInfoOutside.empty());
}

}  // namespace
