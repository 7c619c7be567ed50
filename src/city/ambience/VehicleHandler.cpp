/*
 * Drives a car leg by leg: SetState starts the work of each state, a path tween moves the car, and
 * the tween's completion callback leads on to the next leg. Init starts a car at a house, or on
 * the highway when it can't be placed there; cars from the highway join the city at the joint cell
 * in HighwayComplete. Prepare picks the road ahead or the way out, then the light check chooses
 * between driving and waiting. Queueing runs beside the states: it pauses and resumes the current
 * tween without changing m_State.
 */
#include "city/ambience/VehicleHandler.h"

#include <algorithm>
#include <optional>

#include "city/ambience/HighwayRoads.h"
#include "city/ambience/TrafficManager.h"
#include "city/buildings/kinds/HouseHandler.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "foundation/DebugUtils.h"
#include "foundation/RandomMath.h"

namespace {

// A duration, not a speed: a cell's path takes one second whatever its length. The highway value
// below is used with bySpeed, so there a longer way takes longer.
constexpr float kCellSeconds = 1;
constexpr float kHighwaySpeed = 0.8f;

bool IsJoint(const RoadFlag& flag) {
  return flag.X() == SovoRoadManager::kHighwayX && flag.Y() == SovoRoadManager::kHighwayY;
}

bool SignPositive(float value) {
  return value >= 0;
}

}  // namespace

TORV_COMPONENT(VehicleHandler);

void VehicleHandler::Describe(engine::Fields& fields) {
  RoadObjHandler::Describe(fields);
  fields.Add("VehicleLength", VehicleLength);
}

bool VehicleHandler::IsAhead(engine::Vec3 ownPos, engine::Vec3 ownForward, engine::Vec3 otherPos,
                             engine::Vec3 otherForward) {
  // With both cars facing (0,0,1), one at offset (0.3,0,0.5) gives dots of 1 and 0.5 and is ahead;
  // at (0,0,-0.5) the second dot is negative and it is behind. An oncoming car fails the first
  // test, so opposite lanes never hold each other up.
  return SignPositive(engine::Dot(ownForward, otherForward)) &&
         SignPositive(engine::Dot(otherPos - ownPos, ownForward));
}

void VehicleHandler::OnCreate() {
  for (engine::Collider* collider : Object().GetComponentsInChildren<engine::Collider>(true)) {
    if (!collider->IsTrigger()) continue;
    collider->OnTriggerEnter.Add(this, &VehicleHandler::OnTriggerEnter);
    collider->OnTriggerExit.Add(this, &VehicleHandler::OnTriggerExit);
  }
}

// The renderers are gathered the first time the car goes far, since before that nothing has been
// hidden. Coming near again switches on the same list.
void VehicleHandler::SetFar(bool far) {
  if (far == m_Far) return;
  m_Far = far;
  if (far && m_Renderers.empty()) {
    for (engine::Renderer* renderer : Object().GetComponentsInChildren<engine::Renderer>(true)) {
      // Only a model that throws no shadow can leave the picture unseen.
      if (renderer->ShadowCastingMode() == engine::ShadowCasting::eOff) m_Renderers.emplace_back(renderer);
    }
  }
  for (const engine::Ref<engine::Renderer>& renderer : m_Renderers) {
    if (renderer) renderer->SetEnabled(!far);
  }
}

void VehicleHandler::OnTriggerEnter(engine::Collider& other) {
  VehicleHandler* car = other.Object().GetComponentInParent<VehicleHandler>();
  if (!car || car == this) return;
  // A car can enter with more than one collider, so it is listed once only.
  if (std::find(m_Touching.begin(), m_Touching.end(), car) == m_Touching.end()) m_Touching.emplace_back(car);
  // Step may have gone to sleep with an empty volume; it must run again to notice when the listed
  // car starts or stops blocking.
  Wake();
  UpdateQueue();
}

void VehicleHandler::OnTriggerExit(engine::Collider& other) {
  VehicleHandler* car = other.Object().GetComponentInParent<VehicleHandler>();
  std::erase_if(m_Touching,
                [car](const engine::Ref<VehicleHandler>& touching) { return !touching || touching == car; });
  UpdateQueue();
}

// Blocking passes back along a queue: a car at a red light sets BlockOthers, the one behind pauses
// and sets its own, and so the next one holds too. Dead references go first because the test below
// dereferences each entry unchecked.
void VehicleHandler::UpdateQueue() {
  std::erase_if(m_Touching, [](const engine::Ref<VehicleHandler>& touching) { return !touching; });
  const engine::Vec3 ownPos = Object().Position();
  const engine::Vec3 ownForward = Object().Forward();
  const bool blocked =
      std::any_of(m_Touching.begin(), m_Touching.end(), [&](const engine::Ref<VehicleHandler>& car) {
        return car->BlockOthers &&
               IsAhead(ownPos, ownForward, car->Object().Position(), car->Object().Forward());
      });
  if (blocked == m_Queued) return;
  m_Queued = blocked;
  if (blocked) {
    engine::PauseTweens(Object());
    BlockOthers = true;
  } else {
    engine::PlayTweens(Object());
    // A car let go by the one ahead may itself be at a red light, and must then keep blocking
    // those behind it.
    BlockOthers = m_State == eRoadObjState::WaitingForLight;
  }
}

