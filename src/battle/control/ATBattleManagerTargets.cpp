// The battle manager's side of the target dialogue: what an awaited action shows, the taps on monsters,
// walls, buildings and the ground, the confirm button and the auto-confirm.
#include <algorithm>

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/ModelStateController.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgent_Wall.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/control/ATBAction.h"
#include "battle/control/ATBDestructable.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/control/BattleTeam.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "battle/screens/ScreenHandler_ATBattleUI.h"
#include "city/buildings/BuildingHandler.h"
#include "city/scene/CityGround.h"
#include "collection/model/MonActions.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

constexpr int32_t kTutorialMoveSubStep = 608;
constexpr int32_t kTutorialSkillSubStep = 610;
// Lower bound of the skill types: 1000 counts as a skill in IsSkillType, 999 does not.
constexpr int32_t kFirstSkillActionType = 1000;
// The cast range a move marker's blink compares with is this much short of the circle.
constexpr float kBlinkRangeMargin = 0.5f;
// The ground's tint while a building is to be picked.
constexpr int32_t kBuildingTargetGround = 15;
constexpr int32_t kLootActionType = 9;
// The camera's distance bounds while the player picks a target.
constexpr float kTargetChoiceMinDistance = 30;
constexpr float kTargetChoiceMaxDistance = 135;
// A floating status shown this long stays up until it is hidden.
constexpr float kStatusUntilHidden = 9999;

SovoAILibOstraAgent* TargetAgentOf(const engine::Ref<ATBMonsterInfo>& info) {
  return info ? info->GetComponent<SovoAILibOstraAgent>() : nullptr;
}

bool IsSkillType(const ATBAction* action) {
  return action && action->ActionType() >= kFirstSkillActionType;
}

}  // namespace

