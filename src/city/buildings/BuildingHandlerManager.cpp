/*
 * Turns city object records into live buildings, takes them out again and recomputes the figures
 * that depend on the whole city. A record passes through CreateBuildingByData, which spawns the
 * agent's object, to AttatchHandler, which picks the handler class, initialises it and files it on
 * request. Filing and unfiling choose the kind map by the same id tests, so the two must change
 * together. The economy and statistics refreshes work on the records held by CityObjManager, while
 * the satisfaction and path refreshes walk the handler maps, so a building has to be registered in
 * both places to count fully.
 */
#include "city/buildings/BuildingHandlerManager.h"

#include <stdexcept>

#include "app/AnalyticsManager.h"
#include "base/Parse.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/kinds/BuffHanlder.h"
#include "city/buildings/kinds/CityHallHanlder.h"
#include "city/buildings/kinds/ClassHandler.h"
#include "city/buildings/kinds/DormHandler.h"
#include "city/buildings/kinds/FactoryHandler.h"
#include "city/buildings/kinds/GemFactoryHandler.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/buildings/kinds/ShrineHandler.h"
#include "city/buildings/kinds/StorageHandler.h"
#include "city/economy/CityLibUtility.h"
#include "city/scene/CityManager.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/GameTime.h"
#include "input/TorvCamController.h"

namespace {

// Both ends belong to the range.
bool Between(int32_t id, int32_t first, int32_t last) {
  return id >= first && id <= last;
}

// Files a handler in a kind map as the map's class; a handler of another class leaves an empty entry.
template <class Map>
void FileAs(Map& map, BuildingHandler& handler) {
  using Kind = std::remove_pointer_t<decltype(std::declval<typename Map::mapped_type>().Get())>;
  // A uid filed before is overwritten. The failed cast is stored as an empty reference, which is
  // why the loops over these maps test each entry.
  map.insert_or_assign(handler.UId(), engine::Ref<Kind>(dynamic_cast<Kind*>(&handler)));
}

// A uid that is not in the map is ignored, so a handler that was created without being filed can
// still be removed.
template <class Map>
void EraseFrom(Map& map, int32_t uid) {
  if (auto found = map.find(uid); found != map.end()) map.erase(found);
}

}  // namespace

// The manager is made on the first call, and later calls return the same one.
BuildingHandlerManager& BuildingHandlerManager::instance() {
  static BuildingHandlerManager* made = DataManagerBase::Make<BuildingHandlerManager>();
  return *made;
}

void BuildingHandlerManager::Init() {
  // Cleared first, so that without a city driver or scene camera the controller reads as null
  // instead of staying bound to an earlier camera.
  m_CamController = nullptr;
  if (CityManager* driver = CityManager::Instance(); driver && driver->SceneCam)
    m_CamController = driver->SceneCam->Object().GetComponent<TorvCamController>();
}

// Objects are deleted through HandlerDic alone, because AddHandlerToDic puts every handler there
// and the kind maps merely refer to the same ones. The bubble lists go too, as they hold uids of
// the city being left.
void BuildingHandlerManager::Reset() {
  for (auto& [uid, handler] : HandlerDic) {
    if (handler) SovoAILibOstraAgent::DeleteAI(&handler->Object());
  }
  HandlerDic.clear();
  HouseHandlerDic.clear();
  FactoryHandlerDic.clear();
  ShrineHandlerDic.clear();
  PowerHandlerDic.clear();
  WaterHandlerDic.clear();
  m_CurFeedbackBubble.clear();
  ToBeAddObj = nullptr;
}

// --- creation and filing -------------------------------------------------------------------------------

