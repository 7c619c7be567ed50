/*
 * Keeps the stack of camera helpers and decides once per frame which of them runs. FrameStep lets
 * helpers whose situation has arisen climb onto the stack, runs the top one or pops it when its
 * situation has passed, and last handles the start or end of an interlude pause. Most public calls
 * just go on to the top helper, so the stack must never be empty: OnCreate puts the Normal helper
 * in and PopCamStack restores it. The view angle and zoom live here rather than in the helpers, so
 * they carry over when the top helper changes.
 */
#include "battle/camera/ATBattleCamera.h"

#include <algorithm>
#include <cmath>

#include "battle/camera/CamHelperSupport.h"
#include "battle/camera/CamHelpers.h"
#include "battle/control/ATBBattleTime.h"
#include "battle/control/ATBMonsterInfo.h"
#include "battle/control/ATBattleManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "collection/model/MonBuff.h"
#include "engine/templates/Fields.h"
#include "input/TorvCamController.h"
#include "render/SharedMaterialDimmer.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

constexpr float kFovTransitionSeconds = 0.5f;

}  // namespace

ATBattleCamera::ATBattleCamera() = default;
// Defined here because the header only forward-declares the helper types, which unique_ptr must
// see in full to delete. OnPauseChanged is declared before the helpers and so outlives them, which
// their destructors need to unsubscribe.
ATBattleCamera::~ATBattleCamera() = default;

void ATBattleCamera::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("IDLE_TIME_TRIGGER", IDLE_TIME_TRIGGER);
  fields.Add("IDLE_SPIN_SPEED", IDLE_SPIN_SPEED);
  fields.Add("IDLE_ACCEL_TIME", IDLE_ACCEL_TIME);
  fields.Add("MIN_DISTANCE_FROM_TARGETS", MIN_DISTANCE_FROM_TARGETS);
  fields.Add("MAX_DISTANCE_FROM_TARGETS", MAX_DISTANCE_FROM_TARGETS);
  fields.Add("MEDIAN_IDLE_VIEW_ANGLE", MEDIAN_IDLE_VIEW_ANGLE);
  fields.Add("MYTURN_IDLE_VIEW_ANGLE", MYTURN_IDLE_VIEW_ANGLE);
  fields.Add("FOV_DEFAULT", FOV_DEFAULT);
  fields.Add("FOV_PAUSED", FOV_PAUSED);
  fields.Add("FOV_ACTION", FOV_ACTION);
}

void ATBattleCamera::OnCreate() {
  // The helpers read the tunables when they are made, so the template's values are bound by now.
  m_CamHelper_PositionProgression = std::make_unique<CamHelper_PositionProgression>(*this);
  m_CamHelper_ActionInterlude = std::make_unique<CamHelper_ActionInterlude>(*this);
  m_CamHelper_MBAttack = std::make_unique<CamHelper_MBAttack>(*this);
  m_CamHelper_StaminaBreak = std::make_unique<CamHelper_StaminaBreak>(*this);
  m_CamHelper_Protector = std::make_unique<CamHelper_Protector>(*this);
  m_CamHelper_MyTurn = std::make_unique<CamHelper_MyTurn>(*this);
  m_CamHelper_Normal = std::make_unique<CamHelper_Normal>(*this);
  m_CamHelper_SomethingDestroyed = std::make_unique<CamHelper_SomethingDestroyed>(*this);
  m_CamHelper_SomethingSpawned = std::make_unique<CamHelper_SomethingSpawned>(*this);
  // From here on Top() is valid. The stack holds plain pointers; the unique_ptr members own the
  // helpers.
  m_CamStack.push_back(m_CamHelper_Normal.get());
}

void ATBattleCamera::OnFrame() {
  FrameStep(IsPaused());
}

void ATBattleCamera::OnDisable() {
  // A helper on top may hold a cinematic time scale (the area skill's near stop, a break's slow motion) that
  // only its own frames would lift. The battle switches the camera off when it ends, and that may fall in
  // the middle of one, so the scale goes back to normal here rather than staying for the rest of the scene.
  ATBattleManager* manager = camhelpers::Manager();
  ATBBattleTime* time = manager ? manager->BattleTime() : nullptr;
  if (time && time->ATBTimeScale() != 1) time->SetATBTimeScale(1);
}

ATBattleCamera::eBattleCamMode ATBattleCamera::Mode() const {
  return Top().Mode();
}

bool ATBattleCamera::IsPaused() const {
  AILib::SovoContextObject* context = camhelpers::Context();
  if (!context) return false;
  const int32_t type = AILib::SovoAILibInterface::Instance().GetATBInterludeType(context).interludeType;
  return type != static_cast<int32_t>(AILib::eATBInterludeType::None);
}

// fmod keeps the sign: 370 becomes 10 and -370 becomes -10, while -90 stays as it is.
float ATBattleCamera::WrapAngle(float degrees) {
  return std::fmod(degrees, 360.0f);
}

void ATBattleCamera::SetCurrHorizontalAngle(float degrees) {
  m_CurrHorizontalAngle = WrapAngle(degrees);
}

// The roll goes to the controller at once, whereas the horizontal angle is only stored and takes
// effect when a helper next places the camera.
void ATBattleCamera::SetCurrRollAngle(float degrees) {
  m_CurrRollAngle = WrapAngle(degrees);
  if (TorvCamController* controller = CamController()) controller->SetRollAngle(m_CurrRollAngle);
}

TorvCamController* ATBattleCamera::CamController() const {
  return Top().CamController();
}

bool ATBattleCamera::IsCameraDraggable() const {
  return Top().IsCameraDraggable();
}

void ATBattleCamera::FocusOnTargets(const std::vector<engine::Ref<ATBMonsterInfo>>& targets,
                                    const FocusOnTargetsOptions* options) {
  Top().FocusOnTargets(targets, options);
}