void VehicleHandler::Step() {
  if (!m_Touching.empty() || m_Queued) UpdateQueue();
  if (m_State != eRoadObjState::WaitingForLight) {
    // Nothing to watch until a car comes into the trigger volume or this one stops at a light.
    if (m_Touching.empty() && !m_Queued) Sleep();
    return;
  }
  FaceTravel();
  if (!LightIsGreen()) return;
  // On green, a car still held by one ahead goes to Going but keeps blocking; GoNextRoad then
  // starts its tween paused.
  BlockOthers = m_Queued;
  SetState(eRoadObjState::Going);
}

// Setting the current state again does nothing, so no second tween is started for the same leg.
// The state is stored before the work begins because Prepare can call SetState again from inside
// the switch. Waiting needs the wake-up, as Step is what polls the light.
void VehicleHandler::SetState(eRoadObjState state) {
  if (state == m_State) return;
  m_State = state;
  if (state == eRoadObjState::WaitingForLight) Wake();
  switch (state) {
    case eRoadObjState::Going:
      GoNextRoad();
      break;
    case eRoadObjState::Prepare:
      Prepare();
      break;
    case eRoadObjState::Highway:
      GoHighway();
      break;
    default:
      break;
  }
}

void VehicleHandler::Init(HouseHandler& house) {
  m_StopOffset = VehicleLength * 0.5f;
  if (!PlaceAtHouse(house)) {
    // No road where the house's front says: the car comes in over the highway instead.
    InitOnHighway();
    return;
  }
  const int32_t level = std::max(m_NextRoadFlag.RoadLevel(), 1);
  // The car starts and ends its first cell in the same lane. Lanes, distances and direction are
  // set before the way points are asked for, and a level below 1 counts as 1 for the draw.
  m_GoInLane = m_GoOutLane = SovoRandom::instance().Int(0, level);
  m_GoInDis = m_GoOutDis = LaneDistance(m_GoInLane);
  SetDriveDir();
  m_WayPoints = GetNextWayPoints();
  SetState(eRoadObjState::Going);
}

void VehicleHandler::InitOnHighway() {
  m_StopOffset = VehicleLength * 0.5f;
  HighwayRoads* highway = HighwayRoads::Instance();
  EnterHighway(highway ? highway->PickOneHighwayIn(m_GoInLane) : std::nullopt, false);
}

// A missing and an empty way are treated alike, since front() needs at least one point. After
// Remove the car must not be driven further, hence the early return.
void VehicleHandler::EnterHighway(std::optional<std::vector<engine::Vec3>> way, bool outCity) {
  if (!way || way->empty()) {
    DebugUtils::Error("Highway points is null!!!!!");
    Remove();
    return;
  }
  m_WayPoints = std::move(*way);
  Object().SetPosition(m_WayPoints.front());
  m_OutCity = outCity;
  SetState(eRoadObjState::Highway);
}

void VehicleHandler::Prepare() {
  if (m_CurRoad && IsJoint(m_CurRoadFlag) && m_GoOutDir == eDirection::DOWN) {
    HighwayRoads* highway = HighwayRoads::Instance();
    EnterHighway(highway ? highway->PickOneHighwayOut(m_GoOutLane) : std::nullopt, true);
    return;
  }
  PrepareNextRoad();
  if (!m_NextRoad) {
    // The road ahead went away under the car.
    Remove();
    return;
  }
  // Straightens the car before the light check, so that one that stops stands square to its lane.
  FaceTravel();
  CheckWaitForRedLight();
}

// Lanes count from 0, so a following road of level 1 has lane 0 as its outermost: a car in lane 2
// moves to 0. Before a road of level 3 a car in lane 1 stays in 1.
int32_t VehicleHandler::MixedOutLane(const RoadFlag& cell, eDirection out) const {
  if (!cell.IsMixed()) return m_GoInLane;
  SovoRoad* after = GetNextRoad(out, cell);
  if (!after) return m_GoInLane;
  const int32_t inner = SovoRoadManager::instance().GetRoadFlag(*after).RoadLevel() - 1;
  return inner < m_GoInLane ? inner : m_GoInLane;
}

