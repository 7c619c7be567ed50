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
  ConfigLibInterface();
  ~ConfigLibInterface();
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
  std::vector<int> GetAllServerTrainerCardIds();  // in row order
  std::vector<std::string> GetAllPveLevelIds(bool isEvent);
  const std::vector<MissionData>& GetAllNormalMissions();
  const std::vector<MissionData>& GetAllDailyMissions();
  int GetPlayerMaxLevel();
  const std::vector<TrainerUnlockInfo>& GetAllTrainerUnlockInfo();
  const TableKeyData* GetKeyData();  // null for a file without rows
  const std::vector<int>& GetAllPveAreaIds();
  const base::OrderedMap<int, ShopCrateData>& GetShopMonsterCrateDatas();
  const base::OrderedMap<int, TableConsumablesData>& GetTableConsumablesDatas();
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
  bool HasPaymentMap() const;

 private:
  // The tables themselves, each made on first use; defined with the getters.
  struct Tables;

  // The building kind's level table, made and stored on first use; null (nothing stored) for a kind
  // without one.
  TableBuildingLevel* BuildingLevels(int bId);
  TableTrainerCardsLevel& TrainerCardLevels(int id);
  TableDialogueStep& DialogueSteps(int id);

  std::unique_ptr<Tables> m_Tables;
};

}  // namespace ConfigLib
