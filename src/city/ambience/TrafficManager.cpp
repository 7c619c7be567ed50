/*
 * Fills the city with cars and pedestrians one at a time and marks those outside the camera's view
 * as far. Enable takes the limits from the number of houses and clears or restarts both
 * populations; OnFrame then tries at most one car and one pedestrian per creation interval. They
 * start from a house that joins a road or, for cars, on the highway. Cars are topped up as they
 * leave, while pedestrian creation stops once its limit is reached. What is spawned hangs under
 * one root object, which is destroyed with the manager.
 */
#include "city/ambience/TrafficManager.h"

#include <algorithm>
#include <optional>

#include "app/caches/SovoPrefabLoader.h"
#include "app/modes/Bootstrap.h"
#include "base/Format.h"
#include "city/ambience/HighwayRoads.h"
#include "city/ambience/PedestrianHandler.h"
#include "city/ambience/VehicleHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Projection.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"
#include "foundation/SovoLayerManager.h"
#include "input/TorvCamController.h"

namespace {

const engine::Color kMissingPrefabLog(0, 0, 1, 1);
constexpr float kPedestrianScale = 0.4f;

}  // namespace

TORV_COMPONENT(TrafficManager);

// Takes the first joined entry from start onwards, then wraps round to those before it. With only
// entry 1 of four joined and start 2, it tries 2, 3 and 0 and returns 1; -1 means that none is
// joined. The start must not be negative, since at() throws for such an index.
int32_t TrafficManager::SpawnIndex(const std::vector<bool>& joined, int32_t start) {
  const int32_t count = static_cast<int32_t>(joined.size());
  for (int32_t i = start; i < count; ++i) {
    if (joined.at(static_cast<size_t>(i))) return i;
  }
  // The smaller bound keeps a start beyond the end from reading past the list.
  for (int32_t i = 0; i < std::min(start, count); ++i) {
    if (joined.at(static_cast<size_t>(i))) return i;
  }
  return -1;
}

void TrafficManager::OnCreate() {
  MonoSingleton<TrafficManager>::OnCreate();
  if (!m_TrafficRoot) {
    engine::SceneObject& root = GetScene().Create("TrafficRoot");
    root.SetPosition(engine::Vec3::Zero());
    m_TrafficRoot = &root;
  }
  m_VehiclesList = std::make_unique<std::vector<engine::Ref<VehicleHandler>>>();
  m_PedestriansList = std::make_unique<std::vector<engine::Ref<PedestrianHandler>>>();
  // The tween service needs no set-up here: tweens are never recycled, die quietly with their target, log
  // what a callback throws and play as soon as they are made.
}

void TrafficManager::OnDestroy() {
  // Cars and pedestrians are destroyed through their lists before the root they hang under goes.
  Enable(false);
  if (m_TrafficRoot) GetScene().Destroy(*m_TrafficRoot);
  MonoSingleton<TrafficManager>::OnDestroy();
}

void TrafficManager::Enable(bool enable) {
  // The limits are read only here, so houses built later count from the next call. Enabling again
  // also starts both populations from nothing.
  const int32_t houses = static_cast<int32_t>(BuildingHandlerManager::instance().HouseHandlerDic.size());
  m_VehicleMaxNum = VehicleLimit(houses);
  m_PedestrianMaxNum = PedestrianLimit(houses);
  if (enable) {
    CreateAllVehicles();
    CreateAllPedestrians();
  } else {
    DestroyAllVehicles();
    DestroyAllPedestrians();
  }
}

void TrafficManager::CreateAllVehicles() {
  // Clearing first also resets the creating flag, which would otherwise make the test below return
  // early on a restart. Nothing is spawned here: the flag lets OnFrame do it step by step.
  DestroyAllVehicles();
  if (Bootstrap::sCurrentMode != eGameMode::Building || m_VehicleCreating) return;
  m_VehicleCreating = true;
  m_VehicleNum = 0;
  m_VehicleCreatingTimer = 0;
}

void TrafficManager::CreateAllPedestrians() {
  DestroyAllPedestrians();
  if (Bootstrap::sCurrentMode != eGameMode::Building || m_PedestrianCreating) return;
  m_PedestrianCreating = true;
  m_PedestrianCreatingIdx = 0;
  m_PedestrianCreatingTimer = 0;
}

void TrafficManager::DestroyAllVehicles() {
  if (!m_VehiclesList) return;
  for (engine::Ref<VehicleHandler>& car : *m_VehiclesList) {
    if (car) GetScene().Destroy(car->Object());
  }
  m_VehiclesList->clear();
  m_VehicleCreating = false;
  m_VehicleNum = 0;
}

