// The area skill and the enemy's advance: the two modes that turn the camera on their own.

#include <algorithm>
#include <cmath>

#include "battle/agents/ModelStateController.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/camera/CamHelperSupport.h"
#include "battle/camera/CamHelpers.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/interludes/SovoATBInterludeCinematics.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/RandomMath.h"
#include "input/TorvCamController.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

// The circling stops this long before the caster's next step, so the overview is there when it lands.
constexpr float kCircleLead = 0.25f;
constexpr float kSideBearing = 90;
constexpr float kChaseLerp = 1;

// Either the manager or its battle time may be absent; the call then changes nothing, so the
// states below can use it without a check of their own.
void SetTimeScale(float scale) {
  if (ATBattleManager* manager = camhelpers::Manager()) {
    if (ATBBattleTime* time = manager->BattleTime()) time->SetATBTimeScale(scale);
  }
}

}  // namespace

// --- ActionInterlude ---

CamHelper_ActionInterlude::CamHelper_ActionInterlude(ATBattleCamera& owner)
    : ATBattleCameraHelper(owner, eBattleCamMode::ActionInterlude) {}

bool CamHelper_ActionInterlude::CheckActive() {
  return camhelpers::CurrentCinematics() &&
         camhelpers::CurInterludeType() == AILib::eATBInterludeType::AOESkill;
}

// Saves the angle that End puts back, then fills the lists before entering MoveToActor, because
// that state reads the front of actors at once. When the current cinematics are not of the area
// skill kind, the lists stay empty.
void CamHelper_ActionInterlude::Start() {
  m_OriginalBattleCamAngle = Cam().CurrHorizontalAngle();
  participants.clear();
  actors.clear();
  targets.clear();
  m_Rand = camhelpers::Draw();
  m_Direction = camhelpers::DirectionOf(m_Rand);
  if (const auto* aoe =
          dynamic_cast<const SovoATBInterludeCinematics_AOESkill*>(camhelpers::CurrentCinematics())) {
    if (engine::Ref<ATBMonsterInfo> actor = camhelpers::GetMonInfo(aoe->Actor())) actors.push_back(actor);
    targets = camhelpers::GetMonInfos(aoe->Targets());
    participants = camhelpers::GetMonInfos(aoe->HighLightAgents());
  }
  SetActionCamState(eActionInterludeCamState::MoveToActor);
  // The interlude shows the statuses of those who act and those hit; the bystanders' go.
  ATBattleManager* manager = ATBattleManager::instance();
  ScreenHandler_ATBattleUI* hud = manager ? manager->ATBattleUI() : nullptr;
  if (hud) {
    // Participants are not consulted here: a monster that is highlighted but neither acts nor is
    // hit still has its status hidden.
    auto among = [](const MonList& list, const engine::Ref<ATBMonsterInfo>& info) {
      return std::find(list.begin(), list.end(), info) != list.end();
    };
    for (const engine::Ref<ATBMonsterInfo>& info : manager->AllMonInfos())
      if (info && !among(actors, info) && !among(targets, info)) hud->HideFloatStatus(info);
  }
}

// Picks the shorter way round by moving the current angle one full turn when the gap exceeds 180.
// For bearing 170 and current -170 the gap is 340, so current becomes 190 and the gap -20. The gap
// is returned as the speed in degrees per second, so a turn of whatever size needs about one
// second.
CamHelper_ActionInterlude::Turn CamHelper_ActionInterlude::TurnToward(float bearing, float current) {
  float e = bearing - current;
  if (std::abs(e) > 180) {
    current += current >= 0 ? -360.0f : 360.0f;
    e = bearing - current;
  }
  return {bearing, e, current};
}

// Clamps onto the target so that a long frame cannot overshoot: from 190 toward 170 at -20 per
// second, 0.1 s gives 188, while 2 s gives 170 rather than 150. The target must lie within -360
// and 360, since std::clamp needs its bounds in order. An angle already at or past the target is
// returned as it is.
float CamHelper_ActionInterlude::StepAngle(float angle, float target, float speed, float dt) {
  if (speed > 0 && angle < target) return std::clamp(angle + speed * dt, -360.0f, target);
  if (speed < 0 && angle > target) return std::clamp(angle + speed * dt, target, 360.0f);
  return angle;
}

