#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class SceneObject;
}
class HouseHandler;
class PedestrianHandler;
class VehicleHandler;

// The own city's traffic: how many cars and pedestrians there are, when they run and where each starts.
// Both kinds are made one each half second from road-joined houses (three cars in ten come in over the
// highway instead); cars that leave over the highway are replaced, pedestrians are made once up to the
// limit. Every car and pedestrian hangs under "TrafficRoot", so the camera shows or hides them at once.
class TrafficManager : public MonoSingleton<TrafficManager> {
 public:
  static constexpr const char* kVehiclePrefix = "Vehicle_";
  static constexpr const char* kPedestrianPrefix = "Pedestrian_";
  static constexpr float CREATING_INTERVAL = 0.5f;
  static constexpr int32_t kVehicleModels = 5;
  static constexpr int32_t kPedestrianModels = 3;
  static constexpr float kHighwayShare = 0.3f;
  // How far outside the city camera's view, in world units, a pedestrian or car still counts as near: more
  // than one, a pedestrian walks while its place is shown only now and then (PedestrianHandler::
  // kFarRenderStride) and a car drives with its model out of the picture.
  static constexpr float kNearMargin = 1.0f;
  static constexpr int kSortSlices = 4;

  static int32_t VehicleLimit(int32_t houses) { return 2 * houses + 2; }
  static int32_t PedestrianLimit(int32_t houses) { return 6 * houses; }
  // Which of the houses a draw starting at `start` picks: the first joined one from there on, else the first
  // joined one before it; none (-1) when no house is joined.
  static int32_t SpawnIndex(const std::vector<bool>& joined, int32_t start);

  // Sets both limits from the house count, then starts (true) or clears (false) all traffic.
  void Enable(bool enable);
  void CreateAllVehicles();
  void CreateAllPedestrians();
  void DestroyAllVehicles();
  void DestroyAllPedestrians();
  // Takes one car off the road (one that has left over the highway).
  void DestroyOneVehicle(VehicleHandler* vehicle);
  HouseHandler* GetSpawnFromHouse() const;

  int32_t VehicleMaxNum() const { return m_VehicleMaxNum; }
  void SetVehicleMaxNum(int32_t value) { m_VehicleMaxNum = value; }
  int32_t PedestrianMaxNum() const { return m_PedestrianMaxNum; }
  void SetPedestrianMaxNum(int32_t value) { m_PedestrianMaxNum = value; }
  engine::SceneObject* TrafficRoot() const { return m_TrafficRoot.Get(); }
  int32_t VehicleCount() const { return m_VehicleNum; }
  int32_t PedestrianCount() const {
    return static_cast<int32_t>(m_PedestriansList ? m_PedestriansList->size() : 0);
  }
  bool VehicleCreating() const { return m_VehicleCreating; }
  bool PedestrianCreating() const { return m_PedestrianCreating; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void CreateOneVehicle();
  void CreateOnePedestrian();
  // Tells every pedestrian whether it is near the city camera's view or far from it.
  void SortNearAndFar();

  int32_t m_VehicleMaxNum = 0;
  int32_t m_PedestrianMaxNum = 0;
  engine::Ref<engine::SceneObject> m_TrafficRoot;
  std::unique_ptr<std::vector<engine::Ref<VehicleHandler>>> m_VehiclesList;
  bool m_VehicleCreating = false;
  int32_t m_VehicleNum = 0;
  float m_VehicleCreatingTimer = 0;
  std::unique_ptr<std::vector<engine::Ref<PedestrianHandler>>> m_PedestriansList;
  bool m_PedestrianCreating = false;
  int32_t m_PedestrianCreatingIdx = 0;
  float m_PedestrianCreatingTimer = 0;
  bool m_Sorted = false;
  glm::mat4 m_SortedView{0.0f};
  int m_SortTurn = 0;
};
