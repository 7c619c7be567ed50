#pragma once

#include <memory>
#include <string>
#include <vector>

#include "datatables/BattleTables.h"
#include "datatables/BuildingTables.h"
#include "datatables/CampaignTables.h"
#include "datatables/CityTables.h"
#include "datatables/DebugUtils.h"
#include "datatables/MonsterTables.h"
#include "datatables/PresentationTables.h"
#include "datatables/ProgressTables.h"
#include "datatables/TrainerCardTables.h"

namespace ConfigLib {

// The one way into the data tables. Each table is loaded from its file the first time a getter needs it
// and kept for the rest of the run; a table whose load fails raises its error to that getter and is tried
// again on the next call. Results are the tables' own records: read them, never change them.
//
// Misses answer in one of three ways, as each getter says: null (or 0, or the empty text), a KeyError
// for keys that must exist, or a fixed fallback.
class ConfigLibInterface {
 public:
  static ConfigLibInterface& Instance();

  // A separate set of tables; the game uses Instance(), tests make their own.
  ConfigLibInterface() = default;
  ConfigLibInterface(const ConfigLibInterface&) = delete;
  ConfigLibInterface& operator=(const ConfigLibInterface&) = delete;

  // --- wiring ---
  static void RegisterDebugHandler(DebugLogHandler log, DebugLogHandler logWarning, DebugLogHandler logError);
  static void BytesHandler(TableBytesHandler handler);

  // --- whole tables ---
  const TableModelData& GetTableModelBuildingData();
  const TableModelData& GetTableModelWallData();
  const TableModelData& GetTableModelMonsterData();
  const TableModelData& GetTableModelAmmoData();
  const TableModelData& GetTableModelTurretData();
  const TableModelData& GetTableModelUnitData();
  const TableModelData& GetTableSelectSoundData();
  std::vector<int> GetAllBuildingIds();
  std::vector<int> GetAllMonsterIds();
  std::vector<int> GetReqPopBuidingIds();
  std::vector<std::string> GetAllPveLevelIds(bool isEvent);
  const std::vector<MissionData>& GetAllNormalMissions();
  const std::vector<MissionData>& GetAllDailyMissions();
  int GetPlayerMaxLevel();
  const std::vector<TrainerUnlockInfo>& GetAllTrainerUnlockInfo();
  const TableKeyData* GetKeyData();  // null for a file without rows
  const std::vector<int>& GetAllPveAreaIds();
  const base::OrderedMap<int, ShopCrateData>& GetShopMonsterCrateDatas();
  const base::OrderedMap<int, ResourceData>& GetShopResourceDatas();
  const base::OrderedMap<int, base::OrderedMap<int, AchievementData>>& GetAchievementDatas();
  const PropertyData& GetPropertyData();
  const TableBattleConstantsData& GetTableBattleConstantsData();

  // --- keyed, null (0, empty) on a miss ---
  const BuildingCommonData* GetTableBuildingsData(int bId);
  const TableATBSkillsData* GetATBSkillsData(int actionId);
  const TableRewardsData* GetTableRewardsData(int rewardId);
  const TableDropGroupData* GetTableDropGroupData(int dropGroupId);
  const TableConsumablesData* GetTableConsumablesData(int consumableId);
  const MonEvoData* GetMonEvoData(int monId, int evoLv);
  int GetGemTime(int id);
  int GetConstructionCompayPrice(int order);
  const TrainerCardData* GetTrainerCardData(int id);
  const TableServerTrainerCardData* GetTableServerTrainerCard(int id);
  const TableStaminaData* GetTableStaminaDataByLevel(int level);
  const TableServerTrainerCardsExpData* GetTableServerTrainerCardExpByLevel(int level);
  int GetTrainerUpgradeStarRatio(int iTarLv);
  int GetTrainerMaxLvByStar(int iStar);
  const std::vector<int>* GetSidListByAid(int Aid);
  const SectionData* GetSectionDataBySid(int sid);
  const LevelData* GetPveLevelDataByType(const std::string& levelId, bool isEvent);
  const LevelData* GetPveLevelData(const std::string& levelId);  // event levels first
  const std::vector<std::string>* GetAllPveLevelIdsForSID(int SId, bool isEvent);
  const PveNpc* GetNpcDataByID(int npcID);
  const std::vector<ResExData>* GetShopResExchangeDatas(int type);
  const MedalShopData* GetMedalData(int id);
  std::string GetDisplayIds(int id);
  const TCPriceData* GetTCPriceData(int chLv, int star);
  const AchievementData* GetAchievementData(int id, int level);
  const CharImageData* GetCharImgData(const std::string& idx);
  int GetPvpCost(int level);
  const TableSoundData* GetTableSoundData(const std::string& name);
  const NewsFeedData* GetNewsFeedData(int id);
  const StepData* GetTutorialData(int step);
  const TableWallData* GetWallData(int wallId);
  const std::vector<StoryData>* GetStoryByLevelID(const std::string& LevelID);
  const SubLevelData* FindSubLevelDataByLId(const std::string& levelId);  // null for an unknown id
  const TableBuffListData* GetBuffListData(int buffId);                   // a miss is also logged as an error

