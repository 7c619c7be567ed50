/*
 * Runs a player monster's turn from taking it to sending its choice. Taking a monster starts its
 * turn and awaits its action 0; HUD clicks swap the awaited action, and the Select methods record
 * a monster, wall or building for it. A confirm method then preps the action and hands it with a
 * target id to SelectAction, which raises OnActionSelected and releases the monster. Changes of
 * the awaited action go through SetAwaitingTargetForAction, which keeps picks, indicators and
 * events in step. Confirming therefore needs a held monster, an awaited action and a pick, in that
 * order.
 */
#include "battle/control/ActiveMonsterController.h"

#include <algorithm>
#include <cmath>

#include "app/tutorial/TutorialManager.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/agents/SovoAILibOstraAgent_Wall.h"
#include "battle/control/ATBAction.h"
#include "battle/control/BattleFacade.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/buildings/BuildingHandler.h"
#include "collection/model/MonActions.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

using eTargetType = ATBAction::eTargetType;

// Null covers both an empty ref and a monster without the agent component, so callers need just
// one check.
SovoAILibOstraAgent* ActiveAgentOf(const ActiveMonsterController::MonsterRef& info) {
  return info ? info->GetComponent<SovoAILibOstraAgent>() : nullptr;
}

std::string MonsterNameOf(const ActiveMonsterController::MonsterRef& info) {
  return info ? info->Name() : std::string();
}

float UnscaledNow() {
  return engine::Scene::HasCurrent() ? engine::Scene::Current().GetTime().UnscaledNow() : 0.0f;
}

bool IsGroundTarget(eTargetType type) {
  return type == eTargetType::TargetLineEnemy || type == eTargetType::TargetFanShapedEnemy ||
         type == eTargetType::TargetSpotEnemy;
}

float AOEOf(const ATBAction& action) {
  const MonSkill* skill = action.AsSkill();
  return skill ? skill->AOERange() : 0.0f;
}

// Twice the area on each axis, with the height held to 20: an area of 4 gives 8, 8, 8, and an area
// of 15 gives 30, 20, 30.
engine::Vec3 SphereScale(float aoe) {
  constexpr float kMaxSphereHeightScale = 20;
  return {2 * aoe, std::clamp(2 * aoe, 0.0f, kMaxSphereHeightScale), 2 * aoe};
}

}  // namespace

ActiveMonsterController::ActiveMonsterController() = default;

ActiveMonsterController::~ActiveMonsterController() = default;

void ActiveMonsterController::RemoveAllEventListeners() {
  OnTurnEnded.Clear();
  OnAwaitingTargetForAction.Clear();
  OnEndAwaitingTargetForAction.Clear();
  OnActionSelected.Clear();
}

// --- the turn ---

void ActiveMonsterController::SetActiveMonsterInfo(const MonsterRef& monInfo) {
  if (!monInfo) {
    engine::LogError("SetActiveMonsterInfo Error - monInfo is null.");
    return;
  }
  // Only the monster released last is held back. Released at 10.0 s, it is refused at 10.2 s and
  // taken at 10.3 s, while another monster is taken at once.
  if (monInfo == m_LastUnsetMonsterInfo && UnscaledNow() - m_LastUnsetMonsterInfoTime < kRetakeGuardSeconds) {
    engine::LogError(
        "SetActiveMonsterInfo Error - {} was unset less than 0.25 seconds ago. Not setting as active "
        "monster.",
        MonsterNameOf(monInfo));
    return;
  }
  // Passing the monster that already holds the turn skips StartTurn, but the choice below is still
  // reset to action 0.
  if (monInfo != m_MonsterInfo) {
    if (SovoAILibOstraAgent* previous = ActiveAgentOf(m_MonsterInfo))
      if (auto* root = previous->ModelRoot()) root->OnSelect(false);
    engine::LogInfo("Turn START {}", MonsterNameOf(monInfo));
    m_MonsterInfo = monInfo;
    m_MonsterInfo->StartTurn();
  }
  if (SovoAILibOstraAgent* agent = ActiveAgentOf(m_MonsterInfo))
    if (auto* root = agent->ModelRoot()) root->OnSelect(true);
  m_ActionSelected = nullptr;
  // Going through null first makes action 0 count as a change, so its indicators are rebuilt even
  // if it was already awaited.
  SetAwaitingTargetForAction(nullptr);
  ActionClicked(0);
}

