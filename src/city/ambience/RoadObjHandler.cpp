/*
 * Supplies the route logic for things that move along the road grid: where to start at a house,
 * which side of the next cell to leave by, and which points to pass. A passage is drawn for a cell
 * entered from below and then turned to the real entry side by ToWorld. For each cell SetDriveDir
 * has to run before GetNextWayPoints, which relies on the sides it set.
 */
#include "city/ambience/RoadObjHandler.h"

#include <array>
#include <cmath>

#include "city/buildings/kinds/HouseHandler.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"

namespace {

constexpr std::array<eDirection, 4> kSides{eDirection::UP, eDirection::LEFT, eDirection::DOWN,
                                           eDirection::RIGHT};
const engine::Color kGreenLog(0, 1, 0, 1);

}  // namespace

// The sides count as a ring from 1 to 4: one step up is a tight turn, one step down a loose one,
// two steps straight on. From 4 to 1 is a step up.
eHeading RoadObjHandler::HeadingOf(eDirection in, eDirection out) {
  const int i = static_cast<int>(in);
  const int o = static_cast<int>(out);
  if (i == o) return eHeading::UTurn;
  if (o == i + 1 || (i == 4 && o == 1)) return eHeading::TightTurn;
  if (o == i - 1 || (i == 1 && o == 4)) return eHeading::LooseTurn;
  return eHeading::Straight;
}

// Points in a cell one unit wide with its centre at (0, 0), entered at the bottom with the walker
// `i` to the right of the centre line. Straight with i 0.353, o 0.387 and s 0.03 passes (0.37, 0)
// and ends at (0.387, 0.47).
std::vector<engine::Vec2> RoadObjHandler::PassagePoints(eHeading heading, float i, float o, float s) {
  const float x = HALF_ROAD - i;  // the radius of a right turn about the near right corner
  const float w = 0.70710677f * x;
  switch (heading) {
    case eHeading::Straight:
      return {{(i + o) * 0.5f, 0}, {o, 0.5f - s}};
    case eHeading::TightTurn:
      // The points lie on a circle round the corner, at 30 and 60 degrees, or at 15, 45 and 75
      // when the radius is large enough against `s`.
      if (s > w)
        return {{0.5f - 0.8660254f * x, 0.5f * x - 0.5f}, {0.5f - 0.49999997f * x, 0.86602545f * x - 0.5f}};
      return {{0.5f - 0.9659258f * x, 0.25881904f * x - 0.5f},
              {0.5f - w, w - 0.5f},
              {0.5f - 0.25881907f * x, 0.9659258f * x - 0.5f}};
    case eHeading::LooseTurn: {
      // The middle of an arc about the near left corner with radius i + 0.5: i 0.353 gives m of
      // about 0.103.
      const float m = (i + 0.5f) * 0.70710677f - 0.5f;
      return {{i, s - 0.5f}, {m, m}, {s - 0.5f, o}};
    }
    case eHeading::UTurn: {
      const float d = 0.70710677f * i;
      return {{i, s - 0.5f}, {i, 0}, {d, d}, {0, i}, {-d, d}, {-i, 0}, {-i, s - 0.5f}};
    }
  }
  return {{0, 0}};
}

float RoadObjHandler::EntryAngle(eDirection side) {
  switch (side) {
    case eDirection::RIGHT:
      return -90;
    case eDirection::UP:
      return -180;
    case eDirection::LEFT:
      return -270;
    default:
      return 0;
  }
}

float RoadObjHandler::FacingYaw(eDirection side) {
  switch (side) {
    case eDirection::UP:
      return 180;
    case eDirection::LEFT:
      return 90;
    case eDirection::RIGHT:
      return 270;
    default:
      return 0;
  }
}

SovoRoad* RoadObjHandler::GetNextRoad(eDirection dir, const RoadFlag& flag) {
  int32_t x = flag.X();
  int32_t y = flag.Y();
  switch (dir) {
    case eDirection::UP:
      ++y;
      break;
    case eDirection::LEFT:
      --x;
      break;
    case eDirection::DOWN:
      --y;
      break;
    case eDirection::RIGHT:
      ++x;
      break;
    default:
      return nullptr;
  }
  return SovoRoadManager::instance().GetRoadByGridPos(x, y);
}

