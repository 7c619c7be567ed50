/*
 * Turns the rows of the city, shop and settings tables into maps and structs that can be read by
 * key. Each ParseData walks the rows from 0 to Rows() - 1, binds a Row to the table's schema and
 * fetches cells by column name, so those names must match the column lists in the header. All but
 * the exchange table hand each row to AddUnique together with its row number; the exchange table
 * groups rows that share a type. The settings table adds a second step, which converts its stored
 * text into typed fields.
 */
#include "datatables/CityTables.h"

#include "base/Strings.h"

namespace ConfigLib {

void TableHouseMinPop::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::HouseMinPop> row(*m_Raw, r);
    AddUnique(HouseMinPopDatas, row.Int("Num"), row.Int("Population"), r);
  }
}

void TableBuildingReqPop::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::BuildingReqPop> row(*m_Raw, r);
    // The three cells are read by index 0, 1 and 2, so the vector has three elements, ordered by
    // building count. Index 0 belongs to the first building, which is why GetBuildingReqPop
    // subtracts 1 from its number.
    std::vector<int> populations{row.Int("Population", 0), row.Int("Population", 1),
                                 row.Int("Population", 2)};
    AddUnique(ReqPopDatas, row.Int("BId"), std::move(populations), r);
  }
}

void TableRegions::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Regions> row(*m_Raw, r);
    AddUnique(RegionDatas, row.Int("Index"),
              RegionData{row.Int("PlayerLevel"), row.Int("Population"), row.Str("Items")}, r);
  }
}

void TableRoadCost::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::RoadCost> row(*m_Raw, r);
    AddUnique(RoadCostDatas, row.Int("Level"), row.Int("Cost"), r);
  }
}

void TableConstructionCompanyPrice::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::ConstructionCompanyPrice> row(*m_Raw, r);
    AddUnique(PriceDatas, row.Int("Order"), row.Int("Price"), r);
  }
}

void TableGemTime::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::GemTime> row(*m_Raw, r);
    AddUnique(GemTimeDatas, row.Int("GemId"), row.Int("Time"), r);
  }
}

void TableResource::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Resource> row(*m_Raw, r);
    ResourceData d;
    d.Id = row.Int("Id");
    d.Type = row.Int("Type");
    d.Name = row.Str("Name");
    d.Description = row.Str("Description");
    d.Icon = row.Str("Icon");
    d.Amount = row.Int("Amount");
    d.ProductId = row.Str("ProductId");
    d.Price = row.Int("Price");
    d.Bonus = row.Int("Bonus");
    d.Hot = row.One("Hot");
    // The key is taken from the record itself, so the map key and the stored Id agree.
    AddUnique(ResourceDatas, d.Id, d, r);
  }
}

void TableResExchange::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::ResExchange> row(*m_Raw, r);
    ResExData d;
    d.Type = row.Int("Type");
    d.Max = row.Int("Max");
    d.Rate = row.Int("Rate");
    // The bound must equal both the size of ResExData::Coef and the repeat count of 3 in the Coef
    // column.
    for (int i = 0; i < 3; ++i)
      d.Coef[i] = row.Float("Coef", i);
    // Types repeat across rows, so operator[] opens an empty list at the first row of a type and
    // later rows append to it. Rows with types 1, 1, 2 give two brackets under 1 and one under 2.
    ResExchangeDatas[d.Type].push_back(d);
  }
}

namespace {

// Settings values are required: an empty or missing one is an error, not 0.
class Settings {
 public:
  // Both arguments are kept as references, so a Settings object must not outlive the raw table or
  // the map. ParseData uses it as a local for that reason.
  Settings(const RawTable& raw, const base::OrderedMap<std::string, std::string>& values)
      : m_Raw(raw), m_Values(values) {}

