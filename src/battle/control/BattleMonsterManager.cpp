/*
 * Runs a small state machine over the picked unit. SetSelectedMonster stores the unit and moves
 * Idle to MonsterSelected, or any state to Idle when given none; SetCurrentState makes the other
 * changes. The state decides which layers a tap may hit and whether OnFrame keeps the camera on
 * the unit. m_LastGroundPos links selecting and following: each selection unsets it and the next
 * FollowSelected fills it. The move arrow runs beside this on its own countdown, in every state.
 */
#include "battle/control/BattleMonsterManager.h"

#include "app/caches/SovoPrefabLoader.h"
#include "app/caches/SovoStage.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"
#include "input/TorvCamController.h"

TORV_COMPONENT(BattleMonsterManager);

BattleMonsterManager& BattleMonsterManager::Instance() {
  // AddComponent has to run OnCreate before it returns, since that is where s_Instance is set for
  // the dereference below.
  if (!s_Instance)
    engine::Scene::Current().Create("BattleMonsterManager").AddComponent<BattleMonsterManager>();
  return *s_Instance;
}

BattleMonsterManager* BattleMonsterManager::InstanceOrNull() {
  return s_Instance.Get();
}

void BattleMonsterManager::OnCreate() {
  if (!s_Instance) s_Instance = engine::Ref<BattleMonsterManager>(this);
  m_CamController = engine::Ref<TorvCamController>(TorvCamController::Instance());
}

void BattleMonsterManager::OnDestroy() {
  // A second manager never took the slot in OnCreate, so its end must not empty it for the first.
  if (s_Instance.Get() == this) s_Instance = {};
}

int BattleMonsterManager::GetClickableLayers() const {
  const SovoLayerManager& layers = SovoLayerManager::Instance();
  switch (m_CurrentState) {
    case eState::TargetedSkillSelected:
      return layers.CityLayerMask() | layers.UnitLayerMask() | layers.HighLightedUnitLayerMask() |
             layers.BuildingLayerMask();
    case eState::MonsterSelected:
      return layers.CityLayerMask() | layers.UnitLayerMask() | layers.HighLightedUnitLayerMask();
    default:
      // Idle and Disable give an empty mask, so no layer is clickable.
      return 0;
  }
}

int BattleMonsterManager::GetDoubleClickableLayers() const {
  return m_CurrentState == eState::MonsterSelected ? SovoLayerManager::Instance().BuildingLayerMask() : 0;
}

SovoAILibOstraAgent* BattleMonsterManager::SelectedMonster() const {
  return m_MonsterSelectedForBattle.Get();
}

void BattleMonsterManager::SetSelectedMonster(SovoAILibOstraAgent* agent) {
  m_LastGroundPos = {kUnset, kUnset, kUnset};
  if (agent) {
    // Picking the same unit again leaves the camera alone, though the event below is still raised.
    // A new unit at x 30, z 50 pans the camera to 20, 40.
    if (agent != m_MonsterSelectedForBattle.Get() && m_CamController) {
      const engine::Vec3 at = agent->Object().Position();
      m_CamController->PanCameraToWorldPos(at.x - kSelectPanOffset, at.z - kSelectPanOffset);
      m_CamController->ZoomBy(kSelectZoomNudge);
    }
    // A selection made in TargetedSkillSelected or Disable keeps that state.
    if (m_CurrentState == eState::Idle) m_CurrentState = eState::MonsterSelected;
  } else {
    m_CurrentState = eState::Idle;
  }
  m_MonsterSelectedForBattle = engine::Ref<SovoAILibOstraAgent>(agent);
  // Raised last, so that handlers which read the manager see the new unit and state.
  OnSelectedMonsterChanged.Raise(agent);
}

void BattleMonsterManager::SetCurrentState(eState state) {
  // The scale circle belongs to target picking, so it is hidden on the way out of that state;
  // setting the same state again leaves it as it is.
  if (m_CurrentState == eState::TargetedSkillSelected && state != eState::TargetedSkillSelected) {
    if (SovoAILibOstraAgent* agent = m_MonsterSelectedForBattle.Get())
      if (SovoAILibOstraAgentModelRoot* root = agent->ModelRoot())
        root->ShowScaleCircle(AILib::SovoFloat(), false);
  }
  m_CurrentState = state;
}

void BattleMonsterManager::Enable(bool enable) {
  SetCurrentState(enable ? eState::MonsterSelected : eState::Disable);
}

// Restarts the countdown, so a second call within the delay replaces the first spot before its
// arrow shows.
void BattleMonsterManager::ShowMoveDestinationArrow(engine::Vec3 position) {
  m_MoveDestinationPos = position;
  m_MoveDestinationTime = kArrowDelaySeconds;
}

void BattleMonsterManager::OnClick(engine::SceneObject&, engine::Vec3) {}
void BattleMonsterManager::OnDoubleClick(engine::SceneObject&, engine::Vec3) {}
void BattleMonsterManager::OnClickGround(engine::Vec3) {}
void BattleMonsterManager::SelectSkill(const AILib::SkillParam&) {}
void BattleMonsterManager::SelectMonsterWithId(int32_t) {}
void BattleMonsterManager::CheckForSelectedMonster() {}

void BattleMonsterManager::OnFrame() {
  if (m_CurrentState == eState::TargetedSkillSelected) {
    // A skill without a range, or one that goes off at once, needs no target.
    if (m_SkillParam.m_CastRange == AILib::SovoFloat() ||
        m_SkillParam.m_Type == AILib::eSovoSkillType::SkillImmediately)
      SetCurrentState(eState::MonsterSelected);
    FollowSelected();
  } else if (m_CurrentState == eState::MonsterSelected) {
    FollowSelected();
  }
  UpdateMoveArrow();
}

void BattleMonsterManager::FollowSelected() {
  SovoAILibOstraAgent* agent = m_MonsterSelectedForBattle.Get();
  if (!agent || !m_CamController) return;
  const engine::Vec3 p = agent->Object().Position();
  // The first frame after a selection has no earlier position to measure from and only looks at
  // the unit. Later frames pan by the unit's step: 2 when x goes from 4 to 6.
  if (IsLastGroundPosSet()) m_CamController->PanCameraBy(p.x - m_LastGroundPos.x, p.z - m_LastGroundPos.z);
  m_CamController->LookAt(p);
  m_LastGroundPos = p;
}

void BattleMonsterManager::UpdateMoveArrow() {
  // Zero means that no arrow is pending. At 0.1 s a frame, 0.25 falls to 0.15, 0.05 and then below
  // zero, so the third frame shows the arrow.
  if (m_MoveDestinationTime <= 0) return;
  m_MoveDestinationTime -= GetTime().UnscaledDeltaTime();
  if (m_MoveDestinationTime > 0) return;
  m_MoveDestinationTime = 0;
  if (!m_MoveDestinationArrow) {
    engine::SceneObject* arrow = SovoPrefabLoader::GetMoveDestinationArrow();
    // The countdown is already 0 here, so a missing arrow is not asked for again until the next
    // ShowMoveDestinationArrow.
    if (!arrow) return;
    if (SovoStage* stage = SovoStage::Instance()) arrow->SetParent(stage->StageTransform(), false);
    m_MoveDestinationArrow = engine::Ref<engine::SceneObject>(arrow);
  }
  m_MoveDestinationArrow->SetActive(true);
  m_MoveDestinationArrow->SetPosition(m_MoveDestinationPos + engine::Vec3{0, kArrowLift, 0});
}
