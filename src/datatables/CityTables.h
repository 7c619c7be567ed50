/*
 * Declares the schemas, record types and table classes for city building, shop and settings data.
 * A column list gives names and cell types, a TableSchema joins that list to a table's names, and
 * ParseData uses the schema to read rows into the class's public map. GetFileName takes its answer
 * from the same schema, so a table's file name is written once. A change to a column has to be
 * made in both the list here and the matching ParseData, since the two are tied by the column
 * name.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "datatables/Table.h"

namespace ConfigLib {

namespace columns {
using enum eCellType;
// The cell types stand unqualified because of the using enum above. These arrays share their names
// with the schemas below, and the separate namespaces keep the two apart.
inline constexpr Column HouseMinPop[] = {{0, "Num", Int}, {1, "Population", Int}};
// The trailing 3 lets one column name cover three cells, which ParseData reads as Population 0, 1
// and 2.
inline constexpr Column BuildingReqPop[] = {{0, "BId", Int}, {1, "Population", Int, 0, 3}};
inline constexpr Column Regions[] = {
    {0, "Index", Int}, {1, "PlayerLevel", Int}, {2, "Population", Int}, {3, "Items", Text}};
inline constexpr Column RoadCost[] = {{0, "Level", Int}, {1, "Cost", Int}};
inline constexpr Column ConstructionCompanyPrice[] = {{0, "Order", Int}, {1, "Price", Int}};
inline constexpr Column GemTime[] = {{0, "GemId", Int}, {1, "Time", Int}};
inline constexpr Column Resource[] = {{0, "Id", Int},           {1, "Type", Int},  {2, "Name", Text},
                                      {3, "Description", Text}, {4, "Icon", Text}, {5, "Amount", Int},
                                      {6, "ProductId", Text},   {7, "Price", Int}, {8, "Bonus", Int},
                                      {9, "Hot", Flag}};
// Positions 0 and 2 are not listed, so the numbering has gaps; do not renumber the entries to
// close them.
inline constexpr Column ResExchange[] = {
    {1, "Type", Int}, {3, "Max", Int}, {4, "Rate", Int}, {5, "Coef", Float, 0, 3}};
inline constexpr Column Property[] = {{0, "Key", Text}, {1, "Value", Text}};
}  // namespace columns

namespace schema {
// The schemas are used as template arguments of Row, so they have to be compile-time constants.
// Being inline, each is one object shared by all source files that include this header.
inline constexpr TableSchema HouseMinPop{"HouseMinPop", "tHouseMinPop", columns::HouseMinPop};
inline constexpr TableSchema BuildingReqPop{"BuildingReqPop", "tBuildingReqPop", columns::BuildingReqPop};
inline constexpr TableSchema Regions{"Regions", "tRegionsCondition", columns::Regions};
// The two names of a table need not resemble each other: RoadCost goes with tRoad, and Regions
// above with tRegionsCondition.
inline constexpr TableSchema RoadCost{"RoadCost", "tRoad", columns::RoadCost};
inline constexpr TableSchema ConstructionCompanyPrice{"ConstructionCompanyPrice", "tConstructionCompanyPrice",
                                                      columns::ConstructionCompanyPrice};
inline constexpr TableSchema GemTime{"GemTime", "tGemTime", columns::GemTime};
inline constexpr TableSchema Resource{"Resource", "tResource", columns::Resource};
inline constexpr TableSchema ResExchange{"ResExchange", "tResExchange", columns::ResExchange};
inline constexpr TableSchema Property{"Property", "tProperty", columns::Property};
}  // namespace schema

// Population needed before the n-th house can be built.
class TableHouseMinPop : public Table {
 public:
  TableHouseMinPop();
  ~TableHouseMinPop() override;

  std::string GetFileName() const override { return std::string(schema::HouseMinPop.file); }
  void ParseData() override;
  // Num to Population. GetHousePop looks it up and expects the number to be present.
  base::OrderedMap<int, int> HouseMinPopDatas;
};

// Population needed for the first, second and third building of a kind.
class TableBuildingReqPop : public Table {
 public:
  TableBuildingReqPop();
  ~TableBuildingReqPop() override;

  std::string GetFileName() const override { return std::string(schema::BuildingReqPop.file); }
  void ParseData() override;
  // BId to its populations, in building order. ParseData stores three per building, so a fourth
  // building has no entry and GetBuildingReqPop answers 0 for it.
  base::OrderedMap<int, std::vector<int>> ReqPopDatas;
};

struct RegionData {
  int PlayerLevel = 0;
  int Population = 0;
  // Kept as the cell's raw text; ParseData does not split or check it.
  std::string Items;
};

// What a region costs to unlock, by unlock index.
class TableRegions : public Table {
 public:
  TableRegions();
  ~TableRegions() override;

  std::string GetFileName() const override { return std::string(schema::Regions.file); }
  void ParseData() override;
  // Keyed by the Index column, not by row position, so reordering the rows does not change a
  // lookup.
  base::OrderedMap<int, RegionData> RegionDatas;
};

// The cost of one road segment by road level.
class TableRoadCost : public Table {
 public:
  TableRoadCost();
  ~TableRoadCost() override;

  std::string GetFileName() const override { return std::string(schema::RoadCost.file); }
  void ParseData() override;
  base::OrderedMap<int, int> RoadCostDatas;
};

// The construction company's price steps, by order from 1.
class TableConstructionCompanyPrice : public Table {
 public:
  TableConstructionCompanyPrice();
  ~TableConstructionCompanyPrice() override;

  std::string GetFileName() const override { return std::string(schema::ConstructionCompanyPrice.file); }
  void ParseData() override;
  // Order to Price. GetConstructionCompayPrice answers 0 for an order that is not here.
  base::OrderedMap<int, int> PriceDatas;
};

// Gem crafting times in seconds.
class TableGemTime : public Table {
 public:
  TableGemTime();
  ~TableGemTime() override;

  std::string GetFileName() const override { return std::string(schema::GemTime.file); }
  void ParseData() override;
  base::OrderedMap<int, int> GemTimeDatas;
};

// One row of the shop table, with each field copied from the column of the same name. Hot is the
// only flag.
struct ResourceData {
  int Id = 0;
  int Type = 0;
  std::string Name;
  std::string Description;
  std::string Icon;
  int Amount = 0;
  std::string ProductId;
  int Price = 0;
  int Bonus = 0;
  bool Hot = false;
};

// The shop's resource packs.
class TableResource : public Table {
 public:
  TableResource();
  ~TableResource() override;

  std::string GetFileName() const override { return std::string(schema::Resource.file); }
  void ParseData() override;
  base::OrderedMap<int, ResourceData> ResourceDatas;
};

// One exchange bracket. Type repeats the key of the list that holds it, so a bracket can be used
// apart from the map.
struct ResExData {
  int Type = 0;
  int Max = 0;
  int Rate = 0;
  // The braces zero all three coefficients until ParseData fills them.
  std::array<float, 3> Coef{};
};

// Resource-to-diamond exchange brackets, grouped by resource type in row order.
class TableResExchange : public Table {
 public:
  TableResExchange();
  ~TableResExchange() override;

  std::string GetFileName() const override { return std::string(schema::ResExchange.file); }
  void ParseData() override;
  // The lists keep row order and are not sorted by Max, so the order of rows in the table is the
  // order callers see.
  base::OrderedMap<int, std::vector<ResExData>> ResExchangeDatas;
};

// Typed copies of the settings that TableProperty::ParseData picks out. A new setting needs a
// field here and a line there; the zero defaults hold only until parsing, since a missing key
// throws.
struct PropertyData {
  int TimeCvtCpSec = 0;
  int TimeCvtCpMin = 0;
  int TimeCvtCpHour = 0;
  int TimeCvtCpDay = 0;
  int TimeCvtCpWeek = 0;
  int ConsumableLimit = 0;
  int TrainerCardRefreshPrice = 0;
  // May hold any number of entries, none included, so check the size before indexing.
  std::vector<int> ReviveDiamond;
  float TrainerExpRebateRatio = 0;
  int TrainerUpgradeMaxSlaveCard = 0;
  int WatchVideoNumber = 0;
  int WatchVideoRewardDiamond = 0;
  int InvitationRwdLimit = 0;
  std::string InvitedRwd;
  int PvpSearchCd = 0;
  int PvpSearchCost = 0;
};

// The global settings, a key/value file.
class TableProperty : public Table {
 public:
  TableProperty();
  ~TableProperty() override;

  std::string GetFileName() const override { return std::string(schema::Property.file); }
  void ParseData() override;
  // Holds all rows as text, including keys that have no field in PropertyData. The typed fields
  // are converted from it once, so a later change to this map does not reach PropData.
  base::OrderedMap<std::string, std::string> m_DataDic;
  PropertyData PropData;
};

}  // namespace ConfigLib
