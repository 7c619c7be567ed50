/*
 * Fills the campaign tables from raw rows and answers lookups on them. The parsers walk the rows
 * of m_Raw in order, read cells by column name through a Row bound to the table's schema, and
 * build a record from them. AddUnique files records under a key of their own, while drops, story
 * lines and section ids are grouped with push_back under a key that rows share. The lookups only
 * read what the parsers stored, so ParseData has to run first. The parsers add to their containers
 * without clearing them.
 */
#include "datatables/CampaignTables.h"

#include "base/Strings.h"

namespace ConfigLib {

// Turns the half-open pair in the row into a range with both ends included, so a caller can use
// the two values as they are.
std::pair<int, int> TableDropsData::CountRange() const {
  // A maximum equal to or below the minimum gives a fixed count: 3 and 3 give {3, 3}, and 4 and 0
  // give {4, 4}.
  if (m_MinNumber >= m_MaxNumber) return {m_MinNumber, m_MinNumber};
  // Here the maximum is above the minimum, so taking one off can neither overflow nor reverse the
  // range: 2 and 5 give {2, 4}, and 1 and 2 give {1, 1}.
  return {m_MinNumber, m_MaxNumber - 1};
}
namespace {

// Up to five win-condition parameters from a "," list; the rest are 0.
template <class Record, class R>
void ReadWinParams(const R& row, Record& d) {
  // An absent list becomes an empty one, which the padding below turns into five zeros.
  std::vector<int> params = row.Ints("WinConditionParams").value_or(std::vector<int>{});
  // Pads to five so that the fixed indexes below exist: "3,7" becomes 3, 7, 0, 0, 0. Taking the
  // larger size leaves a longer list at its length, and its values past the fifth are not read.
  params.resize(std::max<std::size_t>(params.size(), 5), 0);
  d.WinConditionParam1 = params[0];
  d.WinConditionParam2 = params[1];
  d.WinConditionParam3 = params[2];
  d.WinConditionParam4 = params[3];
  d.WinConditionParam5 = params[4];
}

}  // namespace

void TablePveAreas::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PveAreas> row(*m_Raw, r);
    // The braces fill AreaData by position, so the cells must stand in the order of its members.
    // Name and Description are both strings, and a swap would still compile.
    AreaData d{row.Int("AId"), row.Str("Name"), row.Str("Description")};
    AddUnique(PveAreaDatas, d.AId, d, r);
    // Kept beside the map so that the ids can be walked in row order.
    PveAreaIds.push_back(d.AId);
  }
}

// Builds two indexes in one pass: the section by its own SId, and the list of SIds by area.
void TablePveSections::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PveSections> row(*m_Raw, r);
    SectionData d{row.Int("SId"), row.Int("AId"), row.Str("Icon"), row.Str("Name")};
    // Plain assignment, not AddUnique: a later row with the same SId replaces the record, and the
    // line below appends its id to the area's list once more.
    m_SectionDataDic[d.SId] = d;
    m_SectionSidListDic[d.AId].push_back(d.SId);
  }
}

// Sorts each row into the normal or the event pair of containers by IsEvent; the two pairs are
// filled independently, so one LId may stand in both.
void TablePveLevels::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PveLevels> row(*m_Raw, r);
    LevelData d;
    d.LId = row.Str("LId");
    d.IsEvent = row.Int("IsEvent");
    d.SId = row.Int("SId");
    d.HaveBoss = row.Flag("HaveBoss");
    d.CamTemplate = row.Str("CamTemplate");
    d.Name = row.Str("Name");
    d.Goal = row.Str("Goal");
    d.Icon = row.Str("Icon");
    d.File = row.Str("File");
    d.Aid = row.Int("Aid");
    d.Index = row.Int("Index");
    d.RewardsOneId = row.Int("RewardsOneId");
    d.RewardsTwoId = row.Int("RewardsTwoId");
    d.RewardsThreeId = row.Int("RewardsThreeId");
    d.RepeatRewardsId = row.Int("RepeatRewardsId");
    d.m_MapSize = row.Int("MapSize");
    d.Monsters = row.Str("Monsters");
    // Stored as the optional it comes as, so an absent column stays distinct from a list of
    // values. The win parameters lose that difference and become zeros.
    d.MonsterCoef = row.Floats("MonsterCoef");
    d.Star1Config = row.Int("Star1Config");
    d.Star2Config = row.Int("Star2Config");
    d.Star3Config = row.Int("Star3Config");
    d.WinCondition = row.Int("WinCondition");
    ReadWinParams(row, d);
    d.m_Progression = row.Flag("Progression");
    d.m_Angle = row.Int("Angle");
    d.BattleType = row.Int("BattleType");
    d.NextLevel = row.Str("NextLevel");
    d.DurationSeconds = row.Int("DurationSeconds");
    d.m_WallHp = row.Str("WallHp");
    d.StaminaCost = row.Int("StaminaCost");
    d.BGM = row.Str("BGM");
    d.Recovery = row.Int("Recovery");
    d.AllyNpcID = row.Int("AllyNpcID");
    d.EnemyNpcID = row.Int("EnemyNpcID");
    d.Hint = row.Int("Hint");
    d.HintEnd = row.Int("HintEnd");
    // Any nonzero IsEvent counts as an event level, not just 1.
    bool event = d.IsEvent != 0;
    // The id and section are copied out before d is moved from. A moved-from string has no
    // dependable content, and both values are needed again for the section index.
    std::string id = d.LId;
    int section = d.SId;
    AddUnique(event ? PveEventLevelDatas : PveNormalLevelDatas, id, std::move(d), r);
    (event ? PveEventLevelIdsBySId : PveNormalLevelIdsBySId)[section].push_back(id);
  }
}