void TrafficManager::DestroyAllPedestrians() {
  if (!m_PedestriansList) return;
  for (engine::Ref<PedestrianHandler>& walker : *m_PedestriansList) {
    if (walker) GetScene().Destroy(walker->Object());
  }
  m_PedestriansList->clear();
  m_PedestrianCreating = false;
  m_PedestrianCreatingIdx = 0;
}

// Lowers the car count along with the list, so that OnFrame sees room for a replacement. A car
// that is not in the list is still destroyed, but the count stays as it is.
void TrafficManager::DestroyOneVehicle(VehicleHandler* vehicle) {
  if (!vehicle) return;
  if (m_VehiclesList) {
    auto found = std::find(m_VehiclesList->begin(), m_VehiclesList->end(), vehicle);
    if (found != m_VehiclesList->end()) {
      m_VehiclesList->erase(found);
      m_VehicleNum = std::max(m_VehicleNum - 1, 0);
    }
  }
  GetScene().Destroy(vehicle->Object());
}

HouseHandler* TrafficManager::GetSpawnFromHouse() const {
  std::vector<HouseHandler*> houses;
  for (const auto& [uid, house] : BuildingHandlerManager::instance().HouseHandlerDic) {
    if (house) houses.push_back(house.Get());
  }
  if (houses.empty()) return nullptr;
  // Index k here and in the house list mean the same house, which lets the result of SpawnIndex
  // pick from that list. The random start varies the choice, and a house that follows unjoined
  // ones is picked more often.
  std::vector<bool> joined;
  for (HouseHandler* house : houses)
    joined.push_back(house->ConnectToRoad());
  const int32_t start = SovoRandom::instance().Int(0, static_cast<int>(houses.size()));
  const int32_t index = SpawnIndex(joined, start);
  return index < 0 ? nullptr : houses.at(static_cast<size_t>(index));
}

void TrafficManager::OnFrame() {
  const float delta = GetScene().GetTime().DeltaTime();
  // The timer stands still until the highway exists, because a new car may have to start there.
  if (m_VehicleCreating && HighwayRoads::Instance()) {
    m_VehicleCreatingTimer += delta;
    if (m_VehicleCreatingTimer > CREATING_INTERVAL) {
      if (m_VehicleNum < m_VehicleMaxNum) CreateOneVehicle();
      // Reset even at the limit: cars keep being checked for as long as the flag is set, so a free
      // place is filled at a later interval.
      m_VehicleCreatingTimer = 0;
    }
  }
  if (m_PedestrianCreating) {
    m_PedestrianCreatingTimer += delta;
    if (m_PedestrianCreatingTimer > CREATING_INTERVAL) {
      // Only a pedestrian that was really made raises the index, so a failed attempt is repeated
      // after the next interval. Reaching the limit ends creation until the pedestrians are
      // started again.
      if (m_PedestrianCreatingIdx < m_PedestrianMaxNum)
        CreateOnePedestrian();
      else
        m_PedestrianCreating = false;
      m_PedestrianCreatingTimer = 0;
    }
  }
  SortNearAndFar();
}

void TrafficManager::SortNearAndFar() {
  const bool walkers = m_PedestriansList && !m_PedestriansList->empty();
  const bool cars = m_VehiclesList && !m_VehiclesList->empty();
  if (!walkers && !cars) return;
  if (!m_TrafficRoot || !m_TrafficRoot->ActiveInHierarchy()) return;
  TorvCamController* controller = TorvCamController::Instance();
  std::optional<engine::Frustum> view;
  // Stays zero without an active camera controller. Losing the camera therefore counts as a move,
  // and everything is set back to near in the same frame.
  glm::mat4 viewProjection(0.0f);
  if (controller && controller->IsActiveAndEnabled()) {
    const engine::Projection projection = controller->Cam().GetProjection();
    viewProjection = projection.Matrix() * projection.View();
    view.emplace(viewProjection);
  }
  // While the camera stands still a walker or car is looked at every kSortSlices frames, a slice of them a
  // frame: it moves far less than the margin meanwhile. A moved camera has each looked at again at once.
  const bool moved = !m_Sorted || viewProjection != m_SortedView;
  m_Sorted = true;
  m_SortedView = viewProjection;
  // Picks this frame's slice. If there were four slices, turn 1 would look at entries 1, 5 and 9
  // of ten, and the next turn at 2 and 6.
  m_SortTurn = (m_SortTurn + 1) % kSortSlices;
  engine::Bounds near;
  // The margin around a mover's position allows for its size and for the way it covers until its
  // next turn, so that it is not marked far while still in view.
  near.extents = {kNearMargin, kNearMargin, kNearMargin};
  auto sort = [&](auto& list) {
    const size_t count = list.size();
    const size_t step = moved ? 1 : static_cast<size_t>(kSortSlices);
    for (size_t i = moved ? 0 : static_cast<size_t>(m_SortTurn); i < count; i += step) {
      // A mover is read through its reference, its handler and its object, each cold: the next ones are
      // begun a turn or two ahead, so that their reads overlap.
      if (i + 2 * step < count) {
        if (auto* later = list[i + 2 * step].Get()) __builtin_prefetch(later);
      }
      if (i + step < count) {
        if (auto* next = list[i + step].Get()) __builtin_prefetch(&next->Object());
      }
      auto* mover = list[i].Get();
      // A reference can be empty once its object is gone, and such an entry stays in the list.
      if (!mover) continue;
      near.center = mover->Object().Position().Glm();
      // Without a camera to see by, everything stays as it always was.
      mover->SetFar(view && !view->Intersects(near));
    }
  };
  if (walkers) sort(*m_PedestriansList);
  if (cars) sort(*m_VehiclesList);
}

