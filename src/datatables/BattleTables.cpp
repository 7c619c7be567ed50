/*
 * Turns rows of the battle data files into typed records and answers lookups on them. Apart from
 * the battle constants, which keep their raw cells, a table's ParseData walks the rows, reads
 * cells by column name through a Row bound to a schema, and stores each record under its id, level
 * or combined key. The skill and buff lists also hold level tables that are loaded by name when
 * asked for. Lookups need ParseData to have run first, and the references and pointers they return
 * belong to the tables.
 */
#include "datatables/BattleTables.h"

#include "base/Strings.h"
#include "datatables/DebugUtils.h"

namespace ConfigLib {
namespace {

using ActionRow = Row<schema::ATBActions>;
using InnerBuffInfo = TableATBActionsListData::InnerBuffInfo;

// Up to four "id:level:effect:exit effect:duration" entries; a cell without any ':' holds none.
std::array<InnerBuffInfo, 4> ReadBuffList(const ActionRow& row, Col<schema::ATBActions> col) {
  // Value-initialised, so a slot without an entry reads as buff id 0, level 0, no effect names and
  // duration 0.
  std::array<InnerBuffInfo, 4> slots{};
  std::string cell = row.Str(col);
  if (cell.find(':') == std::string::npos) return slots;
  std::vector<std::string> entries = base::Split(cell, ',');
  // Entries past the fourth are not looked at, not even for errors. Two entries fill slots 0 and 1
  // and leave 2 and 3 at their defaults.
  for (std::size_t i = 0; i < entries.size() && i < slots.size(); ++i) {
    std::vector<std::string> parts = base::Split(entries[i], ':');
    // An entry must split into exactly five parts, so neither effect name can contain ':' or ','.
    // With any other count the three optionals stay empty, and the check below reports the entry
    // without reading past the end of parts. For example, 12:3:glow:fade:2.5 gives id 12, level 3,
    // the two names and duration 2.5.
    std::optional<int> id = parts.size() == 5 ? ParseCellInt(parts[0]) : std::nullopt;
    std::optional<int> level = parts.size() == 5 ? ParseCellInt(parts[1]) : std::nullopt;
    std::optional<float> duration = parts.size() == 5 ? ParseCellFloat(parts[4]) : std::nullopt;
    if (!id || !level || !duration) {
      row.Fail(col, "\"" + entries[i] + "\" is not a buff entry id:level:effect:exit effect:duration");
    }
    slots[i] = {*id, *level, parts[2], parts[3], *duration};
  }
  return slots;
}

}  // namespace

// Binds the raw row to the ATBActions schema even for a skill level file, which works because such
// a file keeps the action columns at the same positions, 0 to 21.
TableATBActionsListData TableATBActionsListBase::GetTableATBActionsListDataByRow(int r) const {
  ActionRow row(*m_Raw, r);
  TableATBActionsListData d;
  d.m_ActionId = row.Int("ActionId");
  d.m_ActionType = row.Int("ActionType");
  d.m_ActionName = row.Str("ActionName");
  d.m_Icon = row.Str("Icon");
  d.m_ActionDetail = row.Str("ActionDetail");
  d.m_ActionInfo = row.Str("ActionInfo");
  d.m_DamageElementType = row.Int("DamageElementType");
  d.m_ActionPoint = row.Int("ActionPoint");
  d.m_TgtAP = row.Float("TgtAP");
  d.m_PreparationSpeedScale = row.Float("PreparationSpeedScale");
  d.m_DamageScale = row.Float("DamageScale");
  d.m_StaminaBreakDamage = row.Float("StaminaBreakDamage");
  d.m_ActionReadinessDamage = row.Float("ActionReadinessDamage");
  d.m_ActionReadinessBoost = row.Float("ActionReadinessBoost");
  auto target = ReadBuffList(row, "TargetBuffs");
  d.m_TargetBuff1 = target[0];
  d.m_TargetBuff2 = target[1];
  d.m_TargetBuff3 = target[2];
  d.m_TargetBuff4 = target[3];
  auto self = ReadBuffList(row, "SelfBuffs");
  d.m_SelfBuff1 = self[0];
  d.m_SelfBuff2 = self[1];
  d.m_SelfBuff3 = self[2];
  d.m_SelfBuff4 = self[3];
  d.m_TargetType = row.Int("TargetType");
  d.m_LifeStealScale = row.Float("LifeStealScale");
  d.m_RetreatType = row.Int("RetreatType");
  std::vector<std::string> range = base::Split(row.Str("CastRange"), ',');
  std::optional<float> cast = ParseCellFloat(range[0]);
  // The inner range is optional: "8,3" gives range 8 and inner range 3, while "8" gives inner
  // range 0. A missing second number gets an engaged 0 and passes the check below, whereas an
  // unreadable one stays empty and is reported. A third number is ignored.
  std::optional<float> inner = range.size() > 1 ? ParseCellFloat(range[1]) : std::optional<float>(0.0f);
  if (!cast || !inner) row.Fail("CastRange", "\"" + row.Str("CastRange") + "\" is not a range");
  d.m_CastRange = *cast;
  d.m_CastInnerRange = *inner;
  d.m_HitCount = row.Int("HitCount");
  d.m_NextActionId = row.Int("NextActionId");
  return d;
}

void TableATBActionsList::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    TableATBActionsListData d = GetTableATBActionsListDataByRow(r);
    AddUnique(m_ListData, d.m_ActionId, std::move(d), r);
  }
}