const LevelData* TablePveLevels::GetPveLevelDataByLId(const std::string& levelId, bool isEvent) const {
  return FindOrNull(isEvent ? PveEventLevelDatas : PveNormalLevelDatas, levelId);
}

// Builds a new list on each call, in the iteration order of the chosen map; the caller owns it.
std::vector<std::string> TablePveLevels::GetPveLevelList(bool isEvent) const {
  std::vector<std::string> ids;
  // Both arms are const lvalues of the same type, so the loop walks the chosen map itself and not
  // a copy.
  for (const auto& [id, level] : isEvent ? PveEventLevelDatas : PveNormalLevelDatas)
    ids.push_back(id);
  return ids;
}

// Unlike GetPveLevelList, this hands out the stored list, so nothing is copied and the caller must
// not keep the pointer beyond the table's life.
const std::vector<std::string>* TablePveLevels::GetPveLevelIdsBySId(int SId, bool isEvent) const {
  return FindOrNull(isEvent ? PveEventLevelIdsBySId : PveNormalLevelIdsBySId, SId);
}

void TablePveSubLevels::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PveSubLevels> row(*m_Raw, r);
    SubLevelData d;
    d.LId = row.Str("LId");
    d.File = row.Str("File");
    d.m_MapSize = row.Int("MapSize");
    d.HaveBoss = row.Flag("HaveBoss");
    d.CamTemplate = row.Str("CamTemplate");
    d.Monsters = row.Str("Monsters");
    d.MonsterCoef = row.Floats("MonsterCoef");
    d.WinCondition = row.Int("WinCondition");
    ReadWinParams(row, d);
    d.m_Progression = row.Flag("Progression");
    d.NextLevel = row.Str("NextLevel");
    d.DurationSeconds = row.Int("DurationSeconds");
    d.m_WallHp = row.Str("WallHp");
    d.m_BGM = row.Str("BGM");
    d.m_Angle = row.Int("Angle");
    d.m_Recovery = row.Int("Recovery");
    d.m_Hint = row.Int("Hint");
    d.m_HintEnd = row.Int("HintEnd");
    // Copied first for the same reason as in TablePveLevels: the string key must outlive the move
    // of d.
    std::string id = d.LId;
    AddUnique(PveSubLevelDatas, id, std::move(d), r);
  }
}

// Returns a reference, so the caller has no null to test; a level id that may be missing needs a
// check on the map beforehand.
const SubLevelData& TablePveSubLevels::GetSubLevelDataByLId(const std::string& levelId) const {
  return MustFind(PveSubLevelDatas, levelId, "Sub-level");
}

void TablePveStory::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PveStory> row(*m_Raw, r);
    StoryData d{row.Int("StoryID"),   row.Str("LevelID"), row.Str("Dialogue"),
                row.Int("StoryType"), row.Str("Name"),    row.Str("SNumber")};
    // Rows with the same LevelID collect in one list in row order. StoryID is stored but not
    // checked for repeats.
    m_StoryDic[d.LevelID].push_back(d);
  }
}

void TablePveNPC::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PveNPC> row(*m_Raw, r);
    PveNpc d{row.Int("NpcID"), row.Str("NpcName"), row.Str("NpcIcon"), row.Str("NpcAlliance")};
    AddUnique(PveNpcDatas, d.NpcID, d, r);
  }
}

void TableStarsConfig::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::StarsConfig> row(*m_Raw, r);
    // EndOfBattle is read through One, unlike HaveBoss and Progression, which use Flag, though all
    // three columns are declared as Flag.
    TableStarsConditionData d{row.Int("Condition"), row.Int("Param"), row.One("EndOfBattle"),
                              row.Str("TextID")};
    // Id serves only as the key; the record does not carry it.
    AddUnique(m_ListData, row.Int("Id"), d, r);
  }
}

const TableStarsConditionData& TableStarsConfig::GetTableStarsConditionData(int index) const {
  return MustFind(m_ListData, index, "Star condition");
}

void TablePvPCost::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::PvpCost> row(*m_Raw, r);
    AddUnique(PvpCostDatas, row.Int("Level"), row.Int("Cost"), r);
  }
}