BuildingHandler* BuildingHandlerManager::CreateBuildingByData(const std::shared_ptr<CityObjData>& data,
                                                              bool addToDic) {
  if (!data) return nullptr;
  // The variant is checked before anything is spawned, so a bad record throws without leaving an
  // object behind.
  const std::optional<int32_t> variant = base::ParseNumber<int32_t>(data->Var);
  if (!variant) throw std::invalid_argument("Building variant is not a number: " + data->ToString());
  AILib::SpawningInfo spawn;
  spawn.m_TypeAI = AILib::eSovoAIType::Building;
  spawn.m_IdAI = data->BId;
  // A record below level 1 spawns its agent at level 1, while the record keeps its own level.
  spawn.m_Level = data->Level >= 1 ? data->Level : 1;
  spawn.m_BrainId = -1;
  spawn.m_IsMine = true;
  spawn.m_IsDefense = true;
  spawn.m_UIdOutsideWorld = data->UId;
  spawn.m_RNum = *variant;
  // The stored size applies facing east or west and is swapped otherwise: a size of 2 by 3 covers
  // 3 by 2 cells when facing north.
  const bool eastWest = data->Ori == eFacing::East || data->Ori == eFacing::West;
  const Dimension2D footprint = eastWest ? data->Size : Dimension2D(data->Size.y, data->Size.x);
  spawn.m_SizeX = footprint.x;
  spawn.m_SizeZ = footprint.y;
  // The agent is placed by its centre, half the turned footprint from Pos. With Pos (10, 20) and
  // size 2 by 3 that is (11, 21.5) facing east and (11.5, 21) facing north.
  spawn.m_Position = AILib::SovoVector2(data->Pos.x + footprint.x * 0.5f, data->Pos.y + footprint.y * 0.5f);
  auto extra = std::make_shared<SovoAILibOstraAgent::ExtraData>(data->UId, data->BId);
  engine::SceneObject* object = SovoAILibOstraAgent::CreateAI(spawn, extra);
  if (!object) return nullptr;
  return AttatchHandler(object, data, addToDic);
}

BuildingHandler* BuildingHandlerManager::AttatchHandler(engine::SceneObject* go,
                                                        const std::shared_ptr<CityObjData>& data,
                                                        bool addToDic) {
  if (!go || !data || go->GetComponent<BuildingHandler>()) return nullptr;
  const int32_t id = data->BId;
  const eBuildingType type = data->BuildingType;
  using enum eBuildingID;
  BuildingHandler* handler = nullptr;
  // The first matching test wins and the tests mix ids with types, so their order matters. A
  // record with id 20 and type Storage, for example, gets a StorageHandler, although 20 also lies
  // in the id range tested after it.
  if (id == static_cast<int32_t>(City_Hall)) {
    handler = &go->AddComponent<CityHallHanlder>();
  } else if (id == static_cast<int32_t>(House)) {
    handler = &go->AddComponent<HouseHandler>();
  } else if (id == static_cast<int32_t>(Factory)) {
    handler = &go->AddComponent<FactoryHandler>();
  } else if (id == static_cast<int32_t>(Shrine)) {
    handler = &go->AddComponent<ShrineHandler>();
  } else if (type == eBuildingType::Storage) {
    handler = &go->AddComponent<StorageHandler>();
  } else if (Between(id, 8, 10) || Between(id, 19, 27)) {
    // Ids 11 to 18, the power and water ranges, are left out here and reach BuffHanlder through
    // the type test below.
    handler = &go->AddComponent<BuffHanlder>();
  } else if (type == eBuildingType::Class) {
    handler = &go->AddComponent<ClassHandler>();
  } else if (Between(static_cast<int32_t>(type), static_cast<int32_t>(eBuildingType::Power),
                     static_cast<int32_t>(eBuildingType::Education))) {
    // The test takes in every type numbered from Power to Education, so a value inserted between
    // them in the enum would also become a BuffHanlder.
    handler = &go->AddComponent<BuffHanlder>();
  } else if (id == static_cast<int32_t>(MonsterDorm)) {
    handler = &go->AddComponent<DormHandler>();
  } else if (type == eBuildingType::GemFactory) {
    handler = &go->AddComponent<GemFactoryHandler>();
  } else {
    handler = &go->AddComponent<BuildingHandler>();
  }
  // Init must come before filing, since AddHandlerToDic reads the uid and building id from the
  // record that Init binds.
  handler->Init(data);
  if (addToDic) AddHandlerToDic(*handler);
  return handler;
}

void BuildingHandlerManager::AddHandlerToDic(BuildingHandler& handler) {
  HandlerDic.insert_or_assign(handler.UId(), engine::Ref<BuildingHandler>(&handler));
  const int32_t id = handler.BId();
  if (id == static_cast<int32_t>(eBuildingID::Shrine)) {
    FileAs(ShrineHandlerDic, handler);
  } else if (id == static_cast<int32_t>(eBuildingID::Factory)) {
    FileAs(FactoryHandlerDic, handler);
  } else if (id == static_cast<int32_t>(eBuildingID::House)) {
    FileAs(HouseHandlerDic, handler);
  } else if (Between(id, kFirstPower, kLastPower)) {
    // The power and water maps hold BuffHanlder references, but the class was chosen by type. An
    // id of 12 whose type led to another class is therefore filed here as an empty entry.
    FileAs(PowerHandlerDic, handler);
  } else if (Between(id, kFirstWater, kLastWater)) {
    FileAs(WaterHandlerDic, handler);
  }
}