void VehicleHandler::SetNextRoadInfo() {
  m_NextRoad = GetNextRoad(m_GoOutDir, m_CurRoadFlag);
  if (!m_NextRoad) return;
  m_NextRoadFlag = SovoRoadManager::instance().GetRoadFlag(*m_NextRoad);
  SetDriveDir();
  // The lane a car leaves one cell by is the lane it enters the next by, so this must come before
  // the new out lane is chosen.
  m_GoInLane = m_GoOutLane;
  // A car about to leave the city draws lane 0 or 2 with about even odds; Prepare later passes
  // that lane to PickOneHighwayOut.
  if (IsJoint(m_NextRoadFlag) && m_GoOutDir == eDirection::DOWN)
    m_GoOutLane = SovoRandom::instance().Float(0, 1) > 0.5f ? 0 : 2;
  else
    m_GoOutLane = MixedOutLane(m_NextRoadFlag, m_GoOutDir);
  m_GoInDis = LaneDistance(m_GoInLane);
  m_GoOutDis = LaneDistance(m_GoOutLane);
}

void VehicleHandler::FaceTravel() {
  const float yaw = FacingYaw(m_GoInDir);
  const engine::Vec3 euler = Object().EulerAngles();
  if (euler.y != yaw || euler.x != 0 || euler.z != 0) Object().SetEulerAngles({0, yaw, 0});
}

// The light is asked for the side the car comes from: one travelling UP asks for DOWN. With no
// road ahead the answer is green, so a waiting car isn't stuck at a light that is gone.
bool VehicleHandler::LightIsGreen() const {
  if (!m_NextRoad) return true;
  return m_NextRoad->IsGreenLight(OppositeDirection(m_GoInDir));
}

void VehicleHandler::CheckWaitForRedLight() {
  const eRoadType type = m_NextRoadFlag.RoadType();
  if ((type == eRoadType::Cross || type == eRoadType::T) && !LightIsGreen()) {
    BlockOthers = true;
    SetState(eRoadObjState::WaitingForLight);
  } else {
    SetState(eRoadObjState::Going);
  }
}

void VehicleHandler::GoNextRoad() {
  m_CurRoad = m_NextRoad;
  m_CurRoadFlag = m_NextRoadFlag;
  if (m_WayPoints.size() <= 1) return;
  engine::Ref<VehicleHandler> self(this);
  // The points are copied and flattened to the car's present height, leaving m_WayPoints as it
  // was. The highway way keeps its own heights.
  const float height = Object().Position().y;
  std::vector<engine::Vec3> points = m_WayPoints;
  for (engine::Vec3& point : points)
    point.y = height;
  engine::PathOptions options;
  options.kind = engine::PathOptions::Kind::eCatmullRom;
  options.faceAlong = true;
  engine::TweenPtr tween = engine::PathTo(Object(), std::move(points), kCellSeconds, options);
  // The tween may outlast the car, so the callback holds a Ref and tests it first.
  tween->SetEase(engine::Ease::eLinear).OnComplete([self] {
    if (self) self->CallbackComplete();
  });
  // A car that left a light while held behind another sets off only when that one does.
  if (m_Queued) tween->Pause();
}

void VehicleHandler::GoHighway() {
  engine::Ref<VehicleHandler> self(this);
  engine::PathOptions options;
  options.kind = engine::PathOptions::Kind::eStraight;
  options.bySpeed = true;
  options.faceAlong = true;
  engine::TweenPtr tween = engine::PathTo(Object(), m_WayPoints, kHighwaySpeed, options);
  tween->SetEase(engine::Ease::eLinear).OnComplete([self] {
    if (self) self->HighwayComplete();
  });
  if (m_Queued) tween->Pause();
}

void VehicleHandler::HighwayComplete() {
  if (m_OutCity) {
    if (TrafficManager* traffic = TrafficManager::Instance())
      traffic->DestroyOneVehicle(this);
    else
      GetScene().Destroy(Object());
    return;
  }
  SovoRoad* joint =
      SovoRoadManager::instance().GetRoadByGridPos(SovoRoadManager::kHighwayX, SovoRoadManager::kHighwayY);
  if (!joint) {
    // The city's roads were cleared under the car on its way in (a restart clears them in the frame
    // before the city goes): it is taken off as a car whose road ahead went away.
    Remove();
    return;
  }
  // Both roads are set to the joint because GoNextRoad copies the next road into the current one
  // when the car sets off.
  m_CurRoad = m_NextRoad = joint;
  m_CurRoadFlag = m_NextRoadFlag = SovoRoadManager::instance().GetRoadFlag(*joint);
  m_GoOutDir = eDirection::UP;
  SetDriveDir();
  m_GoOutLane = MixedOutLane(m_NextRoadFlag, m_GoOutDir);
  m_GoInDis = LaneDistance(m_GoInLane);
  m_GoOutDis = LaneDistance(m_GoOutLane);
  m_WayPoints = GetNextWayPoints();
  // The state is Highway still: the light check moves it on.
  CheckWaitForRedLight();
}

// Idle is written directly, so that Step no longer polls a light for a car being taken off.
void VehicleHandler::Remove() {
  m_State = eRoadObjState::Idle;
  if (TrafficManager* traffic = TrafficManager::Instance())
    traffic->DestroyOneVehicle(this);
  else
    GetScene().Destroy(Object());
}