void TableDropGroups::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Drops> row(*m_Raw, r);
    TableDropsData d{row.Int("DropGroupId"),  row.Int("DropType"),        row.Int("IdType"),
                     row.Int("ConsumableId"), row.Int("DropProbability"), row.Int("MinNumber"),
                     row.Int("MaxNumber"),    row.Str("Notes"),           row.Int("Quality")};
    // The first row of a group creates its entry and later ones append to it, so three rows with
    // group 7 give one entry with three drops, even if other groups stand between them.
    m_DropGroupsData[d.m_DropGroupId].m_Drops.push_back(d);
  }
}

void TableRewards::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Rewards> row(*m_Raw, r);
    TableRewardsData d;
    d.m_RewardId = row.Int("RewardId");
    std::string cell = row.Str("DropIds");
    // Without this test an empty cell would make substr start past its end, and size() - 2 would
    // wrap around. The test looks at the length alone.
    if (cell.size() < 2) row.Fail("DropIds", "\"" + cell + "\" is not a list between two brackets");
    // Cuts off the first and last character and splits the rest, so "[12|34]" yields 12 and 34.
    // The view points into cell, which therefore has to stay a named local through the loop.
    for (const std::string& piece : base::Split(std::string_view(cell).substr(1, cell.size() - 2), '|')) {
      std::optional<int> id = ParseCellInt(piece);
      // The next line dereferences id, so this relies on Fail not returning.
      if (!id) row.Fail("DropIds", "\"" + piece + "\" is not an integer");
      d.m_DropIds.push_back(*id);
    }
    d.m_NeedLvl = row.Int("NeedLvl");
    // The key is an int, which a move merely copies, so it needs no separate copy as the string
    // LId does.
    AddUnique(m_ListData, d.m_RewardId, std::move(d), r);
  }
}

void TableStamina::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Stamina> row(*m_Raw, r);
    TableStaminaData d{row.Int("Level"), row.Int("Stamina"), row.Int("RenewTime")};
    AddUnique(m_TableStaminaDic, d.level, d, r);
  }
}

void TableKeys::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Keys> row(*m_Raw, r);
    // Overwritten on each pass. With no rows the loop does not run and the optional is left unset.
    m_TableKeyData =
        TableKeyData{row.Int("Switch"), row.Int("MaxNum"), row.Int("RenewTime"), row.Int("InitaKeysNum")};
  }
}

void TableWall::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Wall> row(*m_Raw, r);
    TableWallData d{row.Int("WallId"), row.Str("ConfigFile"), row.Int("SizeX"), row.Int("SizeZ"),
                    row.Int("HP"),     row.Int("Type"),       row.Str("Icon")};
    AddUnique(m_DataTable, d.m_WallId, d, r);
  }
}

// This and the lookups below return pointers to what the table holds: the caller does not own it
// and has to test for null before use.
const std::vector<int>* TablePveSections::GetSidListByAid(int Aid) const {
  return FindOrNull(m_SectionSidListDic, Aid);
}

const SectionData* TablePveSections::GetSectionDataBySid(int SId) const {
  return FindOrNull(m_SectionDataDic, SId);
}

const std::vector<StoryData>* TablePveStory::GetStoryDataByLevelID(const std::string& LevelID) const {
  return FindOrNull(m_StoryDic, LevelID);
}

const PveNpc* TablePveNPC::GetPveNpcDataByID(int iID) const {
  return FindOrNull(PveNpcDatas, iID);
}

const TableDropGroupData* TableDropGroups::GetTableDropGroupData(int dropGroupId) const {
  return FindOrNull(m_DropGroupsData, dropGroupId);
}

const TableRewardsData* TableRewards::GetTableRewardsData(int rewardId) const {
  return FindOrNull(m_ListData, rewardId);
}

const TableWallData* TableWall::GetTableWallData(int wallId) const {
  return FindOrNull(m_DataTable, wallId);
}

// Defaulted here and not in the class, so their code is built in this file alone. Starting values
// come from the member initialisers in the header.
TablePveAreas::TablePveAreas() = default;
TablePveAreas::~TablePveAreas() = default;
TablePveSections::TablePveSections() = default;
TablePveSections::~TablePveSections() = default;
TablePveLevels::TablePveLevels() = default;
TablePveLevels::~TablePveLevels() = default;
TablePveSubLevels::TablePveSubLevels() = default;
TablePveSubLevels::~TablePveSubLevels() = default;
TablePveStory::TablePveStory() = default;
TablePveStory::~TablePveStory() = default;
TablePveNPC::TablePveNPC() = default;
TablePveNPC::~TablePveNPC() = default;
TableStarsConfig::TableStarsConfig() = default;
TableStarsConfig::~TableStarsConfig() = default;
TablePvPCost::TablePvPCost() = default;
TablePvPCost::~TablePvPCost() = default;
TableDropGroups::TableDropGroups() = default;
TableDropGroups::~TableDropGroups() = default;
TableRewards::TableRewards() = default;
TableRewards::~TableRewards() = default;
TableStamina::TableStamina() = default;
TableStamina::~TableStamina() = default;
TableKeys::TableKeys() = default;
TableKeys::~TableKeys() = default;
TableWall::TableWall() = default;
TableWall::~TableWall() = default;

}  // namespace ConfigLib
