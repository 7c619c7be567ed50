/*
 * Shared groundwork of the camera helpers: it works out where the camera must stand to show a set
 * of monsters or the battle centre, and passes that to the scene camera controller. A focus
 * request is turned into a look-at point, then the ground point behind it on the line of sight,
 * then a distance, and Focus places the camera from these. Other steps, run per frame by the
 * helpers, ease the controller's move speed and the battle's time scale and add the slow idle
 * spin. Angle and zoom are read from and written to the owning ATBattleCamera. A look-at of
 * Vec3::Zero means that nothing has been framed yet.
 */
#include "battle/camera/ATBattleCameraHelper.h"

#include "battle/camera/CamHelperSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/agents/ModelStateController.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "input/TorvCamController.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// The screen shape the framing distances are made for: it shows across what the monsters at the sides need.
constexpr float kFramedAspect = 16.0f / 9.0f;
// A smoothing step smaller than this lands on the target.
constexpr float kLerpSnap = 0.001f;
// Share of the remaining gap closed per second of battle time.
constexpr float kLerpRate = 2;
// Being above zero, it also keeps the battle centre from ever equalling Vec3::Zero, which would
// count as no look-at.
constexpr float kBattleCentreHeight = 5;
constexpr float kSpinWhilePausedDivisor = 3;

// Prefers the controller on the city's scene camera and falls back to the global instance, which
// may be null.
TorvCamController* FindSceneCamController() {
  if (CityManager* city = CityManager::Instance()) {
    if (engine::Camera* cam = city->SceneCam.Get()) {
      if (auto* controller = cam->GetComponent<TorvCamController>()) return controller;
    }
  }
  return TorvCamController::Instance();
}

}  // namespace

// The controller and the median angle are taken once, here; the distances and the field of view
// are read from the owner at each use, so only those follow later changes.
ATBattleCameraHelper::ATBattleCameraHelper(ATBattleCamera& owner, eBattleCamMode mode)
    : m_BattleCam(owner),
      m_CamMode(mode),
      m_CamController(FindSceneCamController()),
      m_MedianViewAngle(owner.MEDIAN_IDLE_VIEW_ANGLE) {
  owner.OnPauseChanged.Add(this, &ATBattleCameraHelper::OnPauseChanged);
}

// Without this the owner's event would go on calling a destroyed helper.
ATBattleCameraHelper::~ATBattleCameraHelper() {
  m_BattleCam.OnPauseChanged.RemoveAll(this);
}

// Stands in for helpers without a step of their own; one that reaches the top logs its mode's name
// every frame.
void ATBattleCameraHelper::Update(bool) {
  engine::LogError("Unimplemented.{}", base::EnumName(m_CamMode));
}

ATBBattleTime* ATBattleCameraHelper::BattleTime() {
  ATBattleManager* manager = ATBattleManager::instance();
  return manager ? manager->BattleTime() : nullptr;
}

// Zero without a battle, so anything that advances by it stands still.
float ATBattleCameraHelper::BattleDeltaTime() {
  const ATBBattleTime* time = BattleTime();
  return time ? time->ATBUnscaledDeltaTime() : 0;
}

float ATBattleCameraHelper::BattleUnscaledTime() {
  const ATBBattleTime* time = BattleTime();
  return time ? time->ATBUnscaledTime() : 0;
}

float ATBattleCameraHelper::RealDeltaTime() const {
  return m_BattleCam.GetTime().UnscaledDeltaTime();
}

float ATBattleCameraHelper::ViewAngle(const FocusOnTargetsOptions& options) const {
  return options.angle > 0 ? options.angle : m_MedianViewAngle;
}

// --- geometry ---

float ATBattleCameraHelper::FramingDistance(float reach, float angleDeg, float fovDeg) {
  // Law of sines in the triangle of camera, ground point and a spot at reach on the camera's side:
  // half the field of view lies opposite the reach, and the angle left over lies opposite the
  // distance. Reach 10 at 15 degrees with a field of view of 32.5 gives 10 * sin(148.75) /
  // sin(16.25), about 18.5.
  const float half = fovDeg / 2;
  return reach * std::sin((180 - angleDeg - half) * kDegToRad) / std::sin(half * kDegToRad);
}