void ActiveMonsterController::UnsetActiveMonsterInfo() {
  SetAwaitingTargetForAction(nullptr);
  // The picked wall and building are the ending turn's.
  ClearPickedTargets();
  // Listeners get the monster whose turn ends, so this and the end-of-wait event above must come
  // before the reset at the bottom.
  OnTurnEnded.Raise(m_MonsterInfo);
  if (SovoAILibOstraAgent* agent = ActiveAgentOf(m_MonsterInfo))
    if (auto* root = agent->ModelRoot()) root->OnSelect(false);
  DeactivateTargetIndicators();
  if (m_MonsterInfo) m_MonsterInfo->EndTurn();
  engine::LogInfo("UnsetActiveMonsterInfo {}", MonsterNameOf(m_MonsterInfo));
  // Remembered together with the time for the retake guard in SetActiveMonsterInfo.
  m_LastUnsetMonsterInfo = m_MonsterInfo;
  m_LastUnsetMonsterInfoTime = UnscaledNow();
  m_MonsterInfo.Reset();
}

void ActiveMonsterController::Update() {
  // SelectAction releases the monster after storing its choice, so with no monster held the choice
  // stays readable; taking the next monster clears it.
  if (!IsEmpty() && m_ActionSelected) m_ActionSelected = nullptr;
}

// --- the awaited action ---

ATBAction* ActiveMonsterController::ActionClicked(int32_t index) {
  if (IsEmpty()) return nullptr;
  const auto& actions = m_MonsterInfo->Actions();
  // An index outside the list, such as 3 with three actions, gives null. That null is passed on
  // below and ends the current wait.
  ATBAction* action = index >= 0 && static_cast<size_t>(index) < actions.size()
                          ? actions.at(static_cast<size_t>(index)).get()
                          : nullptr;
  SetAwaitingTargetForAction(action);
  return action;
}

ATBAction* ActiveMonsterController::SkillClicked(int32_t index) {
  if (IsEmpty()) return nullptr;
  const auto& skills = m_MonsterInfo->Skills();
  ATBAction* skill = index >= 0 && static_cast<size_t>(index) < skills.size()
                         ? skills.at(static_cast<size_t>(index)).get()
                         : nullptr;
  SetAwaitingTargetForAction(skill);
  return skill;
}

// A null action is ignored here and leaves the wait as it is, unlike a bad index in ActionClicked.
void ActiveMonsterController::ATBActionClicked(ATBAction* action) {
  if (action) SetAwaitingTargetForAction(action);
}

void ActiveMonsterController::SetAwaitingTargetForAction(ATBAction* value) {
  ATBAction* previous = m_AwaitingTargetForAction;
  m_AwaitingTargetForAction = value;
  // Awaiting the same action again keeps the picked wall and building and leaves the indicators
  // alone; null clears them even when nothing was awaited.
  if (!value || value != previous) {
    // A wall or building picked for one action is no target of the next.
    ClearPickedTargets();
    InitControlIndicators(value);
  }
  // Switching straight from one action to another raises only the awaiting event. The end event
  // needs a fall from an action to null, and null after null raises nothing.
  if (value) {
    m_TargetSelected.Reset();
    OnAwaitingTargetForAction.Raise(m_MonsterInfo, value, 0);
  } else if (previous) {
    OnEndAwaitingTargetForAction.Raise(m_MonsterInfo, previous, 0);
  }
}

