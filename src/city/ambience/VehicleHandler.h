#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "city/ambience/RoadObjHandler.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

// A car. It keeps to a lane by the road's level (lane 0 nearest the centre line), moves to an inner lane
// before a narrower road, waits at red lights, queues behind a stopped car ahead of it and comes in and
// leaves over the highway below the joint cell.
//
// Every car model has a trigger volume round its body and a little way ahead. A car holds while some car
// ahead of it in that volume blocks (it waits at a light or holds itself) and goes on once none does; the
// cars in the volume are asked every frame, so a car that stops at a light after it was first met still
// holds up the one behind it. A car with no car in its volume that is not held and not at a light has
// nothing to do in its frame and sleeps until a car comes into the volume or it stops at a light.
class VehicleHandler : public RoadObjHandler {
 public:
  // How far an index's lane lies right of the centre line.
  static float LaneDistance(int32_t lane) { return (static_cast<float>(lane) + 0.5f) * LANE_WIDTH; }
  // Whether `other` is ahead of `own`: both face the same way (within a right angle) and `other` stands in
  // front; a dot product of 0 counts as ahead.
  static bool IsAhead(engine::Vec3 ownPos, engine::Vec3 ownForward, engine::Vec3 otherPos,
                      engine::Vec3 otherForward);

  float VehicleLength = 0.29f;
  // This car stands, and those behind it must stop.
  bool BlockOthers = false;

  eRoadObjState State() const override { return m_State; }
  void SetState(eRoadObjState state) override;
  void Step() override;
  void Init(HouseHandler& house) override;
  void InitOnHighway();
  void SetNextRoadInfo() override;
  void GoNextRoad() override;
  void CheckWaitForRedLight();

  // Far from the view a car drives on exactly as it would (its place is what the other cars' triggers
  // feel), only its model, which throws no shadow, is left out of the picture.
  void SetFar(bool far);
  bool Far() const { return m_Far; }

  int32_t GoInLane() const { return m_GoInLane; }
  int32_t GoOutLane() const { return m_GoOutLane; }
  bool OutCity() const { return m_OutCity; }
  bool Queued() const { return m_Queued; }

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

 private:
  void OnTriggerEnter(engine::Collider& other);
  void OnTriggerExit(engine::Collider& other);
  void Prepare();
  // Starts along a highway way from its first point; a car with none is taken off after the log line.
  void EnterHighway(std::optional<std::vector<engine::Vec3>> way, bool outCity);
  void GoHighway();
  void HighwayComplete();
  // Holds or lets go by the cars now in the trigger volume.
  void UpdateQueue();
  void FaceTravel();
  bool LightIsGreen() const;
  // The lane to leave a mixed cell by: no wider than the road after it.
  int32_t MixedOutLane(const RoadFlag& cell, eDirection out) const;
  // A car that cannot find its way is taken off the road.
  void Remove();

  int32_t m_GoInLane = 0;
  int32_t m_GoOutLane = 0;
  bool m_OutCity = false;
  bool m_Queued = false;
  bool m_Far = false;
  std::vector<engine::Ref<VehicleHandler>> m_Touching;
  std::vector<engine::Ref<engine::Renderer>> m_Renderers;
};
