// The battle manager's side of the target dialogue: what an awaited action shows, the taps on monsters,
// walls, buildings and the ground, the confirm button and the auto-confirm.
#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgent_Wall.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/buildings/BuildingHandler.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

constexpr int32_t kTutorialMoveSubStep = 608;
constexpr int32_t kTutorialSkillSubStep = 610;
constexpr int32_t kFirstSkillActionType = 1000;
// The cast range a move marker's blink compares with is this much short of the circle.
constexpr float kBlinkRangeMargin = 0.5f;

bool IsSkillType(const ATBAction* action) {
  return action && action->ActionType() >= kFirstSkillActionType;
}

}  // namespace

void ATBattleManager::OnActiveMonsterAwaitingTargetForAction(engine::Ref<ATBMonsterInfo>, ATBAction* action,
                                                             int32_t) {
  // A confirmation counting down was for the action before this one.
  m_TimeUntilTargetConfirmed = 0;
  // PENDING(battle HUD): ReticlesOff(immediately true, no exclusion)
  TurnOffTargetedEffects();
  if (!action) return;
  // PENDING(battle camera): FocusOnTargetsOptions with targetType = the action's target type; by target type
  // the focus and selectable lists (TargetBuilding: living enemies then the active monster; line, fan and
  // spot: the active monster then, unless a Loot action, the living enemies, distances 30 to 135; others:
  // the valid targets with the HUD's target controls, reticles and targeted effects, plus the active monster,
  // the camera's MYTURN_IDLE_VIEW_ANGLE, distances 30 to 135); then ATBattleCamera::FocusOnTargets
  // PENDING(battle monsters): combo actions give every selectable wall its targeted effect and status;
  // SetSelectable on each info (in the selectable list) and each destructable (a combo action)
  // PENDING(battle HUD): the walls' ShowFloatStatus(wall, 9999) while their HP is above 0 and below the
  // maximum PENDING(battle monsters): with the city ground, SetGroundColor(15) for TargetBuilding, else
  // RestoreGround and CancelHighlightForBuilding on the current interlude
}

void ATBattleManager::OnActiveMonsterEndAwaitingTargetForAction(engine::Ref<ATBMonsterInfo>, ATBAction*,
                                                                int32_t) {
  m_TimeUntilTargetConfirmed = 0;
  // PENDING(battle HUD): with the HUD open, ReticlesOff(false), TurnOffTargetedEffects, HideAllStatus,
  // HideTargetsControls, DeselectOnTimeline, RestoreMyTurnControls while the controller holds its monster and
  // has no selected action, ATBattleCamera::EndFocusOnTargets, and for a TargetBuilding action RestoreGround
  // and CancelHighlightForBuilding on the current interlude
}

void ATBattleManager::TurnOffTargetedEffects() {
  // PENDING(battle monsters): ModelStateController::StopTargetedEffect on every info's model, then
  // ATBDestructable::StopTargetedEffect on every destructable
}

void ATBattleManager::OnMonsterClicked(engine::SceneObject& monster, engine::Vec3) {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && tutorial->CurSubStep() == kTutorialMoveSubStep) return;
  // PENDING(battle monsters): in sub-step 610, ignored while the ally team's action points reach the cost of
  // its first monster's first skill
  if (m_IsBattleOver) return;
  // PENDING(battle monsters): the info bound to the nearest ModelStateController on the object or its
  // ancestors; until then the info on the nearest agent's object
  engine::Ref<ATBMonsterInfo> info;
  if (auto* agent = monster.GetComponentInParent<SovoAILibOstraAgent>())
    info = agent->GetComponent<ATBMonsterInfo>();
  if (info) OnMonsterClicked(info, false, true);
}

void ATBattleManager::OnMonsterClicked(const engine::Ref<ATBMonsterInfo>& monster, bool,
                                       bool selectOnScreen) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  ATBAction* awaited = controller.AwaitingTargetForAction();
  TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && tutorial->IsInSubStep(kTutorialSkillSubStep) && !IsSkillType(awaited)) return;
  if (monster && controller.TargetSelected() == monster) {
    engine::LogInfo("Double clicked monster to confirm action");
    OnMonsterConfirmed();
    return;
  }
  if (!awaited || m_TimeUntilTargetConfirmed != 0 || !controller.SelectTarget(monster)) return;
  TurnOffTargetedEffects();
  if (!awaited->RequiresConfirm()) {
    // PENDING(battle monsters): the targeted effect on the monster's model
    // PENDING(battle HUD): SelectOnScreen(monster) when selectOnScreen
    (void)selectOnScreen;
  }
  SovoAILibOstraAgent* agent = monster->GetComponent<SovoAILibOstraAgent>();
  if (tutorial && agent && agent->AIParam().m_Info.m_Defense)
    tutorial->TriggerFinish(eTutorialFinishCond::ClickEnemy, -1);
  if (!awaited->RequiresConfirm()) return;
  if (awaited->HasAOE()) {
    m_TimeUntilTargetConfirmed = TARGET_CONFIRMED_DELAY;
    return;
  }
  OnMonsterConfirmed();
}

