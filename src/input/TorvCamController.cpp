/*
 * Eases a camera through the motion callers ask for and holds it to the pan, tilt and zoom limits.
 * Requests such as PanCameraBy, RotateAround and ZoomBy add to pending amounts; OnFrame spends a
 * share of each per frame, or the request spends it at once when atOnce is set. OnFrame takes off
 * the last roll and shake, finds the ground point under the screen centre, pans, turns, zooms and
 * aims, then adds shake and roll last. That ground point, m_CenteredWorldPos, is the default
 * pivot, and tilt angle and zoom distance are measured to it. Moves and looks to a given point run
 * from a start time instead, where kNone means that none is running.
 */
#include "input/TorvCamController.h"

#include <algorithm>
#include <cmath>

#include "app/modes/Bootstrap.h"
#include "battle/control/ATBattleManager.h"
#include "battle/opening/CloseUpCamController.h"
#include "city/ambience/TrafficManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "foundation/RandomMath.h"
#include "foundation/SovoLayerManager.h"
#include "foundation/UIUtility.h"

namespace {

// Pending motion smaller than these is applied whole.
constexpr float kPanStepFloor = 0.0001f;
constexpr float kZoomStepFloor = 0.0001f;
constexpr float kTiltStepFloor = 0.01f;
constexpr float kTurnStillSqrd = 9.999999e-9f;

// The unsigned angle between two vectors in degrees; 0 when either has no length.
float AngleBetween(engine::Vec3 a, engine::Vec3 b) {
  float lengths = a.Magnitude() * b.Magnitude();
  if (lengths <= 1e-15f) return 0;
  // Rounding can push the quotient just past 1 or -1 for parallel vectors, and acos would then
  // return NaN.
  float cosine = std::clamp(engine::Dot(a, b) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * 57.29578f;
}

// Turns an object about an axis through a point, its orientation with it.
void TurnAbout(engine::SceneObject& object, engine::Vec3 pivot, engine::Vec3 axis, float degrees) {
  engine::Quat turn = engine::Quat::AngleAxis(degrees, axis);
  object.SetPosition(pivot + turn * (object.Position() - pivot));
  // Normalizing after each product keeps rounding errors from building up over many small turns.
  object.SetRotation((turn * object.Rotation()).Normalized());
}

}  // namespace

// --- wake and frame ---

void TorvCamController::OnCreate() {
  s_Instance = this;
  // Position and rotation are reset here, so a pose set on the object before this call is lost.
  OrientCamera();
  m_GroundLayer = SovoLayerManager::Instance().CityLayer();
  if (m_GroundLayer < 0) engine::LogError("Ground layer mask not found!");
}

void TorvCamController::OnDestroy() {
  // OnCreate of another controller may already have taken over s_Instance; only the one still
  // registered may clear it.
  if (s_Instance.Get() == this) s_Instance = nullptr;
  // A flight cut short (its scene unloaded by a reboot) never reaches the end that gives the screens their
  // input back: give it back here, or the next scene takes no tap.
  if (m_InAutoMode) {
    m_InAutoMode = false;
    UIUtility::EnableUIEvent(true);
  }
}

void TorvCamController::OrientCamera() {
  engine::SceneObject& camera = CamTransform();
  camera.SetPosition(engine::Vec3::Zero());
  camera.LookAt({0, 0, 1});
  m_CameraRight = camera.Right();
  engine::Vec3 forward = camera.Forward();
  // Flattening the forward axis keeps a pan at constant height, since PanCameraBy moves along this
  // vector.
  forward.y = 0;
  m_CameraForward = forward.Normalized();
  m_CameraUp = camera.Up();
}

engine::SceneObject& TorvCamController::CamTransform() const {
  return Object();
}

// The component is looked up on first use and kept. The object must carry a Camera, because the
// result is dereferenced without a check.
engine::Camera& TorvCamController::Cam() const {
  if (!m_Cam) m_Cam = Object().GetComponent<engine::Camera>();
  return *m_Cam;
}

// Both clocks are unscaled, so the camera keeps easing at its normal pace while game time is
// slowed or stopped.
float TorvCamController::Now() const {
  return GetTime().UnscaledNow();
}
float TorvCamController::FrameSeconds() const {
  return GetTime().UnscaledDeltaTime();
}

void TorvCamController::OnFrame() {
  if (camEntering) return;
  // A tap ends the battle's opening close-up even while a scripted move holds the camera.
  CloseUpCamController::instance().OnUpdate();
  if (m_InAutoMode) return;

  engine::SceneObject& camera = CamTransform();
  // Roll and shake come off in the reverse of the order they went on, so the motion steps work
  // from the plain pose. The test uses the angle that was applied, not m_RollAngle, so a roll set
  // back to 0 between frames is still undone.
  if (m_AppliedRollAngle != 0) camera.SetLocalRotation(m_RotBeforeRoll);
  if (m_ShockApplied) {
    camera.SetPosition(m_ShockLastCamPos);
    camera.SetRotation(m_ShockLastCamRot);
    m_ShockApplied = false;
  }

  engine::Vec3 centre;
  engine::Vec2 screenCentre{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
  // Worked out once, before any motion, so the turn, tilt and zoom of this frame all refer to the
  // same point. An immediate request made between frames uses the point from the last frame. When
  // the centre ray misses the ground, the world origin stands in.
  m_CenteredWorldPos = GetWorldPosFromScreenPos(screenCentre, centre) ? centre : engine::Vec3::Zero();

  // The order matters: a look comes after the turn and so decides the final orientation, and a
  // tilt queued by the zoom is first eased in on the next frame. Shake and roll follow so that
  // they never feed into the pending motion.
  DoPanCamera(false);
  DoRotateCamera(false);
  DoZoomCamera(false);
  DoLookAt(false);
  DoFOV();
  ApplyShock();
  ApplyRoll();
  UpdateTraffic();
}

// The part of the remaining motion to spend this frame. With a smoothing time of 0.03 s and a
// frame of 0.01 s it is a third: a pending 9 gives a step of 3, then 2 from the remaining 6. The
// remainder shrinks but does not reach zero by itself, hence the step floors. A frame as long as
// the smoothing time, or a smoothing time of 0, spends everything.
float TorvCamController::MotionShare() const {
  if (m_MoveLerpTime <= 0) return 1;
  return std::clamp(FrameSeconds() / m_MoveLerpTime, 0.0f, 1.0f);
}

// Maps elapsed seconds to progress from 0 to 1 over m_MoveLerpTime, holding 1 afterwards; a time
// of 0 counts as finished. A quarter of the way through, easeIn gives 0.0625, easeOut 0.4375 and
// easeInOut 0.125.
float TorvCamController::GetEaseAnimPercent(float t) const {
  float d = m_MoveLerpTime;
  t = std::clamp(t, 0.0f, d);
  float u = d > 0 ? t / d : 1;
  switch (m_EaseMode) {
    case eEaseMode::easeIn:
      return u * u;
    case eEaseMode::easeOut:
      return u * (2 - u);
    case eEaseMode::easeInOut:
      return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
  }
  engine::LogError("Bad EaseMode!");
  return 0;
}

float TorvCamController::GetPanAnimPercent() const {
  return GetEaseAnimPercent(Now() - m_PanStartTime);
}
float TorvCamController::GetLookAtAnimPercent() const {
  return GetEaseAnimPercent(Now() - m_LookAtStartTime);
}

// --- pan ---

void TorvCamController::PanCameraBy(float dx, float dz, bool atOnce) {
  // The offsets run along the stored axes, not the present view. Turning the camera does not
  // update those axes, so a caller that wants a pan relative to the view must convert its offsets
  // first.
  m_PanLeft += m_CameraRight * dx + m_CameraForward * dz;
  if (atOnce) DoPanCamera(true);
}

void TorvCamController::MoveCameraToWorldPos(engine::Vec3 destination, bool atOnce) {
  // The pending pan is folded into the destination, because the timed move overwrites the position
  // that the pending steps produce.
  m_PanEnd = destination + m_PanLeft;
  m_PanStart = CamTransform().Position();
  m_PanStartTime = Now();
  if (atOnce) DoPanCamera(true);
}

void TorvCamController::MoveCameraToWorldPos(float x, float y, float z, bool atOnce) {
  MoveCameraToWorldPos({x, y, z}, atOnce);
}

// Keeps the camera's present height, so only the ground-plane coordinates change.
void TorvCamController::PanCameraToWorldPos(float x, float z, bool atOnce) {
  MoveCameraToWorldPos({x, CamTransform().Position().y, z}, atOnce);
}

bool TorvCamController::IsPanning() const {
  return m_PanLeft != engine::Vec3::Zero() || CamTransform().Position() != m_PanEnd;
}

// Passing true does nothing, here and in the matching setters for turning, zooming and looking: a
// motion starts only through its request, and these setters can only cancel it.
void TorvCamController::SetIsPanning(bool on) {
  if (!on) DropPanning();
}

void TorvCamController::DropPanning() {
  m_PanLeft = engine::Vec3::Zero();
  // IsPanning compares the camera with m_PanEnd, so the end must be moved to where the camera
  // stands or the dropped move would still count as running.
  m_PanStart = m_PanEnd = CamTransform().Position();
  m_PanStartTime = kNone;
}

void TorvCamController::DoPanCamera(bool atOnce) {
  if (!IsPanning()) {
    DropPanning();
    return;
  }
  engine::SceneObject& camera = CamTransform();
  if (m_PanLeft != engine::Vec3::Zero()) {
    engine::Vec3 step = m_PanLeft * MotionShare();
    // All three axes must be below the floor; otherwise a pan mostly along one axis would be cut
    // short by its small components.
    bool tiny = std::abs(step.x) < kPanStepFloor && std::abs(step.y) < kPanStepFloor &&
                std::abs(step.z) < kPanStepFloor;
    if (tiny || atOnce) step = m_PanLeft;
    camera.SetPosition(camera.Position() + step);
    m_PanLeft -= step;
  }
  if (m_PanStartTime != kNone) {
    if (atOnce) {
      camera.SetPosition(m_PanEnd);
      DropPanning();
    } else {
      // This replaces the position set by the pending step above. The step has still been taken
      // off m_PanLeft, so the pending amount runs out during the move.
      camera.SetPosition(engine::Lerp(m_PanStart, m_PanEnd, GetPanAnimPercent()));
    }
  }
  ClampCameraPos();
}

// Limits the ground point in the middle of the view, not the camera itself, so the permitted area
// stays the same at any tilt or zoom. If that point lies 3 units beyond kCityMax on x, the camera
// shifts back 3 on x with its rotation unchanged. When the ray meets no ground, the position is
// left alone.
void TorvCamController::ClampCameraPos() {
  if (!CLAMP_CAM_POS || camEntering) return;
  engine::Ray ray = Cam().ViewportPointToRay({0.5f, 0.5f, 0});
  auto hit =
      engine::Physics::Raycast(GetScene(), ray, engine::Physics::kInfinity, engine::LayerMask(m_GroundLayer));
  if (!hit) return;
  engine::Vec3 h = hit->point;
  engine::SceneObject& camera = CamTransform();
  engine::Vec3 held{std::clamp(h.x, kCityMin, kCityMax), 0, std::clamp(h.z, kCityMin, kCityMax)};
  camera.SetPosition(held + (camera.Position() - h));
}

// --- rotation ---

void TorvCamController::RotateAround(float horizontal, float vertical, bool atOnce, bool overrideOld) {
  RotateAroundImpl(horizontal, vertical, atOnce, overrideOld);
}

void TorvCamController::RotateAroundPos(float horizontal, float vertical, engine::Vec3 pivot, bool atOnce,
                                        bool overrideOld) {
  // An empty request must leave before the pivot is stored, or it would redirect a turn that is
  // already pending.
  if (horizontal == 0 && vertical == 0) return;
  m_UseRotateWorldPosOverride = true;
  m_RotateWorldPosOverride = pivot;
  RotateAroundImpl(horizontal, vertical, atOnce, overrideOld);
}

// Adds to the pending angles, or replaces them, axis by axis: an axis given as 0 keeps what it
// had. With 10 degrees of turn pending, a request for 5 leaves 15, or 5 when overriding. With
// atOnce the whole pending motion is applied, including what was left on an axis the request did
// not name.
void TorvCamController::RotateAroundImpl(float horizontal, float vertical, bool atOnce, bool overrideOld) {
  if (horizontal == 0 && vertical == 0) return;
  bool replace = atOnce || overrideOld;
  if (horizontal != 0) m_AngleHorizontalLeft = (replace ? 0 : m_AngleHorizontalLeft) + horizontal;
  if (vertical != 0) {
    m_AngleVerticalLeft = (replace ? 0 : m_AngleVerticalLeft) + vertical;
    LimitAngleVertical();
  }
  if (atOnce) DoRotateCamera(true);
}

// Trims the pending tilt so that the angle it ends at stays within the limits. With limits of 30
// and 60 and the camera at 50, a pending 20 becomes 10 and a pending -30 becomes -20.
void TorvCamController::LimitAngleVertical() {
  float a = GetVerticalAngle();
  if (a + m_AngleVerticalLeft > VIEW_VERTICAL_ANGLE_MAX) {
    m_AngleVerticalLeft = VIEW_VERTICAL_ANGLE_MAX - a;
  } else if (a + m_AngleVerticalLeft < VIEW_VERTICAL_ANGLE_MIN) {
    m_AngleVerticalLeft = VIEW_VERTICAL_ANGLE_MIN - a;
  }
}

bool TorvCamController::IsRotating() const {
  return m_AngleHorizontalLeft != 0 || m_AngleVerticalLeft != 0;
}

void TorvCamController::SetIsRotating(bool on) {
  if (on) return;
  m_AngleHorizontalLeft = m_AngleVerticalLeft = 0;
  m_UseRotateWorldPosOverride = false;
}

void TorvCamController::DoRotateCamera(bool atOnce) {
  if (m_AngleHorizontalLeft != 0 || m_AngleVerticalLeft != 0) {
    DoRotateCameraHorizontal(atOnce);
    DoRotateCameraVertical(atOnce);
  } else {
    // Also forgets the pivot given to RotateAroundPos. Until a frame finds nothing pending, later
    // RotateAround calls share that pivot.
    SetIsRotating(false);
  }
}

engine::Vec3 TorvCamController::RotationPivot() const {
  return m_UseRotateWorldPosOverride ? m_RotateWorldPosOverride : m_CenteredWorldPos;
}

void TorvCamController::DoRotateCameraHorizontal(bool atOnce) {
  if (m_AngleHorizontalLeft == 0) return;
  float step = atOnce ? m_AngleHorizontalLeft : m_AngleHorizontalLeft * MotionShare();
  engine::SceneObject& camera = CamTransform();
  engine::Vec3 before = camera.Position();
  engine::Vec3 pivot = RotationPivot();
  pivot.y = before.y;
  TurnAbout(camera, pivot, engine::Vec3::Up(), step);
  // A pivot on the camera's own vertical axis moves nothing: the turn is over.
  if ((camera.Position() - before).SqrMagnitude() < kTurnStillSqrd) {
    // This also ends an ordinary eased turn: there is no step floor here, so once a step moves the
    // camera less than about 0.0001 units the remainder is dropped.
    m_AngleHorizontalLeft = 0;
  } else {
    m_AngleHorizontalLeft -= step;
  }
  // Around a given pivot, the last look point is turned by the same step and aimed at again, so
  // that m_LastLookAt stays in line with the view and the next eased look starts from there
  // without a jump.
  if (m_UseRotateWorldPosOverride) {
    engine::Vec3 axisPoint{m_RotateWorldPosOverride.x, m_LastLookAt.y, m_RotateWorldPosOverride.z};
    engine::Vec3 turned =
        axisPoint + engine::Quat::AngleAxis(step, engine::Vec3::Up()) * (m_LastLookAt - axisPoint);
    camera.LookAt(turned);
    m_LastLookAt = turned;
  }
}

void TorvCamController::DoRotateCameraVertical(bool atOnce) {
  if (m_AngleVerticalLeft == 0) return;
  float step = m_AngleVerticalLeft * MotionShare();
  if (std::abs(step) < kTiltStepFloor || atOnce) step = m_AngleVerticalLeft;
  engine::SceneObject& camera = CamTransform();
  // The axis is the camera's right at this moment, after the horizontal step, so the tilt follows
  // the new heading.
  TurnAbout(camera, RotationPivot(), camera.Right(), step);
  m_AngleVerticalLeft -= step;
}

// The slope of the line from the camera down to the centre point, measured against the ground
// plane. A camera 10 above that point and 10 away horizontally gives 45 degrees.
float TorvCamController::GetVerticalAngle() const {
  engine::Vec3 c = m_CenteredWorldPos;
  engine::Vec3 k = CamTransform().Position();
  return AngleBetween(c - engine::Vec3{k.x, c.y, k.z}, c - k);
}

void TorvCamController::SetVerticalAngle(float target, float current, bool atOnce) {
  if (current == kNone) current = GetVerticalAngle();
  if (!atOnce) {
    // The pending tilt is counted in the request and again as it is added to; the battle cameras rely on it.
    RotateAround(0, target - current + m_AngleVerticalLeft);
    return;
  }
  // An immediate rotation applies both axes, so the pending turn is set aside and put back
  // afterwards; otherwise setting the tilt would also finish the turn in one jump.
  float horizontal = m_AngleHorizontalLeft;
  m_AngleHorizontalLeft = m_AngleVerticalLeft = 0;
  RotateAround(0, target - current, true);
  m_AngleHorizontalLeft = horizontal;
}

engine::Vec3 TorvCamController::RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot,
                                                       engine::Vec3 euler) {
  return pivot + engine::Quat::Euler(euler) * (point - pivot);
}

// --- zoom ---

float TorvCamController::GetZoomDist() const {
  return GetZoomDist(CamTransform().Position());
}

float TorvCamController::GetZoomDist(engine::Vec3 cameraPosition) const {
  return (m_CenteredWorldPos - cameraPosition).Magnitude();
}

// Rebuilds the position by stepping back from the centre point along the view direction, which
// puts that point in the middle of the view at exactly this distance.
void TorvCamController::SetZoomDist(float distance) {
  engine::SceneObject& camera = CamTransform();
  camera.SetPosition(m_CenteredWorldPos - camera.Forward() * distance);
}

// Positive zoom moves the camera forward and so shortens the distance. With limits of 15 and 50
// and the camera at 45, a request of -10 would reach 55, so the 5 too many are taken off and -5 is
// returned.
float TorvCamController::LimitZoom(float z) const {
  const engine::SceneObject& camera = CamTransform();
  float d = GetZoomDist(camera.Position() + camera.Forward() * z);
  if (d > ZOOM_DISTANCE_MAX) return z - (ZOOM_DISTANCE_MAX - d);
  if (d < ZOOM_DISTANCE_MIN) return z - (ZOOM_DISTANCE_MIN - d);
  return z;
}

void TorvCamController::ZoomBy(float distance, bool atOnce) {
  m_ZoomLeft = LimitZoom(m_ZoomLeft + distance);
  if (atOnce) DoZoomCamera(true);
}

void TorvCamController::ZoomToDistance(float target, bool atOnce, bool dropPending) {
  // Without this, a zoom still under way shifts the requested distance. From 45 with nothing
  // pending, a target of 30 asks for a zoom of 15.
  if (dropPending) m_ZoomLeft = 0;
  // The pending zoom is counted here and again inside ZoomBy; the battle cameras rely on it.
  ZoomBy(GetZoomDist() + m_ZoomLeft - target, atOnce);
}

void TorvCamController::SetIsZooming(bool on) {
  if (!on) m_ZoomLeft = 0;
}

void TorvCamController::DoZoomCamera(bool atOnce) {
  if (m_ZoomLeft == 0) return;
  float step = m_ZoomLeft * MotionShare();
  if (std::abs(step) < kZoomStepFloor || atOnce) step = m_ZoomLeft;
  engine::SceneObject& camera = CamTransform();
  camera.SetPosition(camera.Position() + camera.Forward() * step);
  m_ZoomLeft -= step;
  float d = GetZoomDist();
  // The request was limited when it was made, but the centre point and the limits can change while
  // it eases, so the distance is held again after each step.
  if (d < ZOOM_DISTANCE_MIN) {
    SetZoomDist(ZOOM_DISTANCE_MIN);
  } else if (d > ZOOM_DISTANCE_MAX) {
    SetZoomDist(ZOOM_DISTANCE_MAX);
  }
  if (AutoVerticalAngle) {
    float range = ZOOM_DISTANCE_MAX - ZOOM_DISTANCE_MIN;
    // Tilt follows distance in a straight line. With distances of 15 to 50 and angles of 30 to 60,
    // a distance of 32.5 is halfway and gives 45 degrees. Equal distance limits would divide by
    // zero, so the share is then 0. The share may fall outside 0 to 1, as the distance was
    // measured before the correction above; RotateAround limits the resulting tilt.
    float share = range != 0 ? (d - ZOOM_DISTANCE_MIN) / range : 0;
    float target = VIEW_VERTICAL_ANGLE_MIN + share * (VIEW_VERTICAL_ANGLE_MAX - VIEW_VERTICAL_ANGLE_MIN);
    RotateAround(0, m_AngleVerticalLeft + target - GetVerticalAngle());
  }
}

// --- look-at ---

void TorvCamController::LookAt(engine::Vec3 point, bool atOnce) {
  m_LookAtFinish = point + m_LookAtLeft;
  // Starting from the last point aimed at lets a new look take over from an unfinished one without
  // a jump.
  m_LookAtStart = m_LastLookAt;
  m_LookAtStartTime = Now();
  if (atOnce) DoLookAt(true);
}

bool TorvCamController::IsLooking() const {
  return m_LookAtLeft != engine::Vec3::Zero() || m_LastLookAt != m_LookAtFinish ||
         (m_LookAtStartTime != kNone && Now() - m_LookAtStartTime < kLookAtSeconds);
}

void TorvCamController::SetIsLooking(bool on) {
  if (!on) DropLooking();
}

void TorvCamController::DropLooking() {
  m_LookAtLeft = engine::Vec3::Zero();
  m_LookAtStart = m_LookAtFinish = CamTransform().Position();
  m_LookAtStartTime = kNone;
}

void TorvCamController::DoLookAt(bool atOnce) {
  if (!IsLooking()) {
    DropLooking();
    return;
  }
  // With no start time there is no look to advance, and returning here keeps the camera from being
  // aimed again every frame, which would undo turns and tilts.
  if (m_LookAtStartTime == kNone) return;
  engine::Vec3 aim;
  bool finished = false;
  if (atOnce) {
    aim = m_LookAtEnd = m_LookAtFinish;
    finished = true;
  } else {
    float t = GetLookAtAnimPercent();
    // The end point itself closes in on the finish while the aim moves towards that end point, so
    // a target changed midway bends the path smoothly. At t = 1 both lie on the finish.
    m_LookAtEnd = engine::Lerp(m_LookAtEnd, m_LookAtFinish, t);
    aim = engine::Lerp(m_LookAtStart, m_LookAtEnd, t);
  }
  m_LastLookAt = aim;
  CamTransform().LookAt(aim, engine::Vec3::Up());
  if (finished) DropLooking();
}

bool TorvCamController::IsDrifting() const {
  return IsPanning() || IsRotating() || IsZooming() || IsLooking();
}

void TorvCamController::StopDrift() {
  DropAllMotion();
}

void TorvCamController::DropAllMotion() {
  DropPanning();
  SetIsRotating(false);
  m_ZoomLeft = 0;
  DropLooking();
}

// --- field of view, shake, roll ---

float TorvCamController::GetFOV() const {
  return Cam().FieldOfView();
}

// Records where the change starts, as DoFOV derives a constant speed from the start, the target
// and the time. From 60 to 40 in 2 seconds, a frame of 0.1 s changes the angle by -1.
void TorvCamController::SetFOV(float fov, float transitionTime) {
  m_PrevFOV = Cam().FieldOfView();
  m_TargetFOV = fov;
  m_FOVTransitionTime = transitionTime;
}

void TorvCamController::DoFOV() {
  engine::Camera& cam = Cam();
  float fov = cam.FieldOfView();
  if (fov == m_TargetFOV) return;
  // A transition of no length reaches its target at once.
  float step = m_FOVTransitionTime > 0 ? FrameSeconds() * (m_TargetFOV - m_PrevFOV) / m_FOVTransitionTime
                                       : m_TargetFOV - fov;
  // The clamp keeps the last step from passing the target, and its bounds must be given in
  // ascending order, hence a branch for each direction.
  if (m_PrevFOV < m_TargetFOV) {
    fov = std::clamp(fov + step, m_PrevFOV, m_TargetFOV);
  } else if (m_PrevFOV > m_TargetFOV) {
    fov = std::clamp(fov + step, m_TargetFOV, m_PrevFOV);
  } else {
    fov = m_TargetFOV;
  }
  cam.SetFieldOfView(fov);
}

void TorvCamController::Shock(float duration, float intensity) {
  m_ShockDuration = m_ShockLeft = duration;
  m_ShockIntensity = intensity;
}

void TorvCamController::ApplyShock() {
  engine::SceneObject& camera = CamTransform();
  m_ShockLastCamPos = camera.Position();
  m_ShockLastCamRot = camera.Rotation();
  if (m_ShockLeft > 0) {
    m_ShockLeft = std::max(m_ShockLeft - FrameSeconds(), 0.0f);
    // The shake fades in a straight line: with 0.5 s left of 2 s, each axis is offset by at most
    // 0.25.
    float r = m_ShockDuration > 0 ? m_ShockLeft / m_ShockDuration : 0;
    SovoRandom& random = SovoRandom::instance();
    float x = random.Float(0, r);
    float y = random.Float(0, r);
    float z = random.Float(0, r);
    camera.SetPosition(camera.Position() + engine::Vec3{x, y, z});
  }
  // Every frame starts from the pose recorded here, so the shake never accumulates.
  m_ShockApplied = true;
}

// The rotation is saved first so that OnFrame can take the roll off again. Left in place, it would
// slant camera.Right(), the axis the tilt turns about. The roll is multiplied on the right, so its
// axis is read in the camera's own space.
void TorvCamController::ApplyRoll() {
  engine::SceneObject& camera = CamTransform();
  m_RotBeforeRoll = camera.LocalRotation();
  m_AppliedRollAngle = m_RollAngle;
  if (m_RollAngle != 0)
    camera.SetLocalRotation(camera.LocalRotation() * engine::Quat::AngleAxis(m_RollAngle, m_CameraForward));
}

// --- picks and the rest ---

engine::Ray TorvCamController::ScreenPointToRay(engine::Vec2 screen) const {
  return Cam().ScreenPointToRay({screen.x, screen.y, 0});
}

// On a miss the output is set to the origin, which is also a valid ground position, so callers
// must check the returned flag.
bool TorvCamController::GetWorldPosFromScreenPos(engine::Vec2 screen, engine::Vec3& world) const {
  auto hit = engine::Physics::Raycast(GetScene(), ScreenPointToRay(screen), engine::Physics::kInfinity,
                                      engine::LayerMask(m_GroundLayer));
  world = hit ? hit->point : engine::Vec3::Zero();
  return hit.has_value();
}

// Switches the traffic on or off by the distance from the camera to the point where its view line
// crosses height 0. From a height of 10 with a forward of (0, -0.6, 0.8), that point is 13.3 ahead
// and about 16.7 away. A level view never crosses that height and would divide by zero, so the
// traffic is left as it is.
void TorvCamController::UpdateTraffic() {
  engine::SceneObject& camera = CamTransform();
  engine::Vec3 forward = camera.Forward();
  if (forward.y == 0) return;
  engine::Vec3 k = camera.Position();
  engine::Vec3 g{k.x - k.y * forward.x / forward.y, 0, k.z - k.y * forward.z / forward.y};
  bool near = (k - g).SqrMagnitude() < CAMERA_TRAFFIC_DISTANCE_TRIGGER * CAMERA_TRAFFIC_DISTANCE_TRIGGER;
  TrafficManager* traffic = TrafficManager::Instance();
  engine::SceneObject* root = traffic ? traffic->TrafficRoot() : nullptr;
  // SetActive is called only when the state changes, not on every frame.
  if (root && root->ActiveSelf() != near) root->SetActive(near);
}

void TorvCamController::BattleCameraDefulSet() {
  ATBattleManager* battle = ATBattleManager::instance();
  const engine::Vec3 target =
      battle ? battle->GetAgentPosByIndex(ATBattleManager::BattleTeam_TYPE::ENEMY, 0, 0) : engine::Vec3();
  CamTransform().LookAt(target);
  // Going through the controller as well records the point in m_LastLookAt, so the next eased look
  // starts from the enemy.
  LookAt(target, true);
  DoLookAt(true);
  OnUpdateAudioForCameraListener();
}

// Changes only the sources found at the time of the call; one added later keeps its own distance
// until this runs again.
void TorvCamController::OnUpdateAudioForCameraListener() {
  // The battle camera stands well back from the monsters: within this distance a source plays at full volume.
  for (engine::AudioSource* source : GetScene().FindComponents<engine::AudioSource>())
    source->SetMinDistance(kBattleHearingDistance);
}

TORV_COMPONENT(TorvCamController);