// This forgets the handler without destroying it. It looks under the uid the handler has now, so
// the uid must still be the one it was filed under.
void BuildingHandlerManager::RemoveHandlerFromDic(BuildingHandler& handler) {
  const int32_t uid = handler.UId();
  EraseFrom(HandlerDic, uid);
  const int32_t id = handler.BId();
  if (id == static_cast<int32_t>(eBuildingID::Shrine)) {
    EraseFrom(ShrineHandlerDic, uid);
  } else if (id == static_cast<int32_t>(eBuildingID::Factory)) {
    EraseFrom(FactoryHandlerDic, uid);
  } else if (id == static_cast<int32_t>(eBuildingID::House)) {
    EraseFrom(HouseHandlerDic, uid);
  } else if (Between(id, kFirstPower, kLastPower)) {
    EraseFrom(PowerHandlerDic, uid);
  } else if (Between(id, kFirstWater, kLastWater)) {
    EraseFrom(WaterHandlerDic, uid);
  }
}

void BuildingHandlerManager::RemoveBuilding(BuildingHandler& handler) {
  ClearPopupButtons();
  SetSelectedBuilding(nullptr);
  // An active road editor keeps the selection; the removed building must not stay in it.
  if (m_SelectedBuilding.Get() == &handler) m_SelectedBuilding = nullptr;
  // The handler's own cleanup runs while its record and map entries are still there. Afterwards
  // its shared pointer keeps the record alive, so UId and BId still work once CityObjManager has
  // dropped it. DeleteAI comes after the last use of the handler, and the city is saved at the end
  // so that the building is no longer in it.
  handler.RemoveBuilding();
  CityObjManager::Instance().RemoveCityObjData(handler.UId());
  RemoveHandlerFromDic(handler);
  SovoAILibOstraAgent::DeleteAI(&handler.Object());
  CityObjManager::Instance().SaveMyEditCity();
}

void BuildingHandlerManager::RotateBuilding(BuildingHandler& handler) {
  handler.Rotate();
}

// --- city-wide refreshes -------------------------------------------------------------------------------

void BuildingHandlerManager::RefreshAllBuff(bool houseSatifactionUI) {
  // The records are recomputed first, and then the live houses refresh their satisfaction if the
  // caller asked for it.
  CityLib::CityLibUtility::ProcessAll(CityObjManager::Instance().CurCityObjDic(),
                                      static_cast<int32_t>(GameTime::GetSecTime()));
  if (!houseSatifactionUI) return;
  for (auto& [uid, house] : HouseHandlerDic) {
    if (house) house->RefreshSatisfaction();
  }
}

void BuildingHandlerManager::RefreshCityStats() {
  const CityLib::CityLibUtility::IntVector2 stats = CityLib::CityLibUtility::GetCityPopulationHappiness(
      CityObjManager::Instance().CurCityObjDic(), static_cast<int32_t>(GameTime::GetSecTime()));
  // Happiness arrives in m_X and population in m_Y, the other way round from the order in the
  // function's name.
  CityStatsManager::getInst()->SetHappiness(stats.m_X);
  CityStatsManager::getInst()->SetPopulation(stats.m_Y);
  SetPopulation(stats.m_Y);
  // Notes the frame in which the population was computed, or -1 when no scene is running.
  m_PopulationFrame = engine::Scene::HasCurrent() ? engine::Scene::Current().GetTime().FrameCount() : -1;
  CalcMaxFeedbackBubble();
  AnalyUpdateInfos();
}

void BuildingHandlerManager::RefreshAllPathBuff() {
  // Every house's front is recalculated before any generator runs, so no generator works beside an
  // outdated house front. Each generator likewise gets its own front before it refreshes its path
  // buff.
  for (auto& [uid, house] : HouseHandlerDic) {
    if (house) house->CalcFrontPos();
  }
  // Both maps have the same type, so one loop serves them, water buildings first and then power
  // plants.
  for (auto* map : {&WaterHandlerDic, &PowerHandlerDic}) {
    for (auto& [uid, generator] : *map) {
      if (!generator) continue;
      generator->CalcFrontPos();
      generator->RefreshPathBuffGenerator();
    }
  }
}