void ATBattleManager::OnMonsterConfirmed() {
  m_ActiveMonsterCtlr->OnTargetConfirmed();
}

void ATBattleManager::OnGroundPosClicked(engine::Vec3 groundPos) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  ATBAction* awaited = controller.AwaitingTargetForAction();
  if (!awaited) return;
  if (awaited->IsMoveToLocation()) {
    // PENDING(battle HUD): while IsConfirmButtonShown, InitControlIndicators(awaited) and HideConfirmButton,
    // and nothing else
    if (m_TimeUntilTargetConfirmed == 0) {
      // PENDING(tutorial): in sub-step 608 a spot that TutorialManager::IsValidMovePos refuses is invalid
      if (!controller.SetTouchGroundPos(groundPos)) {
        // PENDING(battle HUD): ShowInvalidSelection(groundPos)
        return;
      }
      m_TimeUntilTargetConfirmed = TARGET_CONFIRMED_DELAY;
      return;
    }
  }
  if (controller.SetTouchGroundPos(groundPos)) {
    // PENDING(battle HUD): the SelectOnScreen marker to controller.LastTouchedGroundPos()
  }
}

void ATBattleManager::OnGroundPosHeld(engine::Vec3 groundPos) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  if (controller.IsAwaitingTarget() && controller.SetTouchGroundPos(groundPos)) {
    // PENDING(battle HUD): the SelectOnScreen marker to controller.LastTouchedGroundPos()
  }
}

void ATBattleManager::OnBuildingClicked(BuildingHandler& building) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  if (!controller.IsAwaitingTarget()) return;
  SovoAILibOstraAgent* agent = building.Agent();
  if (!agent || !AILib::SovoAILibInterface::Instance().IsBuildingInBattleField(
                    SovoOstraLibInterface::Instance().ContextObj(), agent->IdForAILib()))
    return;
  controller.SelectBuilding(building);
  // PENDING(battle HUD): the SelectOnScreen marker at the building's position plus half its CurSize on x and
  // z
}

void ATBattleManager::OnWallClicked(SovoAILibOstraAgent_Wall& wall) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  if (!controller.IsAwaitingTarget()) return;
  if (!AILib::SovoAILibInterface::Instance().IsBuildingInBattleField(
          SovoOstraLibInterface::Instance().ContextObj(), wall.IdForAILib()) ||
      !controller.SelectWall(wall))
    return;
  // PENDING(battle HUD): the SelectOnScreen marker at the wall's position
  OnMonsterConfirmed();
}

void ATBattleManager::OnConfirmClicked() {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  if (controller.IsEmpty()) {
    engine::LogError("Confirm button clicked, but ActiveMonsterController is empty.");
  } else if (controller.IsAwaitingTargetMonster()) {
    OnMonsterConfirmed();
  } else if (controller.IsAwaitingTargetSpot()) {
    OnSpotTargetConfirmed();
  } else if (controller.AwaitingTargetForAction() &&
             controller.AwaitingTargetForAction()->TargetType() == ATBAction::eTargetType::TargetBuilding) {
    OnBuildingConfirmed();
  } else {
    engine::LogError("Confirm button clicked, but ActiveMonsterController is not awaiting a target.");
  }
}

void ATBattleManager::OnSpotTargetConfirmed() {
  m_ActiveMonsterCtlr->OnSpotTargetConfirmed();
}

void ATBattleManager::OnBuildingConfirmed() {
  m_ActiveMonsterCtlr->OnBuildingConfirmed();
}

void ATBattleManager::CheckMonsterInRange(engine::Vec3 indactorPos, float curCastRange) {
  // PENDING(battle monsters): every enemy info strictly within (curCastRange - 0.5) of indactorPos, compared
  // squared, starts SetBlinkColor(true) unless it blinks already; the others clear InBlinkColor
  (void)indactorPos;
  (void)curCastRange;
  (void)kBlinkRangeMargin;
}

void ATBattleManager::StopMonsterInRange() {
  // PENDING(battle monsters): clear InBlinkColor on every blinking enemy
}