// Follows the line of sight past the look-at down to height 0, for a camera on the +x side. A
// look-at 5 high seen at 15 degrees lands about 18.7 further along -x. The angle must be above 0,
// or the tangent divides by zero.
engine::Vec3 ATBattleCameraHelper::GroundPointFor(engine::Vec3 lookAt, float angleDeg) {
  return {lookAt.x - lookAt.y / std::tan(angleDeg * kDegToRad), 0, lookAt.z};
}

// Bearing 0 puts the camera on the +x side and 90 on the -z side. Distance 100 at 30 degrees and
// bearing 0 gives ground + (86.6, 50, 0).
engine::Vec3 ATBattleCameraHelper::CameraPositionFor(engine::Vec3 ground, float distance, float angleDeg,
                                                     float bearingDeg) {
  const float a = angleDeg * kDegToRad;
  const float r = bearingDeg * kDegToRad;
  const float flat = distance * std::cos(a);
  return ground + engine::Vec3{flat * std::cos(r), distance * std::sin(a), -flat * std::sin(r)};
}

// With 20 per zoom unit, base 50 and zoom 5 ask for 150; a maximum of 130 gives distance 130 and
// zoom 4. Handing back the reduced zoom means the next zoom step works at once instead of first
// undoing the excess. The maximum is checked last, so it wins if the bounds cross.
ATBattleCameraHelper::Framing ATBattleCameraHelper::ClampFraming(float base, float zoomFactor,
                                                                 float minDistance, float maxDistance) {
  const float perUnit = ATBattleCamera::kZoomDistancePerUnit;
  Framing f{base + zoomFactor * perUnit, zoomFactor};
  // A bound that the distance passes takes the player's zoom to where it reaches that bound.
  if (minDistance > f.distance) {
    f.zoomFactor = (minDistance - base) / perUnit;
    f.distance = minDistance;
  }
  if (f.distance > maxDistance) {
    f.zoomFactor = (maxDistance - base) / perUnit;
    f.distance = maxDistance;
  }
  return f;
}

// Moves one unit per real second, so 0.5 to 1 takes half a second. The clamp lands exactly on the
// target, which lets UpdateForPause stop on a plain comparison.
float ATBattleCameraHelper::EaseTimeScale(float current, float target, float realDeltaTime) {
  if (target - current >= 0) return std::clamp(current + realDeltaTime, 0.0f, target);
  return std::clamp(current - realDeltaTime, target, 1.0f);
}

// --- framing ---

std::optional<engine::Vec3> ATBattleCameraHelper::GetLookAtForTargets(
    const MonList& monInfos, bool weighted, const std::vector<engine::Vec3>& posV3) const {
  // Weighted mean of the positions. Monsters without a model or mesh are left out, and extra
  // points count with weight 1 even when monsters are weighted: a monster of weight 3 at x 0 and a
  // point at x 8 give x 2.
  engine::Vec3 sum{};
  float total = 0;
  for (const engine::Ref<ATBMonsterInfo>& info : monInfos) {
    if (!info) continue;
    const ModelStateController* model = info->ModelController();
    if (!model || !model->MeshRenderer()) continue;
    const float w = weighted ? info->CamWeight() : 1.0f;
    sum += model->LookAtPosition() * w;
    total += w;
  }
  for (const engine::Vec3& p : posV3) {
    sum += p;
    total += 1;
  }
  // Nothing to look at: the caller keeps the look-at it has.
  if (total == 0) return std::nullopt;
  return sum / total;
}

