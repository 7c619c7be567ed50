/*
 * Runs the table loaders over small written files and checks one value that can only come out
 * right if the row was parsed. The first test walks a list of cases: it finds the table's schema,
 * writes a sample row made from it, and calls the getter that loads that table. A few list tables
 * name a second file in a text cell, and for those the level file is written too. The second test
 * covers the settings table, which holds key and value rows and is refused when a needed key is
 * missing or unreadable.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datatables/ConfigLibInterface.h"
#include "datatables/SampleRows.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::SampleRow;
using testing::TableFiles;

// Every table file, written with a row of well-formed cells in its declared columns, loads through the
// facade getter that needs it. A parser reading a column with the wrong getter, or a cell its
// declaration does not allow, fails here.
struct Case {
  // The name is used both to look up the schema and to write the file, so it must match the
  // schema's spelling exactly, odd spellings included.
  const char* file;
  // Gives true when the value from the sample row arrived where it should. The call is also what
  // makes the table load, so a parse error comes out of here as an exception.
  std::function<bool(ConfigLibInterface&)> read;
  const char* entityKind = nullptr;  // a level file named by the list row's text cell
  // Sample text cells hold their column's own name, as "Items" and "Icon" show in the cases below.
  // A list row that names its level file in the column TableName therefore points to a file called
  // "TableName", and the level rows have to be written under that name.
  const char* entityName = nullptr;
};

// A new table needs an entry here to be covered by the first test, as nothing adds one by itself.
// The getter chosen should depend on a cell of the row, so that a wrongly read column shows.
const std::vector<Case>& Cases() {
  using L = ConfigLibInterface;
  // The list is built on the first call and lives until the program ends, so the reference handed
  // out stays valid for the loop that walks it.
  static const std::vector<Case> cases = {
      {"tBuildings",
       [](L& l) {
         // The expected values come from the sample cells, here a pair written as 2,3. The
         // decimals in this list are compared with ==, which works because 1.5 has an exact float
         // form.
         return l.GetTableBuildingsData(1)->Size == Dimension2D{2, 3};
       }},
      {"tModelBuilding",
       [](L& l) { return l.GetTableModelBuildingData().GetModelName("ItemName", 30, 1) == "b"; }},
      {"tModelWall", [](L& l) { return l.GetTableModelWallData().GetModelName("ItemName", 1, 0) == "a"; }},
      {"tModelMonster",
       [](L& l) { return l.GetTableModelMonsterData().GetModelName("ItemName", 1, 0) == "a"; }},
      {"tModelAmmo", [](L& l) { return l.GetTableModelAmmoData().GetModelName("ItemName", 1, 0) == "a"; }},
      {"tModelTurret",
       [](L& l) { return l.GetTableModelTurretData().GetModelName("ItemName", 1, 0) == "a"; }},
      {"tModelUnit", [](L& l) { return l.GetTableModelUnitData().GetModelName("ItemName", 1, 0) == "a"; }},
      {"tSelectSound",
       [](L& l) { return l.GetTableSelectSoundData().GetModelName("ItemName", 1, 0) == "a"; }},
      {"tBuffs", [](L& l) { return l.GetBuffData(1, 1).m_DurationTurns == 1; }, "BuffLevels", "TableName"},
      {"tATBActions", [](L& l) { return l.GetATBActionsListData(1).m_TargetBuff1.m_BuffId == 7; }},
      {"tATBSkills", [](L& l) { return l.GetATBSkillLevelData(1, 1).m_CoolDown == 1; }, "ATBSkillLevels",
       "TableName"},
      {"tDecision", [](L& l) { return bool(l.GetTableDecisionData(2, 1)); }},
      {"tBattleConstants", [](L& l) { return l.GetTableBattleConstantsData().GetFloat(32) == 1.5f; }},
      {"tStarsConfig", [](L& l) { return l.GetStarConfigByStar(1).m_EndOfBattle; }},
      {"tMonsters", [](L& l) { return l.GetMonsterData(1, 1).m_SkillMaxLevels[1] == 2; }, "MonsterLevels",
       "TableName"},
      {"tMonEvolution", [](L& l) { return l.GetMonEvoData(1, 1) != nullptr; }},
      {"MonsterCost", [](L& l) { return l.GetMonsterCostByLevel(1) == 1; }},
      {"tMonsterCrates", [](L& l) { return l.GetShopMonsterCrateDatas().at(1).Permanent; }},
      {"tRewards",
       [](L& l) {
         // The sample cell for this column is a list of two ids, so both its brackets and its
         // separator have to be understood for the comparison to hold.
         return l.GetTableRewardsData(1)->m_DropIds == std::vector<int>{1, 2};
       }},
      {"tDrops", [](L& l) { return l.GetTableDropGroupData(1)->m_Drops.size() == 1; }},
      {"tConsumables", [](L& l) { return l.GetTableConsumablesData(1)->m_PirceGroupId == 1; }},
      {"tConsumablePriceGroup", [](L& l) { return l.GetTableConsumablesPrice(1, 12) == 12; }},
      {"tResource", [](L& l) { return l.GetShopResourceDatas().at(1).Hot; }},
      {"tResExchange", [](L& l) { return l.GetShopResExchangeDatas(1)->at(0).Coef[2] == 1.5f; }},
      {"tMedal", [](L& l) { return l.GetMedalData(1)->Period == 1.5f; }},
      {"tDisplayIds", [](L& l) { return l.GetDisplayIds(1) == "Text"; }},
      {"tHouseMinPop", [](L& l) { return l.GetHousePop(1) == 1; }},
      {"tBuildingReqPop", [](L& l) { return l.GetBuildingReqPop(1, 3) == 3; }},
      {"tRoad", [](L& l) { return l.GetRoadCost(1) == 1; }},
      {"tRegionsCondition", [](L& l) { return l.GetRegionData(1).Items == "Items"; }},
      {"tGemTime", [](L& l) { return l.GetGemTime(1) == 1; }},
      {"tTrainerCards", [](L& l) { return l.GetTrainerCardMaxLevel(1) == 1; }, "TrainerCardLevels",
       "TableFile"},
      {"tTrainer", [](L& l) { return l.GetTableServerTrainerCard(1)->m_IntExp == 1; }},
      {"tTrainerExp", [](L& l) { return l.GetTableServerTrainerCardExpByLevel(1)->Star5 == 5; }},
      {"tTrainerStarRatio", [](L& l) { return l.GetTrainerUpgradeStarRatio(1) == 1; }},
      {"tTrainerMaxLv", [](L& l) { return l.GetTrainerMaxLvByStar(1) == 1; }},
      {"tTrainerCardBuyPrice", [](L& l) { return l.GetTCPriceData(1, 1)->Price == 1; }},
      {"tTriainerUnlock", [](L& l) { return l.GetAllTrainerUnlockInfo().size() == 1; }},
      {"tPassiveSkills", [](L& l) { return l.GetPassiveSkillData(1).TierValue[4] == 5; }},
      {"tStamina", [](L& l) { return l.GetTableStaminaDataByLevel(1) != nullptr; }},
      {"tKey", [](L& l) { return l.GetKeyData()->InitaKeysNum == 1; }},
      {"tPveAreas", [](L& l) { return l.GetPveAreaData(1).Name == "Name"; }},
      {"tPveSections", [](L& l) { return l.GetSectionDataBySid(1)->Icon == "Icon"; }},
      {"tPveLevels", [](L& l) { return l.GetPveLevelData("LId")->WinConditionParam2 == 2; }},
      {"tPveSubLevels", [](L& l) { return l.GetSubLevelDataByLId("LId").m_HintEnd == 1; }},
      {"tPveNPC", [](L& l) { return l.GetNpcDataByID(1) != nullptr; }},
      {"tPveStory", [](L& l) { return l.GetStoryByLevelID("LevelID")->size() == 1; }},
      {"tPvpCost", [](L& l) { return l.GetPvpCost(1) == 1; }},
      {"tWall", [](L& l) { return l.GetWallData(1)->m_Icon == "Icon"; }},
      {"tPlayerLevel", [](L& l) { return l.GetPlayerMaxLevel() == 1; }},
      {"PlayerTitle", [](L& l) { return l.GetPlayerTitleByLevel(1) == "Title"; }},
      {"tLeague", [](L& l) { return l.GetLeagueDataByRep(0) != nullptr; }},
      {"tAchievements", [](L& l) { return l.GetAchievementData(1, 1)->Active; }},
      {"tNormalMissions", [](L& l) { return l.GetAllNormalMissions().at(0).Rewards == "Rewards"; }},
      {"tDailyMissions", [](L& l) { return l.GetAllDailyMissions().at(0).EndTime == 1; }},
      {"tNewsFeed", [](L& l) { return l.GetNewsFeedData(1) != nullptr; }},
      {"tFeedback", [](L& l) { return l.GetCityFeedbackData(1).Content == "Content"; }},
      {"tDialogues", [](L& l) { return l.GetDialogueMaxStep(1) == 1; }, "DialogueSteps", "TableFile"},
      {"tCharacterImage", [](L& l) { return l.GetCharImgData("Key")->Pos == "Pos"; }},
      {"tTutorial", [](L& l) { return l.GetTutorialData(1)->SubSteps.at(1).KeyStep; }},
      {"tTips", [](L& l) { return l.GetTipListByType(1).size() == 1; }},
      {"tSound", [](L& l) { return l.GetTableSoundData("Name") == &l.GetTableSoundData(0); }},
      {"tConstructionCompanyPrice", [](L& l) { return l.GetConstructionCompayPrice(1) == 1; }},
      {"tPaymentiOS", [](L& l) { return l.GetPaymentDatas(0)->at(1).InShop; }},
      {"tPaymentGooglePlay", [](L& l) { return l.GetPaymentDatas(1)->at(1).Price == 1.5f; }},
      {"tPaymentSteam", [](L& l) { return l.GetPaymentDatas(2)->size() == 1; }},
      {"tPaymentWindowsStore", [](L& l) { return l.GetPaymentDatas(3)->size() == 1; }},
      {"tPaymentAmazon", [](L& l) { return l.GetPaymentDatas(4)->size() == 1; }},
  };
  return cases;
}

TEST(AllTables, EveryTableLoadsFromAWrittenFile) {
  for (const Case& c : Cases()) {
    // The files and the interface are made anew for each case, so a table loaded or a file written
    // for one case cannot help the next one pass.
    TableFiles files;
    const TableSchema* schema = FindSchemaByFile(c.file);
    // An unknown file name ends the whole test here, because the next line dereferences the
    // schema.
    ASSERT_NE(schema, nullptr) << c.file;
    files.Put(c.file, {SampleRow(*schema)});
    // Only cases with a level kind get this second file. Its schema is found by kind and not by
    // file, since the file's name comes from the list row's cell.
    if (c.entityKind) files.Put(c.entityName, {SampleRow(*FindSchemaByKind(c.entityKind))});
    ConfigLibInterface tables;
    // Stays false if the getter throws, so a throwing case is reported twice: once with the
    // exception's text and once by the check after the catch. The loop then goes on, and one
    // broken table does not hide the others.
    bool read = false;
    try {
      read = c.read(tables);
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.file << ": " << e.what();
    }
    EXPECT_TRUE(read) << c.file;
  }
}

// Starts from a full set of settings that must load, then spoils one entry at a time. Entries are
// picked by position, so inserting or reordering lines in this list changes which setting the
// broken cases below touch.
TEST(AllTables, SettingsTableNeedsEveryKey) {
  const std::vector<std::pair<std::string, std::string>> settings = {
      {"TimeCvtCpSec", "1"},
      {"TimeCvtCpMin", "2"},
      {"TimeCvtCpHour", "3"},
      {"TimeCvtCpDay", "4"},
      {"TimeCvtCpWeek", "5"},
      {"SingleCsmLimit", "6"},
      {"ShopRenovateDiamond", "7"},
      {"ReviveDiamond", "10,20,,40"},
      {"TrainerExpRebateRatio", "0.25"},
      {"TrainerUpgradeMaxSlaveCard", "8"},
      {"WatchVideoNumber", "9"},
      {"WatchVideoRewardDiamond", "10"},
      {"SpreadAwardLimit", "11"},
      {"InvitedAward", "[{\"id\":\"61\",\"num\":\"5\"}]"},
      {"PvpFreeRefreshCd", "12"},
      {"PvpDiamondRefresh", "13"},
      {"SomethingElse", "ignored"}};
  // Builds the table's rows with the entry at position skip left out, or kept with another value
  // when replace is given. An empty string is still a replacement: it keeps the key and blanks its
  // value.
  auto rows = [&](std::size_t skip, const char* replace = nullptr) {
    TableWriter::Rows out;
    for (std::size_t i = 0; i < settings.size(); ++i) {
      if (i == skip) {
        if (replace) out.push_back({settings[i].first, replace});
        continue;
      }
      out.push_back({settings[i].first, settings[i].second});
    }
    return out;
  };
  TableFiles files;
  // There are 17 entries, at positions 0 to 16, so 99 matches none of them and the complete table
  // is written. Its last key, SomethingElse, is one the loader must pass over without failing.
  files.Put("tProperty", rows(99));
  ConfigLibInterface tables;
  const PropertyData& p = tables.GetPropertyData();
  EXPECT_EQ(p.TimeCvtCpWeek, 5);
  // The cell is "10,20,,40": the empty piece between the two commas is dropped and does not become
  // a 0.
  EXPECT_EQ(p.ReviveDiamond, (std::vector<int>{10, 20, 40}));
  EXPECT_EQ(p.TrainerExpRebateRatio, 0.25f);
  EXPECT_EQ(p.InvitedRwd, "[{\"id\":\"61\",\"num\":\"5\"}]");
  EXPECT_EQ(p.PvpSearchCost, 13);

  // Three ways to spoil the table: position 0 leaves out TimeCvtCpSec, position 5 blanks
  // SingleCsmLimit, and position 8 gives TrainerExpRebateRatio the text "x". All of them must end
  // in a TableError, so no default stands in for a setting.
  for (auto [skip, replace] :
       std::vector<std::pair<std::size_t, const char*>>{{0, nullptr}, {5, ""}, {8, "x"}}) {
    TableFiles broken;
    broken.Put("tProperty", rows(skip, replace));
    // A new interface is needed because the one above has already loaded a good table.
    ConfigLibInterface fresh;
    EXPECT_THROW(fresh.GetPropertyData(), TableError) << skip;
  }
}

}  // namespace
}  // namespace ConfigLib
