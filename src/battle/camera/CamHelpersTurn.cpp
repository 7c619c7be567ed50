// The overview, the player's turn, the protector and the stamina break.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/agents/ModelStateController.h"
#include "battle/camera/CamHelperSupport.h"
#include "battle/camera/CamHelpers.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "input/TorvCamController.h"

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kActionFovSeconds = 0.25f;
constexpr float kDefaultFovSeconds = 0.75f;
constexpr float kMyTurnMinDistance = 30;
constexpr float kMyTurnFocusLerp = 0.5f;
constexpr float kProtectorLerp = 0.1f;
constexpr float kProtectorOrbit = 3;
constexpr float kProtectorTilt = 2;
constexpr float kProtectorZoom = 2;
constexpr float kBreakShockSeconds = 1;
constexpr float kBreakShockIntensity = 2;
constexpr float kBreakSlowdownRate = 4;
constexpr float kBreakRollSpeed = 12.5f;
constexpr float kBreakLerp = 0.1f;

}  // namespace

// --- Normal ---

CamHelper_Normal::CamHelper_Normal(ATBattleCamera& owner)
    : ATBattleCameraHelperWithParam(owner, eBattleCamMode::Normal) {}

void CamHelper_Normal::Update(bool isPaused) {
  UpdateCameraLerp(isPaused);
  UpdateForTargetsChanged();
  UpdateForIdle(isPaused);
}

// Frames the living monsters on each call, not only after a change; the return value alone tells
// whether the set differs from the last call.
bool CamHelper_Normal::UpdateForTargetsChanged() {
  MonList living;
  if (ATBattleManager* manager = camhelpers::Manager()) {
    for (engine::Ref<ATBMonsterInfo>& info : manager->AllMonInfos()) {
      if (info && info->CurrentHP() > 0) living.push_back(std::move(info));
    }
  }
  // Order does not matter: after {A, B}, {B, A} is unchanged, {A, C} is changed because C is not
  // found, and {A} is changed by its size. The comparison has to come before
  // m_LastActiveAnimMonsters is overwritten.
  const bool changed = living.size() != m_LastActiveAnimMonsters.size() ||
                       std::any_of(living.begin(), living.end(), [&](const engine::Ref<ATBMonsterInfo>& m) {
                         return std::find(m_LastActiveAnimMonsters.begin(), m_LastActiveAnimMonsters.end(),
                                          m) == m_LastActiveAnimMonsters.end();
                       });
  m_LastActiveAnimMonsters = living;
  if (!living.empty()) {
    FocusOnTargets(living, nullptr);
    const bool moving = std::any_of(living.begin(), living.end(),
                                    [](const engine::Ref<ATBMonsterInfo>& m) { return m->HasMovingAnim(); });
    if (m_CamController) {
      // One moving monster is enough for the action field of view. It is reached in 0.25 s but
      // left over 0.75 s, so the view opens quickly and settles slowly.
      m_CamController->SetFOV(moving ? Cam().FOV_ACTION : Cam().FOV_DEFAULT,
                              moving ? kActionFovSeconds : kDefaultFovSeconds);
    }
  } else if (changed) {
    // Runs only on the update in which the last living monster disappears, so the idle camera is
    // not worked out anew while the field stays empty.
    RecalculateIdleCam();
  }
  return changed;
}

// --- MyTurn ---

CamHelper_MyTurn::CamHelper_MyTurn(ATBattleCamera& owner)
    : ATBattleCameraHelperWithParam(owner, eBattleCamMode::MyTurnStart) {}

// ReadInterludeActor fills monParam, so it must stay first in the chain; the later tests read what
// it wrote.
bool CamHelper_MyTurn::CheckActiveParam(AILib::Param& monParam) {
  return camhelpers::ReadInterludeActor(monParam) && !monParam.m_Info.m_Defense &&
         monParam.m_Info.m_ATBInfo.m_WaitingForInput;
}

void CamHelper_MyTurn::Start() {
  ATBattleCameraHelperWithParam::Start();
  m_Me = camhelpers::GetMonInfo(m_MonParam.m_Info.m_BrainId);
  FocusOnMe();
  // Has to follow FocusOnMe, whose call to FocusOnTargets leaves the lerp speed at
  // kMyTurnFocusLerp.
  m_TargetLerpSpeed = 1;
  m_MedianViewAngle = Cam().MYTURN_IDLE_VIEW_ANGLE;
}

void CamHelper_MyTurn::End() {
  m_MedianViewAngle = Cam().MEDIAN_IDLE_VIEW_ANGLE;
}