// FocusOnTargets passes the ground point as lookAt, as FramingDistance measures from there. With
// no monster left the result is 0, which the caller's minimum then raises.
float ATBattleCameraHelper::GetLookAtDistanceForTargets(const MonList& monInfos, engine::Vec3 lookAt,
                                                        const FocusOnTargetsOptions& options) const {
  float farthest = 0;
  for (const engine::Ref<ATBMonsterInfo>& info : monInfos) {
    if (!info || info->GetDeadTime() > kFramedDeadSeconds) continue;
    const ModelStateController* model = info->ModelController();
    if (!model) continue;
    const float w = options.weighted ? info->CamWeight() : 1.0f;
    // The weight scales the squared distance, so weight 4 counts as twice as far away.
    farthest = std::max(farthest, w * (model->Object().Position() - lookAt).SqrMagnitude());
  }
  // Uses the default field of view even during a pause, so the framing doesn't shift when the
  // pause narrows the view.
  return FramingDistance(std::sqrt(farthest), ViewAngle(options), m_BattleCam.FOV_DEFAULT);
}

engine::Vec3 ATBattleCameraHelper::GetBattleCenterPos() const {
  AILib::SovoContextObject* context = camhelpers::Context();
  if (!context) return {0, kBattleCentreHeight, 0};
  auto& facade = AILib::SovoAILibInterface::Instance();
  const AILib::SovoVector2 size(AILib::SovoFloat(static_cast<float>(facade.ATB_MAP_SIZE_X(context))),
                                AILib::SovoFloat(static_cast<float>(facade.ATB_MAP_SIZE_Z(context))));
  // Half the map plus the progression offset, still in battle grid units; the conversion to city
  // units comes after.
  const AILib::SovoVector2 centre =
      size * AILib::SovoFloat(0.5f) + facade.GetPositionProgressionOffset(context);
  const AILib::SovoVector2 city = AILib::SovoConstants::ConvertFromBattleGridSystemToCityGridSystem(centre);
  return {city.x.floatValue(), kBattleCentreHeight, city.z.floatValue()};
}

// The point is remembered even when there is no controller or it is zero; only the turning of the
// camera is skipped.
void ATBattleCameraHelper::SetIdleLookAt(engine::Vec3 point, bool immediately) {
  m_IdleLookAt = point;
  if (point == engine::Vec3::Zero() || !m_CamController) return;
  m_CamController->StopDrift();
  m_CamController->LookAt(point, immediately);
}

void ATBattleCameraHelper::FocusOnTargets(const MonList& targets, const FocusOnTargetsOptions* options) {
  const FocusOnTargetsOptions opts = options ? *options : FocusOnTargetsOptions();
  // Stored before the early return below, so RefocusLastTargets can repeat a request that found
  // nothing to frame.
  m_LastFocusedMonsters = targets;
  m_LastFocusOption = opts;
  const float a = ViewAngle(opts);
  ATBattleCamera& cam = m_BattleCam;
  float distance = 0;
  engine::Vec3 ground;
  if (opts.targetType == ATBAction::eTargetType::TargetBuilding) {
    const engine::Vec3 centre = GetBattleCenterPos();
    SetIdleLookAt(centre, opts.immediately);
    ground = GroundPointFor(centre, a);
    // The targets play no part here; distance follows the zoom alone. With bounds 30 and 130, zoom
    // 0 gives 30, zoom 1 gives 70 and zoom 2 gives 130. The zoom isn't written back, and the
    // request's own minimum comes after the clamp, so it may exceed the upper bound.
    distance = std::clamp(cam.CurrZoomFactor() * ATBattleCamera::kCentreZoomDistancePerUnit,
                          cam.MIN_DISTANCE_FROM_TARGETS, cam.MAX_DISTANCE_FROM_TARGETS);
    if (opts.minDistance > distance) distance = opts.minDistance;
  } else {
    const std::optional<engine::Vec3> lookAt =
        GetLookAtForTargets(targets, opts.weighted, opts.additionalTargets);
    // Nothing to frame and nothing framed yet (monsters not spawned): the camera stays where it is.
    if (!lookAt && m_IdleLookAt == engine::Vec3::Zero()) return;
    if (lookAt) SetIdleLookAt(*lookAt, opts.immediately);
    ground = GroundPointFor(lookAt.value_or(m_IdleLookAt), a);
    const float base = GetLookAtDistanceForTargets(targets, ground, opts);
    // A request can only narrow the camera's range: a lower minimum or a higher maximum is
    // ignored, and 0 means not set.
    const float minD = opts.minDistance > 0 && opts.minDistance > cam.MIN_DISTANCE_FROM_TARGETS
                           ? opts.minDistance
                           : cam.MIN_DISTANCE_FROM_TARGETS;
    const float maxD = opts.maxDistance > 0 && opts.maxDistance < cam.MAX_DISTANCE_FROM_TARGETS
                           ? opts.maxDistance
                           : cam.MAX_DISTANCE_FROM_TARGETS;
    const Framing f = ClampFraming(base, cam.CurrZoomFactor(), minD, maxD);
    cam.SetCurrZoomFactor(f.zoomFactor);
    distance = f.distance;
  }
  Focus(ground, distance, opts, -1);
}

