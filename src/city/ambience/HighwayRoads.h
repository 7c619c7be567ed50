#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Singletons.h"

// One way point of the highway: where its object stands.
class HighwayPoint : public engine::Component {};

// One drivable path of the highway, in driving order, and the road lane it belongs to (0 nearest the
// centre line).
class HighwayRoad : public engine::Component {
 public:
  int32_t Lane = 0;
  std::vector<engine::Ref<HighwayPoint>> TheWay;

  std::vector<engine::Vec3> GetWayPoints() const;
  void Describe(engine::Fields& fields) override;
};

// The highway outside the grid, below the joint cell: the paths that leave the city from the joint's lower
// edge and those that come in and end there, and the drawn road they run on, shown only in the city modes
// (a battle on the city scene has its own ground).
class HighwayRoads : public MonoSingleton<HighwayRoads> {
 public:
  std::vector<engine::Ref<HighwayRoad>> OutWays;
  std::vector<engine::Ref<HighwayRoad>> InWays;
  engine::Ref<engine::SceneObject> m_Causeway;

  void OnFirstFrame() override;

  // The way points of a random out way of that lane; none when no out way has it.
  std::optional<std::vector<engine::Vec3>> PickOneHighwayOut(int32_t lane) const;
  // The way points of a random in way, whose lane goes to `lane`; none (and lane 0) without in ways.
  std::optional<std::vector<engine::Vec3>> PickOneHighwayIn(int32_t& lane) const;

  void Describe(engine::Fields& fields) override;
};