// Prepares HUD, camera, selection flags and ground for the action now waiting. The monster and
// target id arguments are unused; the active monster comes from the controller. What the previous
// action left behind is cleared first, so a switch from one action to another needs no end call in
// between.
void ATBattleManager::OnActiveMonsterAwaitingTargetForAction(engine::Ref<ATBMonsterInfo>, ATBAction* action,
                                                             int32_t) {
  // A confirmation counting down was for the action before this one.
  m_TimeUntilTargetConfirmed = 0;
  ScreenHandler_ATBattleUI* hud = ATBattleUI();
  if (hud) hud->ReticlesOff(true, {});
  TurnOffTargetedEffects();
  // With no action, the call amounts to clearing the countdown, the reticles and the glows.
  if (!action) return;
  FocusOnTargetsOptions options;
  options.targetType = action->TargetType();
  std::vector<engine::Ref<ATBMonsterInfo>> focus;
  std::vector<engine::Ref<ATBMonsterInfo>> selectable;
  const engine::Ref<ATBMonsterInfo>& active = m_ActiveMonsterCtlr->MonsterInfo();
  const std::vector<engine::Ref<ATBMonsterInfo>> livingEnemies =
      m_Enemy ? m_Enemy->GetLivingMonsters() : std::vector<engine::Ref<ATBMonsterInfo>>();
  switch (action->TargetType()) {
    // Picking a building frames the living enemies and the active monster, and leaves the camera's
    // distance bounds at the defaults of the options.
    case ATBAction::eTargetType::TargetBuilding:
      focus = livingEnemies;
      if (active) focus.push_back(active);
      selectable = focus;
      break;
    case ATBAction::eTargetType::TargetLineEnemy:
    case ATBAction::eTargetType::TargetFanShapedEnemy:
    case ATBAction::eTargetType::TargetSpotEnemy:
      if (active) focus.push_back(active);
      // Looting frames the active monster alone. With two living enemies, another action of these
      // types would frame three monsters.
      if (action->ActionType() != kLootActionType)
        focus.insert(focus.end(), livingEnemies.begin(), livingEnemies.end());
      options.minDistance = kTargetChoiceMinDistance;
      options.maxDistance = kTargetChoiceMaxDistance;
      selectable = focus;
      break;
    default:
      selectable = action->GetValidTargets();
      // A monster target is offered on the HUD: the target panel opens and each reachable target gets its
      // ring, its glow and its status.
      if (hud) hud->ShowTargetsControls(selectable, action);
      for (const engine::Ref<ATBMonsterInfo>& target : selectable) {
        SovoAILibOstraAgent* agent = TargetAgentOf(target);
        // A second filter after GetValidTargets: a target without an agent, or one the controller
        // refuses, gets no ring, glow or status, though it stays in the list used for the camera
        // and the selectable flags.
        if (!agent || !m_ActiveMonsterCtlr->IsSelectableMonsterAgent(*agent)) continue;
        if (hud) hud->ReticleOnTarget(target->Object(), target->IsAlly());
        if (ModelStateController* model = target->ModelController()) model->ShowTargetdEffect();
        if (hud) hud->ShowFloatStatus(target, kStatusUntilHidden);
      }
      focus = selectable;
      // The active monster joins the camera's view but not the selectable list. The search avoids
      // a duplicate when the action can target its own user.
      if (active && std::find(focus.begin(), focus.end(), active) == focus.end()) focus.push_back(active);
      if (m_BattleCam) options.angle = m_BattleCam->MYTURN_IDLE_VIEW_ANGLE;
      options.minDistance = kTargetChoiceMinDistance;
      options.maxDistance = kTargetChoiceMaxDistance;
      break;
  }
  if (m_BattleCam) m_BattleCam->FocusOnTargets(focus, &options);
  // Walks both teams and writes true or false for each monster, so flags left by the previous
  // action are overwritten as well.
  for (const engine::Ref<ATBMonsterInfo>& info : AllMonInfos()) {
    if (!info) continue;
    const bool pick = std::find(selectable.begin(), selectable.end(), info) != selectable.end();
    info->SetSelectable(pick);
  }
  // Destructables can be picked only for a combo; any other action switches them off again in the
  // loop below.
  const bool combo = action->IsCombo();
  for (const engine::Ref<ATBDestructable>& destructable : m_Destructables) {
    if (!destructable) continue;
    destructable->SetSelectable(combo);
    auto* wall = destructable->SovoAgent()
                     ? dynamic_cast<SovoAILibOstraAgent_Wall*>(destructable->SovoAgent())
                     : nullptr;
    // Selectable is set for each destructable of a combo, but a wall glows only if the controller
    // would accept it as a target.
    const bool acceptedWall = combo && wall && m_ActiveMonsterCtlr->IsSelectableWallAgent(*wall);
    if (acceptedWall) destructable->ShowTargetdEffect();
    // A combo offers the damaged walls: their HP bars stay up while it waits for a target.
    const bool wallGroup = !wall && destructable->SovoAgent() &&
                           destructable->SovoAgent()->AIType() == AILib::eSovoAIType::WallGroup;
    const float hp = destructable->CurrentHP();
    // Only a damaged, standing target shows its bar: with a maximum of 500, 499 shows it, while
    // 500 and 0 do not.
    if (hud && combo && (acceptedWall || wallGroup) && hp > 0 && hp < destructable->MaxHP())
      hud->ShowFloatStatus(destructable, kStatusUntilHidden);
  }
  if (CityGround* ground = CityGround::Instance()) {
    if (action->TargetType() == ATBAction::eTargetType::TargetBuilding) {
      ground->SetGroundColor(kBuildingTargetGround);
    } else {
      // An action that doesn't pick a building also undoes the tint and the building highlight
      // that an earlier building action may have left.
      ground->RestoreGround();
      if (SovoATBInterludeCinematics* cinematics =
              SovoATBInterludeCinematicsManager::Instance().CurrentCinematics())
        cinematics->CancelHighlightForBuilding();
    }
  }
}

void ATBattleManager::OnActiveMonsterEndAwaitingTargetForAction(engine::Ref<ATBMonsterInfo>,
                                                                ATBAction* action, int32_t) {
  m_TimeUntilTargetConfirmed = 0;
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) {
    hud->ReticlesOff(false, {});
    TurnOffTargetedEffects();
    hud->HideAllStatus();
    hud->HideTargetsControls();
    hud->DeselectOnTimeline();
    // The turn controls come back only if the active monster still has its choice to make, as
    // after a cancelled target. Once an action is selected they stay hidden.
    if (!m_ActiveMonsterCtlr->IsEmpty() && !m_ActiveMonsterCtlr->ActionSelected())
      hud->RestoreMyTurnControls();
    if (m_BattleCam) m_BattleCam->EndFocusOnTargets();
    if (action && action->TargetType() == ATBAction::eTargetType::TargetBuilding) {
      if (CityGround* ground = CityGround::Instance()) ground->RestoreGround();
      if (SovoATBInterludeCinematics* cinematics =
              SovoATBInterludeCinematicsManager::Instance().CurrentCinematics())
        cinematics->CancelHighlightForBuilding();
    }
  }
}