// Narrower screens show less across, so the camera backs off in proportion: 4:3 gives a factor of
// 1.33. An aspect of 0, used when the screen height is unknown, changes nothing.
float ATBattleCameraHelper::NarrowScreenFactor(float aspect) {
  if (aspect <= 0 || aspect >= kFramedAspect) return 1;
  return kFramedAspect / aspect;
}

// A negative fCamRotate means the camera's current bearing, which may itself be negative. The
// narrow-screen factor comes after the callers' distance limits, so those hold for a 16:9 screen.
void ATBattleCameraHelper::Focus(engine::Vec3 lookAtYPlane, float idleLookAtDist,
                                 const FocusOnTargetsOptions& options, float fCamRotate) {
  const float bearing = fCamRotate < 0 ? m_BattleCam.CurrHorizontalAngle() : fCamRotate;
  if (!m_CamController) return;
  const float aspect = engine::Screen::Height() > 0 ? static_cast<float>(engine::Screen::Width()) /
                                                          static_cast<float>(engine::Screen::Height())
                                                    : 0;
  const float distance = idleLookAtDist * NarrowScreenFactor(aspect);
  // Always eased: a request's "immediately" reaches only the look-at.
  m_CamController->MoveCameraToWorldPos(
      CameraPositionFor(lookAtYPlane, distance, ViewAngle(options), bearing), false);
}

// Takes the distance as given, without zoom or bounds, and leaves the remembered targets alone, so
// RefocusLastTargets still returns to the earlier ones.
void ATBattleCameraHelper::FocusOnPoint(engine::Vec3 point, float idleLookAtDist, bool immediately,
                                        float fCamRotate) {
  SetIdleLookAt(point, immediately);
  FocusOnTargetsOptions options;
  options.immediately = immediately;
  Focus(GroundPointFor(point, m_MedianViewAngle), idleLookAtDist, options, fCamRotate);
}

void ATBattleCameraHelper::UpdateCameraLerp(bool) {
  m_TargetLerpSpeed = 1;
  if (m_CamController) m_CamController->SetEaseMode(TorvCamController::eEaseMode::easeOut);
  AdjustCameraLerp();
}

void ATBattleCameraHelper::AdjustCameraLerp() {
  if (!m_CamController) return;
  const float target = m_TargetLerpSpeed;
  const float current = m_CamController->MoveLerpTime();
  // With 0.5 now, target 1 and 0.1 s, the step is 0.5 * 0.1 * 2 = 0.1. Steps shrink with the gap
  // and would never quite arrive, hence the snap; the clamp below stops a long frame from
  // overshooting.
  float step = (target - current) * BattleDeltaTime() * kLerpRate;
  if (std::abs(step) < kLerpSnap) step = target - current;
  m_CamController->SetMoveLerpTime(
      std::clamp(current + step, std::min(current, target), std::max(current, target)));
}