  // --- keyed, the key must exist ---
  const TableATBActionsListData& GetATBActionsListData(int actionId);
  const TableMonsterListData& GetMonsterListData(int monsterId);
  const PlayerLevelData& GetPlayerLevelData(int level);
  int GetHousePop(int num);
  int GetRoadCost(int level);
  const RegionData& GetRegionData(int idx);
  const PassiveSkillData& GetPassiveSkillData(int id);
  const AreaData& GetPveAreaData(int id);
  const SubLevelData& GetSubLevelDataByLId(const std::string& levelId);
  const DialogueData& GetDialogueData(int id);
  int GetMonsterCostByLevel(int level);
  const TableStarsConditionData& GetStarConfigByStar(int index);
  const TableSoundData& GetTableSoundData(int id);  // by row number
  const FeedbackData& GetCityFeedbackData(int id);
  // The same, null for an id the table does not list.
  const FeedbackData* FindCityFeedbackData(int id);
  const std::vector<TableTipData>& GetTipListByType(int type);
  const std::vector<const BuildingCommonData*>& GetTableBuildingsDataByMenu(int menuId);

  // --- with rules of their own ---
  const BuildingLevelData* GetTableBuildingLevelData(int bId, int level);
  int GetBuildingMaxLevel(int bId);
  static std::unique_ptr<TableBuildingLevel> CreateTableBuildingLevel(int bId);
  int GetTableConsumablesPrice(int groupID, int ccLv);
  int GetBuildingReqPop(int bId, int num);
  DecisionLookup GetTableDecisionData(int action, int target);
  const TableBuffData& GetBuffData(int buffId, int level);
  const TableATBSkillLevelData& GetATBSkillLevelData(int actionId, int level);
  const TableMonsterData& GetMonsterData(int monsterId, int level);
  base::OrderedMap<int, TableMonsterData> GetMonsterDatas(int monsterId);
  int GetTrainerCardMaxLevel(int id);
  const base::OrderedMap<int, std::vector<DialogueEventData>>& GetDialogueStepDatas(int id);
  int GetDialogueMaxStep(int id);
  const base::OrderedMap<int, PaymentData>* GetPaymentDatas(int platform);  // null outside stores 0 to 4
  std::string GetPlayerTitleByLevel(int level);
  const LeagueData* GetLeagueDataByRep(int rep);

  // Whether the per-key maps have been made yet (they are made on first use).
  bool HasPaymentMap() const { return m_TablePayments != nullptr; }

 private:
  template <class T>
  static T& Lazy(std::unique_ptr<T>& slot) {
    if (!slot) slot = Table::Make<T>();
    return *slot;
  }
  // The building kind's level table, made and stored on first use; null (nothing stored) for a kind
  // without one.
  TableBuildingLevel* BuildingLevels(int bId);
  TableTrainerCardsLevel& TrainerCardLevels(int id);
  TableDialogueStep& DialogueSteps(int id);