// No record is kept of what glows, so both teams and all destructables are swept. Callers can use
// it at any time, even with nothing lit.
void ATBattleManager::TurnOffTargetedEffects() {
  for (const engine::Ref<ATBMonsterInfo>& info : AllMonInfos())
    if (ModelStateController* model = info ? info->ModelController() : nullptr) model->StopTargetedEffect();
  for (const engine::Ref<ATBDestructable>& destructable : m_Destructables)
    if (destructable) destructable->StopTargetedEffect();
}

// Entry point for a tap in the scene: it applies the tutorial's and the battle's refusals,
// resolves the object to a monster and passes that to the other overload.
void ATBattleManager::OnMonsterClicked(engine::SceneObject& monster, engine::Vec3) {
  TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && tutorial->CurSubStep() == kTutorialMoveSubStep) return;
  // The skill tutorial waits for the skill: a tap on a monster is ignored while it is affordable.
  if (tutorial && tutorial->CurSubStep() == kTutorialSkillSubStep && m_Ally &&
      !m_Ally->MonsterInfos().empty()) {
    const engine::Ref<ATBMonsterInfo>& first = m_Ally->MonsterInfos().front();
    // Compares the team's points with the cost of the first ally's first skill. At a cost of 3, a
    // tap is ignored with 3 points and goes through with 2.5.
    if (first && !first->Skills().empty() && first->Skills().front() &&
        m_Ally->ActionPtsCurrent() >= static_cast<float>(first->Skills().front()->ActionPoint()))
      return;
  }
  if (m_IsBattleOver) return;
  engine::Ref<ATBMonsterInfo> info;
  // The search goes up through the parents, since the object hit may be a part below the one that
  // carries the model controller.
  if (auto* model = monster.GetComponentInParent<ModelStateController>()) info = model->MonsterInfo();
  if (info) OnMonsterClicked(info, false, true);
}

void ATBattleManager::OnMonsterClicked(const engine::Ref<ATBMonsterInfo>& monster, bool,
                                       bool selectOnScreen) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  ATBAction* awaited = controller.AwaitingTargetForAction();
  TutorialManager* tutorial = TutorialManager::Instance();
  if (tutorial && tutorial->IsInSubStep(kTutorialSkillSubStep) && !IsSkillType(awaited)) return;
  // A second tap on the chosen target confirms it, even during a countdown, because this test
  // comes before the countdown check. The null test keeps a missing monster from matching an empty
  // selection.
  if (monster && controller.TargetSelected() == monster) {
    engine::LogInfo("Double clicked monster to confirm action");
    OnMonsterConfirmed();
    return;
  }
  // The tap is dropped if no action waits, if a confirmation is counting down or if the controller
  // refuses the target. SelectTarget stands last so that it isn't called in the first two cases.
  if (!awaited || m_TimeUntilTargetConfirmed != 0 || !controller.SelectTarget(monster)) return;
  TurnOffTargetedEffects();
  // When RequiresConfirm is false, the tap only marks the target, and the choice then waits for a
  // second tap or the confirm button. When it is true, the method goes on to confirm by itself, at
  // once or after a delay.
  if (!awaited->RequiresConfirm()) {
    if (ModelStateController* model = monster->ModelController()) model->ShowTargetdEffect();
    if (ScreenHandler_ATBattleUI* hud = ATBattleUI(); hud && selectOnScreen) hud->SelectOnScreen(monster);
  }
  SovoAILibOstraAgent* agent = monster->GetComponent<SovoAILibOstraAgent>();
  if (tutorial && agent && agent->AIParam().m_Info.m_Defense)
    tutorial->TriggerFinish(eTutorialFinishCond::ClickEnemy, -1);
  if (!awaited->RequiresConfirm()) return;
  // An area action is confirmed after 0.5 seconds instead of at once. Until then the nonzero
  // countdown blocks taps on other monsters.
  if (awaited->HasAOE()) {
    m_TimeUntilTargetConfirmed = TARGET_CONFIRMED_DELAY;
    return;
  }
  OnMonsterConfirmed();
}

void ATBattleManager::OnMonsterConfirmed() {
  m_ActiveMonsterCtlr->OnTargetConfirmed();
}