void ATBattleCameraHelper::UpdateForPause(bool, bool, float targetTimeScale) {
  ATBBattleTime* time = BattleTime();
  if (!time) return;
  // A requested scale is applied once and then cleared; the easing that follows starts from it in
  // the same call.
  if (nextTimeScale != kUnsetTimeScale) {
    time->SetATBTimeScale(nextTimeScale);
    nextTimeScale = kUnsetTimeScale;
  }
  const float current = time->ATBTimeScale();
  if (targetTimeScale - current == 0) return;
  // Real time, so a slowed battle doesn't slow its own return to normal speed.
  time->SetATBTimeScale(EaseTimeScale(current, targetTimeScale, RealDeltaTime()));
}

// Both the start and the end of a pause ask for half speed, from which UpdateForPause eases to its
// target.
void ATBattleCameraHelper::OnPauseChanged(bool) {
  nextTimeScale = 0.5f;
}

void ATBattleCameraHelper::UpdateForIdle(bool ai_paused) {
  const ATBattleCamera& cam = m_BattleCam;
  const float dt = BattleDeltaTime();
  if (m_LookAtIdleTime < cam.IDLE_TIME_TRIGGER) {
    m_LookAtIdleTime += dt;
    // True only on the frame that crosses the trigger, so the ramp's start is set and the
    // direction flipped once per idle spell.
    if (m_LookAtIdleTime >= cam.IDLE_TIME_TRIGGER) {
      m_IdleStartTime = BattleUnscaledTime();
      m_IdleSpinDirection = -m_IdleSpinDirection;
      if (m_IdleLookAt == engine::Vec3::Zero()) FocusOnTargets(GetAllLivingMons(), nullptr);
    }
  }
  if (m_LookAtIdleTime < cam.IDLE_TIME_TRIGGER || m_IdleLookAt == engine::Vec3::Zero()) return;
  // Speed grows in a straight line: at 5 degrees per second and a ramp of 1.25 s, half a second in
  // gives 2 degrees per second. IDLE_ACCEL_TIME must not be 0, as the next line divides by it.
  const float ramp = std::clamp(BattleUnscaledTime() - m_IdleStartTime, 0.0f, cam.IDLE_ACCEL_TIME);
  const float speed = cam.IDLE_SPIN_SPEED * ramp / cam.IDLE_ACCEL_TIME;
  float turn = speed * m_IdleSpinDirection * dt;
  if (ai_paused) turn /= kSpinWhilePausedDivisor;
  // Only the stored bearing turns; the camera follows when Focus next reads it.
  m_BattleCam.SetCurrHorizontalAngle(m_BattleCam.CurrHorizontalAngle() + turn);
}

ATBattleCameraHelper::MonList ATBattleCameraHelper::GetAllLivingMons() const {
  MonList living;
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager) return living;
  for (engine::Ref<ATBMonsterInfo>& info : manager->AllMonInfos()) {
    // Monsters dead for no longer than kFramedDeadSeconds still count, the same limit as in
    // GetLookAtDistanceForTargets.
    if (info && info->GetDeadTime() <= kFramedDeadSeconds) living.push_back(std::move(info));
  }
  return living;
}

// Also replaces the remembered targets and options, so a later RefocusLastTargets frames this
// group.
void ATBattleCameraHelper::RecalculateIdleCam() {
  FocusOnTargets(GetAllLivingMons(), nullptr);
}

void ATBattleCameraHelper::RefocusLastTargets() {
  // Copies, because FocusOnTargets takes both by reference or pointer and overwrites these very
  // members.
  const MonList targets = m_LastFocusedMonsters;
  const FocusOnTargetsOptions options = m_LastFocusOption;
  FocusOnTargets(targets, &options);
}

void ATBattleCameraHelper::Shock(float duration, float intensity) {
  if (m_CamController) m_CamController->Shock(duration, intensity);
}