  // Only an absent key throws here; a value that is present is returned as it stands, by reference
  // into the map.
  const std::string& Text(const std::string& key) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) throw TableError(m_Raw.Name() + ": the setting " + key + " is missing.");
    return it->second;
  }
  // Going through Text first gives a missing key its own message, distinct from a value that does
  // not parse. The second message quotes the offending text.
  int Int(const std::string& key) const {
    if (std::optional<int> value = ParseCellInt(Text(key))) return *value;
    throw TableError(m_Raw.Name() + ": the setting " + key + " is not an integer: \"" + Text(key) + "\".");
  }
  float Float(const std::string& key) const {
    if (std::optional<float> value = ParseCellFloat(Text(key))) return *value;
    throw TableError(m_Raw.Name() + ": the setting " + key + " is not a number: \"" + Text(key) + "\".");
  }
  // Reads a comma-separated list and keeps its order. Empty pieces are skipped, so "10,,30" gives
  // {10, 30}, while one piece that is not an integer rejects the whole setting.
  std::vector<int> Ints(const std::string& key) const {
    std::vector<int> values;
    for (const std::string& piece : base::Split(Text(key), ',')) {
      if (piece.empty()) continue;
      std::optional<int> value = ParseCellInt(piece);
      if (!value) throw TableError(m_Raw.Name() + ": the setting " + key + " holds \"" + piece + "\".");
      values.push_back(*value);
    }
    return values;
  }

 private:
  const RawTable& m_Raw;
  const base::OrderedMap<std::string, std::string>& m_Values;
};

}  // namespace

void TableProperty::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Property> row(*m_Raw, r);
    AddUnique(m_DataDic, row.Str("Key"), row.Str("Value"), r);
  }
  // The rows must all be stored before this point, because the lookups below go to m_DataDic and
  // may name keys in any row order.
  Settings s(*m_Raw, m_DataDic);
  PropertyData& p = PropData;
  // Fields are filled in place one by one, so an exception at a bad setting leaves the earlier
  // ones set and the later ones at their defaults.
  p.TimeCvtCpSec = s.Int("TimeCvtCpSec");
  p.TimeCvtCpMin = s.Int("TimeCvtCpMin");
  p.TimeCvtCpHour = s.Int("TimeCvtCpHour");
  p.TimeCvtCpDay = s.Int("TimeCvtCpDay");
  p.TimeCvtCpWeek = s.Int("TimeCvtCpWeek");
  // From here on some keys differ from the field names, so search for the quoted key when tracing
  // a value back to the table.
  p.ConsumableLimit = s.Int("SingleCsmLimit");
  p.TrainerCardRefreshPrice = s.Int("ShopRenovateDiamond");
  p.ReviveDiamond = s.Ints("ReviveDiamond");
  p.TrainerExpRebateRatio = s.Float("TrainerExpRebateRatio");
  p.TrainerUpgradeMaxSlaveCard = s.Int("TrainerUpgradeMaxSlaveCard");
  p.WatchVideoNumber = s.Int("WatchVideoNumber");
  p.WatchVideoRewardDiamond = s.Int("WatchVideoRewardDiamond");
  p.InvitationRwdLimit = s.Int("SpreadAwardLimit");
  p.InvitedRwd = s.Text("InvitedAward");
  p.PvpSearchCd = s.Int("PvpFreeRefreshCd");
  p.PvpSearchCost = s.Int("PvpDiamondRefresh");
}

TableHouseMinPop::TableHouseMinPop() = default;
TableHouseMinPop::~TableHouseMinPop() = default;
TableBuildingReqPop::TableBuildingReqPop() = default;
TableBuildingReqPop::~TableBuildingReqPop() = default;
TableRegions::TableRegions() = default;
TableRegions::~TableRegions() = default;
TableRoadCost::TableRoadCost() = default;
TableRoadCost::~TableRoadCost() = default;
TableConstructionCompanyPrice::TableConstructionCompanyPrice() = default;
TableConstructionCompanyPrice::~TableConstructionCompanyPrice() = default;
TableGemTime::TableGemTime() = default;
TableGemTime::~TableGemTime() = default;
TableResource::TableResource() = default;
TableResource::~TableResource() = default;
TableResExchange::TableResExchange() = default;
TableResExchange::~TableResExchange() = default;
TableProperty::TableProperty() = default;
TableProperty::~TableProperty() = default;

}  // namespace ConfigLib