void CamHelper_MyTurn::FocusOnMe() {
  MonList framed{m_Me};
  for (engine::Ref<ATBMonsterInfo>& enemy : camhelpers::EnemyCinematicallyLiving()) {
    if (enemy && enemy->CurrentHP() > 0) framed.push_back(std::move(enemy));
  }
  FocusOnTargetsOptions options;
  options.minDistance = kMyTurnMinDistance;
  FocusOnTargets(framed, &options);
}

// Works on a copy, since the caller's options are const and may be null. Weighting is always
// switched off, and a positive angle is replaced by m_MedianViewAngle; an angle of 0 or below
// passes through untouched.
void CamHelper_MyTurn::FocusOnTargets(const MonList& targets, const FocusOnTargetsOptions* options) {
  FocusOnTargetsOptions opts = options ? *options : FocusOnTargetsOptions();
  opts.weighted = false;
  if (opts.angle > 0) opts.angle = m_MedianViewAngle;
  ATBattleCameraHelper::FocusOnTargets(targets, &opts);
  m_TargetLerpSpeed = kMyTurnFocusLerp;
}

// With no active monster the camera is left alone. Until both an action and a target are chosen it
// shows the monster with its living enemies; after that it narrows to the monster and its target.
void CamHelper_MyTurn::EndFocusOnTargets() {
  ATBattleManager* manager = camhelpers::Manager();
  if (!manager) return;
  const ActiveMonsterController& controller = manager->GetActiveMonsterCtlr();
  if (controller.IsEmpty()) return;
  if (!controller.ActionSelected() || !controller.TargetSelected()) {
    FocusOnMe();
    return;
  }
  FocusOnTargets({controller.TargetSelected(), m_Me}, nullptr);
}

void CamHelper_MyTurn::UpdateCameraLerp(bool) {
  if (m_CamController) m_CamController->SetEaseMode(TorvCamController::eEaseMode::easeOut);
  AdjustCameraLerp();
}

// --- Protector ---

CamHelper_Protector::CamHelper_Protector(ATBattleCamera& owner)
    : ATBattleCameraHelperWithParam(owner, eBattleCamMode::Protector) {}

bool CamHelper_Protector::CheckActiveParam(AILib::Param& monParam) {
  return camhelpers::ReadInterludeActor(monParam) && !monParam.m_Info.m_Defense &&
         monParam.m_Info.m_State == AILib::eSovoAIState::ATB_Protector_Being_Hit;
}

// Turns the offset (dx, dz) about the vertical axis by the candidate angle to either side, raises
// it by kHeight and keeps the point nearer the camera, which shortens the move. By the same
// formula, a turn of 90 degrees would take (1, 0) to (0, 1).
engine::Vec3 CamHelper_Protector::BestCandidate(engine::Vec3 camera, engine::Vec3 protecteeLookAt, float dx,
                                                float dz) {
  // A far-off starting value, meant to lose against the first candidate. On a tie the positive
  // angle stays, because the comparison is strict.
  engine::Vec3 best = protecteeLookAt + engine::Vec3{10000, kHeight, 10000};
  for (const float degrees : {kCandidateAngle, -kCandidateAngle}) {
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    const engine::Vec3 candidate = protecteeLookAt + engine::Vec3{c * dx - s * dz, kHeight, s * dx + c * dz};
    if ((candidate - camera).SqrMagnitude() < (best - camera).SqrMagnitude()) best = candidate;
  }
  return best;
}

void CamHelper_Protector::Start() {
  ATBattleCameraHelperWithParam::Start();
  m_Protector = camhelpers::GetMonInfo(m_MonParam.m_Info.m_BrainId);
  AILib::Param attacker;
  // Slot 0 holds the protected monster and slot 1 the attacker. Both are needed to place the
  // camera, so one failed read ends the setup.
  if (!camhelpers::ReadSupportingActor(0, m_Temp) || !camhelpers::ReadSupportingActor(1, attacker)) {
    engine::LogError("CamHelper_Protector Problem");
    return;
  }
  m_Protectee = camhelpers::GetMonInfo(m_Temp.m_Info.m_BrainId);
  m_Attacker = camhelpers::GetMonInfo(attacker.m_Info.m_BrainId);
  if (!m_Attacker || !m_Protectee || !m_CamController) return;
  // Points from the protected monster to the attacker. Normalizing first makes the offset
  // kOffsetLength long however far apart the two stand.
  const AILib::SovoVector2 dir =
      (m_Attacker->LastParam().m_Info.m_Position - m_Protectee->LastParam().m_Info.m_Position).normalized() *
      AILib::SovoFloat(kOffsetLength);
  const ModelStateController* model = m_Protectee->ModelController();
  const engine::Vec3 lookAt = model ? model->LookAtPosition() : m_Protectee->Object().Position();
  const engine::Vec3 best = BestCandidate(m_CamController->CamTransform().Position(), lookAt,
                                          dir.x.floatValue(), dir.z.floatValue());
  m_CamController->StopDrift();
  m_CamController->MoveCameraToWorldPos(best, false);
  // The look-at point is optional; without one the camera keeps its rotation after the move.
  if (const std::optional<engine::Vec3> at = GetLookAtForTargets({m_Protectee}, true, {})) {
    m_CamController->LookAt(*at, false);
  }
}