void ATBattleCamera::EndFocusOnTargets() {
  Top().EndFocusOnTargets();
}

void ATBattleCamera::RefocusLastTargets() {
  Top().RefocusLastTargets();
}

void ATBattleCamera::ResetIdleTimer() {
  Top().ResetIdleTimer();
}

void ATBattleCamera::Shock(float duration, float intensity) {
  Top().Shock(duration, intensity);
}

// A scale of 1 or less is no break. The monster joins the list before Start, so Start can already
// find it there; if the helper is on top, the monster is only added and the running shot isn't
// started again.
void ATBattleCamera::OnMonBuffAdded(ATBMonsterInfo& monster, MonBuff& buff) {
  if (buff.DamageTakenScale() <= 1) return;
  CamHelper_StaminaBreak& helper = *m_CamHelper_StaminaBreak;
  helper.BrokenMons.emplace_back(&monster);
  if (&Top() == &helper) return;
  SwithToMode(helper);
  helper.Start();
}

ATBattleCameraHelper& ATBattleCamera::Top() const {
  return *m_CamStack.back();
}

ATBattleCameraHelper& ATBattleCamera::Helper(eBattleCamMode mode) const {
  switch (mode) {
    case eBattleCamMode::MyTurnStart:
      return *m_CamHelper_MyTurn;
    case eBattleCamMode::Protector:
      return *m_CamHelper_Protector;
    case eBattleCamMode::StaminaBreak:
      return *m_CamHelper_StaminaBreak;
    case eBattleCamMode::ActionInterlude:
      return *m_CamHelper_ActionInterlude;
    case eBattleCamMode::MBAttack:
      return *m_CamHelper_MBAttack;
    case eBattleCamMode::PositionProgression:
      return *m_CamHelper_PositionProgression;
    case eBattleCamMode::SomethingDestroyed:
      return *m_CamHelper_SomethingDestroyed;
    case eBattleCamMode::SomethingSpawned:
      return *m_CamHelper_SomethingSpawned;
    case eBattleCamMode::Normal:
      break;
  }
  return *m_CamHelper_Normal;
}

// Stamina break is absent because OnMonBuffAdded brings it up, and Normal because it is the
// stack's base. The first call must come after OnCreate, since the pointers are kept from then on.
const std::vector<ATBattleCameraHelper*>& ATBattleCamera::StartCheckOrder() {
  if (m_Helpers.empty()) {
    m_Helpers = {m_CamHelper_ActionInterlude.get(),
                 m_CamHelper_PositionProgression.get(),
                 m_CamHelper_MBAttack.get(),
                 m_CamHelper_SomethingDestroyed.get(),
                 m_CamHelper_SomethingSpawned.get(),
                 m_CamHelper_Protector.get(),
                 m_CamHelper_MyTurn.get()};
  }
  return m_Helpers;
}

// A mode is on the stack at most once: if it is already held, the stack is cut back to it instead
// of growing. Only the former top gets End, as the helpers between were ended when they were
// covered. Start is left to the caller, so the old helper ends before the new one starts.
void ATBattleCamera::SwithToMode(ATBattleCameraHelper& helper) {
  ATBattleCameraHelper* previous = &Top();
  const bool held = std::any_of(m_CamStack.begin(), m_CamStack.end(),
                                [&](const ATBattleCameraHelper* h) { return h->Mode() == helper.Mode(); });
  if (held) {
    while (Top().Mode() != helper.Mode())
      PopCamStack();
  } else {
    m_CamStack.push_back(&helper);
  }
  if (previous != &helper) previous->End();
}

void ATBattleCamera::PopCamStack() {
  m_CamStack.pop_back();
  if (m_CamStack.empty()) m_CamStack.push_back(m_CamHelper_Normal.get());
}

// The helper that comes back to the top gets no Start. When Normal is alone it is popped and put
// straight back, so the top is unchanged and End is skipped.
void ATBattleCamera::SwitchToPreviousMode() {
  ATBattleCameraHelper* top = &Top();
  PopCamStack();
  if (&Top() != top) top->End();
}

void ATBattleCamera::FrameStep(bool paused) {
  for (ATBattleCameraHelper* helper : StartCheckOrder()) {
    // The top helper is passed over, so a running one isn't restarted. Several can come up in one
    // pass, and the one checked last ends on top.
    if (helper->Mode() != Top().Mode() && helper->CheckActive()) {
      SwithToMode(*helper);
      helper->Start();
    }
  }
  ATBattleCameraHelper& top = Top();
  if (top.CheckActive()) {
    top.Update(paused);
    // m_LastAiPaused still holds the previous frame's value here; it changes only in the last step
    // of the frame.
    top.UpdateForPause(paused, m_LastAiPaused, 1.0f);
  } else {
    SwitchToPreviousMode();
  }
  UpdateForPause(paused);
}

// Acts only on the frame where the pause state flips, so the old value must be overwritten last.
void ATBattleCamera::UpdateForPause(bool paused) {
  if (paused && !m_LastAiPaused) DimBackground(true);
  if (!paused && m_LastAiPaused) DimBackground(false);
  if (paused != m_LastAiPaused) OnPauseChanged.Raise(paused);
  m_LastAiPaused = paused;
}

void ATBattleCamera::DimBackground(bool show) {
  if (show) {
    SharedMaterialDimmer::instance().SetToDimMode();
  } else {
    SharedMaterialDimmer::instance().SetToUnDimMode();
  }
  if (TorvCamController* controller = CamController()) {
    controller->SetFOV(show ? FOV_PAUSED : FOV_DEFAULT, kFovTransitionSeconds);
  }
}

TORV_COMPONENT(ATBattleCamera);
