// What the rest of the game asks the registry of the city: buildings by id or type, the city hall level,
// the population, the highest building of a kind and the dorm's monster level cap.

#include "app/AnalyticsManager.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/buildings/kinds/FactoryHandler.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/buildings/kinds/ShrineHandler.h"
#include "city/economy/CityLibUtility.h"
#include "city/scene/CityObjManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/Scene.h"

namespace {

// Walks the registry in the map's own order and keeps the handlers whose record passes `match`;
// with inFunction set, those out of service are left out too. The result holds bare pointers, not
// refs, so use it at once and do not keep it across a change of the registry.
template <class Match>
std::vector<BuildingHandler*> Collect(const base::OrderedMap<int32_t, engine::Ref<BuildingHandler>>& handlers,
                                      bool inFunction, Match match) {
  std::vector<BuildingHandler*> found;
  for (const auto& [uid, handler] : handlers) {
    if (!handler || !match(handler->Data())) continue;
    if (inFunction && !handler->InFunction()) continue;
    found.push_back(handler.Get());
  }
  return found;
}

// Stores a changed counter and reports it to analytics; an unchanged one is left alone.
void Report(int32_t& stored, int32_t value, std::string_view name) {
  if (stored == value) return;
  stored = value;
  AnalyticsManager::Instance().SetValue(name, value);
}

}  // namespace

std::vector<BuildingHandler*> BuildingHandlerManager::GetOneTypeOfBuildingList(eBuildingID id,
                                                                               bool inFunction) const {
  return Collect(HandlerDic, inFunction,
                 [id](const CityObjData& data) { return data.BId == static_cast<int32_t>(id); });
}

std::vector<BuildingHandler*> BuildingHandlerManager::GetOneTypeOfBuildingList(eBuildingType type,
                                                                               bool inFunction) const {
  return Collect(HandlerDic, inFunction,
                 [type](const CityObjData& data) { return data.BuildingType == type; });
}

bool BuildingHandlerManager::HaveBuilding(eBuildingID id) const {
  return !GetOneTypeOfBuildingList(id, false).empty();
}

// Null for an unknown uid, so the result has to be checked.
BuildingHandler* BuildingHandlerManager::GetHandler(int32_t uid) const {
  auto found = HandlerDic.find(uid);
  return found == HandlerDic.end() ? nullptr : found->second.Get();
}

// Needs exactly one city hall in function; with none or several the level is 0. A hall in
// ReadyToNormal is finished but not yet unveiled, so it counts one lower: with Level() at 5 this
// answers 4 until GoToNormal has run. Each call also stores the result and reports a change to
// analytics, which is why the method is not const.
int32_t BuildingHandlerManager::GetCityHallLevel() {
  const std::vector<BuildingHandler*> halls = GetOneTypeOfBuildingList(eBuildingID::City_Hall, true);
  int32_t level = 0;
  if (halls.size() == 1) {
    const BuildingHandler& hall = *halls.front();
    level = hall.Level() - (hall.BuildingState() == eBuildingState::ReadyToNormal ? 1 : 0);
  }
  SetCityHalllv(level);
  return level;
}

// Counts at most once a frame: later calls in the same frame return the stored number, so a change
// made between them shows only from the next frame on. Without a current scene the frame is -1 and
// each call counts anew.
int32_t BuildingHandlerManager::GetCityPopulation() {
  const int64_t frame = engine::Scene::HasCurrent() ? engine::Scene::Current().GetTime().FrameCount() : -1;
  if (frame < 0 || frame != m_PopulationFrame) {
    population = CityLib::CityLibUtility::GetCityPopulation(CityObjManager::Instance().CurCityObjDic());
    m_PopulationFrame = frame;
  }
  return population;
}

