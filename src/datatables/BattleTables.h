/*
 * Declares the battle data tables: the column layout of each file, the schemas that name the
 * layouts, the records that rows become and the classes that hold them. A column entry gives
 * position, name and cell type, then where needed a separator, a repeat count and a stride; the
 * parsers ask for cells by those names. Actions, skills, buffs and decisions go into ordered maps,
 * while the battle constants stay as raw cells. Skills and buffs have two steps: a list row names
 * a level file, and that file's table is loaded on request and kept by name.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "datatables/Table.h"

namespace ConfigLib {

namespace columns {
using enum eCellType;
// The strings must match the names used by the parsers. Skill level files reuse this whole layout,
// so moving a column here moves it for both kinds of file. TargetBuffs and SelfBuffs pack several
// entries into one cell, separated by ','.
inline constexpr Column ATBActions[] = {
    {0, "ActionId", Int},
    {1, "ActionType", Int},
    {2, "ActionName", Text},
    {3, "Icon", Text},
    {4, "ActionDetail", Text},
    {5, "ActionInfo", Text},
    {6, "DamageElementType", Int},
    {7, "ActionPoint", Int},
    {8, "TgtAP", Float},
    {9, "PreparationSpeedScale", Float},
    {10, "DamageScale", Float},
    {11, "StaminaBreakDamage", Float},
    {12, "ActionReadinessDamage", Float},
    {13, "ActionReadinessBoost", Float},
    {14, "TargetBuffs", BuffList, ','},
    {15, "SelfBuffs", BuffList, ','},
    {16, "TargetType", Int},
    {17, "LifeStealScale", Float},
    {18, "RetreatType", Int},
    {19, "CastRange", Range, ','},
    {20, "HitCount", Int},
    {21, "NextActionId", Int},
};
// Continues at 22, right after the last action column, so the joined layout has no position twice.
inline constexpr Column SkillLevelExtra[] = {
    {22, "Level", Int}, {23, "AOERange", Float}, {24, "CoolDown", Int}};
// Joined from the action layout rather than written out again, so the two cannot drift apart.
// TableATBSkillLevels reads one row through both schemas and depends on that.
inline constexpr auto ATBSkillLevels = JoinColumns(ATBActions, SkillLevelExtra);
inline constexpr Column ATBSkills[] = {
    {0, "ActionId", Int},         {1, "TableName", Text},          {2, "AmmoType", Int},
    {3, "AmmoTemplate", Text},    {4, "AmmoSpeed", Float},         {5, "AmmoEaseType", Int},
    {6, "AmmoAngle", Float},      {7, "StartSound", Text},         {8, "StartSoundDelay", Float},
    {9, "LaunchSound", Text},     {10, "LaunchSoundDelay", Float}, {11, "HitSound", Text},
    {12, "HitSoundDelay", Float}, {13, "HitEffect", Text},
};
inline constexpr Column Buffs[] = {
    {0, "BuffId", Int},        {1, "BuffCategory", IntList, ','}, {2, "TableName", Text},
    {3, "EffectName", Text},   {4, "EffectDuration", Float},      {5, "NameId", Text},
    {6, "EffectPaused", Flag}, {7, "ExitEffectName", Text},       {8, "ImageName", Text},
    {9, "Unique", Int},        {10, "CasterAlive", Int},          {11, "BuffEffect", Int},
};
// The spelling UpdateInverval is the column's name here and has to stay the same in
// TableBuff::ParseData.
inline constexpr Column BuffLevels[] = {
    {0, "Level", Int},
    {1, "Speed", Float},
    {2, "Critical", Float},
    {3, "Agility", Float},
    {4, "AttackDamage", Float},
    {5, "ARSpeedScale", Float},
    {6, "DamageTakenScale", Float},
    {7, "StaminaBreakDamageTakenScale", Float},
    {8, "DamageReturnScale", Float},
    {9, "APSpeedScale", Float},
    {10, "StaminaBreakSpeedScale", Float},
    {11, "DOTPhysical", Float},
    {12, "DOTMagical", Float},
    {13, "DOTTrue", Float},
    {14, "DOTLifeStealScale", Float},
    {15, "PhysicalDefense", Float},
    {16, "MagicalDefense", Float},
    {17, "DurationSecs", Float},
    {18, "DurationTurns", Int},
    {19, "UpdateInverval", Float},
};
// Entry and Weight alternate ten times: with a stride of 2, Entry sits at 3, 5 and so on up to 21,
// and Weight at 4, 6 and so on up to 22. The parser runs over both with Entry's count, so the two
// counts must stay equal.
inline constexpr Column Decision[] = {
    {0, "Actions", IntList, ','},   {1, "Target", Int},
    {2, "ParentAction", Int},       {3, "Entry", Text, 0, 10, 2},
    {4, "Weight", Float, 0, 10, 2},
};
// The one row of battle constants, named as the simulation names them.
inline constexpr Column BattleConstants[] = {
    {0, "DECISION_WAITING_TIME", Int},
    {1, "PROGRESSION_OFFSET", Int},
    {2, "ACTION_READINESS_SPEED_SCALE", Float},
    {3, "DEFENDER_ACTION_POINT_SPEED", Float},
    {4, "ATTACKER_ACTION_POINT_SPEED", Float},
    {5, "DASH_SPEED", Float},
    {6, "AFFINITY_DISADV", Float},
    {7, "AFFINITY_DISADV_AURA", Float},
    {8, "AFFINITY_ADV", Float},
    {9, "AFFINITY_ADV_AURA", Float},
    {10, "AFFINITY_SAME", Float},
    {11, "AFFINITY_SAME_AURA", Float},
    {12, "AFFINITY_NONE", Float},
    {13, "AFFINITY_NONE_AURA", Float},
    {14, "BACKSTAB_DAMAGEBONUS", Float},
    {15, "INTERRUPT_THRESHOLD", Float},
    {16, "COMBO_PAUSE", Flag},
    {17, "INTERRUPT_PAUSE", Float},
    {18, "ComboShieldEffect", Text},
    {19, "ComboShieldBreakEffect", Text},
    {20, "AffinityBuffEffect", Text, 0, 5},
    {25, "SPLASH_DAMAGE_SCALE", Float},
    {26, "SPLASH_DAMAGE_RANGE", Float},
    {27, "BLOCKED_DAMAGE_SCALE", Float},
    {28, "RANGER_DISTANCE_MAX", Float},
    {29, "RANGER_DISTANCE_MIN", Float},
    {30, "DEATH_SKILL_HP_SCALE", Float},
    {31, "TUTORIAL_ATBSPEED_SCALE", Float},
    {32, "DAMAGE_RANDOM", Float},
};
}  // namespace columns

namespace schema {
inline constexpr TableSchema ATBActions{"ATBActions", "tATBActions", columns::ATBActions};
inline constexpr TableSchema ATBSkills{"ATBSkills", "tATBSkills", columns::ATBSkills};
// Many files share this layout: the one to open is named by the TableName of a skill row.
inline constexpr TableSchema ATBSkillLevels{"ATBSkillLevels", "", columns::ATBSkillLevels};
inline constexpr TableSchema Buffs{"Buffs", "tBuffs", columns::Buffs};
// As with skill levels, the rows of the buff list name the files.
inline constexpr TableSchema BuffLevels{"BuffLevels", "", columns::BuffLevels};
inline constexpr TableSchema Decision{"Decision", "tDecision", columns::Decision};
inline constexpr TableSchema BattleConstants{"BattleConstants", "tBattleConstants", columns::BattleConstants};
}  // namespace schema

// --- actions and skills ------------------------------------------------------------------------------

struct TableATBActionsListData {
  // A buff that an action puts on its target or on itself.
  struct InnerBuffInfo {
    // 0 in a slot that the cell did not fill.
    int m_BuffId = 0;
    int m_BuffLv = 0;
    std::string m_BuffEffect;
    std::string m_BuffExitEffect;
    float m_BuffDuration = 0;
  };

  int m_ActionId = 0;
  int m_ActionType = 0;
  std::string m_ActionName;
  std::string m_Icon;
  std::string m_ActionDetail;
  std::string m_ActionInfo;
  int m_DamageElementType = 0;
  int m_ActionPoint = 0;
  float m_TgtAP = 0;
  float m_PreparationSpeedScale = 0;
  float m_DamageScale = 0;
  float m_StaminaBreakDamage = 0;
  float m_ActionReadinessDamage = 0;
  float m_ActionReadinessBoost = 0;
  // Filled in the order of the TargetBuffs cell, its first entry going to m_TargetBuff1. The self
  // buffs are filled the same way from SelfBuffs.
  InnerBuffInfo m_TargetBuff1, m_TargetBuff2, m_TargetBuff3, m_TargetBuff4;
  InnerBuffInfo m_SelfBuff1, m_SelfBuff2, m_SelfBuff3, m_SelfBuff4;
  int m_TargetType = 0;
  float m_LifeStealScale = 0;
  int m_RetreatType = 0;
  float m_CastRange = 0;
  // Second number of the CastRange cell, or 0 when the cell has just one.
  float m_CastInnerRange = 0;
  int m_HitCount = 0;
  int m_NextActionId = 0;
};

// Reads action rows; the action list and the skill level files share the first 22 columns.
class TableATBActionsListBase : public EntityTable {
 public:
  TableATBActionsListBase();
  ~TableATBActionsListBase() override;

  // Takes a row index, not an action id, and returns a new record without storing it. Both derived
  // classes call it from their ParseData.
  TableATBActionsListData GetTableATBActionsListDataByRow(int row) const;
};

// Every action, by action id.
class TableATBActionsList : public TableATBActionsListBase {
 public:
  TableATBActionsList();
  ~TableATBActionsList() override;

  std::string GetFileName() const override { return std::string(schema::ATBActions.file); }
  void ParseData() override;
  const TableATBActionsListData& GetTableATBActionsListData(int actionId) const;

  base::OrderedMap<int, TableATBActionsListData> m_ListData;
};

struct TableATBSkillLevelData {
  // The complete action as it stands at this level, not a difference from the entry in the action
  // list.
  TableATBActionsListData m_ActionData;
  int m_Level = 0;
  float m_AOERange = 0;
  int m_CoolDown = 0;
};

// One skill's level file: an action row per level.
class TableATBSkillLevels : public TableATBActionsListBase {
 public:
  TableATBSkillLevels();
  ~TableATBSkillLevels() override;

  void ParseData() override;
  // Takes a value from the Level column, not a row index.
  const TableATBSkillLevelData& GetTableSkillsLevelData(int level) const;

  base::OrderedMap<int, TableATBSkillLevelData> m_LevelData;
};

struct TableATBSkillsData {
  int m_ActionId = 0;
  // Names the level file and is also the key in m_SkillLevelData.
  std::string m_TableName;
  int m_AmmoType = 0;
  std::string m_AmmoTemplate;
  float m_AmmoSpeed = 0;
  int m_AmmoEaseType = 0;
  float m_AmmoAngle = 0;
  std::string m_StartSound;
  float m_StartSoundDelay = 0;
  std::string m_LaunchSound;
  float m_LaunchSoundDelay = 0;
  std::string m_HitSound;
  float m_HitSoundDelay = 0;
  std::string m_HitEffect;
};

// How skills present themselves, and the way to their level files.
class TableATBSkills : public Table {
 public:
  TableATBSkills();
  ~TableATBSkills() override;

  std::string GetFileName() const override { return std::string(schema::ATBSkills.file); }
  void ParseData() override;
  // Null for an action id without a skill row, so callers have to check. GetTableSkillLevelData
  // returns a reference instead and has no null result.
  const TableATBSkillsData* GetTableSkillsData(int actionId) const;
  // Loads the skill's level file on its first request; two skills naming one file share it.
  const TableATBSkillLevelData& GetTableSkillLevelData(int actionId, int level);

  base::OrderedMap<int, TableATBSkillsData> m_ListData;
  // Level tables by file name. Requests may add to this map, which is why GetTableSkillLevelData
  // is not const. The tables are held by pointer, so each stays at its address when another is
  // added.
  base::OrderedMap<std::string, std::unique_ptr<TableATBSkillLevels>> m_SkillLevelData;
};

// --- buffs -------------------------------------------------------------------------------------------

struct TableBuffListData {
  int m_BuffId = 0;
  std::uint32_t m_BuffCategory = 0;  // bit n for category n (mod 32)
  std::string m_TableName;
  std::string m_EffectName;
  float m_EffectDuration = 0;
  std::string m_NameId;
  bool m_EffectPaused = false;
  std::string m_ExitEffectName;
  std::string m_ImageName;
  int m_Unique = 0;
  int m_CasterAlive = 0;
  int m_BuffEffect = 0;
};

struct TableBuffData {
  int m_Level = 0;
  float m_Speed = 0;
  float m_Critical = 0;
  float m_Agility = 0;
  float m_AttackDamage = 0;
  float m_ARSpeedScale = 0;
  float m_DamageTakenScale = 0;
  float m_StaminaBreakDamageTakenScale = 0;
  float m_DamageReturnScale = 0;
  float m_APSpeedScale = 0;
  float m_StaminaBreakSpeedScale = 0;
  float m_DOTPhysical = 0;
  float m_DOTMagical = 0;
  float m_DOTTrue = 0;
  float m_DOTLifeStealScale = 0;
  float m_PhysicalDefense = 0;
  float m_MagicalDefense = 0;
  float m_DurationSecs = 0;
  int m_DurationTurns = 0;
  float m_UpdateInverval = 0;
};

// One buff's level file.
class TableBuff : public EntityTable {
 public:
  TableBuff();
  ~TableBuff() override;

  void ParseData() override;
  const TableBuffData& GetTableBuffData(int level) const;

  base::OrderedMap<int, TableBuffData> m_Data;
};

// Every buff, and the level files its rows name.
class TableBuffList : public Table {
 public:
  TableBuffList();
  ~TableBuffList() override;

  std::string GetFileName() const override { return std::string(schema::Buffs.file); }
  void ParseData() override;
  // Null, with a logged error, for a buff that is not listed.
  const TableBuffListData* GetTableBuffListData(int skillId) const;
  // Takes the file name from a buff's m_TableName, not a buff id, so the list row is fetched
  // first. It is not const because the request may load a file into m_BuffData.
  const TableBuffData& GetTableBuffData(const std::string& tableName, int level);

  base::OrderedMap<int, TableBuffListData> m_ListData;
  base::OrderedMap<std::string, std::unique_ptr<TableBuff>> m_BuffData;
};

// --- decisions ---------------------------------------------------------------------------------------

struct TableDecisionData {
  // When a row lists several actions, this ends up as the last of them; lookups go by the map key
  // instead.
  int m_Action = 0;
  int m_Target = 0;
  int m_ParentAction = 0;
  // m_Entry[n] goes with m_Weight[n]; pairs with a weight of 0 or less were dropped on load.
  std::vector<std::string> m_Entry;
  std::vector<float> m_Weight;
};

// A decision found for an (action, target): its parent action and its weighted entries.
struct DecisionLookup {
  // Also 0 when nothing was found, so test the lookup itself and not this field.
  int parent = 0;
  const std::vector<std::string>* entries = nullptr;
  const std::vector<float>* weights = nullptr;
  // Tests the pointer, not the contents: a row whose weights are all 0 still counts as found, with
  // two empty vectors.
  explicit operator bool() const { return entries != nullptr; }
};

// The AI's weighted choices, keyed by target + action x 10.
class TableDecision : public Table {
 public:
  TableDecision();
  ~TableDecision() override;

  std::string GetFileName() const override { return std::string(schema::Decision.file); }
  void ParseData() override;
  // Keys stay distinct while targets are 0 to 9. Action 2 with target 5 gives 25, and so would
  // action 1 with target 15.
  static int GetKey(int action, int target) { return target + action * 10; }
  DecisionLookup GetTableDecisionData(int action, int target) const;

  base::OrderedMap<int, std::shared_ptr<TableDecisionData>> m_DataTable;
};

// --- battle constants --------------------------------------------------------------------------------

// The first row of the constants file, kept as cells and read by column when the battle starts.
class TableBattleConstantsData {
 public:
  explicit TableBattleConstantsData(std::unique_ptr<RawTable> raw);
  ~TableBattleConstantsData();

  // The argument is a position from columns::BattleConstants, for instance 5 for DASH_SPEED.
  // AffinityBuffEffect repeats over positions 20 to 24, which is why the next constant starts at
  // 25.
  int GetInt(int column) const { return m_Raw->GetInt(0, column); }
  float GetFloat(int column) const { return m_Raw->GetFloat(0, column); }
  // Flags such as COMBO_PAUSE are read as numbers, with anything but 0 being true.
  bool GetBool(int column) const { return GetInt(column) != 0; }
  std::string GetStr(int column) const { return m_Raw->GetStr(0, column); }

  std::unique_ptr<RawTable> m_Raw;
};

class TableBattleConstants : public Table {
 public:
  TableBattleConstants();
  ~TableBattleConstants() override;

  std::string GetFileName() const override { return std::string(schema::BattleConstants.file); }
  void ParseData() override;
  // Needs ParseData to have run, since m_Data is null until then.
  const TableBattleConstantsData& GetTableBattleConstantsData() const { return *m_Data; }

  std::unique_ptr<TableBattleConstantsData> m_Data;
};

}  // namespace ConfigLib