const TableATBActionsListData& TableATBActionsList::GetTableATBActionsListData(int actionId) const {
  return MustFind(m_ListData, actionId, "Action");
}

// Each row is read through two schemas: the action schema for the embedded action and the level
// schema for the three columns after it. Records are keyed by level, not by the action id they
// carry.
void TableATBSkillLevels::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::ATBSkillLevels> row(*m_Raw, r);
    TableATBSkillLevelData d;
    d.m_ActionData = GetTableATBActionsListDataByRow(r);
    d.m_Level = row.Int("Level");
    d.m_AOERange = row.Float("AOERange");
    d.m_CoolDown = row.Int("CoolDown");
    AddUnique(m_LevelData, d.m_Level, std::move(d), r);
  }
}

const TableATBSkillLevelData& TableATBSkillLevels::GetTableSkillsLevelData(int level) const {
  return MustFind(m_LevelData, level, m_TableName + " level");
}

void TableATBSkills::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::ATBSkills> row(*m_Raw, r);
    TableATBSkillsData d;
    d.m_ActionId = row.Int("ActionId");
    d.m_TableName = row.Str("TableName");
    d.m_AmmoType = row.Int("AmmoType");
    d.m_AmmoTemplate = row.Str("AmmoTemplate");
    d.m_AmmoSpeed = row.Float("AmmoSpeed");
    d.m_AmmoEaseType = row.Int("AmmoEaseType");
    d.m_AmmoAngle = row.Float("AmmoAngle");
    d.m_StartSound = row.Str("StartSound");
    d.m_StartSoundDelay = row.Float("StartSoundDelay");
    d.m_LaunchSound = row.Str("LaunchSound");
    d.m_LaunchSoundDelay = row.Float("LaunchSoundDelay");
    d.m_HitSound = row.Str("HitSound");
    d.m_HitSoundDelay = row.Float("HitSoundDelay");
    d.m_HitEffect = row.Str("HitEffect");
    AddUnique(m_ListData, d.m_ActionId, std::move(d), r);
  }
}

const TableATBSkillLevelData& TableATBSkills::GetTableSkillLevelData(int actionId, int level) {
  // The action id finds the skill row, whose file name then selects the level table. The level is
  // looked up last, inside that table.
  const TableATBSkillsData& skill = MustFind(m_ListData, actionId, "Skill");
  return LoadEntity(m_SkillLevelData, skill.m_TableName).GetTableSkillsLevelData(level);
}

void TableBuff::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::BuffLevels> row(*m_Raw, r);
    TableBuffData d;
    d.m_Level = row.Int("Level");
    d.m_Speed = row.Float("Speed");
    d.m_Critical = row.Float("Critical");
    d.m_Agility = row.Float("Agility");
    d.m_AttackDamage = row.Float("AttackDamage");
    d.m_ARSpeedScale = row.Float("ARSpeedScale");
    d.m_DamageTakenScale = row.Float("DamageTakenScale");
    d.m_StaminaBreakDamageTakenScale = row.Float("StaminaBreakDamageTakenScale");
    d.m_DamageReturnScale = row.Float("DamageReturnScale");
    d.m_APSpeedScale = row.Float("APSpeedScale");
    d.m_StaminaBreakSpeedScale = row.Float("StaminaBreakSpeedScale");
    d.m_DOTPhysical = row.Float("DOTPhysical");
    d.m_DOTMagical = row.Float("DOTMagical");
    d.m_DOTTrue = row.Float("DOTTrue");
    d.m_DOTLifeStealScale = row.Float("DOTLifeStealScale");
    d.m_PhysicalDefense = row.Float("PhysicalDefense");
    d.m_MagicalDefense = row.Float("MagicalDefense");
    d.m_DurationSecs = row.Float("DurationSecs");
    d.m_DurationTurns = row.Int("DurationTurns");
    d.m_UpdateInverval = row.Float("UpdateInverval");
    AddUnique(m_Data, d.m_Level, d, r);
  }
}

const TableBuffData& TableBuff::GetTableBuffData(int level) const {
  return MustFind(m_Data, level, m_TableName + " level");
}