// Answers 0 when there is no single dorm in function or no level row that carries a cap.
int32_t BuildingHandlerManager::GetMonsterDormLevelCap() const {
  const std::vector<BuildingHandler*> dorms = GetOneTypeOfBuildingList(eBuildingID::MonsterDorm, true);
  if (dorms.size() != 1) return 0;
  // The cast gives null both for a missing row and for a row of another kind, so the one check
  // below covers both.
  const auto* row = dynamic_cast<const ConfigLib::LevelCapLevelData*>(
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(
          static_cast<int>(eBuildingID::MonsterDorm), dorms.front()->Level()));
  return row ? row->LevelCap : 0;
}

// An id without a table row gives null before any search. Five kinds are looked up in maps of
// their own; the others are collected from the whole registry, where buildings out of function are
// skipped.
BuildingHandler* BuildingHandlerManager::GetHighestLevelBuildingByID(int32_t buildID) const {
  const ConfigLib::BuildingCommonData* row =
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(buildID);
  if (!row) return nullptr;
  switch (static_cast<eBuildingID>(row->BId)) {
    case eBuildingID::House:
      return GetHighestBuilding(HouseHandlerDic);
    case eBuildingID::Factory:
      return GetHighestBuilding(FactoryHandlerDic);
    case eBuildingID::Shrine:
      return GetHighestBuilding(ShrineHandlerDic);
    case eBuildingID::PowerPlantFusion:
      return GetHighestBuilding(PowerHandlerDic);
    case eBuildingID::WaterPumpStationLarge:
      return GetHighestBuilding(WaterHandlerDic);
    default:
      return GetHighestBuilding(GetOneTypeOfBuildingList(static_cast<eBuildingID>(buildID), true));
  }
}

// The comparison is strict and starts at 0, so a building at level 0 is not chosen and the first
// of several equals wins: levels 2, 5, 5 give the second entry. An empty list gives null.
BuildingHandler* BuildingHandlerManager::GetHighestBuilding(const std::vector<BuildingHandler*>& buildings) {
  BuildingHandler* best = nullptr;
  int32_t bestLevel = 0;
  for (BuildingHandler* building : buildings) {
    if (building && building->Level() > bestLevel) {
      best = building;
      bestLevel = building->Level();
    }
  }
  return best;
}

HouseHandler* BuildingHandlerManager::GetHighestLevelHouse() const {
  HouseHandler* last = nullptr;
  for (const auto& [uid, house] : HouseHandlerDic) {
    if (house && house->Level() >= 1) last = house.Get();
  }
  return last;
}

// The two counts follow different rules: the first is the size of the whole registry, in function
// or not, the second takes only houses in function.
void BuildingHandlerManager::AnalyUpdateInfos() {
  SetBuildingCount(static_cast<int32_t>(HandlerDic.size()));
  int32_t houses = 0;
  for (const auto& [uid, house] : HouseHandlerDic) {
    if (house && house->InFunction()) ++houses;
  }
  SetHouseCount(houses);
}

// Filled on the first call and kept; ids without a row are skipped. An empty list is the only sign
// that it is still to be filled, so a call that finds no rows is followed by another try next
// time. The entries point into the tables, whose rows must outlive them.
const std::vector<const ConfigLib::BuildingCommonData*>& BuildingHandlerManager::AllBuildings() {
  if (allBuildings.empty()) {
    ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
    for (int id : tables.GetAllBuildingIds()) {
      if (const ConfigLib::BuildingCommonData* row = tables.GetTableBuildingsData(id))
        allBuildings.push_back(row);
    }
  }
  return allBuildings;
}

void BuildingHandlerManager::SetCityHalllv(int32_t value) {
  Report(m_cityHallLv, value, "City_Hall_LV");
}
void BuildingHandlerManager::SetBuildingCount(int32_t value) {
  Report(m_buildingCount, value, "City_Buildings_Count");
}
void BuildingHandlerManager::SetHouseCount(int32_t value) {
  Report(m_houseCount, value, "City_Residence_Count");
}
void BuildingHandlerManager::SetPopulation(int32_t value) {
  Report(m_Population, value, "City_Population");
}
