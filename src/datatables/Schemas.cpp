/*
 * Keeps the one list that pairs a table layout with the class able to read it, and answers two
 * questions from it: which layouts exist, and which table object fits a given layout. AllSchemas
 * copies the layouts out of the list, and NewTableOf searches it by kind and calls the matching
 * maker. Tables come back constructed, and named where they need it, but not loaded; the caller
 * still has to call Load.
 */
#include <vector>

#include "datatables/ConfigLibInterface.h"

namespace ConfigLib {
namespace {

// Made straight into a pointer to the base: `std::make_unique<T>` would instantiate a `std::unique_ptr` of
// each of the seventy table types.
template <class T>
std::unique_ptr<Table> New() {
  // T must derive from Table and have a default constructor. Deleting through the base pointer
  // works because Table's destructor is virtual.
  return std::unique_ptr<Table>(new T());
}

// Every layout with the table that reads it, fixed files first within each family.
struct Entry {
  // Points to the schema instead of copying it; the schemas live as long as the program, so the
  // pointer stays valid.
  const TableSchema* schema;
  // A plain function pointer. New<T> has the same signature for every T, which is what lets
  // unrelated table classes stand in one constant array.
  std::unique_ptr<Table> (*make)();
};

// A new table needs a row here. Without one AllSchemas leaves its layout out, and NewTableOf
// returns null for its kind. Class names don't always follow schema names: Buffs goes with
// TableBuffList and BuffLevels with TableBuff, so pair them by the layout the class parses. One
// class may appear in several rows, as TablePayment does for its five stores.
constexpr Entry kEntries[] = {
    {&schema::Buildings, New<TableBuildings>},
    {&schema::CityHall, New<TableCityHall>},
    {&schema::House, New<TableHouse>},
    {&schema::Factory, New<TableFactory>},
    {&schema::Shrine, New<TableShrine>},
    {&schema::Bank, New<TableBank>},
    {&schema::SupplyDepot, New<TableSupplyDepot>},
    {&schema::Monument, New<TableMonument>},
    {&schema::PoliceStation, New<TablePoliceStation>},
    {&schema::MilitaryBase, New<TableMilitaryBase>},
    {&schema::FireStation, New<TableFireStation>},
    {&schema::PowerPlantFusion, New<TablePowerPlantFusion>},
    {&schema::WaterPumpStationLarge, New<TableWaterPumpStationLarge>},
    {&schema::Hospital, New<TableHospital>},
    {&schema::University, New<TableUniversity>},
    {&schema::TradeSchool, New<TableTradeSchool>},
    {&schema::Retail, New<TableRetail>},
    {&schema::Food, New<TableFood>},
    {&schema::Creative, New<TableCreative>},
    {&schema::Entertainment, New<TableEntertainment>},
    {&schema::Business, New<TableBusiness>},
    {&schema::Complex, New<TableComplex>},
    {&schema::MonsterDorm, New<TableMonsterDorm>},
    {&schema::MonsterBooth, New<TableMonsterBooth>},
    {&schema::RuneResearchLab, New<TableRuneResearchLab>},
    {&schema::Guild, New<TableGuild>},
    {&schema::AttackerLab, New<TableAttackerLab>},
    {&schema::RangerLab, New<TableRangerLab>},
    {&schema::MageLab, New<TableMageLab>},
    {&schema::SupportLab, New<TableSupportLab>},
    {&schema::TankLab, New<TableTankLab>},
    {&schema::AssassinLab, New<TableAssassinLab>},
    {&schema::GemFactory, New<TableGemFactory>},
    {&schema::ConstructionCompany, New<TableConstructionCompany>},
    {&schema::HouseMinPop, New<TableHouseMinPop>},
    {&schema::BuildingReqPop, New<TableBuildingReqPop>},
    {&schema::Regions, New<TableRegions>},
    {&schema::RoadCost, New<TableRoadCost>},
    {&schema::ConstructionCompanyPrice, New<TableConstructionCompanyPrice>},
    {&schema::GemTime, New<TableGemTime>},
    {&schema::Resource, New<TableResource>},
    {&schema::ResExchange, New<TableResExchange>},
    {&schema::Property, New<TableProperty>},
    {&schema::ATBActions, New<TableATBActionsList>},
    {&schema::ATBSkills, New<TableATBSkills>},
    {&schema::ATBSkillLevels, New<TableATBSkillLevels>},
    {&schema::Buffs, New<TableBuffList>},
    {&schema::BuffLevels, New<TableBuff>},
    {&schema::Decision, New<TableDecision>},
    {&schema::BattleConstants, New<TableBattleConstants>},
    {&schema::Monsters, New<TableMonsterList>},
    {&schema::MonsterLevels, New<TableMonster>},
    {&schema::MonEvolution, New<TableMonEvolution>},
    {&schema::MonsterCost, New<TableMonsterCost>},
    {&schema::PassiveSkills, New<TablePassiveSkills>},
    {&schema::Consumables, New<TableConsumables>},
    {&schema::ConsumablePriceGroup, New<TableConsumablePriceGroup>},
    {&schema::PveAreas, New<TablePveAreas>},
    {&schema::PveSections, New<TablePveSections>},
    {&schema::PveLevels, New<TablePveLevels>},
    {&schema::PveSubLevels, New<TablePveSubLevels>},
    {&schema::PveStory, New<TablePveStory>},
    {&schema::PveNPC, New<TablePveNPC>},
    {&schema::StarsConfig, New<TableStarsConfig>},
    {&schema::PvpCost, New<TablePvPCost>},
    {&schema::Drops, New<TableDropGroups>},
    {&schema::Rewards, New<TableRewards>},
    {&schema::Stamina, New<TableStamina>},
    {&schema::Keys, New<TableKeys>},
    {&schema::Wall, New<TableWall>},
    {&schema::PlayerLevel, New<TablePlayerLevel>},
    {&schema::PlayerTitle, New<PlayerTitleConfig>},
    {&schema::Achievements, New<TableAchievements>},
    {&schema::DailyMissions, New<TableDailyMissions>},
    {&schema::NormalMissions, New<TableNormalMissions>},
    {&schema::NewsFeed, New<TableNewsFeed>},
    {&schema::Feedback, New<TableFeedback>},
    {&schema::League, New<TableLeague>},
    {&schema::Medal, New<TableMedal>},
    {&schema::PaymentiOS, New<TablePayment>},
    {&schema::PaymentGooglePlay, New<TablePayment>},
    {&schema::PaymentSteam, New<TablePayment>},
    {&schema::PaymentWindowsStore, New<TablePayment>},
    {&schema::PaymentAmazon, New<TablePayment>},
    {&schema::MonsterCrates, New<TableMonsterCrates>},
    {&schema::ModelBuilding, New<TableModelBuilding>},
    {&schema::ModelWall, New<TableModelWall>},
    {&schema::ModelMonster, New<TableModelMonster>},
    {&schema::ModelAmmo, New<TableModelAmmo>},
    {&schema::ModelTurret, New<TableModelTurret>},
    {&schema::ModelUnit, New<TableModelUnit>},
    {&schema::SelectSound, New<TableSelectSound>},
    {&schema::Sound, New<TableSound>},
    {&schema::CharacterImage, New<TableCharImages>},
    {&schema::DisplayIds, New<TableDisplayIds>},
    {&schema::Dialogues, New<TableDialogues>},
    {&schema::DialogueSteps, New<TableDialogueStep>},
    {&schema::Tutorial, New<TableTutorial>},
    {&schema::Tips, New<TableTips>},
    {&schema::TrainerCards, New<TableTrainerCards>},
    {&schema::TrainerCardLevels, New<TableTrainerCardsLevel>},
    {&schema::Trainer, New<TableServerTrainerCards>},
    {&schema::TrainerExp, New<TableServerTrainerCardsExp>},
    {&schema::TrainerStarRatio, New<TableServerTrainerStarRatio>},
    {&schema::TrainerMaxLv, New<TableTrainerMaxLv>},
    {&schema::TrainerUnlock, New<TableTrainerUnlock>},
    {&schema::TrainerCardBuyPrice, New<TableTcBuyPrice>},
};

}  // namespace

// The entries hold pointers, but a span needs the schemas themselves side by side, so they are
// copied once into a vector. It is a function-local static, built on the first call even if
// several threads arrive together, and the returned span stays valid because nothing changes the
// vector afterwards.
std::span<const TableSchema> AllSchemas() {
  static const std::vector<TableSchema> s_All = [] {
    std::vector<TableSchema> all;
    for (const Entry& entry : kEntries)
      all.push_back(*entry.schema);
    return all;
  }();
  return s_All;
}

// Returns null when no entry has the schema's kind, so the caller must check before using the
// result.
std::unique_ptr<Table> NewTableOf(const TableSchema& schema, const std::string& fileName) {
  for (const Entry& entry : kEntries) {
    // Compares the kind and not the address, since a schema taken from AllSchemas is a copy that
    // lies elsewhere than the one in the entry. If two entries had the same kind, the first would
    // win.
    if (entry.schema->kind != schema.kind) continue;
    std::unique_ptr<Table> table = entry.make();
    // Only an EntityTable has a name to set; for a table that names its own file the cast gives
    // null and fileName is ignored. With an empty fileName the schema's own file is used, which is
    // how the payment rows, all making a TablePayment, end up on different files.
    if (auto* named = dynamic_cast<EntityTable*>(table.get())) {
      named->m_TableName = fileName.empty() ? std::string(schema.file) : fileName;
    }
    return table;
  }
  return nullptr;
}

}  // namespace ConfigLib
