/*
 * Describes one building type as something the player can build: its name and icon, how many
 * stand, how many the city hall's level allows, and whether another can be built now. The counts
 * are taken once, in the constructor, while IsAvailable reads money, builders, population and
 * tutorial progress afresh at each call. Its result code can be passed to AvailabilityWarning for
 * a text key.
 */
#include "city/buildings/Building.h"

#include <algorithm>

#include "app/archives/SovoAssetBundleType.h"
#include "app/tutorial/TutorialManager.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "foundation/UIUtility.h"
#include "shop/currency/CurrencyManager.h"

namespace {

// The two steps are separate values, not a range: House is offered at 20 and at 25 but not at 22.
// A building with a single step repeats it.
struct TutorialOffer {
  eBuildingID id;
  int steps[2];
};

// What the tutorial lets the player build, and at which steps; nothing else is offered before it ends.
constexpr TutorialOffer kTutorialOffers[] = {
    {eBuildingID::House, {20, 25}},
    {eBuildingID::Factory, {65, 65}},
    {eBuildingID::Shrine, {61, 61}},
    {eBuildingID::SupplyDepot, {70, 70}},
    {eBuildingID::Monument, {63, 63}},
    {eBuildingID::PoliceStation, {710, 710}},
    {eBuildingID::FireStation, {510, 510}},
    {eBuildingID::PowerPlantFusion, {30, 30}},
    {eBuildingID::WaterPumpStationLarge, {35, 35}},
    {eBuildingID::Hospital, {1010, 1010}},
    {eBuildingID::University, {1110, 1110}},
    {eBuildingID::MonsterDorm, {80, 80}},
    {eBuildingID::MonsterBooth, {45, 45}},
    {eBuildingID::AttackerLab, {1310, 1310}},
    {eBuildingID::ConstructionCompany, {95, 95}},
};

}  // namespace

// Keeps a pointer to the table row, so the row must outlive this object.
Building::Building(const ConfigLib::BuildingCommonData& data)
    : m_Data(&data),
      m_Icon(UIUtility::Sprite(data.Icon, static_cast<int>(SovoAssetBundleType::SpriteBuilding))),
      m_Name_(TextManager::GetInstance().GetText(data.NameTag)),
      m_BId(data.BId) {
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  m_CurNum =
      static_cast<int32_t>(registry.GetOneTypeOfBuildingList(static_cast<eBuildingID>(m_BId), false).size());
  m_MaxNum = MaxNumAt(data, registry.GetCityHallLevel());
}

// The list holds one limit per city hall level, and levels past its end use the last. With {1, 2,
// 4}, level 2 gives 2 and level 9 gives 4. The first test matters: level 0 would wrap to a huge
// index and be clamped to the highest limit.
int32_t Building::MaxNumAt(const ConfigLib::BuildingCommonData& data, int32_t cityHallLevel) {
  if (cityHallLevel < 1 || data.UnlockNum.empty()) return 0;
  const size_t index = std::min(static_cast<size_t>(cityHallLevel - 1), data.UnlockNum.size() - 1);
  return data.UnlockNum[index];
}

bool Building::OfferedAtTutorialStep(int32_t bId, int32_t step) {
  return std::any_of(std::begin(kTutorialOffers), std::end(kTutorialOffers), [&](const TutorialOffer& offer) {
    return static_cast<int32_t>(offer.id) == bId && (offer.steps[0] == step || offer.steps[1] == step);
  });
}

int32_t Building::IsAvailable() const {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::BuildingLevelData* first = tables.GetTableBuildingLevelData(m_BId, 1);
  if (!first) return eNotOffered;
  BuildingHandlerManager& registry = BuildingHandlerManager::instance();
  CityStatsManager& stats = *CityStatsManager::getInst();
  const CurrencyManager& purse = *CurrencyManager::Instance();

  bool money = false;
  bool builder = true;
  // The construction company is paid for in diamonds at a price from the city stats, and needs no
  // free builder.
  if (m_BId == static_cast<int32_t>(eBuildingID::ConstructionCompany)) {
    money = purse.Diamonds() >= stats.GetConstructionPrice();
  } else {
    money = first->GoldCost <= purse.Gold() && first->DiamondCost <= purse.Diamonds();
    builder = stats.IsEnoughConstruction();
  }

  bool people = true;
  if (m_BId != static_cast<int32_t>(eBuildingID::House)) {
    const auto count = registry.GetOneTypeOfBuildingList(static_cast<eBuildingID>(m_BId), false).size();
    // The requirement is that of the next building: with two standing, the third one's is looked
    // up. A value below 1 means there is none.
    const int32_t required = tables.GetBuildingReqPop(m_BId, static_cast<int>(count) + 1);
    people = required < 1 || registry.GetCityPopulation() >= required;
  }

  const TutorialManager& tutorial = *TutorialManager::Instance();
  const bool offered = tutorial.AllFinished() || OfferedAtTutorialStep(m_BId, tutorial.CurStep());

  // When several conditions fail, the first in this order is reported: a player who is at the
  // limit and also short of gold gets eMaxNumReached.
  if (m_CurNum < m_MaxNum && money && builder && people && offered) return eAvailable;
  if (m_CurNum >= m_MaxNum) return eMaxNumReached;
  if (!money) return eResourcesDeficient;
  if (!builder) return eConstructorDeficient;
  if (!people) return ePopulationDeficient;
  return eNotOffered;
}

std::string Building::AvailabilityWarning(int32_t code) {
  switch (code) {
    case eMaxNumReached:
      return "Warning_MaxNumReached";
    case eResourcesDeficient:
      return "Warning_ResourcesDeficient";
    case eConstructorDeficient:
      return "Warning_ConstructorDeficient";
    // Other codes, among them ePopulationDeficient and eNotOffered, give an empty string.
    default:
      return {};
  }
}