void CamHelper_Protector::Update(bool) {
  if (!m_CamController) return;
  const float dt = BattleDeltaTime();
  m_CamController->SetMoveLerpTime(kProtectorLerp);
  // Orbit, tilt and zoom are rates per second, so multiplying by dt keeps them independent of the
  // frame rate: an orbit of 3 over 0.02 s is 0.06.
  m_CamController->RotateAround(kProtectorOrbit * dt, kProtectorTilt * dt, true, false);
  m_CamController->ZoomBy(kProtectorZoom * dt, true);
}

// --- StaminaBreak ---

CamHelper_StaminaBreak::CamHelper_StaminaBreak(ATBattleCamera& owner)
    : ATBattleCameraHelper(owner, eBattleCamMode::StaminaBreak) {}

// Stretches kSlowMotionSeconds by the current scale: at 0.5 the result is twice as long. The scale
// must not be 0, as it is the divisor; without a battle time it counts as 1.
float CamHelper_StaminaBreak::DURATION() const {
  const ATBBattleTime* time = BattleTime();
  const float scale = time ? time->ATBTimeScale() : 1.0f;
  return kSlowMotionSeconds / scale;
}

void CamHelper_StaminaBreak::Start() {
  Shock(kBreakShockSeconds, kBreakShockIntensity);
  direction = camhelpers::DirectionOf(camhelpers::Draw());
  // A new break times its own slow motion, whatever the scale it finds.
  m_StaminaBrokenTimeElasped = 0;
}

// Runs in two phases told apart by the time scale itself: above kSlowTimeScale the scale is still
// falling, at or below it the slow motion is held until its time is up.
void CamHelper_StaminaBreak::Update(bool) {
  ATBBattleTime* time = BattleTime();
  if (!time) return;
  const float dt = BattleDeltaTime();
  if (time->ATBTimeScale() > kSlowTimeScale) {
    // A scale of exactly 1 marks the first update of a break, the moment to restart the timer and
    // frame the broken monsters.
    if (time->ATBTimeScale() == 1) {
      m_StaminaBrokenTimeElasped = 0;
      Cam().FocusOnTargets(BrokenMons, nullptr);
    }
    m_StaminaBrokenTimeElasped += dt;
    // Falls in a straight line from 1: after 0.1 s the scale is 1 - 4 * 0.1 = 0.6. The lower clamp
    // makes it land exactly on kSlowTimeScale, which sends the next update to the other branch.
    // The elapsed time carries over, so the fall counts toward the total.
    time->SetATBTimeScale(
        std::clamp(1 - kBreakSlowdownRate * m_StaminaBrokenTimeElasped, kSlowTimeScale, 1.0f));
  } else {
    // The battle clock ignores the slow motion, so the elapsed time is in battle seconds.
    m_StaminaBrokenTimeElasped += dt;
    if (m_StaminaBrokenTimeElasped > kSlowMotionSeconds) {
      BrokenMons.clear();
      time->SetATBTimeScale(1);
    }
  }
  // The roll weakens as the elapsed time nears 1, being half as strong at 0.5, and would turn back
  // beyond 1. DURATION reads the scale just set above, so a slower battle also rolls more slowly.
  Cam().SetCurrRollAngle(Cam().CurrRollAngle() + RealDeltaTime() * direction * kBreakRollSpeed *
                                                     (1 - m_StaminaBrokenTimeElasped) / DURATION());
  if (m_CamController) m_CamController->SetMoveLerpTime(kBreakLerp);
}

void CamHelper_StaminaBreak::End() {
  // Levels the camera outright; Start keeps no earlier roll to return to.
  Cam().SetCurrRollAngle(0);
}
