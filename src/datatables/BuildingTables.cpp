/*
 * Reads the building catalogue and the level tables of the building kinds. The catalogue parser
 * stores one record a kind and sorts pointers to the records into build menus. Level tables share
 * one template: ReadLevel asks the schema at compile time which columns exist and fills the
 * matching fields, so a new kind usually needs a layout and a record but no parser of its own. The
 * explicit instantiations compile each pair of record and schema, and CreateBuildingLevelTable
 * picks the table that belongs to a building id.
 */
#include "datatables/BuildingTables.h"

namespace ConfigLib {

void TableBuildings::ParseData() {
  // The menus hold bare pointers and are appended to row by row, so entries from an earlier parse
  // have to go first.
  for (auto& menu : DatasByMenu)
    menu.clear();
  for (int r = 0; r < Rows(); ++r) {
    Row<schema::Buildings> row(*m_Raw, r);
    BuildingCommonData d;
    d.BId = row.Int("BId");
    d.NameTag = row.Str("NameTag");
    d.Icon = row.Str("Icon");
    d.ConfigFile = row.Str("ConfigFile");
    d.MenuType = row.Int("MenuType");
    d.LogicType = row.Int("LogicType");
    d.AoeType = row.Int("AoeType");
    d.AoeRecv = row.Int("AoeRecv");
    d.Size = row.Pair("Size");
    d.Desc = row.Str("Desc");
    d.TableName = row.Str("TableName");
    constexpr const Column& unlock = ColumnOf(schema::Buildings, "UnlockNum");
    for (int i = 0; i < unlock.count; ++i) {
      std::int16_t n = row.Short("UnlockNum", i);
      // Keeps the first position with a count of at least 1, counted from 1: counts 0, 0, 2, 3
      // give 3. The test for 0 stops later positions from overwriting it.
      if (n >= 1 && d.UnlockLevel == 0) d.UnlockLevel = i + 1;
      d.UnlockNum.push_back(n);
    }
    d.SelectSound = row.Str("SelectSound");
    // Has to come before MenuType is used as an index into DatasByMenu below.
    if (d.MenuType < 0 || d.MenuType >= kMenuCount) row.Fail("MenuType", "is not a build menu from 0 to 19");
    // Both values are copied out because d is moved into the map before they are needed again.
    int id = d.BId;
    int menu = d.MenuType;
    AddUnique(Datas, id, std::move(d), r);
    // Points at the record inside Datas, not at d, so the map must keep its records in place while
    // later rows are added. Each menu lists its buildings in row order.
    DatasByMenu[menu].push_back(&Datas.at(id));
  }
}

namespace {

// Fills whatever fields a kind's columns declare; the rest keep their defaults.
#define TORV_FIELD(Getter, Field) \
  if constexpr (HasColumn(S, #Field)) d.Field = row.Getter(#Field)

// S is deduced from the row type, so the column tests are settled at compile time. The requires
// clauses ask whether the record has the field, the macro whether the schema has the column; a
// field is read when both hold. The macro turns the field name into the column name, so the two
// must be spelled alike.
template <const TableSchema& S, class Record>
void ReadLevel(const Row<S>& row, Record& d) {
  // Read without a test, because it becomes the key of the table: a level layout has to declare
  // it.
  d.Level = row.Int("Level");
  // The fields from here to RequireItems belong to BuildingLevelData, so just the column is in
  // question. ConstructionCompany, for one, declares no GoldCost, and its records keep 0.
  TORV_FIELD(Int, UpgradeTime);
  TORV_FIELD(Int, UpgradeExp);
  TORV_FIELD(Int, Hp);
  TORV_FIELD(Int, GoldCost);
  TORV_FIELD(Int, SuppliesCost);
  TORV_FIELD(Int, DiamondCost);
  TORV_FIELD(Int, CHLevelRequired);
  TORV_FIELD(Str, RequireItems);
  if constexpr (requires { d.Storage; }) TORV_FIELD(Int, Storage);
  if constexpr (requires { d.UnlockRegions; }) TORV_FIELD(Str, UnlockRegions);
  if constexpr (requires { d.MinCollectV; }) TORV_FIELD(Int, MinCollectV);
  if constexpr (requires { d.Capacity; }) TORV_FIELD(Int, Capacity);
  if constexpr (requires { d.ModelNum; }) TORV_FIELD(Int, ModelNum);
  if constexpr (requires { d.AoeSize; }) TORV_FIELD(Pair, AoeSize);
  // The PoliceStation record has this field but its layout has no such column, so the value stays
  // 0 there.
  if constexpr (requires { d.AoeValue; }) TORV_FIELD(Int, AoeValue);
  if constexpr (requires { d.Production; }) TORV_FIELD(Int, Production);
  if constexpr (requires { d.LevelCap; }) TORV_FIELD(Int, LevelCap);
  if constexpr (requires { d.TCMaxNum; }) TORV_FIELD(Int, TCMaxNum);
  if constexpr (requires { d.PopReq; }) TORV_FIELD(Int, PopReq);
  if constexpr (requires { d.UnlockSlots; }) TORV_FIELD(Int, UnlockSlots);
  if constexpr (requires { d.UnlockGems; }) TORV_FIELD(Str, UnlockGems);
  if constexpr (requires { d.ClassBuff; }) {
    // Key, full value and empty value repeat together, so the key's count drives the loop for all
    // three.
    constexpr const Column& key = ColumnOf(S, "ClassBuffKey");
    for (int i = 0; i < key.count; ++i) {
      // Index 0 is the value with no population and index 1 the full one, the reverse of their
      // order in the file.
      std::array<float, 2> values{row.Float("ClassBuffNone", i), row.Float("ClassBuffFull", i)};
      // try_emplace leaves an existing entry alone and reports false, which reveals a repeated
      // key. key.At(i) gives the position of the cell at fault: for i = 1 that is 10 + 3 = 13.
      if (!d.ClassBuff.try_emplace(row.Int("ClassBuffKey", i), values).second) {
        row.Raw().Fail(row.Index(), key.At(i), "repeats a class buff key of its row");
      }
    }
  }
}
#undef TORV_FIELD

}  // namespace

template <class Record, const TableSchema& Schema>
void BuildingLevelTable<Record, Schema>::ParseData() {
  for (int r = 0; r < Rows(); ++r) {
    Row<Schema> row(*m_Raw, r);
    Record d;
    ReadLevel(row, d);
    int level = d.Level;
    AddUnique(Datas, level, std::move(d), r);
    // Rows may come in any order: levels 1, 3, 2 leave MaxLevel at 3. It is the highest level, not
    // the number of rows.
    if (level >= MaxLevel) MaxLevel = level;
  }
}

template <class Record, const TableSchema& Schema>
BuildingLevelTable<Record, Schema>::BuildingLevelTable() = default;
template <class Record, const TableSchema& Schema>
BuildingLevelTable<Record, Schema>::~BuildingLevelTable() = default;

// These lines pair with the extern declarations in the header. A kind declared there but left out
// here would leave other source files with unresolved members at link time.
template class BuildingLevelTable<CityHallLevelData, schema::CityHall>;
template class BuildingLevelTable<HouseLevelData, schema::House>;
template class BuildingLevelTable<FactoryLevelData, schema::Factory>;
template class BuildingLevelTable<ShrineLevelData, schema::Shrine>;
template class BuildingLevelTable<StorageLevelData, schema::Bank>;
template class BuildingLevelTable<StorageLevelData, schema::SupplyDepot>;
template class BuildingLevelTable<StorageLevelData, schema::Monument>;
template class BuildingLevelTable<AoeBuffLevelData, schema::PoliceStation>;
template class BuildingLevelTable<AoeBuffLevelData, schema::MilitaryBase>;
template class BuildingLevelTable<AoeBuffLevelData, schema::FireStation>;
template class BuildingLevelTable<AoeBuffLevelData, schema::PowerPlantFusion>;
template class BuildingLevelTable<AoeBuffLevelData, schema::WaterPumpStationLarge>;
template class BuildingLevelTable<AoeBuffLevelData, schema::Hospital>;
template class BuildingLevelTable<AoeBuffLevelData, schema::University>;
template class BuildingLevelTable<AoeBuffLevelData, schema::TradeSchool>;
template class BuildingLevelTable<AoeBuffLevelData, schema::Retail>;
template class BuildingLevelTable<AoeBuffLevelData, schema::Food>;
template class BuildingLevelTable<AoeBuffLevelData, schema::Creative>;
template class BuildingLevelTable<AoeBuffLevelData, schema::Entertainment>;
template class BuildingLevelTable<AoeBuffLevelData, schema::Business>;
template class BuildingLevelTable<AoeBuffLevelData, schema::Complex>;
template class BuildingLevelTable<LevelCapLevelData, schema::MonsterDorm>;
template class BuildingLevelTable<LevelCapLevelData, schema::MonsterBooth>;
template class BuildingLevelTable<ResearchLabData, schema::RuneResearchLab>;
template class BuildingLevelTable<LevelCapLevelData, schema::Guild>;
template class BuildingLevelTable<ClassLevelData, schema::AttackerLab>;
template class BuildingLevelTable<ClassLevelData, schema::RangerLab>;
template class BuildingLevelTable<ClassLevelData, schema::MageLab>;
template class BuildingLevelTable<ClassLevelData, schema::SupportLab>;
template class BuildingLevelTable<ClassLevelData, schema::TankLab>;
template class BuildingLevelTable<ClassLevelData, schema::AssassinLab>;
template class BuildingLevelTable<GemFactoryLevelData, schema::GemFactory>;
template class BuildingLevelTable<BuildingLevelData, schema::ConstructionCompany>;

// The caller owns the result, which is handed out through the common base; the concrete type is
// known only inside this switch.
std::unique_ptr<TableBuildingLevel> CreateBuildingLevelTable(int bId) {
  using B = eBuildingID;
  // The enum has a fixed underlying type, so any int can be cast to it. Ids without a case, such
  // as 11 for PowerPlantCoal or 100 for Road, reach the default and give null, which callers must
  // check for.
  switch (static_cast<B>(bId)) {
    case B::City_Hall:
      return Table::Make<TableCityHall>();
    case B::House:
      return Table::Make<TableHouse>();
    case B::Factory:
      return Table::Make<TableFactory>();
    case B::Shrine:
      return Table::Make<TableShrine>();
    case B::Bank:
      return Table::Make<TableBank>();
    case B::SupplyDepot:
      return Table::Make<TableSupplyDepot>();
    case B::Monument:
      return Table::Make<TableMonument>();
    case B::PoliceStation:
      return Table::Make<TablePoliceStation>();
    case B::MilitaryBase:
      return Table::Make<TableMilitaryBase>();
    case B::FireStation:
      return Table::Make<TableFireStation>();
    case B::PowerPlantFusion:
      return Table::Make<TablePowerPlantFusion>();
    case B::WaterPumpStationLarge:
      return Table::Make<TableWaterPumpStationLarge>();
    case B::Hospital:
      return Table::Make<TableHospital>();
    case B::University:
      return Table::Make<TableUniversity>();
    case B::TradeSchool:
      return Table::Make<TableTradeSchool>();
    case B::Retail:
      return Table::Make<TableRetail>();
    case B::Food:
      return Table::Make<TableFood>();
    case B::Creative:
      return Table::Make<TableCreative>();
    case B::Entertainment:
      return Table::Make<TableEntertainment>();
    case B::Business:
      return Table::Make<TableBusiness>();
    case B::Complex:
      return Table::Make<TableComplex>();
    case B::MonsterDorm:
      return Table::Make<TableMonsterDorm>();
    case B::MonsterBooth:
      return Table::Make<TableMonsterBooth>();
    case B::RuneResearchLab:
      return Table::Make<TableRuneResearchLab>();
    case B::Guild:
      return Table::Make<TableGuild>();
    case B::AttackerLab:
      return Table::Make<TableAttackerLab>();
    case B::RangerLab:
      return Table::Make<TableRangerLab>();
    case B::MageLab:
      return Table::Make<TableMageLab>();
    case B::SupportLab:
      return Table::Make<TableSupportLab>();
    case B::TankLab:
      return Table::Make<TableTankLab>();
    case B::AssassinLab:
      return Table::Make<TableAssassinLab>();
    case B::GemFactory:
      return Table::Make<TableGemFactory>();
    case B::ConstructionCompany:
      return Table::Make<TableConstructionCompany>();
    default:
      return nullptr;
  }
}

TableBuildings::TableBuildings() = default;
TableBuildings::~TableBuildings() = default;
TableBuildingLevel::TableBuildingLevel() = default;
TableBuildingLevel::~TableBuildingLevel() = default;

}  // namespace ConfigLib
