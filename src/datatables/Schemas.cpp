#include "datatables/BuildingTables.h"
#include "datatables/Columns.h"

namespace ConfigLib {

std::span<const TableSchema> AllSchemas() {
  static constexpr TableSchema kAll[] = {
      schema::Buildings,
      schema::CityHall,
      schema::House,
      schema::Factory,
      schema::Shrine,
      schema::Bank,
      schema::SupplyDepot,
      schema::Monument,
      schema::PoliceStation,
      schema::MilitaryBase,
      schema::FireStation,
      schema::PowerPlantFusion,
      schema::WaterPumpStationLarge,
      schema::Hospital,
      schema::University,
      schema::TradeSchool,
      schema::Retail,
      schema::Food,
      schema::Creative,
      schema::Entertainment,
      schema::Business,
      schema::Complex,
      schema::MonsterDorm,
      schema::MonsterBooth,
      schema::RuneResearchLab,
      schema::Guild,
      schema::AttackerLab,
      schema::RangerLab,
      schema::MageLab,
      schema::SupportLab,
      schema::TankLab,
      schema::AssassinLab,
      schema::GemFactory,
      schema::ConstructionCompany,
  };
  return kAll;
}

}  // namespace ConfigLib