// Whatever is neither a ground type nor a building counts as a monster target, Self included.
bool ActiveMonsterController::IsAwaitingTargetMonster() const {
  return m_AwaitingTargetForAction && !IsGroundTarget(m_AwaitingTargetForAction->TargetType()) &&
         m_AwaitingTargetForAction->TargetType() != eTargetType::TargetBuilding;
}

bool ActiveMonsterController::IsAwaitingTargetSpot() const {
  return m_AwaitingTargetForAction && IsGroundTarget(m_AwaitingTargetForAction->TargetType());
}

bool ActiveMonsterController::IsAwaitingTargetBuilding() const {
  return m_AwaitingTargetForAction && m_AwaitingTargetForAction->TargetType() == eTargetType::TargetBuilding;
}

void ActiveMonsterController::CancelAwaitingTargetAction() {
  SetAwaitingTargetForAction(nullptr);
  ActionClicked(0);
}

void ActiveMonsterController::ClearPickedTargets() {
  m_WallSelected.Reset();
  m_BuildingSelected.Reset();
}

// --- picking ---

BuildingHandler* ActiveMonsterController::BuildingSelected() const {
  return m_BuildingSelected.Get();
}

SovoAILibOstraAgent_Wall* ActiveMonsterController::WallSelected() const {
  return m_WallSelected.Get();
}

// A refused monster leaves the earlier pick in place. Reachability is tested before the action's
// own list of valid targets, and both must pass.
bool ActiveMonsterController::SelectTarget(const MonsterRef& monster) {
  SovoAILibOstraAgent* agent = ActiveAgentOf(monster);
  if (!agent || !m_AwaitingTargetForAction || !IsSelectableMonsterAgent(*agent)) return false;
  const std::vector<MonsterRef> valid = m_AwaitingTargetForAction->GetValidTargets();
  if (std::find(valid.begin(), valid.end(), monster) == valid.end()) return false;
  m_TargetSelected = monster;
  const float aoe = AOEOf(*m_AwaitingTargetForAction);
  if (aoe > 0) {
    // The area is centred on the target's model here, whereas a ground spot moves the same sphere
    // in SetTouchGroundPos.
    if (engine::SceneObject* sphere = ShowIndicator(m_AOESphere)) {
      if (engine::SceneObject* model = agent->ModelTransform()) sphere->SetPosition(model->Position());
      sphere->SetLocalScale(SphereScale(aoe));
    }
  }
  return true;
}

bool ActiveMonsterController::SelectWall(SovoAILibOstraAgent_Wall& wall) {
  if (!IsSelectableWallAgent(wall)) return false;
  m_WallSelected = &wall;
  // OnTargetConfirmed looks at the monster first, so an old monster pick would win over this wall
  // if it stayed.
  m_TargetSelected.Reset();
  return true;
}

bool ActiveMonsterController::SelectBuilding(BuildingHandler& building) {
  m_BuildingSelected = &building;
  return true;
}

AILib::SovoVector2 ActiveMonsterController::LastTouchedBattleGridPos() const {
  // The zero vector stands for "nothing touched yet" and gives a default grid position without
  // conversion.
  if (m_LastTouchedGroundPos == engine::Vec3()) return {};
  const AILib::SovoVector2 city(m_LastTouchedGroundPos.x, m_LastTouchedGroundPos.z);
  return AILib::SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(city);
}

// --- reachability ---

bool ActiveMonsterController::IsSelectableAgentPos(AILib::SovoVector2 pos) const {
  // A position passes if a path joins it to the active monster, or if the whole map is connected.
  // With no active agent only the second test can pass.
  SovoAILibOstraAgent* active = ActiveAgentOf(m_MonsterInfo);
  if (active && Facade().IsConnected(SovoOstraLibInterface::Instance().ContextObj(), pos,
                                     active->AIParam().m_Info.m_Position))
    return true;
  return Facade().IsMapSpaceAllConnected(SovoOstraLibInterface::Instance().ContextObj());
}