void TrafficManager::CreateOneVehicle() {
  const int k = SovoRandom::instance().Int(1, kVehicleModels + 1);
  const std::string name = kVehiclePrefix + std::to_string(k);
  engine::SceneObject* object = SovoPrefabLoader::GetVehicleModel(name);
  if (!object) {
    DebugUtils::LogWithColor("Can't create vehicle: " + name, kMissingPrefabLog);
    return;
  }
  // The number is the current count, so names can repeat: with cars 0 to 4, losing one lowers the
  // count to 4 and the next car is Vehicle4 again.
  object->SetName("Vehicle" + std::to_string(m_VehicleNum));
  object->SetParent(m_TrafficRoot.Get(), true);
  object->SetLayerRecursively(SovoLayerManager::Instance().VehicleLayer());
  // A car's trigger volume looks out for other cars only: the roads and buildings under it are never tested.
  for (engine::Collider* collider : object->GetComponentsInChildren<engine::Collider>(true)) {
    if (collider->IsTrigger())
      collider->SetContactMask(engine::LayerMask(SovoLayerManager::Instance().VehicleLayer()));
  }
  if (auto* renderer = object->GetComponentInChildren<engine::MeshRenderer>(true))
    renderer->SetShadowCastingMode(engine::ShadowCasting::eOff);
  VehicleHandler* car = object->GetComponent<VehicleHandler>();
  // A model without the handler could not drive or be listed, so its object is destroyed at once
  // and the count is left alone.
  if (!car) {
    GetScene().Destroy(*object);
    return;
  }
  HouseHandler* house = GetSpawnFromHouse();
  const float r = SovoRandom::instance().Float(0, 1);
  // Appended first: a car that finds no way at once takes itself off the list again.
  m_VehiclesList->emplace_back(car);
  ++m_VehicleNum;
  // Without a joined house the threshold is 1, which a draw between 0 and 1 does not exceed, so
  // the branch that dereferences the house is reached only when there is one.
  if (r <= (house ? kHighwayShare : 1.0f))
    car->InitOnHighway();
  else
    car->Init(*house);
}

void TrafficManager::CreateOnePedestrian() {
  HouseHandler* house = GetSpawnFromHouse();
  // Pedestrians have no highway to start from, so without a joined house none is made, and this is
  // settled before a model is fetched.
  if (!house) return;
  const int k = SovoRandom::instance().Int(1, kPedestrianModels + 1);
  const std::string name = kPedestrianPrefix + std::to_string(k);
  engine::SceneObject* object = SovoPrefabLoader::GetPedestrianModel(name);
  if (!object) {
    DebugUtils::LogWithColor("Can't create pedestrian: " + name, kMissingPrefabLog);
    return;
  }
  object->SetName("Pedestrian" + std::to_string(m_PedestrianCreatingIdx));
  object->SetLocalScale({kPedestrianScale, kPedestrianScale, kPedestrianScale});
  object->SetParent(m_TrafficRoot.Get(), true);
  PedestrianHandler* walker = object->GetComponent<PedestrianHandler>();
  if (!walker) {
    GetScene().Destroy(*object);
    return;
  }
  walker->Init(*house);
  m_PedestriansList->emplace_back(walker);
  // Counts the pedestrians made since the last restart and also numbers their names, so these do
  // not repeat within one run.
  ++m_PedestrianCreatingIdx;
}