// A move action has its own path: the first accepted spot starts a countdown, and a tap while the
// confirm button shows resets the indicators. Other actions only move the marker and wait for
// confirmation.
void ATBattleManager::OnGroundPosClicked(engine::Vec3 groundPos) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  ATBAction* awaited = controller.AwaitingTargetForAction();
  if (!awaited) return;
  if (awaited->IsMoveToLocation()) {
    // A second tap while the confirm button shows takes the choice back.
    if (ScreenHandler_ATBattleUI* hud = ATBattleUI(); hud && hud->IsConfirmButtonShown()) {
      controller.InitControlIndicators(awaited);
      hud->HideConfirmButton();
      return;
    }
    if (m_TimeUntilTargetConfirmed == 0) {
      // The tutorial's move lesson takes only the spot it marks.
      const bool refusedByTutorial = TutorialManager::Instance()->CurSubStep() == kTutorialMoveSubStep &&
                                     !TutorialManager::Instance()->IsValidMovePos(groundPos);
      // The tutorial's refusal is tested first, so a spot it rejects is never handed to the
      // controller.
      if (refusedByTutorial || !controller.SetTouchGroundPos(groundPos)) {
        if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->ShowInvalidSelection(groundPos);
        return;
      }
      m_TimeUntilTargetConfirmed = TARGET_CONFIRMED_DELAY;
      return;
    }
  }
  // Reached by actions that aren't moves, and by a move tapped again during its countdown. In that
  // second case the spot is replaced but the countdown isn't restarted.
  if (controller.SetTouchGroundPos(groundPos)) {
    if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->SelectOnScreen(controller.LastTouchedGroundPos());
  }
}

// Dragging updates the spot as the finger moves. Unlike a tap it starts no countdown, and a
// refused position gives no feedback.
void ATBattleManager::OnGroundPosHeld(engine::Vec3 groundPos) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  if (controller.IsAwaitingTarget() && controller.SetTouchGroundPos(groundPos)) {
    if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->SelectOnScreen(controller.LastTouchedGroundPos());
  }
}

void ATBattleManager::OnBuildingClicked(BuildingHandler& building) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  if (!controller.IsAwaitingTarget()) return;
  SovoAILibOstraAgent* agent = building.Agent();
  // The simulation decides, by the agent's id, whether the building belongs to the battlefield;
  // city buildings outside it don't react to the tap.
  if (!agent || !AILib::SovoAILibInterface::Instance().IsBuildingInBattleField(
                    SovoOstraLibInterface::Instance().ContextObj(), agent->IdForAILib()))
    return;
  controller.SelectBuilding(building);
  // The marker stands on the middle of the building's footprint.
  const Dimension2D size = building.CurSize();
  // Half the size is added to the object's position, so a 4 by 3 footprint shifts the marker by 2
  // and 1.5. The cast before the division keeps the half.
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI())
    hud->SelectOnScreen(building.Object().Position() +
                        engine::Vec3{static_cast<float>(size.x) / 2, 0, static_cast<float>(size.y) / 2});
}

// Unlike a building, which waits for the confirm button, an accepted wall is confirmed by the same
// tap.
void ATBattleManager::OnWallClicked(SovoAILibOstraAgent_Wall& wall) {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  if (!controller.IsAwaitingTarget()) return;
  if (!AILib::SovoAILibInterface::Instance().IsBuildingInBattleField(
          SovoOstraLibInterface::Instance().ContextObj(), wall.IdForAILib()) ||
      !controller.SelectWall(wall))
    return;
  if (ScreenHandler_ATBattleUI* hud = ATBattleUI()) hud->SelectOnScreen(wall.Object().Position());
  OnMonsterConfirmed();
}

void ATBattleManager::OnConfirmClicked() {
  ::ActiveMonsterController& controller = *m_ActiveMonsterCtlr;
  // The empty controller is handled first, since the later branches ask about its awaited action.
  // The button then goes to the confirmation that fits the kind of target; if nothing is awaited,
  // the press is only logged.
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
  if (!m_Enemy) return;
  const float reach = curCastRange - kBlinkRangeMargin;
  for (const engine::Ref<ATBMonsterInfo>& info : m_Enemy->MonsterInfos()) {
    if (!info) continue;
    const engine::Vec3 offset = info->Object().Position() - indactorPos;
    // Squared lengths are compared, which saves a square root. A range of 5 gives a reach of 4.5
    // and a limit of 20.25, and an enemy at exactly 4.5 doesn't blink.
    if (offset.SqrMagnitude() < reach * reach) {
      // The blink is started only if it isn't already on, so repeated calls while the marker moves
      // don't start it again.
      if (!info->InBlinkColor) info->SetBlinkColor(true);
    } else {
      info->InBlinkColor = false;
    }
  }
}

// Clears the flag on all enemies, in range or not, because no list of the blinking ones is kept.
void ATBattleManager::StopMonsterInRange() {
  if (!m_Enemy) return;
  for (const engine::Ref<ATBMonsterInfo>& info : m_Enemy->MonsterInfos())
    if (info) info->InBlinkColor = false;
}
