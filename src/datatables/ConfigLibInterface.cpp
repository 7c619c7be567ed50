#include "datatables/ConfigLibInterface.h"

#include <new>

#include "datatables/TablesForTests.h"

namespace ConfigLib {
namespace {

template <class Map, class Key>
auto ValueOr(const Map& map, const Key& key, decltype(map.begin()->second) fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

ConfigLibInterface& ConfigLibInterface::Instance() {
  static ConfigLibInterface s_instance;
  return s_instance;
}

void ResetTablesForTests() {
  // Holders of Instance() (the battle host's bridge) keep their reference: a fresh set is made in place.
  ConfigLibInterface& tables = ConfigLibInterface::Instance();
  tables.~ConfigLibInterface();
  new (&tables) ConfigLibInterface();
}

void ConfigLibInterface::RegisterDebugHandler(DebugLogHandler log, DebugLogHandler logWarning,
                                              DebugLogHandler logError) {
  DebugUtils::LogHandler(std::move(log));
  DebugUtils::LogWarningHandler(std::move(logWarning));
  DebugUtils::LogErrorHandler(std::move(logError));
}

void ConfigLibInterface::BytesHandler(TableBytesHandler handler) {
  RawTable::SetBytesHandler(std::move(handler));
}

// --- whole tables ----------------------------------------------------------------------------------------

const TableModelData& ConfigLibInterface::GetTableModelBuildingData() {
  return Lazy(m_TableModelBuilding).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelWallData() {
  return Lazy(m_TableModelWall).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelMonsterData() {
  return Lazy(m_TableModelMonster).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelAmmoData() {
  return Lazy(m_TableModelAmmo).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelTurretData() {
  return Lazy(m_TableModelTurret).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelUnitData() {
  return Lazy(m_TableModelUnit).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableSelectSoundData() {
  return Lazy(m_TableSelectSound).m_Data;
}

std::vector<int> ConfigLibInterface::GetAllBuildingIds() {
  std::vector<int> ids;
  for (const auto& [id, building] : Lazy(m_TableBuildings).Datas)
    ids.push_back(id);
  return ids;
}
std::vector<int> ConfigLibInterface::GetAllMonsterIds() {
  return Lazy(m_TableMonstersList).GetAllMonsterIds();
}
std::vector<int> ConfigLibInterface::GetReqPopBuidingIds() {
  std::vector<int> ids;
  for (const auto& [id, populations] : Lazy(m_TableBuildingReqPop).ReqPopDatas)
    ids.push_back(id);
  return ids;
}

std::vector<std::string> ConfigLibInterface::GetAllPveLevelIds(bool isEvent) {
  return Lazy(m_TablePveLevels).GetPveLevelList(isEvent);
}

const std::vector<MissionData>& ConfigLibInterface::GetAllNormalMissions() {
  return Lazy(m_TableNormalMissions).Datas;
}
const std::vector<MissionData>& ConfigLibInterface::GetAllDailyMissions() {
  return Lazy(m_TableDailyMissions).Datas;
}
int ConfigLibInterface::GetPlayerMaxLevel() {
  return Lazy(m_TablePlayerLevel).MaxLevel;
}

const std::vector<TrainerUnlockInfo>& ConfigLibInterface::GetAllTrainerUnlockInfo() {
  return Lazy(m_TableTrainerUnlock).GetAllTrainerUnlockInfo();
}

const TableKeyData* ConfigLibInterface::GetKeyData() {
  const auto& data = Lazy(m_TableKeys).m_TableKeyData;
  return data ? &*data : nullptr;
}

const std::vector<int>& ConfigLibInterface::GetAllPveAreaIds() {
  return Lazy(m_TablePveAreas).PveAreaIds;
}
const base::OrderedMap<int, ShopCrateData>& ConfigLibInterface::GetShopMonsterCrateDatas() {
  return Lazy(m_TableMonsterCrates).MonsterCrateDatas;
}
const base::OrderedMap<int, ResourceData>& ConfigLibInterface::GetShopResourceDatas() {
  return Lazy(m_TableResource).ResourceDatas;
}
const base::OrderedMap<int, base::OrderedMap<int, AchievementData>>&
ConfigLibInterface::GetAchievementDatas() {
  return Lazy(m_TableAchievements).AchievementDatas;
}
const PropertyData& ConfigLibInterface::GetPropertyData() {
  return Lazy(m_TableProperty).PropData;
}
const TableBattleConstantsData& ConfigLibInterface::GetTableBattleConstantsData() {
  return Lazy(m_TableBattleConstants).GetTableBattleConstantsData();
}

// --- keyed, null on a miss -------------------------------------------------------------------------------

const BuildingCommonData* ConfigLibInterface::GetTableBuildingsData(int bId) {
  return FindOrNull(Lazy(m_TableBuildings).Datas, bId);
}
const TableATBSkillsData* ConfigLibInterface::GetATBSkillsData(int actionId) {
  return Lazy(m_TableATBSkills).GetTableSkillsData(actionId);
}
const TableRewardsData* ConfigLibInterface::GetTableRewardsData(int rewardId) {
  return Lazy(m_TableRewards).GetTableRewardsData(rewardId);
}
const TableDropGroupData* ConfigLibInterface::GetTableDropGroupData(int dropGroupId) {
  return Lazy(m_TableDropGroups).GetTableDropGroupData(dropGroupId);
}
const TableConsumablesData* ConfigLibInterface::GetTableConsumablesData(int consumableId) {
  return Lazy(m_TableConsumables).GetTableConsumablesData(consumableId);
}

const MonEvoData* ConfigLibInterface::GetMonEvoData(int monId, int evoLv) {
  const auto* levels = FindOrNull(Lazy(m_TableMonsterEvolution).MonEvoDatas, monId);
  return levels ? FindOrNull(*levels, evoLv) : nullptr;
}

int ConfigLibInterface::GetGemTime(int id) {
  return ValueOr(Lazy(m_TableGemTime).GemTimeDatas, id, 0);
}
int ConfigLibInterface::GetConstructionCompayPrice(int order) {
  return ValueOr(Lazy(m_TableConstructionCompanyPrice).PriceDatas, order, 0);
}

const TrainerCardData* ConfigLibInterface::GetTrainerCardData(int id) {
  if (id == 0) return nullptr;
  return FindOrNull(Lazy(m_TableTrainerCards).TrainerCardDatas, id);
}
const TableServerTrainerCardData* ConfigLibInterface::GetTableServerTrainerCard(int id) {
  if (id == 0) return nullptr;
  return FindOrNull(Lazy(m_TableServerTrainerCards).TableServerTrainerCardsDic, id);
}
const TableStaminaData* ConfigLibInterface::GetTableStaminaDataByLevel(int level) {
  return FindOrNull(Lazy(m_TableStamina).m_TableStaminaDic, level);
}
const TableServerTrainerCardsExpData* ConfigLibInterface::GetTableServerTrainerCardExpByLevel(int level) {
  return FindOrNull(Lazy(m_TableServerTrainerCardsExp).TableServerTrainerCardsDic, level);
}
int ConfigLibInterface::GetTrainerUpgradeStarRatio(int iTarLv) {
  return Lazy(m_TableSeverTrainerStarRatio).GetStarRatio(iTarLv);
}
int ConfigLibInterface::GetTrainerMaxLvByStar(int iStar) {
  return Lazy(m_TableTrainerMaxLv).GetMaxLvByStar(iStar);
}

const std::vector<int>* ConfigLibInterface::GetSidListByAid(int Aid) {
  return Lazy(m_TablePveSections).GetSidListByAid(Aid);
}
const SectionData* ConfigLibInterface::GetSectionDataBySid(int sid) {
  return Lazy(m_TablePveSections).GetSectionDataBySid(sid);
}
const LevelData* ConfigLibInterface::GetPveLevelDataByType(const std::string& levelId, bool isEvent) {
  return Lazy(m_TablePveLevels).GetPveLevelDataByLId(levelId, isEvent);
}
const LevelData* ConfigLibInterface::GetPveLevelData(const std::string& levelId) {
  TablePveLevels& levels = Lazy(m_TablePveLevels);
  const LevelData* event = levels.GetPveLevelDataByLId(levelId, true);
  return event ? event : levels.GetPveLevelDataByLId(levelId, false);
}
const std::vector<std::string>* ConfigLibInterface::GetAllPveLevelIdsForSID(int SId, bool isEvent) {
  return Lazy(m_TablePveLevels).GetPveLevelIdsBySId(SId, isEvent);
}
const PveNpc* ConfigLibInterface::GetNpcDataByID(int npcID) {
  return Lazy(m_TabPveNpc).GetPveNpcDataByID(npcID);
}
const std::vector<ResExData>* ConfigLibInterface::GetShopResExchangeDatas(int type) {
  return FindOrNull(Lazy(m_TableResExchange).ResExchangeDatas, type);
}
const MedalShopData* ConfigLibInterface::GetMedalData(int id) {
  return FindOrNull(Lazy(m_TableMedal).MedalDatas, id);
}
std::string ConfigLibInterface::GetDisplayIds(int id) {
  return ValueOr(Lazy(m_TableDisplayIds).DisplayIdDatas, id, std::string());
}
const TCPriceData* ConfigLibInterface::GetTCPriceData(int chLv, int star) {
  const auto* stars = FindOrNull(Lazy(m_TableTcBuyPrice).TCPriceDatas, chLv);
  return stars ? FindOrNull(*stars, star) : nullptr;
}
const AchievementData* ConfigLibInterface::GetAchievementData(int id, int level) {
  const auto* levels = FindOrNull(Lazy(m_TableAchievements).AchievementDatas, id);
  return levels ? FindOrNull(*levels, level) : nullptr;
}
const CharImageData* ConfigLibInterface::GetCharImgData(const std::string& idx) {
  return FindOrNull(Lazy(m_TableCharImages).CharImageDatas, idx);
}
int ConfigLibInterface::GetPvpCost(int level) {
  return ValueOr(Lazy(m_TablePvpCost).PvpCostDatas, level, 0);
}
const TableSoundData* ConfigLibInterface::GetTableSoundData(const std::string& name) {
  return Lazy(m_TableSound).GetTableSoundData(name);
}
const NewsFeedData* ConfigLibInterface::GetNewsFeedData(int id) {
  return FindOrNull(Lazy(m_TableNewsFeed).NewsFeedDatas, id);
}
const StepData* ConfigLibInterface::GetTutorialData(int step) {
  return FindOrNull(Lazy(m_TableTutorial).TutorialDatas, step);
}
const TableWallData* ConfigLibInterface::GetWallData(int wallId) {
  return Lazy(m_TableWall).GetTableWallData(wallId);
}
const std::vector<StoryData>* ConfigLibInterface::GetStoryByLevelID(const std::string& LevelID) {
  return Lazy(m_TablePveStory).GetStoryDataByLevelID(LevelID);
}
const TableBuffListData* ConfigLibInterface::GetBuffListData(int buffId) {
  return Lazy(m_TableBuffsList).GetTableBuffListData(buffId);
}

// --- keyed, the key must exist ---------------------------------------------------------------------------

const TableATBActionsListData& ConfigLibInterface::GetATBActionsListData(int actionId) {
  return Lazy(m_TableATBActionsList).GetTableATBActionsListData(actionId);
}
const TableMonsterListData& ConfigLibInterface::GetMonsterListData(int monsterId) {
  return Lazy(m_TableMonstersList).GetTableMonsterListData(monsterId);
}
const PlayerLevelData& ConfigLibInterface::GetPlayerLevelData(int level) {
  return MustFind(Lazy(m_TablePlayerLevel).PlayerLevelDatas, level, "Player level");
}
int ConfigLibInterface::GetHousePop(int num) {
  return MustFind(Lazy(m_TableHouseMinPop).HouseMinPopDatas, num, "House");
}
int ConfigLibInterface::GetRoadCost(int level) {
  return MustFind(Lazy(m_TableRoadCost).RoadCostDatas, level, "Road level");
}
const RegionData& ConfigLibInterface::GetRegionData(int idx) {
  return MustFind(Lazy(m_TableRegions).RegionDatas, idx, "Region");
}
const PassiveSkillData& ConfigLibInterface::GetPassiveSkillData(int id) {
  return MustFind(Lazy(m_TablePassiveSkills).PassiveSkillDatas, id, "Passive skill");
}
const AreaData& ConfigLibInterface::GetPveAreaData(int id) {
  return MustFind(Lazy(m_TablePveAreas).PveAreaDatas, id, "Area");
}
const SubLevelData& ConfigLibInterface::GetSubLevelDataByLId(const std::string& levelId) {
  return Lazy(m_TablePveSubLevel).GetSubLevelDataByLId(levelId);
}
const SubLevelData* ConfigLibInterface::FindSubLevelDataByLId(const std::string& levelId) {
  return FindOrNull(Lazy(m_TablePveSubLevel).PveSubLevelDatas, levelId);
}
const DialogueData& ConfigLibInterface::GetDialogueData(int id) {
  return MustFind(Lazy(m_TableDialogues).DialogueDatas, id, "Dialogue");
}
int ConfigLibInterface::GetMonsterCostByLevel(int level) {
  return Lazy(m_TableMonsterCost).GetTableMonsterCostData(level).m_Cost;
}
const TableStarsConditionData& ConfigLibInterface::GetStarConfigByStar(int index) {
  return Lazy(m_TableStarConfigs).GetTableStarsConditionData(index);
}
const TableSoundData& ConfigLibInterface::GetTableSoundData(int id) {
  return Lazy(m_TableSound).GetTableSoundData(id);
}
const FeedbackData& ConfigLibInterface::GetCityFeedbackData(int id) {
  return MustFind(Lazy(m_TableFeedback).FeedbackDatas, id, "Feedback");
}
const FeedbackData* ConfigLibInterface::FindCityFeedbackData(int id) {
  const auto& rows = Lazy(m_TableFeedback).FeedbackDatas;
  auto found = rows.find(id);
  return found == rows.end() ? nullptr : &found->second;
}
const std::vector<TableTipData>& ConfigLibInterface::GetTipListByType(int type) {
  return Lazy(m_TableTips).GetTableListByType(type);
}
const std::vector<const BuildingCommonData*>& ConfigLibInterface::GetTableBuildingsDataByMenu(int menuId) {
  TableBuildings& buildings = Lazy(m_TableBuildings);
  if (menuId < 0 || menuId >= TableBuildings::kMenuCount) {
    throw KeyError("Build menu " + std::to_string(menuId) + " is not one of 0 to 19.");
  }
  return buildings.DatasByMenu[std::size_t(menuId)];
}

// --- with rules of their own -----------------------------------------------------------------------------

std::unique_ptr<TableBuildingLevel> ConfigLibInterface::CreateTableBuildingLevel(int bId) {
  return CreateBuildingLevelTable(bId);
}

TableBuildingLevel* ConfigLibInterface::BuildingLevels(int bId) {
  if (!m_DicBuildingLevel)
    m_DicBuildingLevel = std::make_unique<base::OrderedMap<int, std::unique_ptr<TableBuildingLevel>>>();
  auto it = m_DicBuildingLevel->find(bId);
  if (it == m_DicBuildingLevel->end()) {
    std::unique_ptr<TableBuildingLevel> table = CreateTableBuildingLevel(bId);
    if (!table) return nullptr;
    it = m_DicBuildingLevel->emplace(bId, std::move(table)).first;
  }
  return it->second.get();
}

const BuildingLevelData* ConfigLibInterface::GetTableBuildingLevelData(int bId, int level) {
  TableBuildingLevel* table = BuildingLevels(bId);
  return table ? table->GetLevelData(level) : nullptr;
}

int ConfigLibInterface::GetBuildingMaxLevel(int bId) {
  TableBuildingLevel* table = BuildingLevels(bId);
  return table ? table->MaxLevel : 0;
}

int ConfigLibInterface::GetTableConsumablesPrice(int groupID, int ccLv) {
  return Lazy(m_TableConsumeablePriceGroup).GetTableConsumablesPrice(groupID, ccLv);
}

int ConfigLibInterface::GetBuildingReqPop(int bId, int num) {
  const std::vector<int>* populations = FindOrNull(Lazy(m_TableBuildingReqPop).ReqPopDatas, bId);
  if (!populations || num < 1 || std::size_t(num) > populations->size()) return 0;
  return (*populations)[std::size_t(num - 1)];
}

DecisionLookup ConfigLibInterface::GetTableDecisionData(int action, int target) {
  return Lazy(m_TableDecision).GetTableDecisionData(action, target);
}

const TableBuffData& ConfigLibInterface::GetBuffData(int buffId, int level) {
  TableBuffList& buffs = Lazy(m_TableBuffsList);
  const TableBuffListData* buff = buffs.GetTableBuffListData(buffId);
  if (!buff) throw KeyError("Buff " + std::to_string(buffId) + " is not in the table.");
  return buffs.GetTableBuffData(buff->m_TableName, level);
}

const TableATBSkillLevelData& ConfigLibInterface::GetATBSkillLevelData(int actionId, int level) {
  return Lazy(m_TableATBSkills).GetTableSkillLevelData(actionId, level);
}

const TableMonsterData& ConfigLibInterface::GetMonsterData(int monsterId, int level) {
  TableMonsterList& monsters = Lazy(m_TableMonstersList);
  return monsters.GetTableMonsterData(monsters.GetTableMonsterListData(monsterId).m_TableName, level);
}

base::OrderedMap<int, TableMonsterData> ConfigLibInterface::GetMonsterDatas(int monsterId) {
  TableMonsterList& monsters = Lazy(m_TableMonstersList);
  return monsters.GetAllTableMonsterData(monsters.GetTableMonsterListData(monsterId).m_TableName);
}

TableTrainerCardsLevel& ConfigLibInterface::TrainerCardLevels(int id) {
  const TrainerCardData& card = MustFind(Lazy(m_TableTrainerCards).TrainerCardDatas, id, "Trainer card");
  if (!m_TableTrainderCardsLevel) {
    m_TableTrainderCardsLevel =
        std::make_unique<base::OrderedMap<int, std::unique_ptr<TableTrainerCardsLevel>>>();
  }
  return LoadEntity(*m_TableTrainderCardsLevel, id, card.TableFile);
}

int ConfigLibInterface::GetTrainerCardMaxLevel(int id) {
  if (id == 0) return 0;
  return MustFind(TrainerCardLevels(id).MaxLevelById, id, "Trainer card");
}

TableDialogueStep& ConfigLibInterface::DialogueSteps(int id) {
  const DialogueData& dialogue = GetDialogueData(id);
  if (!m_TableDialogueStep)
    m_TableDialogueStep = std::make_unique<base::OrderedMap<int, std::unique_ptr<TableDialogueStep>>>();
  return LoadEntity(*m_TableDialogueStep, id, dialogue.TableFile);
}

const base::OrderedMap<int, std::vector<DialogueEventData>>& ConfigLibInterface::GetDialogueStepDatas(
    int id) {
  return DialogueSteps(id).DialogueStepDatas;
}

int ConfigLibInterface::GetDialogueMaxStep(int id) {
  return DialogueSteps(id).MaxStep;
}

const base::OrderedMap<int, PaymentData>* ConfigLibInterface::GetPaymentDatas(int platform) {
  std::string file = TablePayment::FileOfStore(platform);
  if (file.empty()) return nullptr;
  if (!m_TablePayments)
    m_TablePayments = std::make_unique<base::OrderedMap<int, std::unique_ptr<TablePayment>>>();
  return &LoadEntity(*m_TablePayments, platform, file).PaymentDatas;
}

std::string ConfigLibInterface::GetPlayerTitleByLevel(int level) {
  return Lazy(m_PlayerTitleConfig).GetTitleByLevel(level);
}

const LeagueData* ConfigLibInterface::GetLeagueDataByRep(int rep) {
  return Lazy(m_TableLeague).GetLeagueDataByRep(rep);
}

}  // namespace ConfigLib