// Prepares a turn only when the caster's action targets a line of enemies; in other cases the
// camera moves to the caster without a new target angle.
void CamHelper_ActionInterlude::SetActionCamStateMoveToActor() {
  const engine::Ref<ATBMonsterInfo> actor = actors.empty() ? engine::Ref<ATBMonsterInfo>() : actors.front();
  const ATBAction* action = actor ? actor->GetCurrentAction() : nullptr;
  if (action && action->TargetType() == ATBAction::eTargetType::TargetLineEnemy) {
    const ModelStateController* model = actor->ModelController();
    const engine::Vec3 from = model ? model->LookAtPosition() : actor->Object().Position();
    engine::Vec3 v = actor->GetTargetSpot() - from;
    // Dropping the height leaves a purely horizontal direction, so the bearing does not depend on
    // slopes. It is measured from the negative x axis, which is therefore bearing 0.
    v.y = 0;
    const float bearing = SovoMath::SignedAngleBetween({-1, 0, 0}, v, engine::Vec3::Up());
    const Turn turn = TurnToward(bearing, Cam().CurrHorizontalAngle());
    // The camera must take over the shifted angle, or the steps in UpdateTargetAngle would start a
    // full turn away from where the speed was worked out.
    Cam().SetCurrHorizontalAngle(turn.current);
    m_TargetAngle = turn.target;
    m_HorizontalAngleSpeed = turn.speed;
    // Replaces the random direction from Start, so the later circling goes on the same way as this
    // turn.
    m_Direction = turn.speed > 0 ? 1.0f : -1.0f;
  }
  if (m_CamController) m_CamController->ResetMoveLerpTime();
  timeUntilNextState = MOVE_TO_ACTORS_TIME;
  SetTimeScale(kFrozenTimeScale);
  // Keeps UpdateForPause from handing m_TargetTimeScale to the base class, which would work
  // against the frozen scale set just above.
  m_StopUpdateForPaused = true;
}

// The two resets come before the switch because MoveToActor raises m_StopUpdateForPaused again.
// The state is stored last, after its entry work is done.
void CamHelper_ActionInterlude::SetActionCamState(eActionInterludeCamState state) {
  m_StopUpdateForPaused = false;
  m_TargetTimeScale = 1;
  switch (state) {
    case eActionInterludeCamState::MoveToActor:
      SetActionCamStateMoveToActor();
      break;
    case eActionInterludeCamState::FocusActorCircleAround: {
      const FocusOnTargetsOptions options(false, true);
      FocusOnTargets(actors, &options);
      float t = 0;
      AILib::SovoContextObject* context = camhelpers::Context();
      // Without a context or a caster t stays 0, the timer becomes 0 and the next Update leaves
      // the circling straight away. With t at 1.5 the circling lasts 1.25 s; with t at 0.1 the
      // subtraction would go negative and is held at 0.
      if (context && !actors.empty() && actors.front()) {
        t = AILib::SovoAILibInterface::Instance()
                .GetStateTimeUntilUpdateAI(context, actors.front()->LastParam().m_Info.m_BrainId)
                .floatValue();
      }
      timeUntilNextState = std::max(0.0f, t - kCircleLead);
      engine::LogWarning("FocusActorCircleAround: spellcastTime={}, timeUntilNextState={}", t,
                         timeUntilNextState);
      // Lifts the freeze that MoveToActor put on the battle time.
      SetTimeScale(1);
      break;
    }
    case eActionInterludeCamState::ShowAllParticipants:
      m_TargetTimeScale = 1;
      break;
    case eActionInterludeCamState::None:
    case eActionInterludeCamState::MoveToShowAllParticipants:
      break;
  }
  m_ActionCamState = state;
}

// A speed of 0 means that no turn is pending. The step uses real time, since the battle time is
// frozen while this runs. The exact comparison at the end works because StepAngle lands on
// m_TargetAngle itself.
void CamHelper_ActionInterlude::UpdateTargetAngle() {
  if (m_HorizontalAngleSpeed == 0) return;
  const float angle =
      StepAngle(Cam().CurrHorizontalAngle(), m_TargetAngle, m_HorizontalAngleSpeed, RealDeltaTime());
  Cam().SetCurrHorizontalAngle(angle);
  if (Cam().CurrHorizontalAngle() == m_TargetAngle) m_HorizontalAngleSpeed = 0;
}

// Gives the overview one extra point to frame: not the touched spot, but a point kAreaPointReach
// from the start position in the direction of the touch. A zero vector counts as no touch and
// yields an empty list.
std::vector<engine::Vec3> CamHelper_ActionInterlude::GetAOESkillLastTouchGroundPos() const {
  ATBattleManager* manager = camhelpers::Manager();
  if (!manager || camhelpers::CurInterludeType() != AILib::eATBInterludeType::AOESkill) return {};
  const ActiveMonsterController& controller = manager->GetActiveMonsterCtlr();
  const engine::Vec3 touched = controller.LastTouchedGroundPos();
  if (touched == engine::Vec3::Zero()) return {};
  const engine::Vec3 start = controller.StartPos();
  return {start + (touched - start).Normalized() * kAreaPointReach};
}