  std::unique_ptr<TableModelBuilding> m_TableModelBuilding;
  std::unique_ptr<TableModelWall> m_TableModelWall;
  std::unique_ptr<TableModelMonster> m_TableModelMonster;
  std::unique_ptr<TableModelAmmo> m_TableModelAmmo;
  std::unique_ptr<TableModelTurret> m_TableModelTurret;
  std::unique_ptr<TableModelUnit> m_TableModelUnit;
  std::unique_ptr<TableSelectSound> m_TableSelectSound;
  std::unique_ptr<TableBuildings> m_TableBuildings;
  std::unique_ptr<TableBuffList> m_TableBuffsList;
  std::unique_ptr<TableMonsterList> m_TableMonstersList;
  std::unique_ptr<TableMonEvolution> m_TableMonsterEvolution;
  std::unique_ptr<TableATBActionsList> m_TableATBActionsList;
  std::unique_ptr<TableNormalMissions> m_TableNormalMissions;
  std::unique_ptr<TableDailyMissions> m_TableDailyMissions;
  std::unique_ptr<TableATBSkills> m_TableATBSkills;
  std::unique_ptr<TableRewards> m_TableRewards;
  std::unique_ptr<TableDropGroups> m_TableDropGroups;
  std::unique_ptr<TableConsumables> m_TableConsumables;
  std::unique_ptr<TableConsumablePriceGroup> m_TableConsumeablePriceGroup;
  std::unique_ptr<TableDecision> m_TableDecision;
  std::unique_ptr<TablePlayerLevel> m_TablePlayerLevel;
  std::unique_ptr<TableHouseMinPop> m_TableHouseMinPop;
  std::unique_ptr<TableBuildingReqPop> m_TableBuildingReqPop;
  std::unique_ptr<TableTrainerUnlock> m_TableTrainerUnlock;
  std::unique_ptr<TableGemTime> m_TableGemTime;
  std::unique_ptr<TableConstructionCompanyPrice> m_TableConstructionCompanyPrice;
  std::unique_ptr<TableRoadCost> m_TableRoadCost;
  std::unique_ptr<TableRegions> m_TableRegions;
  std::unique_ptr<TableTrainerCards> m_TableTrainerCards;
  std::unique_ptr<TableServerTrainerCards> m_TableServerTrainerCards;
  std::unique_ptr<TableServerTrainerCardsExp> m_TableServerTrainerCardsExp;
  std::unique_ptr<TableServerTrainerStarRatio> m_TableSeverTrainerStarRatio;
  std::unique_ptr<TableTrainerMaxLv> m_TableTrainerMaxLv;
  std::unique_ptr<TableStamina> m_TableStamina;
  std::unique_ptr<TableKeys> m_TableKeys;
  std::unique_ptr<TablePassiveSkills> m_TablePassiveSkills;
  std::unique_ptr<TablePveAreas> m_TablePveAreas;
  std::unique_ptr<TablePveLevels> m_TablePveLevels;
  std::unique_ptr<TablePveSubLevels> m_TablePveSubLevel;
  std::unique_ptr<TablePveNPC> m_TabPveNpc;
  std::unique_ptr<TableMonsterCrates> m_TableMonsterCrates;
  std::unique_ptr<TableResource> m_TableResource;
  std::unique_ptr<TableResExchange> m_TableResExchange;
  std::unique_ptr<TableMedal> m_TableMedal;
  std::unique_ptr<TableDisplayIds> m_TableDisplayIds;
  std::unique_ptr<TableTcBuyPrice> m_TableTcBuyPrice;
  std::unique_ptr<TableAchievements> m_TableAchievements;
  std::unique_ptr<TableDialogues> m_TableDialogues;
  std::unique_ptr<TableCharImages> m_TableCharImages;
  std::unique_ptr<TableProperty> m_TableProperty;
  std::unique_ptr<TablePvPCost> m_TablePvpCost;
  std::unique_ptr<TableMonsterCost> m_TableMonsterCost;
  std::unique_ptr<TableStarsConfig> m_TableStarConfigs;
  std::unique_ptr<TableSound> m_TableSound;
  std::unique_ptr<TableFeedback> m_TableFeedback;
  std::unique_ptr<TableNewsFeed> m_TableNewsFeed;
  std::unique_ptr<TableBattleConstants> m_TableBattleConstants;
  std::unique_ptr<PlayerTitleConfig> m_PlayerTitleConfig;
  std::unique_ptr<TableTutorial> m_TableTutorial;
  std::unique_ptr<TableLeague> m_TableLeague;
  std::unique_ptr<TableWall> m_TableWall;
  std::unique_ptr<TablePveStory> m_TablePveStory;
  std::unique_ptr<TablePveSections> m_TablePveSections;
  std::unique_ptr<TableTips> m_TableTips;

  std::unique_ptr<base::OrderedMap<int, std::unique_ptr<TableBuildingLevel>>> m_DicBuildingLevel;
  std::unique_ptr<base::OrderedMap<int, std::unique_ptr<TableTrainerCardsLevel>>> m_TableTrainderCardsLevel;
  std::unique_ptr<base::OrderedMap<int, std::unique_ptr<TableDialogueStep>>> m_TableDialogueStep;
  std::unique_ptr<base::OrderedMap<int, std::unique_ptr<TablePayment>>> m_TablePayments;
};

}  // namespace ConfigLib
