/*
 * Walks a figure along the pavement from road cell to road cell and picks its animation from how
 * it moves as seen by the camera. Init puts it at a house and enters Going, whose walk ends in the
 * base class's CallbackComplete; that asks for Prepare, which works out the next cell and enters
 * Going again. Beside this loop Step turns the figure and changes its animation, while SetFar
 * switches Step and the model off and on without stopping the walk.
 */
#include "city/ambience/PedestrianHandler.h"

#include <cmath>

#include "city/buildings/kinds/HouseHandler.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"
#include "input/TorvCamController.h"

namespace {

const engine::Color kBlueLog(0, 0, 1, 1);
constexpr float kTightTurnShare = 0.125f;
constexpr float kLookAhead = 1000;
// A walk this long turns the figure by less than a tenth of a degree toward the far point.
constexpr float kTurnAgainAfter = 1;

template <class T>
const T& PickOne(const std::vector<T>& values) {
  return values.at(static_cast<size_t>(SovoRandom::instance().Int(0, static_cast<int>(values.size()))));
}

}  // namespace

TORV_COMPONENT(PedestrianHandler);

void PedestrianHandler::Describe(engine::Fields& fields) {
  RoadObjHandler::Describe(fields);
  fields.Add("AniPrefix", AniPrefix);
}

float PedestrianHandler::WalkDistance(int32_t level, float offset) {
  switch (level) {
    case 1:
      return offset + 0.338f;
    case 2:
      return offset + 0.372f;
    default:
      return offset + 0.482f;
  }
}

// Eight sectors of 45 degrees; front lies across 0 and so takes both ends of the range. On a
// shared border the earlier test wins: 22.5 is front, 67.5 leftfront.
PedestrianHandler::ePedestrianDir PedestrianHandler::DirOfYaw(float a) {
  if (a <= 22.5f || a >= 337.5f) return ePedestrianDir::front;
  if (a >= 22.5f && a <= 67.5f) return ePedestrianDir::leftfront;
  if (a >= 67.5f && a <= 112.5f) return ePedestrianDir::left;
  if (a >= 112.5f && a <= 157.5f) return ePedestrianDir::leftback;
  if (a >= 157.5f && a <= 202.5f) return ePedestrianDir::back;
  if (a >= 202.5f && a <= 247.5f) return ePedestrianDir::rightback;
  if (a >= 247.5f && a <= 292.5f) return ePedestrianDir::right;
  if (a >= 292.5f && a <= 337.5f) return ePedestrianDir::rightfront;
  return ePedestrianDir::none;
}

float PedestrianHandler::YawBetween(engine::Vec3 from, engine::Vec3 to) {
  // A yaw of 90 turns +z into +x: the angle runs from `from` toward its right.
  const float cross = from.z * to.x - from.x * to.z;
  const float dot = from.x * to.x + from.z * to.z;
  // No direction counts as 0, so DirOfYaw calls a figure that stands still front.
  if (cross == 0 && dot == 0) return 0;
  float degrees = std::atan2(cross, dot) * 57.29578f;
  if (degrees < 0) degrees += 360;
  // A tiny negative angle can round to exactly 360 when 360 is added.
  if (degrees >= 360) degrees -= 360;
  return degrees;
}

void PedestrianHandler::OnCreate() {
  m_MyTransform = &Object();
  m_LastPos = Object().Position();
}

void PedestrianHandler::OnFirstFrame() {
  m_Animator = Object().GetComponentInChildren<engine::Animator>(true);
  if (!m_Animator) DebugUtils::LogWithColor("Can't find animator in " + Object().Name(), kBlueLog);
  m_Animation = Object().GetComponentInChildren<engine::Animation>(true);
  for (engine::Renderer* renderer : Object().GetComponentsInChildren<engine::Renderer>(true)) {
    // Only a model that throws no shadow can leave the picture unseen.
    if (renderer->ShadowCastingMode() == engine::ShadowCasting::eOff) m_Renderers.emplace_back(renderer);
  }
  // SetFar may have come before the parts were known; ApplyFar now covers them, and m_Found must
  // be set first or a far handler would not be put to sleep.
  m_Found = true;
  ApplyFar();
}

void PedestrianHandler::ApplyFar() {
  if (m_Animator) m_Animator->SetEnabled(!m_Far);
  if (m_Animation) m_Animation->SetEnabled(!m_Far);
  for (const engine::Ref<engine::Renderer>& renderer : m_Renderers) {
    if (renderer) renderer->SetEnabled(!m_Far);
  }
  // Far, Step has nothing to do.
  if (!m_Found) return;
  if (m_Far)
    Sleep();
  else
    Wake();
}

// The order matters: the offset feeds CellWalkDistance, and the way points need the distances and
// the directions from SetDriveDir. Without a road at the house the figure does not enter Going
// here.
void PedestrianHandler::Init(HouseHandler& house) {
  m_Duration = PickOne(m_Durations);
  m_Offset = PickOne(m_Offsets);
  m_StopOffset = 0.03f;
  if (!PlaceAtHouse(house)) return;
  m_GoInDis = m_GoOutDis = CellWalkDistance(m_NextRoadFlag);
  SetDriveDir();
  m_WayPoints = GetNextWayPoints();
  m_LastPos = Object().Position();
  SetState(eRoadObjState::Going);
}

