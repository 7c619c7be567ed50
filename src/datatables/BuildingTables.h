/*
 * Describes building data in three layers: the ids of the kinds, the catalogue with one record a
 * kind, and the level tables with one record a level. A schema ties a column layout to a file, and
 * BuildingLevelTable combines it with a record type and reads the fields the two have in common.
 * Code that knows the kind can use its alias and concrete records, while code with just an id goes
 * through CreateBuildingLevelTable, TableBuildingLevel and BuildingLevelData. A new kind with
 * levels needs an entry in each of these places, and an instantiation and a case in
 * BuildingTables.cpp.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "datatables/Table.h"

namespace ConfigLib {

// The numbers matter, not just the names: CreateBuildingLevelTable receives a plain int and casts
// it to this type, so renumbering a kind would pick another table for the same id. Being listed
// here does not give a kind a level table.
enum class eBuildingID : int {
  None = 0,
  City_Hall = 1,
  House = 2,
  Factory = 3,
  Shrine = 4,
  Bank = 5,
  SupplyDepot = 6,
  Monument = 7,
  PoliceStation = 8,
  MilitaryBase = 9,
  FireStation = 10,
  // Of the power plants, 11 to 14 have no level table; fusion, 15, does. Likewise 16 and 17 have
  // none, while the large pump station, 18, does.
  PowerPlantCoal = 11,
  PowerPlantOil = 12,
  PowerPlantSolar = 13,
  PowerPlantNuclear = 14,
  PowerPlantFusion = 15,
  WaterTower = 16,
  WaterPumpStation = 17,
  WaterPumpStationLarge = 18,
  Hospital = 19,
  University = 20,
  TradeSchool = 21,
  Retail = 22,
  Food = 23,
  Creative = 24,
  Entertainment = 25,
  Business = 26,
  Complex = 27,
  MonsterDorm = 28,
  MonsterBooth = 29,
  RuneResearchLab = 30,
  Guild = 31,
  AttackerLab = 32,
  RangerLab = 33,
  MageLab = 34,
  SupportLab = 35,
  TankLab = 36,
  AssassinLab = 37,
  GemFactory = 38,
  ConstructionCompany = 51,
  // From here down no kind has a level table, so CreateBuildingLevelTable returns null for them.
  CollectionGold = 52,
  CollectionSupply = 53,
  CollectionFaith = 54,
  Road = 100,
  MachineGun = 101,
  Mortar = 102,
  RailGun = 103,
  MissileLaunch = 104,
  TeslaTower = 105,
  TrapNet = 121,
  TrapShock = 122,
  TrapBomb = 123,
  TrapWall = 124,
  TrapPoison = 125,
  TrapPortal = 126,
};

// --- building catalogue ------------------------------------------------------------------------------

namespace columns {
using enum eCellType;
// Positions 6, 10, 12 and 13 are not declared and so not read. Size is a single cell holding two
// numbers separated by ','. UnlockNum repeats ten times from 15 and takes 15 to 24, which puts
// SelectSound at 25.
inline constexpr Column Buildings[] = {
    {0, "BId", Int},           {1, "NameTag", Text},    {2, "Icon", Text},
    {3, "ConfigFile", Text},   {4, "MenuType", Int},    {5, "LogicType", Int},
    {7, "AoeType", Int},       {8, "AoeRecv", Int},     {9, "Size", Pair, ','},
    {11, "Desc", Text},        {14, "TableName", Text}, {15, "UnlockNum", Short, 0, 10},
    {25, "SelectSound", Text},
};
}  // namespace columns

namespace schema {
inline constexpr TableSchema Buildings{"Buildings", "tBuildings", columns::Buildings};
}

struct BuildingCommonData {
  int BId = 0;
  std::string NameTag;
  std::string Icon;
  std::string ConfigFile;
  // Index into DatasByMenu, checked on load to lie from 0 to kMenuCount - 1.
  int MenuType = 0;
  int LogicType = 0;
  int AoeType = 0;
  int AoeRecv = 0;
  Dimension2D Size;
  std::string Desc;
  std::string TableName;
  // One count for each of the ten UnlockNum cells, with index 0 standing for position 1 in the
  // sense of UnlockLevel.
  std::vector<std::int16_t> UnlockNum;
  // Derived on load, not read from a column. It stays 0 when none of the counts reaches 1.
  int UnlockLevel = 0;
  std::string SelectSound;
};

// The building catalogue, one row a building kind, and its build menus.
class TableBuildings : public Table {
 public:
  TableBuildings();
  ~TableBuildings() override;

  // The error text in TableBuildings::ParseData spells out the last index, 19, and has to follow a
  // change of this number.
  static constexpr int kMenuCount = 20;

  std::string GetFileName() const override { return std::string(schema::Buildings.file); }
  void ParseData() override;

  // Owns the records. DatasByMenu merely points into it, so removing or moving an entry here would
  // leave a dangling pointer there.
  base::OrderedMap<int, BuildingCommonData> Datas;
  // A menu that no row names keeps an empty vector.
  std::array<std::vector<const BuildingCommonData*>, kMenuCount> DatasByMenu;
};

// --- level records -----------------------------------------------------------------------------------

struct BuildingLevelData {
  // GetLevelData hands out records as pointers to this base. The virtual destructor makes the type
  // polymorphic, so a caller can use dynamic_cast to reach the concrete record.
  virtual ~BuildingLevelData() = default;

  int Level = 0;
  int UpgradeTime = 0;
  int UpgradeExp = 0;
  int Hp = 0;
  int GoldCost = 0;
  int SuppliesCost = 0;
  // Stays 0 for kinds whose layout lacks the column; just RuneResearchLab and ConstructionCompany
  // declare it.
  int DiamondCost = 0;
  // Stays 0 for the city hall, whose layout has no such column.
  int CHLevelRequired = 0;
  // Kept as the text of the cell, not split on load.
  std::string RequireItems;
};

struct CityHallLevelData : BuildingLevelData {
  int Storage = 0;
  std::string UnlockRegions;
  int MinCollectV = 0;
};

struct HouseLevelData : BuildingLevelData {
  int Capacity = 0;
  int Storage = 0;
  int ModelNum = 0;
};

// Serves kinds with different layouts: PoliceStation fills just the area, Hospital area and value,
// PowerPlantFusion area and capacity, WaterPumpStationLarge capacity alone. What a layout leaves
// out keeps its default, so a 0 may mean that the column does not exist.
struct AoeBuffLevelData : BuildingLevelData {
  Dimension2D AoeSize;
  int AoeValue = 0;
  int Capacity = 0;
};

// Inherits AoeValue and Capacity, but the Factory layout declares neither, so both stay 0.
struct FactoryLevelData : AoeBuffLevelData {
  int Production = 0;
  int Storage = 0;
};

// As with the factory, the inherited AoeValue and Capacity have no column and stay 0.
struct ShrineLevelData : AoeBuffLevelData {
  int Storage = 0;
  int MinCollectV = 0;
};

// Bank, SupplyDepot and Monument share this record and one layout; their schemas keep the table
// types apart.
struct StorageLevelData : BuildingLevelData {
  int Storage = 0;
};

struct LevelCapLevelData : BuildingLevelData {
  int LevelCap = 0;
};

// Derives from the level cap record, so code written for LevelCapLevelData can read the cap here
// as well.
struct ResearchLabData : LevelCapLevelData {
  int TCMaxNum = 0;
};

// Shared by the six class labs. A row supplies three buff triples, and a key repeated within the
// row is reported on load.
struct ClassLevelData : BuildingLevelData {
  // Buff key -> [value with no population, value at full population].
  base::OrderedMap<int, std::array<float, 2>> ClassBuff;
  Dimension2D AoeSize;
  int PopReq = 0;
};

struct GemFactoryLevelData : BuildingLevelData {
  int UnlockSlots = 0;
  std::string UnlockGems;
};

// --- level tables ------------------------------------------------------------------------------------

namespace columns {
// Columns shared by most level tables; each kind adds its own.
#define TORV_LEVEL_BASE                                                                          \
  {0, "Level", Int}, {1, "UpgradeTime", Int}, {2, "GoldCost", Int}, {3, "RequireItems", Text}, { \
    4, "SuppliesCost", Int                                                                       \
  }
// The base macro supplies positions 0 to 4. Positions may have gaps: 5, 7 to 10 and 14 to 24 are
// passed over here. MinCollectV sits at 25 but at 13 for the shrine; since parsing goes by name,
// such differences stay within the layouts.
inline constexpr Column CityHallLevels[] = {
    TORV_LEVEL_BASE,      {6, "UpgradeExp", Int},      {11, "Hp", Int},
    {12, "Storage", Int}, {13, "UnlockRegions", Text}, {25, "MinCollectV", Int}};
// ModelNum takes position 6 and pushes UpgradeExp to 7 and CHLevelRequired to 8. The layout
// therefore builds on TORV_LEVEL_BASE and not on TORV_LEVEL_COMMON, which fixes those two at 6 and
// 7.
inline constexpr Column HouseLevels[] = {
    TORV_LEVEL_BASE,      {6, "ModelNum", Int}, {7, "UpgradeExp", Int}, {8, "CHLevelRequired", Int},
    {9, "Capacity", Int}, {10, "Hp", Int},      {11, "Storage", Int}};
// Expands TORV_LEVEL_BASE at the place of use, so both macros have to stay defined until the last
// layout that needs them.
#define TORV_LEVEL_COMMON                    \
  TORV_LEVEL_BASE, {6, "UpgradeExp", Int}, { \
    7, "CHLevelRequired", Int                \
  }
// AoeSize is one cell with two numbers and takes just position 8. Position 9, which
// AreaValueLevels reads as AoeValue, is passed over here.
inline constexpr Column FactoryLevels[] = {TORV_LEVEL_COMMON,
                                           {8, "AoeSize", Pair, ','},
                                           {10, "Hp", Int},
                                           {11, "Production", Int},
                                           {12, "Storage", Int}};
// Position 11, Production in the factory layout, is not read for the shrine.
inline constexpr Column ShrineLevels[] = {TORV_LEVEL_COMMON,
                                          {8, "AoeSize", Pair, ','},
                                          {10, "Hp", Int},
                                          {12, "Storage", Int},
                                          {13, "MinCollectV", Int}};
// With no area column, Hp and Storage move up to 8 and 9.
inline constexpr Column StorageLevels[] = {TORV_LEVEL_COMMON, {8, "Hp", Int}, {9, "Storage", Int}};
inline constexpr Column AreaLevels[] = {TORV_LEVEL_COMMON, {8, "AoeSize", Pair, ','}, {10, "Hp", Int}};
// AreaLevels with AoeValue added at 9. AreaLevels passes over that position, so Hp is at 10 in
// both.
inline constexpr Column AreaValueLevels[] = {
    TORV_LEVEL_COMMON, {8, "AoeSize", Pair, ','}, {9, "AoeValue", Int}, {10, "Hp", Int}};
// Capacity takes position 8 here and the area comes last, at 11, though the record type is the one
// the other area kinds use.
inline constexpr Column FusionLevels[] = {
    TORV_LEVEL_COMMON, {8, "Capacity", Int}, {9, "Hp", Int}, {11, "AoeSize", Pair, ','}};
// Declares no area, so these records keep the default AoeSize.
inline constexpr Column CapacityLevels[] = {TORV_LEVEL_COMMON, {8, "Capacity", Int}, {9, "Hp", Int}};
inline constexpr Column LevelCapLevels[] = {TORV_LEVEL_COMMON, {8, "LevelCap", Int}, {9, "Hp", Int}};
// DiamondCost at 6 shifts UpgradeExp and CHLevelRequired by one, as ModelNum does for the house,
// so this layout also starts from the base macro.
inline constexpr Column ResearchLabLevels[] = {
    TORV_LEVEL_BASE,      {6, "DiamondCost", Int}, {7, "UpgradeExp", Int}, {8, "CHLevelRequired", Int},
    {9, "LevelCap", Int}, {10, "Hp", Int},         {11, "TCMaxNum", Int}};
// Three buff triples from column 10: key, value at full population, value at no population.
inline constexpr Column ClassLabLevels[] = {TORV_LEVEL_COMMON,
                                            {8, "AoeSize", Pair, ','},
                                            {9, "PopReq", Int},
                                            {10, "ClassBuffKey", Int, 0, 3, 3},
                                            {11, "ClassBuffFull", Float, 0, 3, 3},
                                            {12, "ClassBuffNone", Float, 0, 3, 3},
                                            {19, "Hp", Int}};
inline constexpr Column GemFactoryLevels[] = {
    TORV_LEVEL_COMMON, {8, "UnlockSlots", Int}, {9, "UnlockGems", Text}, {10, "Hp", Int}};
// Written out in full because it leaves out positions 2 and 4, the gold and supplies costs in the
// base macro. Both costs stay 0 in its records.
inline constexpr Column ConstructionCompanyLevels[] = {
    {0, "Level", Int},       {1, "UpgradeTime", Int}, {3, "RequireItems", Text},
    {6, "DiamondCost", Int}, {7, "UpgradeExp", Int},  {8, "CHLevelRequired", Int},
    {9, "Hp", Int}};
#undef TORV_LEVEL_COMMON
#undef TORV_LEVEL_BASE
}  // namespace columns

namespace schema {
// The schemas below also serve as template arguments, taken by reference. Two with the same
// layout, such as Bank and SupplyDepot, therefore still make two distinct table types, each with
// its own file name.
inline constexpr TableSchema CityHall{"CityHall", "tCityHall", columns::CityHallLevels};
inline constexpr TableSchema House{"House", "tHouse", columns::HouseLevels};
inline constexpr TableSchema Factory{"Factory", "tFactory", columns::FactoryLevels};
inline constexpr TableSchema Shrine{"Shrine", "tShrine", columns::ShrineLevels};
inline constexpr TableSchema Bank{"Bank", "tBank", columns::StorageLevels};
inline constexpr TableSchema SupplyDepot{"SupplyDepot", "tSupplyDepot", columns::StorageLevels};
inline constexpr TableSchema Monument{"Monument", "tMonument", columns::StorageLevels};
inline constexpr TableSchema PoliceStation{"PoliceStation", "tPoliceStation", columns::AreaLevels};
inline constexpr TableSchema MilitaryBase{"MilitaryBase", "tMilitaryBase", columns::AreaValueLevels};
inline constexpr TableSchema FireStation{"FireStation", "tFireStation", columns::AreaLevels};
inline constexpr TableSchema PowerPlantFusion{"PowerPlantFusion", "tPowerPlantFusion", columns::FusionLevels};
inline constexpr TableSchema WaterPumpStationLarge{"WaterPumpStationLarge", "tWaterPumpStationLarge",
                                                   columns::CapacityLevels};
inline constexpr TableSchema Hospital{"Hospital", "tHospital", columns::AreaValueLevels};
inline constexpr TableSchema University{"University", "tUniversity", columns::AreaValueLevels};
inline constexpr TableSchema TradeSchool{"TradeSchool", "tTradeSchool", columns::AreaValueLevels};
inline constexpr TableSchema Retail{"Retail", "tRetail", columns::AreaValueLevels};
inline constexpr TableSchema Food{"Food", "tFood", columns::AreaValueLevels};
inline constexpr TableSchema Creative{"Creative", "tCreative", columns::AreaValueLevels};
inline constexpr TableSchema Entertainment{"Entertainment", "tEntertainment", columns::AreaValueLevels};
inline constexpr TableSchema Business{"Business", "tBusiness", columns::AreaValueLevels};
inline constexpr TableSchema Complex{"Complex", "tComplex", columns::AreaValueLevels};
inline constexpr TableSchema MonsterDorm{"MonsterDorm", "tMonsterDorm", columns::LevelCapLevels};
inline constexpr TableSchema MonsterBooth{"MonsterBooth", "tMonsterBooth", columns::LevelCapLevels};
inline constexpr TableSchema RuneResearchLab{"RuneResearchLab", "tRuneResearchLab",
                                             columns::ResearchLabLevels};
inline constexpr TableSchema Guild{"Guild", "tGuild", columns::LevelCapLevels};
inline constexpr TableSchema AttackerLab{"AttackerLab", "tAttackerLab", columns::ClassLabLevels};
inline constexpr TableSchema RangerLab{"RangerLab", "tRangerLab", columns::ClassLabLevels};
inline constexpr TableSchema MageLab{"MageLab", "tMageLab", columns::ClassLabLevels};
inline constexpr TableSchema SupportLab{"SupportLab", "tSupportLab", columns::ClassLabLevels};
inline constexpr TableSchema TankLab{"TankLab", "tTankLab", columns::ClassLabLevels};
inline constexpr TableSchema AssassinLab{"AssassinLab", "tAssassinLab", columns::ClassLabLevels};
inline constexpr TableSchema GemFactory{"GemFactory", "tGemFactory", columns::GemFactoryLevels};
inline constexpr TableSchema ConstructionCompany{"ConstructionCompany", "tConstructionCompany",
                                                 columns::ConstructionCompanyLevels};
}  // namespace schema

// Base of the level tables of the building kinds: one row a level.
class TableBuildingLevel : public Table {
 public:
  TableBuildingLevel();
  ~TableBuildingLevel() override;

  // Null for a level without a row. The record belongs to the table and must not be used after the
  // table is gone.
  virtual const BuildingLevelData* GetLevelData(int level) const = 0;

  // Highest level among the parsed rows, 0 before any are read. Levels may have gaps, so
  // GetLevelData can return null even below it.
  int MaxLevel = 0;
};

// The level table of one building kind, read through its declared columns.
template <class Record, const TableSchema& Schema>
class BuildingLevelTable : public TableBuildingLevel {
 public:
  using RecordType = Record;

  BuildingLevelTable();
  ~BuildingLevelTable() override;

  std::string GetFileName() const override { return std::string(Schema.file); }
  void ParseData() override;
  // Returns the concrete record as its base, so Record has to derive from BuildingLevelData.
  const BuildingLevelData* GetLevelData(int level) const override { return FindOrNull(Datas, level); }

  // Concrete records by level, for callers that know the kind and want its own fields without a
  // cast.
  base::OrderedMap<int, Record> Datas;
};

using TableCityHall = BuildingLevelTable<CityHallLevelData, schema::CityHall>;
using TableHouse = BuildingLevelTable<HouseLevelData, schema::House>;
using TableFactory = BuildingLevelTable<FactoryLevelData, schema::Factory>;
using TableShrine = BuildingLevelTable<ShrineLevelData, schema::Shrine>;
using TableBank = BuildingLevelTable<StorageLevelData, schema::Bank>;
using TableSupplyDepot = BuildingLevelTable<StorageLevelData, schema::SupplyDepot>;
using TableMonument = BuildingLevelTable<StorageLevelData, schema::Monument>;
using TablePoliceStation = BuildingLevelTable<AoeBuffLevelData, schema::PoliceStation>;
using TableMilitaryBase = BuildingLevelTable<AoeBuffLevelData, schema::MilitaryBase>;
using TableFireStation = BuildingLevelTable<AoeBuffLevelData, schema::FireStation>;
using TablePowerPlantFusion = BuildingLevelTable<AoeBuffLevelData, schema::PowerPlantFusion>;
using TableWaterPumpStationLarge = BuildingLevelTable<AoeBuffLevelData, schema::WaterPumpStationLarge>;
using TableHospital = BuildingLevelTable<AoeBuffLevelData, schema::Hospital>;
using TableUniversity = BuildingLevelTable<AoeBuffLevelData, schema::University>;
using TableTradeSchool = BuildingLevelTable<AoeBuffLevelData, schema::TradeSchool>;
using TableRetail = BuildingLevelTable<AoeBuffLevelData, schema::Retail>;
using TableFood = BuildingLevelTable<AoeBuffLevelData, schema::Food>;
using TableCreative = BuildingLevelTable<AoeBuffLevelData, schema::Creative>;
using TableEntertainment = BuildingLevelTable<AoeBuffLevelData, schema::Entertainment>;
using TableBusiness = BuildingLevelTable<AoeBuffLevelData, schema::Business>;
using TableComplex = BuildingLevelTable<AoeBuffLevelData, schema::Complex>;
using TableMonsterDorm = BuildingLevelTable<LevelCapLevelData, schema::MonsterDorm>;
using TableMonsterBooth = BuildingLevelTable<LevelCapLevelData, schema::MonsterBooth>;
using TableRuneResearchLab = BuildingLevelTable<ResearchLabData, schema::RuneResearchLab>;
using TableGuild = BuildingLevelTable<LevelCapLevelData, schema::Guild>;
using TableAttackerLab = BuildingLevelTable<ClassLevelData, schema::AttackerLab>;
using TableRangerLab = BuildingLevelTable<ClassLevelData, schema::RangerLab>;
using TableMageLab = BuildingLevelTable<ClassLevelData, schema::MageLab>;
using TableSupportLab = BuildingLevelTable<ClassLevelData, schema::SupportLab>;
using TableTankLab = BuildingLevelTable<ClassLevelData, schema::TankLab>;
using TableAssassinLab = BuildingLevelTable<ClassLevelData, schema::AssassinLab>;
using TableGemFactory = BuildingLevelTable<GemFactoryLevelData, schema::GemFactory>;
using TableConstructionCompany = BuildingLevelTable<BuildingLevelData, schema::ConstructionCompany>;

// Compiled once, in BuildingTables.cpp.
extern template class BuildingLevelTable<CityHallLevelData, schema::CityHall>;
// The constructor, destructor and ParseData are defined in BuildingTables.cpp alone, so a kind
// used elsewhere needs its line here and the matching instantiation there.
extern template class BuildingLevelTable<HouseLevelData, schema::House>;
extern template class BuildingLevelTable<FactoryLevelData, schema::Factory>;
extern template class BuildingLevelTable<ShrineLevelData, schema::Shrine>;
extern template class BuildingLevelTable<StorageLevelData, schema::Bank>;
extern template class BuildingLevelTable<StorageLevelData, schema::SupplyDepot>;
extern template class BuildingLevelTable<StorageLevelData, schema::Monument>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::PoliceStation>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::MilitaryBase>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::FireStation>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::PowerPlantFusion>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::WaterPumpStationLarge>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::Hospital>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::University>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::TradeSchool>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::Retail>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::Food>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::Creative>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::Entertainment>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::Business>;
extern template class BuildingLevelTable<AoeBuffLevelData, schema::Complex>;
extern template class BuildingLevelTable<LevelCapLevelData, schema::MonsterDorm>;
extern template class BuildingLevelTable<LevelCapLevelData, schema::MonsterBooth>;
extern template class BuildingLevelTable<ResearchLabData, schema::RuneResearchLab>;
extern template class BuildingLevelTable<LevelCapLevelData, schema::Guild>;
extern template class BuildingLevelTable<ClassLevelData, schema::AttackerLab>;
extern template class BuildingLevelTable<ClassLevelData, schema::RangerLab>;
extern template class BuildingLevelTable<ClassLevelData, schema::MageLab>;
extern template class BuildingLevelTable<ClassLevelData, schema::SupportLab>;
extern template class BuildingLevelTable<ClassLevelData, schema::TankLab>;
extern template class BuildingLevelTable<ClassLevelData, schema::AssassinLab>;
extern template class BuildingLevelTable<GemFactoryLevelData, schema::GemFactory>;
extern template class BuildingLevelTable<BuildingLevelData, schema::ConstructionCompany>;

// A new, loaded level table of the building kind, or null for a kind without levels.
std::unique_ptr<TableBuildingLevel> CreateBuildingLevelTable(int bId);

}  // namespace ConfigLib
