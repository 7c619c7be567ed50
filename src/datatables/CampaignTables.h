/*
 * Declares the layout of the campaign's data files, the records read from them and the tables that
 * hold the records. A column list gives number, name and cell type; a TableSchema ties that list
 * to its names; ParseData reads through the schema into a struct and stores it in the table's
 * containers. The containers are public, and some tables have no lookup method, so callers read
 * those directly. Ids that point to other tables are stored as read: no parser here looks them up
 * elsewhere.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "datatables/Table.h"

namespace ConfigLib {

namespace columns {
using enum eCellType;
// The names are the strings that ParseData passes to Row, so a rename has to be made in both
// places, with the same upper and lower case. Int, Text and the other cell types come from the
// using enum above, which keeps them inside this namespace.
inline constexpr Column PveAreas[] = {{0, "AId", Int}, {1, "Name", Text}, {2, "Description", Text}};
inline constexpr Column PveSections[] = {
    {0, "SId", Int}, {1, "AId", Int}, {2, "Icon", Text}, {3, "Name", Text}};
// The numbers are not a running count: 3 and 19 to 21 have no entry, so nothing is read under
// them. A new entry needs its own number, not its place in this list. The area column is spelled
// "Aid" here but "AId" in PveAreas and PveSections.
inline constexpr Column PveLevels[] = {
    {0, "LId", Text},
    {1, "IsEvent", Int},
    {2, "SId", Int},
    {4, "HaveBoss", Flag},
    {5, "CamTemplate", Text},
    {6, "Name", Text},
    {7, "Goal", Text},
    {8, "Icon", Text},
    {9, "File", Text},
    {10, "Aid", Int},
    {11, "Index", Int},
    {12, "RewardsOneId", Int},
    {13, "RewardsTwoId", Int},
    {14, "RewardsThreeId", Int},
    {15, "RepeatRewardsId", Int},
    {16, "MapSize", Int},
    {17, "Monsters", Text},
    {18, "MonsterCoef", FloatList, ','},
    {22, "Star1Config", Int},
    {23, "Star2Config", Int},
    {24, "Star3Config", Int},
    {25, "WinCondition", Int},
    {26, "WinConditionParams", IntList, ','},
    {27, "Progression", Flag},
    {28, "Angle", Int},
    {29, "BattleType", Int},
    {30, "NextLevel", Text},
    {31, "DurationSeconds", Int},
    {32, "WallHp", Text},
    {33, "StaminaCost", Int},
    {34, "BGM", Text},
    {35, "Recovery", Int},
    {36, "AllyNpcID", Int},
    {37, "EnemyNpcID", Int},
    {38, "Hint", Int},
    {39, "HintEnd", Int},
};
// Shares many column names with PveLevels but under other numbers: MapSize is 2 here and 16 there.
// The two lists cannot stand in for each other.
inline constexpr Column PveSubLevels[] = {
    {0, "LId", Text},
    {1, "File", Text},
    {2, "MapSize", Int},
    {3, "HaveBoss", Flag},
    {4, "CamTemplate", Text},
    {5, "Monsters", Text},
    {6, "MonsterCoef", FloatList, ','},
    {7, "WinCondition", Int},
    {8, "WinConditionParams", IntList, ','},
    {9, "Progression", Flag},
    {10, "NextLevel", Text},
    {11, "DurationSeconds", Int},
    {12, "WallHp", Text},
    {13, "BGM", Text},
    {14, "Angle", Int},
    {15, "Recovery", Int},
    {16, "Hint", Int},
    {17, "HintEnd", Int},
};
inline constexpr Column PveStory[] = {{0, "StoryID", Int},   {1, "LevelID", Text}, {2, "Dialogue", Text},
                                      {3, "StoryType", Int}, {4, "Name", Text},    {5, "SNumber", Text}};
inline constexpr Column PveNPC[] = {
    {0, "NpcID", Int}, {1, "NpcName", Text}, {2, "NpcIcon", Text}, {3, "NpcAlliance", Text}};
inline constexpr Column StarsConfig[] = {
    {0, "Id", Int}, {1, "Condition", Int}, {2, "Param", Int}, {3, "EndOfBattle", Flag}, {4, "TextID", Text}};
inline constexpr Column PvpCost[] = {{0, "Level", Int}, {1, "Cost", Int}};
// The cells are read into TableDropsData in this same order, with Notes before Quality.
inline constexpr Column Drops[] = {
    {0, "DropGroupId", Int},  {1, "DropType", Int},        {2, "IdType", Int},
    {3, "ConsumableId", Int}, {4, "DropProbability", Int}, {5, "MinNumber", Int},
    {6, "MaxNumber", Int},    {7, "Notes", Text},          {8, "Quality", Int}};
// DropIds is declared Wrapped, yet ParseData takes the cell as text and does the trimming,
// splitting and number parsing itself. The '|' given here and the one in that Split call must
// agree.
inline constexpr Column Rewards[] = {{0, "RewardId", Int}, {1, "DropIds", Wrapped, '|'}, {2, "NeedLvl", Int}};
inline constexpr Column Stamina[] = {{0, "Level", Int}, {1, "Stamina", Int}, {2, "RenewTime", Int}};
inline constexpr Column Keys[] = {
    {0, "Switch", Int}, {1, "MaxNum", Int}, {2, "RenewTime", Int}, {3, "InitaKeysNum", Int}};
inline constexpr Column Wall[] = {{0, "WallId", Int}, {1, "ConfigFile", Text}, {2, "SizeX", Int},
                                  {3, "SizeZ", Int},  {4, "HP", Int},          {5, "Type", Int},
                                  {6, "Icon", Text}};
}  // namespace columns

namespace schema {
// Each schema shares its name with its column list and is told apart by the namespace. ParseData
// passes it to Row as a template argument, which is why it has to be a constant with a fixed place
// in the program.
inline constexpr TableSchema PveAreas{"PveAreas", "tPveAreas", columns::PveAreas};
inline constexpr TableSchema PveSections{"PveSections", "tPveSections", columns::PveSections};
inline constexpr TableSchema PveLevels{"PveLevels", "tPveLevels", columns::PveLevels};
inline constexpr TableSchema PveSubLevels{"PveSubLevels", "tPveSubLevels", columns::PveSubLevels};
inline constexpr TableSchema PveStory{"PveStory", "tPveStory", columns::PveStory};
inline constexpr TableSchema PveNPC{"PveNPC", "tPveNPC", columns::PveNPC};
inline constexpr TableSchema StarsConfig{"StarsConfig", "tStarsConfig", columns::StarsConfig};
inline constexpr TableSchema PvpCost{"PvpCost", "tPvpCost", columns::PvpCost};
inline constexpr TableSchema Drops{"Drops", "tDrops", columns::Drops};
inline constexpr TableSchema Rewards{"Rewards", "tRewards", columns::Rewards};
inline constexpr TableSchema Stamina{"Stamina", "tStamina", columns::Stamina};
// The second name is "tKey", without the s, so it cannot be formed by putting a t before the first
// name.
inline constexpr TableSchema Keys{"Keys", "tKey", columns::Keys};
inline constexpr TableSchema Wall{"Wall", "tWall", columns::Wall};
}  // namespace schema

// Filled by position in ParseData, as are the other records built with braces there: reordering
// members of like type compiles but puts cells in the wrong fields.
struct AreaData {
  int AId = 0;
  std::string Name;
  std::string Description;
};

class TablePveAreas : public Table {
 public:
  TablePveAreas();
  ~TablePveAreas() override;

  // The name comes from the schema, so it is written in one place for this table; the other tables
  // do the same.
  std::string GetFileName() const override { return std::string(schema::PveAreas.file); }
  void ParseData() override;
  base::OrderedMap<int, AreaData> PveAreaDatas;
  // Ids in row order, one entry per parsed row.
  std::vector<int> PveAreaIds;
};

struct SectionData {
  int SId = 0;
  int AId = 0;
  std::string Icon;
  std::string Name;
};

// Links areas to sections: GetSidListByAid gives an area's section ids, and GetSectionDataBySid
// turns each of them into its record.
class TablePveSections : public Table {
 public:
  TablePveSections();
  ~TablePveSections() override;

  std::string GetFileName() const override { return std::string(schema::PveSections.file); }
  void ParseData() override;
  const std::vector<int>* GetSidListByAid(int Aid) const;
  const SectionData* GetSectionDataBySid(int SId) const;

  base::OrderedMap<int, SectionData> m_SectionDataDic;
  // Keyed by AId, not SId. An area that no row names has no entry, so its lookup gives no list
  // instead of an empty one.
  base::OrderedMap<int, std::vector<int>> m_SectionSidListDic;
};

// Filled field by field by name, so the member order here is free to differ from the column order.
struct LevelData {
  std::string LId;
  // Zero means a normal level and anything else an event level; this picks the maps the record
  // goes into.
  int IsEvent = 0;
  int SId = 0;
  bool HaveBoss = false;
  std::string CamTemplate;
  std::string Name;
  std::string Goal;
  std::string Icon;
  std::string File;
  int Aid = 0;
  int Index = 0;
  int RewardsOneId = 0;
  int RewardsTwoId = 0;
  int RewardsThreeId = 0;
  int RepeatRewardsId = 0;
  int m_MapSize = 0;
  std::string Monsters;
  std::optional<std::vector<float>> MonsterCoef;  // absent when the file has no such column
  int Star1Config = 0;
  int Star2Config = 0;
  int Star3Config = 0;
  int WinCondition = 0;
  // Parameters the file leaves out are 0, so after loading they look the same as a 0 written in
  // the file.
  int WinConditionParam1 = 0, WinConditionParam2 = 0, WinConditionParam3 = 0, WinConditionParam4 = 0,
      WinConditionParam5 = 0;
  bool m_Progression = false;
  int m_Angle = 0;
  int BattleType = 0;
  std::string NextLevel;
  int DurationSeconds = 0;
  // Held as text, unlike the integer m_HP of TableWallData; a reader that needs a number has to
  // convert it.
  std::string m_WallHp;
  int StaminaCost = 0;
  std::string BGM;
  int Recovery = 0;
  int AllyNpcID = 0;
  int EnemyNpcID = 0;
  int Hint = 0;
  int HintEnd = 0;
};

// The campaign's levels, normal and event levels apart.
class TablePveLevels : public Table {
 public:
  TablePveLevels();
  ~TablePveLevels() override;

  std::string GetFileName() const override { return std::string(schema::PveLevels.file); }
  void ParseData() override;
  // isEvent picks the map to search, and the other one is not tried. An event level asked for with
  // false is not found unless a normal level has the same id.
  const LevelData* GetPveLevelDataByLId(const std::string& levelId, bool isEvent) const;
  const std::vector<std::string>* GetPveLevelIdsBySId(int SId, bool isEvent) const;
  std::vector<std::string> GetPveLevelList(bool isEvent) const;

  base::OrderedMap<std::string, LevelData> PveNormalLevelDatas;
  base::OrderedMap<std::string, LevelData> PveEventLevelDatas;
  // Level ids by section, in row order. ParseData fills this together with the map of records, and
  // code that changes one has to change the other.
  base::OrderedMap<int, std::vector<std::string>> PveNormalLevelIdsBySId;
  base::OrderedMap<int, std::vector<std::string>> PveEventLevelIdsBySId;
};

// Has no IsEvent, SId, rewards or stars: a sub-level is found by LId alone, in one map.
struct SubLevelData {
  std::string LId;
  std::string File;
  int m_MapSize = 0;
  bool HaveBoss = false;
  std::string CamTemplate;
  std::string Monsters;
  // Empty optional and empty list are different states here too, so test has_value() before
  // reading.
  std::optional<std::vector<float>> MonsterCoef;
  int WinCondition = 0;
  // Filled by the same template as in LevelData, so the five names must stay identical in both
  // structs.
  int WinConditionParam1 = 0, WinConditionParam2 = 0, WinConditionParam3 = 0, WinConditionParam4 = 0,
      WinConditionParam5 = 0;
  bool m_Progression = false;
  std::string NextLevel;
  int DurationSeconds = 0;
  std::string m_WallHp;
  std::string m_BGM;
  int m_Angle = 0;
  int m_Recovery = 0;
  int m_Hint = 0;
  int m_HintEnd = 0;
};

// The waves that follow a level.
class TablePveSubLevels : public Table {
 public:
  TablePveSubLevels();
  ~TablePveSubLevels() override;

  std::string GetFileName() const override { return std::string(schema::PveSubLevels.file); }
  void ParseData() override;
  // Returns a reference where the normal level lookup returns a pointer, so a missing id cannot
  // come back as null.
  const SubLevelData& GetSubLevelDataByLId(const std::string& levelId) const;
  base::OrderedMap<std::string, SubLevelData> PveSubLevelDatas;
};

struct StoryData {
  int StoryID = 0;
  std::string LevelID;
  std::string Dialogue;
  int StoryType = 0;
  std::string Name;
  std::string SNumber;
};

class TablePveStory : public Table {
 public:
  TablePveStory();
  ~TablePveStory() override;

  std::string GetFileName() const override { return std::string(schema::PveStory.file); }
  void ParseData() override;
  const std::vector<StoryData>* GetStoryDataByLevelID(const std::string& LevelID) const;
  // One level can have several story rows, hence a list per LevelID; use StoryType or the order to
  // tell them apart.
  base::OrderedMap<std::string, std::vector<StoryData>> m_StoryDic;
};

struct PveNpc {
  int NpcID = 0;
  std::string NpcName;
  std::string NpcIcon;
  std::string NpcAlliance;
};

class TablePveNPC : public Table {
 public:
  TablePveNPC();
  ~TablePveNPC() override;

  std::string GetFileName() const override { return std::string(schema::PveNPC.file); }
  void ParseData() override;
  const PveNpc* GetPveNpcDataByID(int iID) const;
  base::OrderedMap<int, PveNpc> PveNpcDatas;
};

// Does not hold its own id; code that needs it later has to keep the key it searched with.
struct TableStarsConditionData {
  int m_Condition = 0;
  int m_Param = 0;
  bool m_EndOfBattle = false;
  std::string m_TextID;
};

class TableStarsConfig : public Table {
 public:
  TableStarsConfig();
  ~TableStarsConfig() override;

  std::string GetFileName() const override { return std::string(schema::StarsConfig.file); }
  void ParseData() override;
  // index is the Id cell of the row, not a position in the table: with rows 10 and 20, the second
  // one is asked for with 20.
  const TableStarsConditionData& GetTableStarsConditionData(int index) const;
  base::OrderedMap<int, TableStarsConditionData> m_ListData;
};

class TablePvPCost : public Table {
 public:
  TablePvPCost();
  ~TablePvPCost() override;

  std::string GetFileName() const override { return std::string(schema::PvpCost.file); }
  void ParseData() override;
  // Level to cost, with no record type between them and no lookup method; callers search the map
  // themselves.
  base::OrderedMap<int, int> PvpCostDatas;
};

// One possible drop of a group. Several rows can share m_DropGroupId, so it does not identify a
// row.
struct TableDropsData {
  int m_DropGroupId = 0;
  int m_DropType = 0;
  int m_IdType = 0;
  int m_ConsumableId = 0;
  // The integer as read; loading neither scales it nor checks that a group adds up to a given
  // total.
  int m_DropProbability = 0;
  int m_MinNumber = 0;
  // Exclusive when above m_MinNumber: 1 and 2 always give 1. Use CountRange instead of reading the
  // pair directly.
  int m_MaxNumber = 0;
  std::string m_Notes;
  int m_Quality = 0;

  // The counts the row drops, both ends included: from m_MinNumber up to one below m_MaxNumber, as the
  // battle draws them; m_MinNumber alone when it is not below m_MaxNumber.
  std::pair<int, int> CountRange() const;
};

struct TableDropGroupData {
  std::vector<TableDropsData> m_Drops;
};

class TableDropGroups : public Table {
 public:
  TableDropGroups();
  ~TableDropGroups() override;

  std::string GetFileName() const override { return std::string(schema::Drops.file); }
  void ParseData() override;
  const TableDropGroupData* GetTableDropGroupData(int dropGroupId) const;
  // A group has an entry only if some row names it, so an entry made by ParseData holds at least
  // one drop.
  base::OrderedMap<int, TableDropGroupData> m_DropGroupsData;
};

struct TableRewardsData {
  int m_RewardId = 0;
  // Ids in the order of the cell, repeats kept. They are plain numbers until a caller looks them
  // up.
  std::vector<int> m_DropIds;
  int m_NeedLvl = 0;
};

class TableRewards : public Table {
 public:
  TableRewards();
  ~TableRewards() override;

  std::string GetFileName() const override { return std::string(schema::Rewards.file); }
  void ParseData() override;
  const TableRewardsData* GetTableRewardsData(int rewardId) const;
  base::OrderedMap<int, TableRewardsData> m_ListData;
};

struct TableStaminaData {
  int level = 0;
  int Stamina = 0;
  int RenewTime = 0;
};

class TableStamina : public Table {
 public:
  TableStamina();
  ~TableStamina() override;

  std::string GetFileName() const override { return std::string(schema::Stamina.file); }
  void ParseData() override;
  // Keyed by the Level cell, which the record also keeps in its level member.
  base::OrderedMap<int, TableStaminaData> m_TableStaminaDic;
};

// Settings for the whole game table, not one record per key, which is why TableKeys holds a single
// value and no map.
struct TableKeyData {
  int mSwitch = 0;
  int MaxNum = 0;
  int RenewTime = 0;
  int InitaKeysNum = 0;
};

// The key settings: the last row counts.
class TableKeys : public Table {
 public:
  TableKeys();
  ~TableKeys() override;

  std::string GetFileName() const override { return std::string(schema::Keys.file); }
  void ParseData() override;
  // Empty until a row has been parsed. Test it before use, since a file without rows leaves it
  // empty, which is not the same as a record of zeros.
  std::optional<TableKeyData> m_TableKeyData;
};

struct TableWallData {
  int m_WallId = 0;
  std::string m_ConfigFile;
  int m_SizeX = 0;
  int m_SizeZ = 0;
  int m_HP = 0;
  int m_Type = 0;
  std::string m_Icon;
};

class TableWall : public Table {
 public:
  TableWall();
  ~TableWall() override;

  std::string GetFileName() const override { return std::string(schema::Wall.file); }
  void ParseData() override;
  const TableWallData* GetTableWallData(int wallId) const;
  // Keyed by WallId; GetTableWallData searches it and returns a pointer that must be tested.
  base::OrderedMap<int, TableWallData> m_DataTable;
};

}  // namespace ConfigLib