void RoadObjHandler::SetDriveDir() {
  // Leaving by RIGHT means entering the next cell by LEFT. A second call for the same cell would
  // flip the side again; NONE keeps the side PlaceAtHouse set.
  if (m_GoOutDir != eDirection::NONE) m_GoInDir = OppositeDirection(m_GoOutDir);
  switch (m_NextRoadFlag.RoadType()) {
    case eRoadType::Straight:
      m_GoOutDir = OppositeDirection(m_GoInDir);
      break;
    case eRoadType::End:
      // Both sides are set, which makes a turn back even on a first cell entered from elsewhere.
      for (eDirection side : kSides) {
        if (!m_NextRoadFlag.HasRoadInDir(side)) continue;
        m_GoInDir = m_GoOutDir = side;
        break;
      }
      break;
    case eRoadType::Turn:
    case eRoadType::Cross:
    case eRoadType::T: {
      std::vector<eDirection> candidates;
      for (eDirection side : kSides) {
        if (side != m_GoInDir && m_NextRoadFlag.HasRoadInDir(side)) candidates.push_back(side);
      }
      if (candidates.empty()) {
        DebugUtils::LogWithColor("Erro available dir shouldn't be zero!", kGreenLog);
        // With nowhere else to go the walker turns round where it came in.
        m_GoOutDir = m_GoInDir;
        break;
      }
      const int pick = SovoRandom::instance().Int(0, static_cast<int>(candidates.size()));
      m_GoOutDir = candidates.at(static_cast<size_t>(pick));
      break;
    }
    case eRoadType::None:
      break;
  }
}

engine::Vec3 RoadObjHandler::ToWorld(engine::Vec2 point) const {
  const engine::Vec3 turned =
      engine::Quat::Euler(0, EntryAngle(m_GoInDir), 0) * engine::Vec3(point.x, 0, point.y);
  // Without a next road the points come out round the world origin; PedestrianHandler then stays
  // in Prepare and does not walk them.
  const engine::Vec3 origin = m_NextRoad ? m_NextRoad->Object().Position() : engine::Vec3::Zero();
  return origin + turned;
}

std::vector<engine::Vec3> RoadObjHandler::GetNextWayPoints() {
  m_Heading = GetHeading();
  std::vector<engine::Vec3> points;
  for (engine::Vec2 point : PassagePoints(m_Heading, m_GoInDis, m_GoOutDis, m_StopOffset))
    points.push_back(ToWorld(point));
  return points;
}

void RoadObjHandler::PrepareNextRoad() {
  SetNextRoadInfo();
  m_WayPoints = GetNextWayPoints();
}

void RoadObjHandler::CallbackComplete() {
  if (State() == eRoadObjState::Going) SetState(eRoadObjState::Prepare);
}

bool RoadObjHandler::PlaceAtHouse(HouseHandler& house) {
  const engine::Vec3 front = house.FrontPos();
  const eFacing facing = house.Ori();
  // A South front at x 13.0 looks up cell 12, any other facing 13.
  const float fx = facing == eFacing::South ? front.x - 0.5f : front.x;
  const float fz = facing == eFacing::East ? front.z - 0.5f : front.z;
  SovoRoad* start =
      SovoRoadManager::instance().GetRoadByGridPos(static_cast<int32_t>(fx), static_cast<int32_t>(fz));
  if (!start) return false;
  m_CurRoad = m_NextRoad = start;
  m_CurRoadFlag = m_NextRoadFlag = SovoRoadManager::instance().GetRoadFlag(*start);
  const int v = static_cast<int>(facing);
  // Facings 1 and 3 keep their number as a direction, while 2 and 4 change places.
  m_GoInDir = static_cast<eDirection>(v % 2 == 1 ? v : 6 - v);
  m_GoOutDir = eDirection::NONE;
  const engine::Vec3 middle = (house.Object().Position() + front) * 0.5f;
  Object().SetPosition({middle.x, start->Object().Position().y, middle.z});
  return true;
}
