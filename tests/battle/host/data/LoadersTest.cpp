/*
 * Tests the bridge's loaders from table row and archive text to the values the simulation
 * receives. The fixture fills the level tables and replaces the host hooks with lambdas that
 * record their calls, so a test can check both what a load returns and which hooks it ran.
 * LoadLevel also changes the bridge itself, namely its current level, level id and copy of the
 * battle input, and several tests load twice to see what is kept. The later tests add their own
 * tables before calling the loader concerned.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/host/data/HostFilesFixture.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/PVELevel.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"
#include "datatables/format/TableErrors.h"
#include "simulation/battle/SovoAIFlowManager.h"

using AILib::eGameMode;
using ConfigLib::testing::Cells;

namespace {

class Loaders : public ::testing::Test {
 protected:
  Loaders() {
    m_Files.Put("tPveLevels", {Cells({{0, "1_1_0"},
                                      {9, "Meadow"},
                                      {16, "128"},
                                      {22, "11"},
                                      {23, "12"},
                                      {24, "13"},
                                      {25, "3"},
                                      {26, "1,2,3,4,5"},
                                      {27, "1"},
                                      {30, "none"},
                                      {31, "90"},
                                      {32, R"({"list":[{"Id":3,"Hp":500}]})"},
                                      {35, "20"}}),
                               Cells({{0, "1_2_0"}, {9, "Missing"}, {30, "1_2_1"}})});
    // Sub-levels have their own column layout: the level file is in column 1 rather than 9, and
    // the duration in column 11 rather than 31.
    m_Files.Put("tPveSubLevels", {Cells({{0, "1_2_1"},
                                         {1, "Wave"},
                                         {2, "32"},
                                         {7, "2"},
                                         {8, "0,0,0,0,9"},
                                         {10, "None"},
                                         {11, "45"},
                                         {15, "30"}})});
    // The archive name is the row's file name with _json added. Entries are split by a bar, and
    // the letter before the colon tells level data from a monster, so Meadow holds two monsters
    // and Wave one.
    m_Files.PutText(eHostArchive::PveXml, "Meadow_json",
                    R"(l:{"m_UnlockRegionData":[4]}|m:{"m_MonsterId":5}|m:{"m_MonsterId":6})");
    m_Files.PutText(eHostArchive::PveXml, "Wave_json", R"(m:{"m_MonsterId":7})");
    HostServices& services = HostServices::Current();
    // Only errors are kept, so a message of another level doesn't disturb the comparison of
    // m_Errors.
    services.log = [this](HostServices::eLogLevel level, const std::string& text) {
      if (level == HostServices::eLogLevel::Error) m_Errors.push_back(text);
    };
    services.setRegionUnlocks = [this](const std::vector<int32_t>& regions) {
      m_Unlocked.push_back(regions);
    };
    services.levelLoaded = [this](const ConfigLib::LevelData& row) {
      m_Loaded.push_back("level " + row.LId);
    };
    services.subLevelLoaded = [this](const ConfigLib::SubLevelData& row) {
      m_Loaded.push_back("sub " + row.LId);
    };
    services.playBattleMusic = [this] { m_Loaded.push_back("music"); };
  }
  // The hooks capture this and HostServices::Current() outlives the fixture, so the whole set is
  // replaced by an empty one.
  ~Loaders() override { HostServices::Current() = HostServices(); }

  battlehost::testing::HostFiles m_Files;
  ConfigLib::ConfigLibInterface m_Tables;
  // The bridge is built from m_Tables and must stay declared after it.
  SovoOstraLibInterface m_Bridge{m_Tables};
  std::vector<std::string> m_Errors;
  std::vector<std::vector<int32_t>> m_Unlocked;
  std::vector<std::string> m_Loaded;
};

TEST_F(Loaders, ALevelTakesItsRowItsFileAndItsWallHp) {
  const AILib::SovoLevelLoadResult result = m_Bridge.LoadLevel(eGameMode::Battle, "1_1_0", {});
  EXPECT_EQ(result.mapSize, 128);
  const AILib::BattleInitInput& in = result.initInput;
  EXPECT_EQ(in.m_Star1, 11);
  EXPECT_EQ(in.m_Star3, 13);
  EXPECT_EQ(in.m_WinCondition, AILib::eWinCondition::DefeatAllEnemies);
  // The cell "1,2,3,4,5" is spread over the five parameters in order; checking the first and the
  // last catches a shift.
  EXPECT_EQ(in.m_WinConditionParam1, 1);
  EXPECT_EQ(in.m_WinConditionParam5, 5);
  EXPECT_TRUE(in.m_ProgressionEnabled);
  EXPECT_EQ(in.m_LevelID, "1_1_0");
  EXPECT_EQ(in.m_NextLevel, "");  // "none" in any case means no next level
  EXPECT_EQ(in.m_DurationSeconds, 90);
  EXPECT_EQ(in.m_HpRecovery, 20);
  // The simulation confirms a named level's respawns; the battle screens' copy does not ask.
  EXPECT_TRUE(in.m_NeedConfirmRespawn);
  EXPECT_FALSE(m_Bridge.BattleInitInput().m_NeedConfirmRespawn);
  EXPECT_EQ(m_Bridge.BattleInitInput().m_DurationSeconds, 90);
  // The wall hit points come from the JSON in column 32 of the row, not from the level file.
  EXPECT_EQ(result.wallHpTable, (std::map<int32_t, int32_t>{{3, 500}}));
  ASSERT_EQ(result.dataTable.at(static_cast<int32_t>(AILib::eLEDataType::Monster)).size(), 2u);
  EXPECT_EQ(m_Bridge.CurPveLvId, "1_1_0");
  EXPECT_EQ(m_Bridge.GetPVELevel()->UnlockRegionData(), (std::vector<int32_t>{4}));
  // Region 4 is read from the level file's own entry and handed to the host once during the load.
  EXPECT_EQ(m_Unlocked, (std::vector<std::vector<int32_t>>{{4}}));
  EXPECT_EQ(m_Loaded, (std::vector<std::string>{"level 1_1_0"}));
}

TEST_F(Loaders, ASubLevelKeepsTheStarsItIsHandedAndItsNoneNextLevel) {
  AILib::BattleInitInput old;
  old.m_Star1 = 21;
  old.m_Star2 = 22;
  old.m_Star3 = 23;
  // The old duration is set to a value found in no table, to show that only the stars are carried
  // over and the row's 45 seconds replace it.
  old.m_DurationSeconds = 999;
  const AILib::SovoLevelLoadResult result = m_Bridge.LoadLevel(eGameMode::Battle, "1_2_1", old);
  const AILib::BattleInitInput& in = result.initInput;
  EXPECT_EQ(in.m_Star1, 21);
  EXPECT_EQ(in.m_Star3, 23);
  EXPECT_EQ(in.m_WinCondition, AILib::eWinCondition::DefeatAtLeastOneEnemy);
  EXPECT_EQ(in.m_WinConditionParam5, 9);
  EXPECT_EQ(in.m_NextLevel, "None");
  EXPECT_EQ(in.m_DurationSeconds, 45);
  EXPECT_EQ(in.m_HpRecovery, 30);
  EXPECT_EQ(result.mapSize, 32);
  EXPECT_TRUE(result.wallHpTable.empty());
  EXPECT_EQ(result.dataTable.at(static_cast<int32_t>(AILib::eLEDataType::Monster)).size(), 1u);
  EXPECT_EQ(m_Loaded, (std::vector<std::string>{"sub 1_2_1"}));
  EXPECT_EQ(m_Bridge.CurPveLvId, "1_2_1");
  // This id is in neither level table, and the load throws rather than falling back to the
  // defaults an empty id gets.
  EXPECT_THROW(m_Bridge.LoadLevel(eGameMode::Battle, "9_9_9", old), ConfigLib::KeyError);
}

TEST_F(Loaders, TheCityAndUnnamedBattlesTakeTheDefaults) {
  m_Bridge.LoadLevel(eGameMode::Battle, "1_1_0", {});
  // Kept to compare identity: the city load must leave this same level in place, and the unnamed
  // battle must put another one there.
  const auto level = m_Bridge.GetPVELevel();
  const AILib::SovoLevelLoadResult city = m_Bridge.LoadLevel(eGameMode::City, "1_1_0", {});
  EXPECT_EQ(city.initInput.m_DurationSeconds, 86400);
  EXPECT_EQ(city.mapSize, 64);
  EXPECT_TRUE(city.dataTable.empty());
  EXPECT_EQ(m_Bridge.GetPVELevel(), level);  // the city changes neither level nor id
  EXPECT_EQ(m_Bridge.CurPveLvId, "1_1_0");
  // The bridge's copy of the battle input does change with the city, 86400 seconds being one day,
  // even though the level and its id stay.
  EXPECT_EQ(m_Bridge.BattleInitInput().m_DurationSeconds, 86400);
  EXPECT_EQ(m_Unlocked.size(), 1u);

  const AILib::SovoLevelLoadResult free = m_Bridge.LoadLevel(eGameMode::Battle, "", {});
  EXPECT_EQ(free.initInput.m_DurationSeconds, 300);
  EXPECT_EQ(free.initInput.m_Star2, 600);
  EXPECT_EQ(free.initInput.m_WinCondition, AILib::eWinCondition::DefeatAllEnemies);
  EXPECT_TRUE(free.initInput.m_ProgressionEnabled);
  EXPECT_FALSE(free.initInput.m_NeedConfirmRespawn);
  EXPECT_NE(m_Bridge.GetPVELevel(), level);
  EXPECT_TRUE(m_Bridge.GetPVELevel()->LEDataTable().empty());
  // With no row to pass to a level hook, the unnamed battle ends by starting the music.
  EXPECT_EQ(m_Loaded.back(), "music");
}

TEST_F(Loaders, AMissingLevelFileLoadsAnEmptyLevel) {
  // The row exists and names the file Missing, which was never put. Only the file's content is
  // lost: the values from the row, such as the next level, still arrive.
  const AILib::SovoLevelLoadResult result = m_Bridge.LoadLevel(eGameMode::Battle, "1_2_0", {});
  EXPECT_TRUE(result.dataTable.empty());
  EXPECT_EQ(m_Bridge.GetPVELevel()->GroundPrefab(), "");
  EXPECT_EQ(result.initInput.m_NextLevel, "1_2_1");
}

TEST(LoadWallHp, ReadsTheListAndRefusesAnythingElse) {
  using Map = std::map<int32_t, int32_t>;
  EXPECT_EQ(SovoOstraLibInterface::LoadWallHp(R"({"list":[{"Id":3,"Hp":500},{"Id":7,"Hp":800}]})"),
            (Map{{3, 500}, {7, 800}}));
  // The first entry for a wall wins, so the second one for wall 3 with 1 hit point is dropped.
  EXPECT_EQ(SovoOstraLibInterface::LoadWallHp(R"({"list":[{"Id":3,"Hp":500},{"Id":3,"Hp":1}]})"),
            (Map{{3, 500}}));
  // A member that is no 32-bit integer reads as 0: 18446744073709551615 once wrapped to wall -1.
  EXPECT_EQ(
      SovoOstraLibInterface::LoadWallHp(
          R"({"list":[{"Id":18446744073709551615,"Hp":500},{"Id":4,"Hp":4294967396},{"Id":"5","Hp":9}]})"),
      (Map{{0, 500}, {4, 0}}));
  // Empty text, a wrong root, a list of the wrong type and JSON that breaks off all give an empty
  // table and no exception.
  for (const char* none : {"", "[]", "{}", R"({"list":5})", "{\"list\":[", "5"})
    EXPECT_TRUE(SovoOstraLibInterface::LoadWallHp(none).empty()) << none;
}

TEST_F(Loaders, FilesMissingFromTheArchivesAreLoggedAndAbsent) {
  m_Files.PutText(eHostArchive::Config, "MonsterByte", "steps");
  EXPECT_EQ(m_Bridge.LoadConfigFile("MonsterByte"), "steps");
  EXPECT_EQ(m_Bridge.LoadConfigFile("Nothing"), std::nullopt);
  m_Files.Put("tRegionsCondition", {Cells({{0, "1"}})});
  EXPECT_TRUE(m_Bridge.ReadTableBytes("tRegionsCondition").has_value());
  EXPECT_EQ(m_Bridge.ReadTableBytes("tNothing"), std::nullopt);
  // Each failed read logs one line, in the order of the calls, and the two that succeeded log
  // nothing. The two readers word their messages differently.
  EXPECT_EQ(m_Errors,
            (std::vector<std::string>{"Failed to LoadConfigFile = Nothing", "Failed to load dat/tNothing"}));
}

TEST_F(Loaders, DecisionsConstantsStarsAndDrops) {
  m_Files.Put("tDecision", {Cells({{0, "1,5"},
                                   {1, "0"},
                                   {2, "4"},
                                   {3, "Near"},
                                   {4, "0.5"},
                                   {5, "Weak"},
                                   {6, "2"},
                                   {7, "Far"},
                                   {8, "0.25"}})});
  // The key "1,5" joins the target and the action type. From column 3 on, entries and weights
  // alternate, so Near weighs 0.5 * 4000 = 2000 and Far 0.25 * 4000 = 1000.
  const auto decision =
      m_Bridge.LoadDecisionParam(AILib::eATBActionType::Combo2x, AILib::eDecisionTarget::Monster);
  ASSERT_TRUE(decision.has_value());
  EXPECT_EQ(decision->parentActionType, AILib::eATBActionType::Skip);
  ASSERT_EQ(decision->paramList.size(), 3u);
  EXPECT_EQ(decision->paramList[0].m_Entry, "Near");
  EXPECT_EQ(decision->paramList[0].m_Weight.i(), 2000);
  EXPECT_EQ(decision->paramList[2].m_Entry, "Far");
  EXPECT_EQ(decision->paramList[2].m_Weight.i(), 1000);
  // A pair without a row is an ordinary answer here, nullopt, where the level and star loaders
  // throw.
  EXPECT_FALSE(m_Bridge.LoadDecisionParam(AILib::eATBActionType::Combo2x, AILib::eDecisionTarget::Wall));

  // Each column holds its own number: column c holds c + 0.5, and 16 is the combo-pause flag.
  std::vector<std::string> constants;
  for (int c = 0; c < 33; ++c)
    constants.push_back(c < 2 ? std::to_string(c + 10) : std::to_string(c) + ".5");
  constants[16] = "1";
  m_Files.Put("tBattleConstants", {constants});
  // The attacker's initial action points come from this member and not from a column: 3 * 4000 =
  // 12000, while the defender starts at 0.
  m_Bridge.m_AttackerInitActionPoint = 3;
  const AILib::SovoConstants::ConstantsFromTable k = m_Bridge.LoadConstants();
  // The expected value of column c in fixed point: column 2 holds 2.5 and gives 10000. As no two
  // columns agree, a constant read from the wrong one fails.
  auto col = [](int c) { return static_cast<int64_t>((c + 0.5) * 4000); };
  EXPECT_EQ(k.DECISION_WAITING_TIME, 10);
  EXPECT_EQ(k.PROGRESSION_OFFSET, 11);
  EXPECT_EQ(k.ACTION_READINESS_SPEED_SCALE.i(), col(2));
  EXPECT_EQ(k.DEFENDER_ACTION_POINT_SPEED.i(), col(3));
  EXPECT_EQ(k.ATTACKER_ACTION_POINT_SPEED.i(), col(4));
  EXPECT_EQ(k.DEFENDER_INIT_ACTION_POINT.i(), 0);
  EXPECT_EQ(k.ATTACKER_INIT_ACTION_POINT.i(), 12000);
  EXPECT_TRUE(k.SKILL_COOLDOWN_ENABLED);
  // The advantage columns 8 and 9 come after the disadvantage columns 6 and 7, so the order of
  // these checks is not the order of the table.
  EXPECT_EQ(k.AFFINITY_ADV.i(), col(8));
  EXPECT_EQ(k.AFFINITY_ADV_AURA.i(), col(9));
  EXPECT_EQ(k.AFFINITY_DISADV.i(), col(6));
  EXPECT_EQ(k.AFFINITY_DISADV_AURA.i(), col(7));
  EXPECT_EQ(k.AFFINITY_NONE_AURA.i(), col(13));
  EXPECT_TRUE(k.COMBO_PAUSE);
  EXPECT_EQ(k.INTERRUPT_PAUSE.i(), col(17));
  EXPECT_EQ(k.SPLASH_DAMAGE_RANGE.i(), col(26));
  EXPECT_EQ(k.SPLASH_DAMAGE_SCALE.i(), col(25));
  EXPECT_EQ(k.BLOCKED_DAMAGE_SCALE.i(), col(27));
  // The maximum stands in column 28, before the minimum in 29. With these numbers the minimum is
  // the larger one, and the loader copies both without sorting them.
  EXPECT_EQ(k.RANGER_DISTANCE_MIN.i(), col(29));
  EXPECT_EQ(k.RANGER_DISTANCE_MAX.i(), col(28));
  EXPECT_EQ(k.DAMAGE_RANDOM.i(), col(32));

  m_Files.Put("tStarsConfig",
              {Cells({{0, "600"}, {1, "6"}, {3, "1"}}), Cells({{0, "601"}, {1, "4"}, {2, "60"}})});
  // The three ids fill the three conditions by position, not by table order, and an id may be
  // given twice.
  const AILib::StarConditions stars = m_Bridge.LoadStarConfig(601, 600, 601);
  EXPECT_EQ(stars.m_ConditionParam1.m_Index, 601);
  EXPECT_EQ(stars.m_ConditionParam1.m_Condition, AILib::eStarCondition::LessInXTime);
  EXPECT_EQ(stars.m_ConditionParam1.m_Param, 60);
  EXPECT_TRUE(stars.m_ConditionParam2.m_EndOfBattle);
  EXPECT_FALSE(stars.m_ConditionParam2.m_Success);
  EXPECT_THROW(m_Bridge.LoadStarConfig(600, 600, 602), ConfigLib::KeyError);

  // Reward 1 names drop groups 2 and 3. Column 0 of tDrops is the group and repeats, and the rows
  // are mixed on purpose: items 100, 101, 102, 103 in the table come out as 100, 102, 101, 103.
  m_Files.Put("tRewards", {Cells({{0, "1"}, {1, "[2|3]"}}), Cells({{0, "4"}, {1, "[9]"}})});
  m_Files.Put("tDrops", {Cells({{0, "2"}, {2, "61"}, {3, "100"}, {4, "50"}, {5, "1"}, {6, "2"}, {8, "3"}}),
                         Cells({{0, "3"}, {2, "62"}, {3, "101"}}), Cells({{0, "2"}, {2, "63"}, {3, "102"}}),
                         Cells({{0, "3"}, {2, "64"}, {3, "103"}})});
  const auto drops = m_Bridge.LoadDropConfig(1);
  ASSERT_EQ(drops.size(), 4u);
  EXPECT_EQ(drops[0].DropItemType, 61);
  EXPECT_EQ(drops[0].ItemID, 100);
  EXPECT_EQ(drops[0].DropProbability, 50);
  EXPECT_EQ(drops[0].MinNum, 1);
  EXPECT_EQ(drops[0].MaxNum, 2);
  EXPECT_EQ(drops[0].ItemQuality, 0);  // the row's quality is not handed on
  EXPECT_EQ(drops[1].ItemID, 102);     // group by group
  EXPECT_EQ(drops[3].ItemID, 103);
  // A reward without a row means no drops, but reward 4 has a row that names group 9, which has no
  // drops, and that throws.
  EXPECT_TRUE(m_Bridge.LoadDropConfig(5).empty());
  EXPECT_THROW(m_Bridge.LoadDropConfig(4), std::runtime_error);
}

}  // namespace