bool ActiveMonsterController::IsSelectableMonsterAgent(SovoAILibOstraAgent& agent) const {
  if (IsSelectableAgentPos(agent.AIParam().m_Info.m_Position)) return true;
  engine::LogWarning("MonsterAgent not pathable/selectable: {}", agent.Object().Name());
  return false;
}

bool ActiveMonsterController::IsSelectableWallAgent(SovoAILibOstraAgent_Wall& wall) const {
  // Id 999 can still be picked, 1000 cannot.
  if (wall.IdWithinAIType() > 999) return false;
  SovoAILibOstraAgent* active = ActiveAgentOf(m_MonsterInfo);
  return active && Facade().IsConnected(SovoOstraLibInterface::Instance().ContextObj(),
                                        active->AIParam().m_Info.m_Position, wall.IdForAILib());
}

bool ActiveMonsterController::IsWallInGroup(const SovoAILibOstraAgent_Wall& wall) {
  return wall.AIParam().m_Info.m_ATBInfo.m_TargetId > 0;
}

// --- confirmation ---

void ActiveMonsterController::OnTargetConfirmed() {
  // A picked monster takes precedence; the wall counts only when there is none.
  if (!m_TargetSelected) {
    if (!m_WallSelected) {
      engine::LogError("OnTargetConfirmed invoked before OnTargetSelected. This is bad and wrong.");
      return;
    }
    if (m_MonsterInfo) m_MonsterInfo->PrepAction(m_AwaitingTargetForAction, nullptr);
    SelectAction(m_AwaitingTargetForAction, m_WallSelected->IdForAILib());
    return;
  }
  if (IsEmpty()) return;
  SovoAILibOstraAgent* target = ActiveAgentOf(m_TargetSelected);
  m_MonsterInfo->PrepAction(m_AwaitingTargetForAction, m_TargetSelected.Get());
  // SelectAction raises events, and a listener that takes another monster clears m_TargetSelected.
  // The copy keeps the pick for the effect below.
  const MonsterRef picked = m_TargetSelected;
  SelectAction(m_AwaitingTargetForAction, target ? target->IdForAILib() : 0);
  if (picked) picked->ShowSelectedEffect();
}

void ActiveMonsterController::OnSpotTargetConfirmed() {
  if (m_MonsterInfo) m_MonsterInfo->PrepAction(m_AwaitingTargetForAction, m_TargetSelected.Get());
  // A spot needs no monster: with none picked the target id is 0.
  SovoAILibOstraAgent* target = ActiveAgentOf(m_TargetSelected);
  const MonsterRef picked = m_TargetSelected;
  SelectAction(m_AwaitingTargetForAction, target ? target->IdForAILib() : 0);
  if (TutorialManager* tutorial = TutorialManager::Instance())
    tutorial->TriggerFinish(eTutorialFinishCond::ClickPos, -1);
  if (picked) picked->ShowSelectedEffect();
}

void ActiveMonsterController::OnBuildingConfirmed() {
  if (m_MonsterInfo) m_MonsterInfo->PrepAction(m_AwaitingTargetForAction, nullptr);
  // A building without an agent is sent as id 0, the same as no building.
  SovoAILibOstraAgent* agent = m_BuildingSelected ? m_BuildingSelected->Agent() : nullptr;
  SelectAction(m_AwaitingTargetForAction, agent ? agent->IdForAILib() : 0);
}

// The action comes in by value, so it outlives the clearing of the awaited action during the
// release. A null action raises nothing and leaves the turn open.
void ActiveMonsterController::SelectAction(ATBAction* action, int32_t targetId) {
  m_ActionSelected = action;
  if (!action) return;
  // Raised before the release so that listeners still find the monster, its awaited action and its
  // picks.
  OnActionSelected.Raise(m_MonsterInfo, action, targetId);
  UnsetActiveMonsterInfo();
}
