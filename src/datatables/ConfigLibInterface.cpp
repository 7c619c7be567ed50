/*
 * Gives the program one access point to its configuration tables and builds each table the first
 * time it is asked for. A getter passes its slot in Tables to Lazy, which fills an empty slot, and
 * then reads from the table. Tables that exist per building, card, dialogue or store sit in maps
 * that are created on demand and filled id by id. On a miss, a getter returns null, a neutral
 * value such as 0, or insists that the key exists; the section headings mark the groups. Returned
 * references and pointers lead into the cached tables and end with them.
 */
#include "datatables/ConfigLibInterface.h"

#include <new>

#include "datatables/TablesForTests.h"

namespace ConfigLib {
namespace {

// Looks up a key and returns a copy of its value, or the fallback on a miss. The fallback's type
// is taken from the map rather than deduced from the argument, so a plain 0 or an empty string
// converts to the mapped type.
template <class Map, class Key>
auto ValueOr(const Map& map, const Key& key, decltype(map.begin()->second) fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}

// Returns the table in a slot, building it on first use. The slot is assigned only after Make
// returns, so if Make throws, the slot stays empty and the next call tries again.
template <class T>
T& Lazy(std::unique_ptr<T>& slot) {
  // A filled slot is never rebuilt here. A handler registered later therefore does not change a
  // table that is already cached.
  if (!slot) slot = Table::Make<T>();
  return *slot;
}

}  // namespace

// Owns the cached tables. An empty pointer means "not asked for yet", so code that reads a slot
// directly must allow for null, while Lazy takes care of it. Defining the struct here keeps the
// table types out of the class definition.
struct ConfigLibInterface::Tables {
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
  // These four slots hold maps from an id to its own table. There are two stages of laziness: the
  // map is made at the first request of its kind, and an entry is added when its id is requested.
  std::unique_ptr<base::OrderedMap<int, std::unique_ptr<TableBuildingLevel>>> m_DicBuildingLevel;
  std::unique_ptr<base::OrderedMap<int, std::unique_ptr<TableTrainerCardsLevel>>> m_TableTrainderCardsLevel;
  std::unique_ptr<base::OrderedMap<int, std::unique_ptr<TableDialogueStep>>> m_TableDialogueStep;
  std::unique_ptr<base::OrderedMap<int, std::unique_ptr<TablePayment>>> m_TablePayments;
};

// Allocates only the empty set of slots, so constructing the interface loads no table. Once this
// has run, m_Tables can be dereferenced without a check.
ConfigLibInterface::ConfigLibInterface() : m_Tables(std::make_unique<Tables>()) {}
// Defined below Tables, where the struct is complete and its deletion can be compiled.
ConfigLibInterface::~ConfigLibInterface() = default;

// Reports whether GetPaymentDatas has already created its map, without creating it. True does not
// prove that a store was loaded, because the map is made before the load.
bool ConfigLibInterface::HasPaymentMap() const {
  return m_Tables->m_TablePayments != nullptr;
}

// The function-local static is constructed on the first call, and the language guarantees that
// this happens once even if several threads arrive together.
ConfigLibInterface& ConfigLibInterface::Instance() {
  static ConfigLibInterface s_instance;
  return s_instance;
}

void ResetTablesForTests() {
  // Holders of Instance() (the battle host's bridge) keep their reference: a fresh set is made in place.
  ConfigLibInterface& tables = ConfigLibInterface::Instance();
  // Destroying the object frees every cached table, so data references and pointers obtained from
  // getters before the reset must not be used afterwards. Only references to the interface itself
  // carry on.
  tables.~ConfigLibInterface();
  // The new object takes the same address and type, which is what keeps old references to it
  // usable. It starts with empty slots, and the static's normal destruction at exit then applies
  // to it.
  new (&tables) ConfigLibInterface();
}

// Replaces all three handlers in one call; there is no way here to set one and leave the others.
// Each is moved on, as the parameters are not needed again.
void ConfigLibInterface::RegisterDebugHandler(DebugLogHandler log, DebugLogHandler logWarning,
                                              DebugLogHandler logError) {
  DebugUtils::LogHandler(std::move(log));
  DebugUtils::LogWarningHandler(std::move(logWarning));
  DebugUtils::LogErrorHandler(std::move(logError));
}

// Set this before the first getter if the handler is to serve all tables, because tables already
// cached are kept as they are.
void ConfigLibInterface::BytesHandler(TableBytesHandler handler) {
  RawTable::SetBytesHandler(std::move(handler));
}

// --- whole tables ----------------------------------------------------------------------------------------

const TableModelData& ConfigLibInterface::GetTableModelBuildingData() {
  // The seven getters in this group differ only in their slot. Each returns a reference to the
  // data inside the table, so nothing is copied per call.
  return Lazy(m_Tables->m_TableModelBuilding).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelWallData() {
  return Lazy(m_Tables->m_TableModelWall).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelMonsterData() {
  return Lazy(m_Tables->m_TableModelMonster).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelAmmoData() {
  return Lazy(m_Tables->m_TableModelAmmo).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelTurretData() {
  return Lazy(m_Tables->m_TableModelTurret).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableModelUnitData() {
  return Lazy(m_Tables->m_TableModelUnit).m_Data;
}
const TableModelData& ConfigLibInterface::GetTableSelectSoundData() {
  return Lazy(m_Tables->m_TableSelectSound).m_Data;
}

// Builds a new list from the map's keys on each call, in the map's iteration order. The caller
// owns the result and may change it without touching the table.
std::vector<int> ConfigLibInterface::GetAllBuildingIds() {
  std::vector<int> ids;
  for (const auto& [id, building] : Lazy(m_Tables->m_TableBuildings).Datas)
    ids.push_back(id);
  return ids;
}
std::vector<int> ConfigLibInterface::GetAllMonsterIds() {
  return Lazy(m_Tables->m_TableMonstersList).GetAllMonsterIds();
}
std::vector<int> ConfigLibInterface::GetAllServerTrainerCardIds() {
  std::vector<int> ids;
  for (const auto& [id, card] : Lazy(m_Tables->m_TableServerTrainerCards).TableServerTrainerCardsDic)
    ids.push_back(id);
  return ids;
}
// Lists only buildings that have a row in the population table, so an id missing here is one for
// which GetBuildingReqPop gives 0.
std::vector<int> ConfigLibInterface::GetReqPopBuidingIds() {
  std::vector<int> ids;
  for (const auto& [id, populations] : Lazy(m_Tables->m_TableBuildingReqPop).ReqPopDatas)
    ids.push_back(id);
  return ids;
}

std::vector<std::string> ConfigLibInterface::GetAllPveLevelIds(bool isEvent) {
  return Lazy(m_Tables->m_TablePveLevels).GetPveLevelList(isEvent);
}

const std::vector<MissionData>& ConfigLibInterface::GetAllNormalMissions() {
  return Lazy(m_Tables->m_TableNormalMissions).Datas;
}
const std::vector<MissionData>& ConfigLibInterface::GetAllDailyMissions() {
  return Lazy(m_Tables->m_TableDailyMissions).Datas;
}
int ConfigLibInterface::GetPlayerMaxLevel() {
  return Lazy(m_Tables->m_TablePlayerLevel).MaxLevel;
}

const std::vector<TrainerUnlockInfo>& ConfigLibInterface::GetAllTrainerUnlockInfo() {
  return Lazy(m_Tables->m_TableTrainerUnlock).GetAllTrainerUnlockInfo();
}

const TableKeyData* ConfigLibInterface::GetKeyData() {
  const auto& data = Lazy(m_Tables->m_TableKeys).m_TableKeyData;
  // The table may hold no record at all, in which case the answer is null. Otherwise the pointer
  // refers to the record inside the table, not to a copy.
  return data ? &*data : nullptr;
}

const std::vector<int>& ConfigLibInterface::GetAllPveAreaIds() {
  return Lazy(m_Tables->m_TablePveAreas).PveAreaIds;
}
const base::OrderedMap<int, ShopCrateData>& ConfigLibInterface::GetShopMonsterCrateDatas() {
  return Lazy(m_Tables->m_TableMonsterCrates).MonsterCrateDatas;
}
const base::OrderedMap<int, TableConsumablesData>& ConfigLibInterface::GetTableConsumablesDatas() {
  return Lazy(m_Tables->m_TableConsumables).m_ConsumablesData;
}
const base::OrderedMap<int, ResourceData>& ConfigLibInterface::GetShopResourceDatas() {
  return Lazy(m_Tables->m_TableResource).ResourceDatas;
}
const base::OrderedMap<int, base::OrderedMap<int, AchievementData>>&
ConfigLibInterface::GetAchievementDatas() {
  return Lazy(m_Tables->m_TableAchievements).AchievementDatas;
}
const PropertyData& ConfigLibInterface::GetPropertyData() {
  return Lazy(m_Tables->m_TableProperty).PropData;
}
const TableBattleConstantsData& ConfigLibInterface::GetTableBattleConstantsData() {
  return Lazy(m_Tables->m_TableBattleConstants).GetTableBattleConstantsData();
}

// --- keyed, null on a miss -------------------------------------------------------------------------------

const BuildingCommonData* ConfigLibInterface::GetTableBuildingsData(int bId) {
  // A miss is an ordinary result in this section, so test each returned pointer before using it.
  // The pointed-to record stays owned by its table.
  return FindOrNull(Lazy(m_Tables->m_TableBuildings).Datas, bId);
}
const TableATBSkillsData* ConfigLibInterface::GetATBSkillsData(int actionId) {
  return Lazy(m_Tables->m_TableATBSkills).GetTableSkillsData(actionId);
}
const TableRewardsData* ConfigLibInterface::GetTableRewardsData(int rewardId) {
  return Lazy(m_Tables->m_TableRewards).GetTableRewardsData(rewardId);
}
const TableDropGroupData* ConfigLibInterface::GetTableDropGroupData(int dropGroupId) {
  return Lazy(m_Tables->m_TableDropGroups).GetTableDropGroupData(dropGroupId);
}
const TableConsumablesData* ConfigLibInterface::GetTableConsumablesData(int consumableId) {
  return Lazy(m_Tables->m_TableConsumables).GetTableConsumablesData(consumableId);
}

// Searches in two steps, first the monster and then its evolution level. An unknown monster ends
// the search early, so null does not tell which of the two keys was missing.
const MonEvoData* ConfigLibInterface::GetMonEvoData(int monId, int evoLv) {
  const auto* levels = FindOrNull(Lazy(m_Tables->m_TableMonsterEvolution).MonEvoDatas, monId);
  return levels ? FindOrNull(*levels, evoLv) : nullptr;
}

// A result of 0 can mean either an unknown gem or a row whose time is 0. Callers that must tell
// them apart cannot do it through this getter.
int ConfigLibInterface::GetGemTime(int id) {
  return ValueOr(Lazy(m_Tables->m_TableGemTime).GemTimeDatas, id, 0);
}
int ConfigLibInterface::GetConstructionCompayPrice(int order) {
  return ValueOr(Lazy(m_Tables->m_TableConstructionCompanyPrice).PriceDatas, order, 0);
}

const TrainerCardData* ConfigLibInterface::GetTrainerCardData(int id) {
  // Id 0 is answered before Lazy runs, so asking for it does not load the card table.
  // GetTableServerTrainerCard does the same.
  if (id == 0) return nullptr;
  return FindOrNull(Lazy(m_Tables->m_TableTrainerCards).TrainerCardDatas, id);
}
const TableServerTrainerCardData* ConfigLibInterface::GetTableServerTrainerCard(int id) {
  if (id == 0) return nullptr;
  return FindOrNull(Lazy(m_Tables->m_TableServerTrainerCards).TableServerTrainerCardsDic, id);
}
const TableStaminaData* ConfigLibInterface::GetTableStaminaDataByLevel(int level) {
  return FindOrNull(Lazy(m_Tables->m_TableStamina).m_TableStaminaDic, level);
}
const TableServerTrainerCardsExpData* ConfigLibInterface::GetTableServerTrainerCardExpByLevel(int level) {
  return FindOrNull(Lazy(m_Tables->m_TableServerTrainerCardsExp).TableServerTrainerCardsDic, level);
}
int ConfigLibInterface::GetTrainerUpgradeStarRatio(int iTarLv) {
  return Lazy(m_Tables->m_TableSeverTrainerStarRatio).GetStarRatio(iTarLv);
}
int ConfigLibInterface::GetTrainerMaxLvByStar(int iStar) {
  return Lazy(m_Tables->m_TableTrainerMaxLv).GetMaxLvByStar(iStar);
}

const std::vector<int>* ConfigLibInterface::GetSidListByAid(int Aid) {
  return Lazy(m_Tables->m_TablePveSections).GetSidListByAid(Aid);
}
const SectionData* ConfigLibInterface::GetSectionDataBySid(int sid) {
  return Lazy(m_Tables->m_TablePveSections).GetSectionDataBySid(sid);
}
const LevelData* ConfigLibInterface::GetPveLevelDataByType(const std::string& levelId, bool isEvent) {
  return Lazy(m_Tables->m_TablePveLevels).GetPveLevelDataByLId(levelId, isEvent);
}
// Accepts a level id without knowing which kind it is. Event levels are tried first, so an id
// present in both sets gives the event level; use GetPveLevelDataByType to choose the set.
const LevelData* ConfigLibInterface::GetPveLevelData(const std::string& levelId) {
  TablePveLevels& levels = Lazy(m_Tables->m_TablePveLevels);
  const LevelData* event = levels.GetPveLevelDataByLId(levelId, true);
  return event ? event : levels.GetPveLevelDataByLId(levelId, false);
}
const std::vector<std::string>* ConfigLibInterface::GetAllPveLevelIdsForSID(int SId, bool isEvent) {
  return Lazy(m_Tables->m_TablePveLevels).GetPveLevelIdsBySId(SId, isEvent);
}
const PveNpc* ConfigLibInterface::GetNpcDataByID(int npcID) {
  return Lazy(m_Tables->m_TabPveNpc).GetPveNpcDataByID(npcID);
}
// Returns the brackets of one type in row order. A list is created only when a row is added to it,
// so a non-null result from the parsed table has at least one bracket.
const std::vector<ResExData>* ConfigLibInterface::GetShopResExchangeDatas(int type) {
  return FindOrNull(Lazy(m_Tables->m_TableResExchange).ResExchangeDatas, type);
}
const MedalShopData* ConfigLibInterface::GetMedalData(int id) {
  return FindOrNull(Lazy(m_Tables->m_TableMedal).MedalDatas, id);
}
// Returns a copy, and an empty string for an unknown id, so the result needs no null check.
std::string ConfigLibInterface::GetDisplayIds(int id) {
  return ValueOr(Lazy(m_Tables->m_TableDisplayIds).DisplayIdDatas, id, std::string());
}
// The outer key is chLv and the inner one star; swapping the arguments would still compile, as
// both are int.
const TCPriceData* ConfigLibInterface::GetTCPriceData(int chLv, int star) {
  const auto* stars = FindOrNull(Lazy(m_Tables->m_TableTcBuyPrice).TCPriceDatas, chLv);
  return stars ? FindOrNull(*stars, star) : nullptr;
}
const AchievementData* ConfigLibInterface::GetAchievementData(int id, int level) {
  const auto* levels = FindOrNull(Lazy(m_Tables->m_TableAchievements).AchievementDatas, id);
  return levels ? FindOrNull(*levels, level) : nullptr;
}
const CharImageData* ConfigLibInterface::GetCharImgData(const std::string& idx) {
  return FindOrNull(Lazy(m_Tables->m_TableCharImages).CharImageDatas, idx);
}
int ConfigLibInterface::GetPvpCost(int level) {
  return ValueOr(Lazy(m_Tables->m_TablePvpCost).PvpCostDatas, level, 0);
}
// The lookup by name can return null, while the overload that takes an int id returns a reference.
// Changing the argument's type therefore also changes how a miss has to be handled.
const TableSoundData* ConfigLibInterface::GetTableSoundData(const std::string& name) {
  return Lazy(m_Tables->m_TableSound).GetTableSoundData(name);
}
const NewsFeedData* ConfigLibInterface::GetNewsFeedData(int id) {
  return FindOrNull(Lazy(m_Tables->m_TableNewsFeed).NewsFeedDatas, id);
}
const StepData* ConfigLibInterface::GetTutorialData(int step) {
  return FindOrNull(Lazy(m_Tables->m_TableTutorial).TutorialDatas, step);
}
const TableWallData* ConfigLibInterface::GetWallData(int wallId) {
  return Lazy(m_Tables->m_TableWall).GetTableWallData(wallId);
}
const std::vector<StoryData>* ConfigLibInterface::GetStoryByLevelID(const std::string& LevelID) {
  return Lazy(m_Tables->m_TablePveStory).GetStoryDataByLevelID(LevelID);
}
const TableBuffListData* ConfigLibInterface::GetBuffListData(int buffId) {
  return Lazy(m_Tables->m_TableBuffsList).GetTableBuffListData(buffId);
}

// --- keyed, the key must exist ---------------------------------------------------------------------------

const TableATBActionsListData& ConfigLibInterface::GetATBActionsListData(int actionId) {
  return Lazy(m_Tables->m_TableATBActionsList).GetTableATBActionsListData(actionId);
}
const TableMonsterListData& ConfigLibInterface::GetMonsterListData(int monsterId) {
  return Lazy(m_Tables->m_TableMonstersList).GetTableMonsterListData(monsterId);
}
const PlayerLevelData& ConfigLibInterface::GetPlayerLevelData(int level) {
  // The last argument is a label for the kind of key, handed to MustFind with the key. Getters
  // here return references or plain values, so they have no way to report a miss through the
  // result.
  return MustFind(Lazy(m_Tables->m_TablePlayerLevel).PlayerLevelDatas, level, "Player level");
}
int ConfigLibInterface::GetHousePop(int num) {
  return MustFind(Lazy(m_Tables->m_TableHouseMinPop).HouseMinPopDatas, num, "House");
}
int ConfigLibInterface::GetRoadCost(int level) {
  return MustFind(Lazy(m_Tables->m_TableRoadCost).RoadCostDatas, level, "Road level");
}
const RegionData& ConfigLibInterface::GetRegionData(int idx) {
  return MustFind(Lazy(m_Tables->m_TableRegions).RegionDatas, idx, "Region");
}
const PassiveSkillData& ConfigLibInterface::GetPassiveSkillData(int id) {
  return MustFind(Lazy(m_Tables->m_TablePassiveSkills).PassiveSkillDatas, id, "Passive skill");
}
const AreaData& ConfigLibInterface::GetPveAreaData(int id) {
  return MustFind(Lazy(m_Tables->m_TablePveAreas).PveAreaDatas, id, "Area");
}
const SubLevelData& ConfigLibInterface::GetSubLevelDataByLId(const std::string& levelId) {
  return Lazy(m_Tables->m_TablePveSubLevel).GetSubLevelDataByLId(levelId);
}
// The tolerant counterpart of GetSubLevelDataByLId: it reads the same cached table but gives null
// for an unknown level. Use it where a level may have no sub-level row.
const SubLevelData* ConfigLibInterface::FindSubLevelDataByLId(const std::string& levelId) {
  return FindOrNull(Lazy(m_Tables->m_TablePveSubLevel).PveSubLevelDatas, levelId);
}
const DialogueData& ConfigLibInterface::GetDialogueData(int id) {
  return MustFind(Lazy(m_Tables->m_TableDialogues).DialogueDatas, id, "Dialogue");
}
int ConfigLibInterface::GetMonsterCostByLevel(int level) {
  return Lazy(m_Tables->m_TableMonsterCost).GetTableMonsterCostData(level).m_Cost;
}
const TableStarsConditionData& ConfigLibInterface::GetStarConfigByStar(int index) {
  return Lazy(m_Tables->m_TableStarConfigs).GetTableStarsConditionData(index);
}
const TableSoundData& ConfigLibInterface::GetTableSoundData(int id) {
  return Lazy(m_Tables->m_TableSound).GetTableSoundData(id);
}
const FeedbackData& ConfigLibInterface::GetCityFeedbackData(int id) {
  return MustFind(Lazy(m_Tables->m_TableFeedback).FeedbackDatas, id, "Feedback");
}
// Does the same lookup as GetCityFeedbackData but treats a miss as normal. It takes the address of
// the map's own value, so the pointer lasts no longer than the table.
const FeedbackData* ConfigLibInterface::FindCityFeedbackData(int id) {
  const auto& rows = Lazy(m_Tables->m_TableFeedback).FeedbackDatas;
  auto found = rows.find(id);
  return found == rows.end() ? nullptr : &found->second;
}
const std::vector<TableTipData>& ConfigLibInterface::GetTipListByType(int type) {
  return Lazy(m_Tables->m_TableTips).GetTableListByType(type);
}
const std::vector<const BuildingCommonData*>& ConfigLibInterface::GetTableBuildingsDataByMenu(int menuId) {
  TableBuildings& buildings = Lazy(m_Tables->m_TableBuildings);
  // Rejects both ends of the range before the cast below: -1 would turn into a huge index, and
  // kMenuCount itself is one past the last menu. The table has been fetched by then, so even a bad
  // menu id causes it to load.
  if (menuId < 0 || menuId >= TableBuildings::kMenuCount) {
    throw KeyError("Build menu " + std::to_string(menuId) + " is not one of 0 to 19.");
  }
  return buildings.DatasByMenu[std::size_t(menuId)];
}

// --- with rules of their own -----------------------------------------------------------------------------

std::unique_ptr<TableBuildingLevel> ConfigLibInterface::CreateTableBuildingLevel(int bId) {
  // The caller owns this table and it is not put in the cache. For ordinary reads use
  // BuildingLevels, which keeps one table per building.
  return CreateBuildingLevelTable(bId);
}

// Finds the cached level table of a building or creates it. The returned pointer is borrowed,
// since the map keeps ownership, and it is null when no table could be created for the id.
TableBuildingLevel* ConfigLibInterface::BuildingLevels(int bId) {
  if (!m_Tables->m_DicBuildingLevel)
    m_Tables->m_DicBuildingLevel =
        std::make_unique<base::OrderedMap<int, std::unique_ptr<TableBuildingLevel>>>();
  auto it = m_Tables->m_DicBuildingLevel->find(bId);
  if (it == m_Tables->m_DicBuildingLevel->end()) {
    std::unique_ptr<TableBuildingLevel> table = CreateTableBuildingLevel(bId);
    // The failure is not remembered: no entry is stored, so a later call for the same id tries to
    // create the table again. This also keeps null pointers out of the map, which lets the final
    // return go without a check.
    if (!table) return nullptr;
    // After a miss the iterator is the end iterator, so it must be replaced with the one for the
    // new entry before it is dereferenced below.
    it = m_Tables->m_DicBuildingLevel->emplace(bId, std::move(table)).first;
  }
  return it->second.get();
}

// Null can mean that the building has no level table or that the table gave no data for this
// level.
const BuildingLevelData* ConfigLibInterface::GetTableBuildingLevelData(int bId, int level) {
  TableBuildingLevel* table = BuildingLevels(bId);
  return table ? table->GetLevelData(level) : nullptr;
}

int ConfigLibInterface::GetBuildingMaxLevel(int bId) {
  TableBuildingLevel* table = BuildingLevels(bId);
  // A building without a level table reports 0, so a loop from level 1 up to this value simply
  // does not run.
  return table ? table->MaxLevel : 0;
}

int ConfigLibInterface::GetTableConsumablesPrice(int groupID, int ccLv) {
  return Lazy(m_Tables->m_TableConsumeablePriceGroup).GetTableConsumablesPrice(groupID, ccLv);
}

// Takes the building's number counted from 1. With populations {0, 50, 120}, num 2 reads index 1
// and gives 50, while num 0 and num 4 both give 0. An unknown building also gives 0, the same
// answer as a building with no requirement.
int ConfigLibInterface::GetBuildingReqPop(int bId, int num) {
  const std::vector<int>* populations = FindOrNull(Lazy(m_Tables->m_TableBuildingReqPop).ReqPopDatas, bId);
  // The test for num below 1 has to come before the unsigned conversions, as 0 would otherwise
  // pass the size test and lead to index -1 in the return.
  if (!populations || num < 1 || std::size_t(num) > populations->size()) return 0;
  return (*populations)[std::size_t(num - 1)];
}

DecisionLookup ConfigLibInterface::GetTableDecisionData(int action, int target) {
  return Lazy(m_Tables->m_TableDecision).GetTableDecisionData(action, target);
}

// Goes through two tables: the list row for the buff names the table that holds its levels, and
// the level is then read from that one.
const TableBuffData& ConfigLibInterface::GetBuffData(int buffId, int level) {
  TableBuffList& buffs = Lazy(m_Tables->m_TableBuffsList);
  const TableBuffListData* buff = buffs.GetTableBuffListData(buffId);
  // The list lookup reports a miss as null, but this getter returns a reference, so the miss
  // becomes a KeyError before the row is dereferenced.
  if (!buff) throw KeyError("Buff " + std::to_string(buffId) + " is not in the table.");
  return buffs.GetTableBuffData(buff->m_TableName, level);
}

const TableATBSkillLevelData& ConfigLibInterface::GetATBSkillLevelData(int actionId, int level) {
  return Lazy(m_Tables->m_TableATBSkills).GetTableSkillLevelData(actionId, level);
}

// Works like GetBuffData, from id to table name to level. No null check is needed, because
// GetTableMonsterListData returns a reference.
const TableMonsterData& ConfigLibInterface::GetMonsterData(int monsterId, int level) {
  TableMonsterList& monsters = Lazy(m_Tables->m_TableMonstersList);
  return monsters.GetTableMonsterData(monsters.GetTableMonsterListData(monsterId).m_TableName, level);
}

// Returns the map of all levels by value, so each call hands the caller a separate map. Keep the
// result instead of calling this inside a loop, and use GetMonsterData for a single level.
base::OrderedMap<int, TableMonsterData> ConfigLibInterface::GetMonsterDatas(int monsterId) {
  TableMonsterList& monsters = Lazy(m_Tables->m_TableMonstersList);
  return monsters.GetAllTableMonsterData(monsters.GetTableMonsterListData(monsterId).m_TableName);
}

TableTrainerCardsLevel& ConfigLibInterface::TrainerCardLevels(int id) {
  // The card row is needed for its TableFile, and it is looked up before the map is made, so an id
  // that MustFind rejects leaves the level cache untouched.
  const TrainerCardData& card =
      MustFind(Lazy(m_Tables->m_TableTrainerCards).TrainerCardDatas, id, "Trainer card");
  // The map must exist before it is dereferenced in the call below. It is made once and then
  // shared by all cards.
  if (!m_Tables->m_TableTrainderCardsLevel) {
    m_Tables->m_TableTrainderCardsLevel =
        std::make_unique<base::OrderedMap<int, std::unique_ptr<TableTrainerCardsLevel>>>();
  }
  return LoadEntity(*m_Tables->m_TableTrainderCardsLevel, id, card.TableFile);
}

int ConfigLibInterface::GetTrainerCardMaxLevel(int id) {
  // Id 0 gives 0 without loading anything, in line with the null that GetTrainerCardData returns
  // for it. Other ids must exist in the card table.
  if (id == 0) return 0;
  // The id is needed twice: once to choose the card's level table, and again as the key inside
  // that table's MaxLevelById.
  return MustFind(TrainerCardLevels(id).MaxLevelById, id, "Trainer card");
}

// Shared by the two dialogue getters below, so the steps and the maximum step come from the same
// cached table. The dialogue row comes first because it names the file to load.
TableDialogueStep& ConfigLibInterface::DialogueSteps(int id) {
  const DialogueData& dialogue = GetDialogueData(id);
  if (!m_Tables->m_TableDialogueStep)
    m_Tables->m_TableDialogueStep =
        std::make_unique<base::OrderedMap<int, std::unique_ptr<TableDialogueStep>>>();
  return LoadEntity(*m_Tables->m_TableDialogueStep, id, dialogue.TableFile);
}

// The returned reference points into the cached step table, so repeated calls do not copy the
// events.
const base::OrderedMap<int, std::vector<DialogueEventData>>& ConfigLibInterface::GetDialogueStepDatas(
    int id) {
  return DialogueSteps(id).DialogueStepDatas;
}

int ConfigLibInterface::GetDialogueMaxStep(int id) {
  return DialogueSteps(id).MaxStep;
}

// Each platform has its own file and its own entry in the map, so several stores can be loaded
// side by side.
const base::OrderedMap<int, PaymentData>* ConfigLibInterface::GetPaymentDatas(int platform) {
  std::string file = TablePayment::FileOfStore(platform);
  // A platform without a file is answered before the map is created, so such a request leaves
  // HasPaymentMap unchanged.
  if (file.empty()) return nullptr;
  if (!m_Tables->m_TablePayments)
    m_Tables->m_TablePayments = std::make_unique<base::OrderedMap<int, std::unique_ptr<TablePayment>>>();
  return &LoadEntity(*m_Tables->m_TablePayments, platform, file).PaymentDatas;
}

std::string ConfigLibInterface::GetPlayerTitleByLevel(int level) {
  return Lazy(m_Tables->m_PlayerTitleConfig).GetTitleByLevel(level);
}

const LeagueData* ConfigLibInterface::GetLeagueDataByRep(int rep) {
  return Lazy(m_Tables->m_TableLeague).GetLeagueDataByRep(rep);
}

}  // namespace ConfigLib