void CamHelper_ActionInterlude::Update(bool) {
  // The state timer counts real seconds, so it runs on through the freeze; the rotations below use
  // battle time. Holding it at 0 lets the states test for exactly 0.
  timeUntilNextState = std::max(0.0f, timeUntilNextState - RealDeltaTime());
  FocusOnTargetsOptions options(false, false);
  const float dt = BattleDeltaTime();
  switch (m_ActionCamState) {
    case eActionInterludeCamState::MoveToActor:
      UpdateTargetAngle();
      FocusOnTargets(actors, &options);
      if (timeUntilNextState == 0) {
        // The type is read again because the interlude may have changed during the move; if so,
        // the circling is skipped.
        SetActionCamState(camhelpers::CurInterludeType() == AILib::eATBInterludeType::AOESkill
                              ? eActionInterludeCamState::FocusActorCircleAround
                              : eActionInterludeCamState::ShowAllParticipants);
      }
      break;
    case eActionInterludeCamState::FocusActorCircleAround:
      Cam().SetCurrHorizontalAngle(Cam().CurrHorizontalAngle() + dt * kCircleSpeed * m_Direction);
      FocusOnTargets(actors, &options);
      if (timeUntilNextState == 0) {
        if (m_CamController) m_CamController->ResetMoveLerpTime();
        SetActionCamState(eActionInterludeCamState::ShowAllParticipants);
      }
      break;
    case eActionInterludeCamState::ShowAllParticipants:
      Cam().SetCurrHorizontalAngle(Cam().CurrHorizontalAngle() + dt * kOverviewSpeed * m_Direction);
      options.additionalTargets = GetAOESkillLastTouchGroundPos();
      FocusOnTargets(participants, &options);
      break;
    case eActionInterludeCamState::None:
    case eActionInterludeCamState::MoveToShowAllParticipants:
      break;
  }
}

// The scale passed in is ignored in favour of m_TargetTimeScale, and during MoveToActor the call
// does nothing.
void CamHelper_ActionInterlude::UpdateForPause(bool ai_paused, bool lastAiPaused, float) {
  if (!m_StopUpdateForPaused)
    ATBattleCameraHelper::UpdateForPause(ai_paused, lastAiPaused, m_TargetTimeScale);
}

void CamHelper_ActionInterlude::End() {
  Cam().SetCurrHorizontalAngle(m_OriginalBattleCamAngle);
}

// --- PositionProgression ---

CamHelper_PositionProgression::CamHelper_PositionProgression(ATBattleCamera& owner)
    : ATBattleCameraHelper(owner, eBattleCamMode::PositionProgression) {}

bool CamHelper_PositionProgression::CheckActive() {
  return camhelpers::CurrentCinematics() &&
         camhelpers::CurInterludeType() == AILib::eATBInterludeType::PositionProgression;
}

void CamHelper_PositionProgression::Start() {
  m_OriginalBattleCamAngle = Cam().CurrHorizontalAngle();
  actors.clear();
  m_Rand = camhelpers::Draw();
  m_Direction = camhelpers::DirectionOf(m_Rand);
  if (camhelpers::CurInterludeType() == AILib::eATBInterludeType::PositionProgression) {
    actors = camhelpers::EnemyCinematicallyLiving();
    SetActionCamState(eLocalCamState::MoveToActorChaseStart);
  }
}

// MoveToActorChaseStart sets its timer to 0, so it is only an entry step: the next Update moves on
// to ChaseActorsLowAngle.
void CamHelper_PositionProgression::SetActionCamState(eLocalCamState state) {
  const FocusOnTargetsOptions options(false, false);
  if (state == eLocalCamState::MoveToActorChaseStart) {
    FocusOnTargets(camhelpers::EnemyCinematicallyLiving(), &options);
    if (m_CamController) m_CamController->SetMoveLerpTime(kChaseLerp);
    SetTimeScale(kChaseTimeScale);
    timeUntilNextState = 0;
    // Sets an absolute angle, 90 or -90 by the drawn direction, whatever the camera showed before.
    // The chase then rotates on from there with the same sign.
    Cam().SetCurrHorizontalAngle(m_Direction * kSideBearing);
  } else if (state == eLocalCamState::ChaseActorsLowAngle) {
    FocusOnTargets(actors, &options);
  }
  m_LocalCamState = state;
}

void CamHelper_PositionProgression::Update(bool) {
  const float dt = BattleDeltaTime();
  timeUntilNextState = std::max(0.0f, timeUntilNextState - dt);
  if (m_LocalCamState == eLocalCamState::ChaseActorsLowAngle) {
    Cam().SetCurrHorizontalAngle(Cam().CurrHorizontalAngle() + dt * kChaseSpeed * m_Direction);
    // The list is rebuilt on each update so that an enemy whose HP reaches 0 drops out of the
    // frame. The actors gathered in Start serve only for the first framing of the chase.
    MonList living;
    if (ATBattleManager* manager = camhelpers::Manager(); manager && manager->Enemy()) {
      for (engine::Ref<ATBMonsterInfo>& info : manager->Enemy()->GetLivingMonsters()) {
        if (info && info->CurrentHP() > 0) living.push_back(std::move(info));
      }
    }
    const FocusOnTargetsOptions options(false, false);
    FocusOnTargets(living, &options);
  } else if (m_LocalCamState == eLocalCamState::MoveToActorChaseStart && timeUntilNextState == 0) {
    SetActionCamState(eLocalCamState::ChaseActorsLowAngle);
  }
}

void CamHelper_PositionProgression::End() {
  Cam().SetCurrHorizontalAngle(m_OriginalBattleCamAngle);
}
