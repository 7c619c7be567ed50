/*
 * Describes the monster, passive skill and consumable tables: how their files are laid out, the
 * structs that hold their rows, and the classes that parse and serve them. Three layers have to
 * agree for a table: a Column array that names the cells, a TableSchema that ties the array to a
 * file, and a struct with fields for the values. ParseData fills a table's map and the lookups
 * answer from that map, so parsing comes first. Monster data is split in two: TableMonsterList has
 * one row per monster and owns separate TableMonster objects that hold the stats per level.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datatables/Table.h"

namespace ConfigLib {

namespace columns {
using enum eCellType;
// An entry gives the first column, the name used to read it, the cell type, the list separator (0
// when the cell is not a list), how many cells it covers, the step between them and the list
// length. ActionIds starts at 17 and covers 4 cells, 17 to 20, so SkillIds starts at 21.
// AwakenItem starts at 51 with a step of 3, so its cells are 51, 54, 57 and 60, interleaved with
// AwakenItemA and AwakenOtherReqs up to column 62. Column 63 has no entry.
inline constexpr Column Monsters[] = {
    {0, "MonsterId", Int},
    {1, "MonsterClass", Int},
    {2, "Race", Int},
    {3, "Rarity", Int},
    {4, "Name", Text},
    {5, "TableName", Text},
    {6, "MinLevel", Int},
    {7, "MaxLevel", Int},
    {8, "EvolvesTo", Int},
    {9, "Description", Text},
    {10, "Splash", Text},
    {11, "Icon", Text},
    {12, "StepConfigFileName", Text},
    {13, "Size", Int},
    {14, "InitStar", Int},
    {15, "DamageElementType", Int},
    {16, "Affinity", Int},
    {17, "ActionIds", Int, 0, 4},
    {21, "SkillIds", Int, 0, 2},
    {23, "Weights", FloatList, ',', 1, 1, 6},    // four action weights, then two skill weights
    {24, "HitEffects", TextList, ',', 1, 1, 6},  // four action hit effects, then two skill hit effects
    {25, "AmmoType", Int},
    {26, "AmmoTemplate", Text},
    {27, "AmmoSpeed", Float},
    {28, "AmmoEaseType", Int},
    {29, "AmmoAngle", Float},
    {30, "MovementEffect", Text},
    {31, "MovementEffectPosition", Text},
    {32, "BiteDustEffect", Text},
    {33, "BiteDustEffectPosition", Text},
    {34, "BiteDustEffectDelay", Float},
    {35, "ComboStartSound1", Text},
    {36, "ComboStartSoundDelay1", Float},
    {37, "ComboStartSound2", Text},
    {38, "ComboStartSoundDelay2", Float},
    {39, "ComboLaunchSound1", TextList, ','},
    {40, "ComboLaunchSoundDelay1", FloatList, ','},
    {41, "ComboLaunchSound2", TextList, ','},
    {42, "ComboLaunchSoundDelay2", FloatList, ','},
    {43, "ComboHitSound1", TextList, ','},
    {44, "ComboHitSoundDelay1", FloatList, ','},
    {45, "ComboHitSound2", TextList, ','},
    {46, "ComboHitSoundDelay2", FloatList, ','},
    {47, "StarItem", Text, 0, 4},  // items to reach 2, 3, 4 and 5 stars
    {51, "AwakenItem", Text, 0, 4, 3},
    {52, "AwakenItemA", Text, 0, 4, 3},
    {53, "AwakenOtherReqs", Text, 0, 4, 3},
    {64, "PassivesId", Int},
    {65, "PassiveItems", Text, 0, 4},
};
// Numbers are positions in the file, so a gap is a column that has no entry here: 15, 16 and 20.
// SkillMaxLevels covers 7 and 8, which is why MovementDuration starts at 9. Inserting a column in
// the file shifts the numbers after it.
inline constexpr Column MonsterLevels[] = {
    {0, "Level", Int},
    {1, "AttackDamage", Float},
    {2, "AttackRange", Float},
    {3, "CriticalDamage", Float},
    {4, "CriticalRate", Float},
    {5, "MaxHP", Float},
    {6, "MaxBreak", Float},
    {7, "SkillMaxLevels", Int, 0, 2},
    {9, "MovementDuration", Float},
    {10, "RetreatDistance", Float},
    {11, "MovementSpeed", Float},
    {12, "PhysicalDefense", Float},
    {13, "MagicalDefense", Float},
    {14, "ATBSpeed", Float},
    {17, "Agility", Float},
    {18, "Accuracy", Float},
    {19, "Evasion", Float},
    {21, "UpgradeItems", Text},
    {22, "Diamonds_cost", Int},
};
// Column 5 has no entry, so CriticalDmg is at 6 although it is the sixth name listed.
inline constexpr Column MonEvolution[] = {
    {0, "Id", Int},      {1, "EvoLv", Int},       {2, "Hp", Int},           {3, "Attack", Int},
    {4, "Def", Int},     {6, "CriticalDmg", Int}, {7, "CriticalRate", Int}, {8, "Speed", Int},
    {9, "Agility", Int}, {10, "NeedLv", Int},
};
inline constexpr Column MonsterCost[] = {{0, "Level", Int}, {1, "Cost", Int}};
// The repeated entries set the later positions: Names takes 1 to 4, Descriptions 5 to 8, TierValue
// 13 to 17 and Param 18 to 21, leaving 22 for Effect.
inline constexpr Column PassiveSkills[] = {
    {0, "Id", Int},       {1, "Names", Text, 0, 4},     {5, "Descriptions", Text, 0, 4},
    {9, "Icon", Text},    {10, "TypeName", Text},       {11, "Stackable", Flag},
    {12, "Type", Int},    {13, "TierValue", Int, 0, 5}, {18, "Param", Float, 0, 4},
    {22, "Effect", Text},
};
inline constexpr Column Consumables[] = {
    {0, "Id", Int},         {1, "Name", Text},      {2, "Description", Text},  {3, "IconSubpath", Text},
    {4, "Type", Int},       {5, "SubType", Int},    {6, "Star", Int},          {7, "Value", Int},
    {8, "SoldPrice", Text}, {9, "SortWeight", Int}, {10, "PirceGroupId", Int},
};
// Prices for construction-company levels 1 to 12.
inline constexpr Column ConsumablePriceGroup[] = {{0, "GroupId", Int}, {2, "Price", Int, 0, 12}};
}  // namespace columns

namespace schema {
// A schema holds the table name, the file name that GetFileName returns, and the columns. Being
// inline constexpr, it is one object across the whole program, so it can serve as a template
// argument by reference.
inline constexpr TableSchema Monsters{"Monsters", "tMonsters", columns::Monsters};
inline constexpr TableSchema MonsterLevels{"MonsterLevels", "", columns::MonsterLevels};
inline constexpr TableSchema MonEvolution{"MonEvolution", "tMonEvolution", columns::MonEvolution};
// The file name has no leading t here, unlike the other named files in this group, so a file name
// cannot be worked out from the table name.
inline constexpr TableSchema MonsterCost{"MonsterCost", "MonsterCost", columns::MonsterCost};
inline constexpr TableSchema PassiveSkills{"PassiveSkills", "tPassiveSkills", columns::PassiveSkills};
inline constexpr TableSchema Consumables{"Consumables", "tConsumables", columns::Consumables};
inline constexpr TableSchema ConsumablePriceGroup{"ConsumablePriceGroup", "tConsumablePriceGroup",
                                                  columns::ConsumablePriceGroup};
}  // namespace schema

// How a monster looks and sounds in battle: its movement and bite effects and its combo sounds. The list row
// carries it, and the battle host keeps a copy of it for each monster.
struct MonsterPresentationData {
  // An effect and its position are two separate text cells, and a position stays text in this
  // struct.
  std::string m_MovementEffect;
  std::string m_MovementEffectPosition;
  std::string m_BiteDustEffect;
  std::string m_BiteDustEffectPosition;
  float m_BiteDustEffectDelay = 0;
  std::string m_ComboStartSound1;
  float m_ComboStartSoundDelay1 = 0;
  std::string m_ComboStartSound2;
  float m_ComboStartSoundDelay2 = 0;
  // Launch and hit sounds come from comma lists, so their number varies by monster, while each
  // start sound is a single name with a single delay. Names and delays sit in separate vectors,
  // with an empty vector as the default.
  std::vector<std::string> m_ComboLaunchSound1;
  std::vector<float> m_ComboLaunchSoundDelay1;
  std::vector<std::string> m_ComboLaunchSound2;
  std::vector<float> m_ComboLaunchSoundDelay2;
  std::vector<std::string> m_ComboHitSound1;
  std::vector<float> m_ComboHitSoundDelay1;
  std::vector<std::string> m_ComboHitSound2;
  std::vector<float> m_ComboHitSoundDelay2;
};

// One row of the monster list. Because the presentation part is a base class, assigning a row to a
// MonsterPresentationData copies just the looks and sounds and leaves the rest behind.
struct TableMonsterListData : MonsterPresentationData {
  int m_MonsterId = 0;
  int m_MonsterClass = 0;
  int m_Race = 0;
  int m_Rarity = 0;
  std::string m_Name;
  std::string m_TableName;
  int m_MinLevel = 0;
  int m_MaxLevel = 0;
  int m_EvolvesTo = 0;
  std::string m_Description;
  std::string m_Splash;
  std::string m_Icon;
  std::string m_StepConfigFileName;
  int m_Size = 0;
  int m_InitStar = 0;
  int m_DamageElementType = 0;
  int m_Affinity = 0;
  std::array<int, 4> m_ActionIds{};
  std::array<int, 2> m_SkillIds{};
  // Actions and skills share one Weights cell of six numbers, the four action weights first. A
  // cell of 40,30,20,10,5,6 means 40, 30, 20 and 10 for the actions and 5 and 6 for the skills.
  // The hit effects below are packed the same way.
  std::array<float, 4> m_ActionWeights{};
  std::array<float, 2> m_SkillWeights{};
  std::array<std::string, 4> m_ActionHitEffects;
  std::array<std::string, 2> m_SkillHitEffects;
  int m_AmmoType = 0;
  std::string m_AmmoTemplate;
  float m_AmmoSpeed = 0;
  int m_AmmoEaseType = 0;
  float m_AmmoAngle = 0;
  // The four StarItem cells, columns 47 to 50, in order: column 47 is for 2 stars and column 50
  // for 5.
  std::string m_Star2_Item, m_Star3_Item, m_Star4_Item, m_Star5_Item;
  // Each awakening step takes three neighbouring columns: 51 to 53 for step 2, 54 to 56 for step
  // 3, 57 to 59 for step 4 and 60 to 62 for step 5.
  std::string m_Awaken2_Item, m_Awaken2_ItemA, m_Awaken2_OtherReqs;
  std::string m_Awaken3_Item, m_Awaken3_ItemA, m_Awaken3_OtherReqs;
  std::string m_Awaken4_Item, m_Awaken4_ItemA, m_Awaken4_OtherReqs;
  std::string m_Awaken5_Item, m_Awaken5_ItemA, m_Awaken5_OtherReqs;
  int PassivesId = 0;
  std::string PassiveLv1Items, PassiveLv2Items, PassiveLv3Items, PassiveLv4Items;
};

// One level of one monster. Most stats are floats here, while the evolution gains in MonEvoData
// are whole numbers, so combining the two converts.
struct TableMonsterData {
  int m_Level = 0;
  float m_AttackDamage = 0;
  float m_AttackRange = 0;
  float m_CriticalDamage = 0;
  float m_CriticalRate = 0;
  float m_MaxHP = 0;
  float m_MaxBreak = 0;
  std::array<int, 2> m_SkillMaxLevels{};
  float m_MovementDuration = 0;
  float m_RetreatDistance = 0;
  float m_MovementSpeed = 0;
  float m_PhysicalDefense = 0;
  float m_MagicalDefense = 0;
  float m_ATBSpeed = 0;
  float m_Agility = 0;
  float m_Accuracy = 0;
  float m_Evasion = 0;
  std::string m_UpgradeItems;
  int m_Diamonds_cost = 0;
};

// One monster's stats per level.
class TableMonster : public EntityTable {
 public:
  TableMonster();
  ~TableMonster() override;

  // Fills m_Data from the level rows. Its schema is shared by all the monsters' level files, so
  // the file to load belongs to the object and not to the class.
  void ParseData() override;
  // The reference points into table data, so it must not outlive the table.
  const TableMonsterData& GetTableMonsterData(int level) const;
  // Returns a copy of the whole map, strings included. Changing it leaves the table as it was, and
  // calling it in a loop repeats the copying.
  base::OrderedMap<int, TableMonsterData> GetAllTableMonsterData() const;

  base::OrderedMap<int, TableMonsterData> m_Data;
};

// Every monster, and the level files its rows name.
class TableMonsterList : public Table {
 public:
  TableMonsterList();
  ~TableMonsterList() override;

  std::string GetFileName() const override { return std::string(schema::Monsters.file); }
  void ParseData() override;
  const TableMonsterListData& GetTableMonsterListData(int monsterId) const;
  // Not const, unlike the list lookup above, so it cannot be called through a const
  // TableMonsterList.
  const TableMonsterData& GetTableMonsterData(const std::string& tableName, int level);
  base::OrderedMap<int, TableMonsterData> GetAllTableMonsterData(const std::string& tableName);
  std::vector<int> GetAllMonsterIds() const;

  base::OrderedMap<int, TableMonsterListData> m_ListData;
  // Level tables by table name. The map owns them through unique_ptr, so the list cannot be
  // copied, and a TableMonster keeps its address even if the map moves its entries.
  base::OrderedMap<std::string, std::unique_ptr<TableMonster>> m_MonsterData;
};

struct MonEvoData {
  int Id = 0;
  int EvoLv = 0;
  int Hp = 0;
  int Attack = 0;
  int Def = 0;
  int CriticalDmg = 0;
  int CriticalRate = 0;
  int Speed = 0;
  int Agility = 0;
  int NeedLv = 0;
};

// Stat gains of evolution levels, by monster then evolution level.
class TableMonEvolution : public Table {
 public:
  TableMonEvolution();
  ~TableMonEvolution() override;

  std::string GetFileName() const override { return std::string(schema::MonEvolution.file); }
  void ParseData() override;
  // The outer key is the monster and the inner key its evolution level, so a monster with levels 1
  // and 2 is one outer entry holding two records.
  base::OrderedMap<int, base::OrderedMap<int, MonEvoData>> MonEvoDatas;
};

struct TableMonsterCostData {
  int m_Level = 0;
  int m_Cost = 0;
};

class TableMonsterCost : public Table {
 public:
  TableMonsterCost();
  ~TableMonsterCost() override;

  std::string GetFileName() const override { return std::string(schema::MonsterCost.file); }
  void ParseData() override;
  const TableMonsterCostData& GetTableMonsterCostData(int level) const;
  base::OrderedMap<int, TableMonsterCostData> m_Data;
};

struct PassiveSkillData {
  int Id = 0;
  // Five slots; the file fills the first four.
  std::array<std::optional<std::string>, 5> Names;
  // An optional keeps a slot that was not filled apart from one that holds empty text, so test a
  // slot before reading it.
  std::array<std::optional<std::string>, 5> Descriptions;
  std::string Icon;
  std::string TypeName;
  bool Stackable = false;
  int Type = 0;
  std::array<int, 5> TierValue{};
  // Params 1 to 4 stand for the four Param cells, columns 18 to 21, while the tier values stay
  // together in an array.
  float Param1 = 0;
  float Param2 = 0;
  float Param3 = 0;
  float Param4 = 0;
  std::string Effect;
};

class TablePassiveSkills : public Table {
 public:
  TablePassiveSkills();
  ~TablePassiveSkills() override;

  std::string GetFileName() const override { return std::string(schema::PassiveSkills.file); }
  void ParseData() override;
  base::OrderedMap<int, PassiveSkillData> PassiveSkillDatas;
};

struct TableConsumablesData {
  int m_Id = 0;
  std::string m_Name;
  std::string m_Description;
  std::string m_IconSubpath;
  int m_Type = 0;
  int m_SubType = 0;
  int m_Star = 0;
  int m_Value = 0;
  // Text, unlike m_Value, so it has to be parsed before any arithmetic.
  std::string m_SoldPrice;
  int m_SortWeight = 0;
  int m_PirceGroupId = 0;
};

// Items that are used up: cards, potions, materials.
class TableConsumables : public Table {
 public:
  TableConsumables();
  ~TableConsumables() override;

  std::string GetFileName() const override { return std::string(schema::Consumables.file); }
  void ParseData() override;
  // A pointer where the monster lookups return a reference, so the signature allows for no result
  // and callers should test it.
  const TableConsumablesData* GetTableConsumablesData(int consumableId) const;
  base::OrderedMap<int, TableConsumablesData> m_ConsumablesData;
};

// Item prices by construction-company level; a group listed again replaces the earlier prices.
class TableConsumablePriceGroup : public Table {
 public:
  TableConsumablePriceGroup();
  ~TableConsumablePriceGroup() override;

  std::string GetFileName() const override { return std::string(schema::ConsumablePriceGroup.file); }
  void ParseData() override;
  int GetTableConsumablesPrice(int groupId, int ccLv) const;
  // Prices by group. The schema reads twelve per group from columns 2 to 13, so level 1 is in
  // column 2 and level 12 in column 13.
  base::OrderedMap<int, std::vector<int>> m_dictPriceGroupData;
};

}  // namespace ConfigLib
