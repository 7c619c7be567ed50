/*
 * Hands out random routes along the highway as lists of positions. HighwayRoads picks a
 * HighwayRoad, which reads the positions of its HighwayPoint objects at the moment of the call, so
 * the caller gets its own copy.
 */
#include "city/ambience/HighwayRoads.h"

#include "app/modes/Bootstrap.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "foundation/RandomMath.h"

TORV_COMPONENT(HighwayPoint);
TORV_COMPONENT(HighwayRoad);
TORV_COMPONENT(HighwayRoads);

void HighwayRoad::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
  fields.Add("Lane", Lane).Add("TheWay", TheWay);
}

std::vector<engine::Vec3> HighwayRoad::GetWayPoints() const {
  std::vector<engine::Vec3> points;
  for (const engine::Ref<HighwayPoint>& point : TheWay) {
    // Unset points are left out, so the path may be shorter than TheWay or even empty.
    if (point) points.push_back(point->Object().Position());
  }
  return points;
}

void HighwayRoads::Describe(engine::Fields& fields) {
  MonoSingleton<HighwayRoads>::Describe(fields);
  fields.Add("OutWays", OutWays).Add("InWays", InWays).Add("m_Causeway", m_Causeway);
}

void HighwayRoads::OnFirstFrame() {
  const eGameMode mode = Bootstrap::sCurrentMode;
  if (m_Causeway) m_Causeway->SetActive(mode == eGameMode::Building || mode == eGameMode::Visit);
}

std::optional<std::vector<engine::Vec3>> HighwayRoads::PickOneHighwayOut(int32_t lane) const {
  std::vector<const HighwayRoad*> ways;
  for (const engine::Ref<HighwayRoad>& way : OutWays) {
    if (way && way->Lane == lane) ways.push_back(way.Get());
  }
  if (ways.empty()) return std::nullopt;
  // The result is used as an index, so this relies on Int leaving out its upper bound: with three
  // ways it must give 0, 1 or 2, as at() throws on 3.
  const int pick = SovoRandom::instance().Int(0, static_cast<int>(ways.size()));
  return ways.at(static_cast<size_t>(pick))->GetWayPoints();
}

std::optional<std::vector<engine::Vec3>> HighwayRoads::PickOneHighwayIn(int32_t& lane) const {
  if (InWays.empty()) {
    lane = 0;
    return std::nullopt;
  }
  const int pick = SovoRandom::instance().Int(0, static_cast<int>(InWays.size()));
  const HighwayRoad* way = InWays.at(static_cast<size_t>(pick)).Get();
  // A picked entry that is unset gives the same answer as an empty list.
  if (!way) {
    lane = 0;
    return std::nullopt;
  }
  lane = way->Lane;
  return way->GetWayPoints();
}
