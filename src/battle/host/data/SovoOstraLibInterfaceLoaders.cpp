/*
 * Answers the simulation's requests for level, config and table data. The loaders look up rows
 * through m_Tables or files through HostAssets and copy them into the simulation's own types.
 * LoadLevel also leaves state behind: the current level id, the parsed level and a copy of the
 * battle settings for the screens. What a missing entry does differs by loader: a file or table
 * that cannot be read is logged and gives an empty optional, an unknown drop id gives an empty
 * list, and a missing drop group throws.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/Json.h"
#include "base/JsonNumber.h"
#include "battle/host/data/HostAssets.h"
#include "battle/host/data/HostServices.h"
#include "battle/host/data/PVELevel.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/TableNumbers.h"
#include "datatables/ConfigLibInterface.h"
#include "simulation/battle/SovoAIFlowManager.h"

using AILib::eWinCondition;

namespace {

// A sub-level's "next level" is kept as written; only a level's "None" means none.
bool IsNone(const std::string& text) {
  // The length test keeps the loop's indexing in range and rejects longer text such as "None2".
  if (text.size() != 4) return false;
  // Only the input is lowered, so "NONE" and "none" both match. The cast keeps tolower defined for
  // bytes above 127.
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != "none"[i]) return false;
  return true;
}

// The suffix is added here, so a row's File holds the bare name: "cave" is read as "cave_json".
std::shared_ptr<PVELevel> ReadLevel(const std::string& file) {
  auto level = std::make_shared<PVELevel>();
  level->LoadLevelDataFromJson(file + "_json");
  return level;
}

}  // namespace

// City mode wins over any levelId, and an empty id means a default battle. Other ids are tried as
// a level first and as a sub-level second, so an id found in both tables loads the level. The city
// case leaves CurPveLvId and m_PVELevel as they were, and the empty id replaces only m_PVELevel.
AILib::SovoLevelLoadResult SovoOstraLibInterface::LoadLevel(AILib::eGameMode gameMode,
                                                            const std::string& levelId,
                                                            const AILib::BattleInitInput& oldInitInput) {
  AILib::SovoLevelLoadResult result;
  // Stands for the city and the default battle; the row's own size replaces it for a named level.
  result.mapSize = 64;
  const HostServices& services = HostServices::Current();
  bool named = false;
  if (gameMode == AILib::eGameMode::City) {
    result.initInput = GetDefaultBattleInitInput(true);
  } else if (levelId.empty()) {
    result.initInput = GetDefaultBattleInitInput(false);
    m_PVELevel = std::make_shared<PVELevel>();
    // Music is requested only for the default battle. Named levels are announced through
    // levelLoaded or subLevelLoaded instead.
    if (services.playBattleMusic) services.playBattleMusic();
  } else if (const ConfigLib::LevelData* row = m_Tables.GetPveLevelData(levelId)) {
    named = true;
    CurPveLvId = levelId;
    result.mapSize = row->m_MapSize;
    m_PVELevel = ReadLevel(row->File);
    result.dataTable = m_PVELevel->LEDataTable();
    // A named level's respawns need confirming: the constructor sets that for the simulation.
    result.initInput = AILib::BattleInitInput(
        row->Star1Config, row->Star2Config, row->Star3Config, static_cast<eWinCondition>(row->WinCondition),
        row->WinConditionParam1, row->WinConditionParam2, row->WinConditionParam3, row->WinConditionParam4,
        row->WinConditionParam5, row->m_Progression, row->LId, row->NextLevel, row->DurationSeconds,
        row->Recovery);
    // The wall table travels inside the row as JSON text and is parsed here.
    result.wallHpTable = LoadWallHp(row->m_WallHp);
    if (services.levelLoaded) services.levelLoaded(*row);
    // Only the settings are changed, so the simulation sees an empty next level while the row
    // given to levelLoaded still carries the text as written.
    if (IsNone(result.initInput.m_NextLevel)) result.initInput.m_NextLevel.clear();
  } else {
    // This lookup returns a reference, so unlike the level lookup above it leaves no missing-row
    // case to branch on.
    const ConfigLib::SubLevelData& sub = m_Tables.GetSubLevelDataByLId(levelId);
    named = true;
    CurPveLvId = levelId;
    result.mapSize = sub.m_MapSize;
    m_PVELevel = ReadLevel(sub.File);
    result.dataTable = m_PVELevel->LEDataTable();
    // A sub-level keeps the stars of its level.
    result.initInput = AILib::BattleInitInput(
        oldInitInput.m_Star1, oldInitInput.m_Star2, oldInitInput.m_Star3,
        static_cast<eWinCondition>(sub.WinCondition), sub.WinConditionParam1, sub.WinConditionParam2,
        sub.WinConditionParam3, sub.WinConditionParam4, sub.WinConditionParam5, sub.m_Progression, sub.LId,
        sub.NextLevel, sub.DurationSeconds, sub.m_Recovery);
    result.wallHpTable = LoadWallHp(sub.m_WallHp);
    if (services.subLevelLoaded) services.subLevelLoaded(sub);
  }
  // Only named battles have just read a level file. In the city m_PVELevel may be null or belong
  // to an earlier level, so it must not be used there.
  if (named && services.setRegionUnlocks) services.setRegionUnlocks(m_PVELevel->UnlockRegionData());
  // The battle screens' copy never asks for a respawn confirmation: they would not count the battle as over.
  m_BattleInitInput = result.initInput;
  // Only the member copy changes; the result returned to the simulation keeps its own flag.
  m_BattleInitInput.m_NeedConfirmRespawn = false;
  return result;
}

// The empty optional lets the caller tell a missing file from one that exists but has no text.
std::optional<std::string> SovoOstraLibInterface::LoadConfigFile(const std::string& fileName) {
  std::optional<std::string> text = HostAssets::LoadTxt(eHostArchive::Config, fileName);
  if (!text) LogError("Failed to LoadConfigFile = " + fileName);
  return text;
}

// The table name goes to the data archive unchanged; the "dat/" prefix appears only in the log
// text.
std::optional<std::vector<std::uint8_t>> SovoOstraLibInterface::ReadTableBytes(const std::string& tableName) {
  std::optional<std::vector<std::uint8_t>> bytes = HostAssets::LoadBytes(eHostArchive::Data, tableName);
  if (!bytes) LogError("Failed to load dat/" + tableName);
  return bytes;
}

// Expects an object whose "list" array holds elements with "Id" and "Hp". An element with Id 3 and
// Hp 500 becomes the entry 3 to 500. Text that does not parse, or that has another shape, gives an
// empty table and no error.
std::map<int32_t, int32_t> SovoOstraLibInterface::LoadWallHp(const std::string& text) {
  std::map<int32_t, int32_t> table;
  const std::optional<base::Json> json = base::TryParseJson(text);
  if (!json || !json->is_object()) return table;
  auto list = json->find("list");
  if (list == json->end() || !list->is_array()) return table;
  // A missing key and a value that yields no 32-bit integer both count as 0, so an element without
  // an Id is stored under 0.
  auto whole = [](const base::Json& element, const char* key) -> int32_t {
    auto found = element.find(key);
    return found == element.end() ? 0 : base::Int32Of(*found).value_or(0);
  };
  // Elements that are not objects are skipped, and emplace keeps the first entry when an Id
  // repeats.
  for (const auto& element : *list)
    if (element.is_object()) table.emplace(whole(element, "Id"), whole(element, "Hp"));
  return table;
}

std::optional<AILib::SovoDecisionParamAnswer> SovoOstraLibInterface::LoadDecisionParam(
    AILib::eATBActionType actionType, AILib::eDecisionTarget target) {
  const ConfigLib::DecisionLookup row =
      m_Tables.GetTableDecisionData(static_cast<int>(actionType), static_cast<int>(target));
  // An empty optional tells the simulation that the table has no row for this pair of action type
  // and target.
  if (!row) return std::nullopt;
  AILib::SovoDecisionParamAnswer answer;
  answer.parentActionType = static_cast<AILib::eATBActionType>(row.parent);
  // Entries and weights are paired by position. The entries set the length, so surplus weights are
  // ignored, while at() throws if there are too few.
  for (size_t i = 0; i < row.entries->size(); ++i)
    answer.paramList.emplace_back((*row.entries)[i], FromTable(row.weights->at(i)));
  return answer;
}

// Columns are addressed by position, so inserting or moving one in the table changes what is read
// here. Columns 18 to 24 are not used. The two initial action points and the cooldown switch come
// from members of the bridge, not from the row.
AILib::SovoConstants::ConstantsFromTable SovoOstraLibInterface::LoadConstants() {
  const ConfigLib::TableBattleConstantsData& row = m_Tables.GetTableBattleConstantsData();
  auto f = [&row](int column) { return FromTable(row.GetFloat(column)); };
  AILib::SovoConstants::ConstantsFromTable c;
  c.DECISION_WAITING_TIME = row.GetInt(0);
  c.PROGRESSION_OFFSET = row.GetInt(1);
  c.ACTION_READINESS_SPEED_SCALE = f(2);
  c.DEFENDER_INIT_ACTION_POINT = FromTable(m_DefenderInitActionPoint);
  c.DEFENDER_ACTION_POINT_SPEED = f(3);
  c.ATTACKER_INIT_ACTION_POINT = FromTable(m_AttackerInitActionPoint);
  c.ATTACKER_ACTION_POINT_SPEED = f(4);
  c.DASH_SPEED = f(5);
  c.SKILL_COOLDOWN_ENABLED = m_SkillCoolDownEnabled;
  // The affinity pairs, the splash pair and the ranger pair cross over in the file.
  c.AFFINITY_ADV = f(8);
  c.AFFINITY_ADV_AURA = f(9);
  c.AFFINITY_DISADV = f(6);
  c.AFFINITY_DISADV_AURA = f(7);
  c.AFFINITY_SAME = f(10);
  c.AFFINITY_SAME_AURA = f(11);
  c.AFFINITY_NONE = f(12);
  c.AFFINITY_NONE_AURA = f(13);
  c.BACKSTAB_DAMAGEBONUS = f(14);
  c.INTERRUPT_THRESHOLD = f(15);
  c.COMBO_PAUSE = row.GetBool(16);
  c.INTERRUPT_PAUSE = f(17);
  c.SPLASH_DAMAGE_RANGE = f(26);
  c.SPLASH_DAMAGE_SCALE = f(25);
  c.BLOCKED_DAMAGE_SCALE = f(27);
  c.RANGER_DISTANCE_MIN = f(29);
  c.RANGER_DISTANCE_MAX = f(28);
  c.DEATH_SKILL_HP_SCALE = f(30);
  c.TUTORIAL_ATBSPEED_SCALE = f(31);
  c.DAMAGE_RANDOM = f(32);
  return c;
}

// Each star is looked up on its own, so the same index may be given for more than one star.
AILib::StarConditions SovoOstraLibInterface::LoadStarConfig(int32_t index1, int32_t index2, int32_t index3) {
  auto condition = [this](int32_t index) {
    const ConfigLib::TableStarsConditionData& row = m_Tables.GetStarConfigByStar(index);
    AILib::StarConditionParam param;
    param.m_Index = index;
    param.m_Condition = static_cast<AILib::eStarCondition>(row.m_Condition);
    param.m_Param = row.m_Param;
    param.m_EndOfBattle = row.m_EndOfBattle;
    return param;
  };
  AILib::StarConditions stars;
  stars.m_ConditionParam1 = condition(index1);
  stars.m_ConditionParam2 = condition(index2);
  stars.m_ConditionParam3 = condition(index3);
  return stars;
}

// A drop id resolves through two tables: the reward row names groups, and each group holds its
// drops. The result is flat and in table order, so groups of 2 and 3 drops give 5 entries, and an
// item present in both groups appears twice.
std::vector<AILib::DropProbabilityInfo> SovoOstraLibInterface::LoadDropConfig(int32_t iDropID) {
  std::vector<AILib::DropProbabilityInfo> drops;
  const ConfigLib::TableRewardsData* reward = m_Tables.GetTableRewardsData(iDropID);
  // An unknown drop id simply means no drops.
  if (!reward) return drops;
  for (int groupId : reward->m_DropIds) {
    const ConfigLib::TableDropGroupData* group = m_Tables.GetTableDropGroupData(groupId);
    // A group named by a reward row is expected to exist, so a dangling id stops the load instead
    // of silently shortening the list.
    if (!group) throw std::runtime_error("No drop group " + std::to_string(groupId));
    for (const ConfigLib::TableDropsData& drop : group->m_Drops) {
      AILib::DropProbabilityInfo info;
      info.DropItemType = drop.m_IdType;
      info.ItemID = drop.m_ConsumableId;
      info.DropProbability = drop.m_DropProbability;
      info.MinNum = drop.m_MinNumber;
      info.MaxNum = drop.m_MaxNumber;
      drops.push_back(info);
    }
  }
  return drops;
}
