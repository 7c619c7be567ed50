#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "city/roads/RoadFlag.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// The traffic light of a T or crossing road model: the lamps that face the traffic of each direction of
// travel through the junction. One direction is green at a time; `TrafficLightManager` moves the phase on
// for every junction together, and each junction offsets it by its road's uid.
//
// The lamp arrays name the lamps by the model's own, unturned orientation: a crossing is never turned, a T is
// drawn joining up, right and down and `ReAlignTRoad` maps its lamps to the cell's shape. In a battle the
// lamps are dark and the light stays out of the switching.
class TrafficLight : public engine::Component {
 public:
  using Lamps = std::vector<engine::Ref<engine::SceneObject>>;

  // The pictures of the lit lamp, green and red, by name; the manager loads them when it takes them.
  std::string GreenTex;
  std::string RedTex;
  Lamps LightsU;
  Lamps LightsL;
  Lamps LightsD;
  Lamps LightsR;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;

  void RoadUId(int32_t uid) { m_RoadUId = uid; }
  int32_t RoadUId() const { return m_RoadUId; }
  // 3 for a T, 4 for a crossing; 0 for a light in a battle.
  int LightCount() const { return static_cast<int>(m_Lights.size()); }
  // Direction of travel − 1 → the lamps facing that traffic, for the turned model.
  const std::map<int32_t, Lamps>& Lights() const { return m_Lights; }
  // Maps a T's lamps to the model as the tile turned it for the cell's missing side.
  void ReAlignTRoad(const RoadFlag& flag);
  // Makes exactly the phase's direction of travel green.
  void SetGreenLight(int32_t phase);
  // The lamps that are green in the phase.
  const Lamps& GetLightObject(int32_t phase) const;
  // Whether traffic travelling `dir` (never NONE) has green.
  bool IsGreenLight(eDirection dir) const;
  // The directions of travel with a lamp, in ascending order: position k takes phase offset k.
  const std::vector<eDirection>& LightIndex() const { return m_LightIndex; }

 private:
  // The direction of travel that is green in the phase.
  eDirection GreenDirection(int32_t phase) const;

  int32_t m_RoadUId = 0;
  // Key: direction of travel - 1.
  std::map<int32_t, Lamps> m_Lights;
  std::array<bool, 4> m_LightStatus{};
  std::vector<eDirection> m_LightIndex;
};