void TableBuffList::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Buffs> row(*m_Raw, r);
    TableBuffListData d;
    d.m_BuffId = row.Int("BuffId");
    for (int category : row.Ints("BuffCategory").value_or(std::vector<int>{})) {
      // Folds the categories into a 32-bit mask: category 3 sets bit 3, and so does 35, since 35 %
      // 32 is 3. Negative values are skipped, which also keeps the shift count from going
      // negative. A cell that yields no list leaves the mask 0.
      if (category >= 0) d.m_BuffCategory |= 1u << (category % 32);
    }
    d.m_TableName = row.Str("TableName");
    d.m_EffectName = row.Str("EffectName");
    d.m_EffectDuration = row.Float("EffectDuration");
    d.m_NameId = row.Str("NameId");
    d.m_EffectPaused = row.Flag("EffectPaused");
    d.m_ExitEffectName = row.Str("ExitEffectName");
    d.m_ImageName = row.Str("ImageName");
    d.m_Unique = row.Int("Unique");
    d.m_CasterAlive = row.Int("CasterAlive");
    d.m_BuffEffect = row.Int("BuffEffect");
    AddUnique(m_ListData, d.m_BuffId, std::move(d), r);
  }
}

const TableBuffListData* TableBuffList::GetTableBuffListData(int skillId) const {
  // The argument is matched against buff ids, whatever the parameter is called.
  const TableBuffListData* data = FindOrNull(m_ListData, skillId);
  if (!data) DebugUtils::LogError("GetTableBuffListData null " + std::to_string(skillId));
  return data;
}

const TableBuffData& TableBuffList::GetTableBuffData(const std::string& tableName, int level) {
  return LoadEntity(m_BuffData, tableName).GetTableBuffData(level);
}

void TableDecision::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Decision> row(*m_Raw, r);
    // Shared, because one row can list several actions and each of them gets its own key to this
    // same record.
    auto d = std::make_shared<TableDecisionData>();
    d->m_Target = row.Int("Target");
    d->m_ParentAction = row.Int("ParentAction");
    constexpr const Column& entry = ColumnOf(schema::Decision, "Entry");
    for (int i = 0; i < entry.count; ++i) {
      // Entry and Weight repeat equally often, so one index reads a pair. A weight of 0 or less
      // drops the pair from both vectors, which keeps their positions matched.
      float weight = row.Float("Weight", i);
      if (weight <= 0) continue;
      d->m_Entry.push_back(row.Str("Entry", i));
      d->m_Weight.push_back(weight);
    }
    for (int action : row.Ints("Actions").value_or(std::vector<int>{})) {
      d->m_Action = action;
      // Actions 3 and 5 with target 1 put the record under keys 31 and 51. A row that yields no
      // action list adds nothing to the table.
      AddUnique(m_DataTable, GetKey(action, d->m_Target), d, r);
    }
  }
}

DecisionLookup TableDecision::GetTableDecisionData(int action, int target) const {
  auto it = m_DataTable.find(GetKey(action, target));
  if (it == m_DataTable.end()) return {};
  // The pointers lead into the stored record and own nothing, so they are valid only while the
  // table keeps that record.
  return {it->second->m_ParentAction, &it->second->m_Entry, &it->second->m_Weight};
}

const TableATBSkillsData* TableATBSkills::GetTableSkillsData(int actionId) const {
  return FindOrNull(m_ListData, actionId);
}

TableBattleConstantsData::TableBattleConstantsData(std::unique_ptr<RawTable> raw) : m_Raw(std::move(raw)) {}
TableBattleConstantsData::~TableBattleConstantsData() = default;

void TableBattleConstants::ParseData() {
  // Moves the cells out of the table into the constants object, which owns them from then on.
  // Anything that reads the table's own m_Raw has to come before this.
  m_Data = std::make_unique<TableBattleConstantsData>(std::move(m_Raw));
}

TableATBActionsListBase::TableATBActionsListBase() = default;
TableATBActionsListBase::~TableATBActionsListBase() = default;
TableATBActionsList::TableATBActionsList() = default;
TableATBActionsList::~TableATBActionsList() = default;
TableATBSkillLevels::TableATBSkillLevels() = default;
TableATBSkillLevels::~TableATBSkillLevels() = default;
TableATBSkills::TableATBSkills() = default;
TableATBSkills::~TableATBSkills() = default;
TableBuff::TableBuff() = default;
TableBuff::~TableBuff() = default;
TableBuffList::TableBuffList() = default;
TableBuffList::~TableBuffList() = default;
TableDecision::TableDecision() = default;
TableDecision::~TableDecision() = default;
TableBattleConstants::TableBattleConstants() = default;
TableBattleConstants::~TableBattleConstants() = default;

}  // namespace ConfigLib