void PedestrianHandler::SetState(eRoadObjState state) {
  if (state == m_State) return;
  // The new state is stored before its work is done, because Prepare calls SetState again for
  // Going. If there is no next road the figure stays in Prepare, with no walk under way.
  m_State = state;
  if (state == eRoadObjState::Going) {
    GoNextRoad();
  } else if (state == eRoadObjState::Prepare) {
    PrepareNextRoad();
    if (m_NextRoad) SetState(eRoadObjState::Going);
  }
}

void PedestrianHandler::SetNextRoadInfo() {
  m_NextRoad = GetNextRoad(m_GoOutDir, m_CurRoadFlag);
  if (!m_NextRoad) return;
  m_NextRoadFlag = SovoRoadManager::instance().GetRoadFlag(*m_NextRoad);
  SetDriveDir();
  // Carrying the exit distance over as the entry distance keeps the figure on its line across the
  // border between cells.
  m_GoInDis = m_GoOutDis;
  const bool joint =
      m_NextRoadFlag.X() == SovoRoadManager::kHighwayX && m_NextRoadFlag.Y() == SovoRoadManager::kHighwayY;
  if (joint && m_GoOutDir == eDirection::DOWN) {
    std::vector<eDirection> sides;
    for (eDirection side : {eDirection::UP, eDirection::LEFT, eDirection::RIGHT}) {
      if (m_NextRoadFlag.HasRoadInDir(side)) sides.push_back(side);
    }
    // A joint that leads nowhere but the highway sends the walker back the way it came.
    m_GoOutDir = sides.empty() ? m_GoInDir : PickOne(sides);
  } else if (m_NextRoadFlag.IsMixed()) {
    // On a mixed cell the figure shifts to the pavement of the road beyond: with an offset of
    // 0.015 it goes from 0.353 on level 1 to 0.387 on level 2.
    SovoRoad* after = GetNextRoad(m_GoOutDir, m_NextRoadFlag);
    m_GoOutDis = after ? CellWalkDistance(SovoRoadManager::instance().GetRoadFlag(*after)) : m_GoInDis;
  } else {
    m_GoOutDis = m_GoInDis;
  }
}

void PedestrianHandler::GoNextRoad() {
  m_CurRoad = m_NextRoad;
  m_CurRoadFlag = m_NextRoadFlag;
  if (m_WayPoints.size() <= 1) return;
  engine::Ref<PedestrianHandler> self(this);
  const float height = Object().Position().y;
  std::vector<engine::Vec3> points = m_WayPoints;
  for (engine::Vec3& point : points)
    point.y = height;
  // The time is per cell, not per length: a pace of 3 seconds gives 0.375 for a tight turn.
  const float seconds = m_Heading == eHeading::TightTurn ? m_Duration * kTightTurnShare : m_Duration;
  engine::TweenPtr walk = engine::PathTo(Object(), std::move(points), seconds);
  walk->SetEase(engine::Ease::eLinear).SetRenderStride(m_Far ? kFarRenderStride : 1).OnComplete([self] {
    if (self) self->CallbackComplete();
  });
  m_Walk = walk;
}

void PedestrianHandler::SetFar(bool far) {
  if (far == m_Far) return;
  m_Far = far;
  if (!far) m_Resync = true;
  // Alters the stride of the walk in progress; GoNextRoad sets it for later ones. m_Walk is weak,
  // so nothing happens here once the walk is gone.
  if (engine::TweenPtr walk = m_Walk.lock()) walk->SetRenderStride(far ? kFarRenderStride : 1);
  ApplyFar();
}

void PedestrianHandler::Step() {
  if (m_Far || !engine::Camera::Main()) return;
  TorvCamController* controller = TorvCamController::Instance();
  if (!controller) return;
  engine::SceneObject& camera = controller->CamTransform();
  const engine::Vec3 cameraPos = camera.Position();
  const engine::Vec3 lookAt = cameraPos + camera.Forward() * kLookAhead;
  const engine::Vec3 position = Object().Position();
  // The point is so far off that the turn changes only with the camera, or after a long walk.
  if (m_Resync || lookAt != m_LookedAt ||
      (position - m_LookedFrom).SqrMagnitude() > kTurnAgainAfter * kTurnAgainAfter) {
    Object().LookAt(lookAt);
    m_LookedAt = lookAt;
    m_LookedFrom = position;
  }
  if (m_Resync) {
    m_Resync = false;
    m_LastPos = position;
    return;
  }
  const engine::Vec3 move = position - m_LastPos;
  m_LastPos = position;
  const engine::Vec3 toCamera = cameraPos - position;
  // With the camera straight toward smaller z and the figure moving toward +x, the yaw is 270,
  // which is right. Height plays no part.
  const ePedestrianDir dir = DirOfYaw(YawBetween({toCamera.x, 0, toCamera.z}, move));
  if (dir == m_Dir) return;
  m_Dir = dir;
  if (m_Animator) m_Animator->Play(AniPrefix + std::string(base::EnumName(dir)));
}
