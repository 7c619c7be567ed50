#pragma once

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "battle/control/ATBMonsterInfo.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "simulation/math/SovoVector2.h"

class ATBAction;
class BuildingHandler;
class SovoAILibOstraAgent;
class SovoAILibOstraAgent_Wall;
namespace engine {
class SceneObject;
}

// Holds the turn of the one monster of the player's side that the simulation waits on: the action the player
// is choosing a target for, the monster, wall, building or ground spot picked, the target indicators on the
// ground, and the final choice, raised as OnActionSelected for the battle manager to send. It also decides
// which targets and spots an action may take.
class ActiveMonsterController {
 public:
  using MonsterRef = engine::Ref<ATBMonsterInfo>;
  // A monster released less than this many seconds ago is not taken again.
  static constexpr float kRetakeGuardSeconds = 0.25f;

  ActiveMonsterController();
  ~ActiveMonsterController();

  // A monster's turn; a monster, an action and the target's brain id (0 for none).
  using OnActiveMonsterEventHandler = base::Event<MonsterRef>;
  using OnActiveMonsterActionEventHandler = base::Event<MonsterRef, ATBAction*, int32_t>;

  OnActiveMonsterEventHandler OnTurnEnded;
  OnActiveMonsterActionEventHandler OnAwaitingTargetForAction;
  OnActiveMonsterActionEventHandler OnEndAwaitingTargetForAction;
  OnActiveMonsterActionEventHandler OnActionSelected;
  void RemoveAllEventListeners();

  const MonsterRef& MonsterInfo() const { return m_MonsterInfo; }
  bool IsEmpty() const { return !m_MonsterInfo; }
  void SetActiveMonsterInfo(const MonsterRef& monInfo);
  void UnsetActiveMonsterInfo();

  // The HUD's buttons: the monster's normal action or skill at an index becomes the awaited action.
  ATBAction* ActionClicked(int32_t index);
  ATBAction* SkillClicked(int32_t index);
  void ATBActionClicked(ATBAction* action);

  ATBAction* AwaitingTargetForAction() const { return m_AwaitingTargetForAction; }
  void SetAwaitingTargetForAction(ATBAction* value);
  bool IsAwaitingTarget() const { return m_AwaitingTargetForAction != nullptr; }
  bool IsAwaitingTargetMonster() const;
  bool IsAwaitingTargetSpot() const;
  bool IsAwaitingTargetBuilding() const;
  void CancelAwaitingTargetAction();

  bool SelectTarget(const MonsterRef& monster);
  bool SelectWall(SovoAILibOstraAgent_Wall& wall);
  bool SelectBuilding(BuildingHandler& building);
  bool SetTouchGroundPos(engine::Vec3 groundPos);
  engine::Vec3 LastTouchedGroundPos() const { return m_LastTouchedGroundPos; }
  void SetLastTouchedGroundPos(engine::Vec3 pos) { m_LastTouchedGroundPos = pos; }
  AILib::SovoVector2 LastTouchedBattleGridPos() const;

  void OnTargetConfirmed();
  void OnSpotTargetConfirmed();
  void OnBuildingConfirmed();
  void SelectAction(ATBAction* action, int32_t targetId);

  const MonsterRef& TargetSelected() const { return m_TargetSelected; }
  ATBAction* ActionSelected() const { return m_ActionSelected; }
  BuildingHandler* BuildingSelected() const;
  SovoAILibOstraAgent_Wall* WallSelected() const;

  bool IsSelectableMonsterAgent(SovoAILibOstraAgent& agent) const;
  bool IsSelectableAgentPos(AILib::SovoVector2 pos) const;
  bool IsSelectableWallAgent(SovoAILibOstraAgent_Wall& wall) const;
  static bool IsWallInGroup(const SovoAILibOstraAgent_Wall& wall);

  void InitControlIndicators(ATBAction* action);
  // Makes the indicator from its template the first time, else re-activates it; null without a template.
  engine::SceneObject* ShowIndicator(engine::Ref<engine::SceneObject>& instance);
  void ResetControlIndicators() { InitControlIndicators(m_AwaitingTargetForAction); }
  void DeactivateTargetIndicators();
  bool IsTargetIndicatorShown() const;
  // Clears the action selected in the last frame; the battle manager calls it after its active-monster
  // update.
  void Update();

  // The tutorial's move-range marker; the tutorial reads its position.
  engine::Ref<engine::SceneObject> MoveRangeIndicatorForTutor;
  float CurCastRange() const { return curCastRange; }
  engine::Vec3 StartPos() const { return startPos; }

 private:
  // Forgets the picked wall and building: they belong to one awaited action of one turn.
  void ClearPickedTargets();

  MonsterRef m_MonsterInfo;
  MonsterRef m_LastUnsetMonsterInfo;
  float m_LastUnsetMonsterInfoTime = -1e9f;
  MonsterRef m_TargetSelected;
  ATBAction* m_ActionSelected = nullptr;
  ATBAction* m_AwaitingTargetForAction = nullptr;
  engine::Ref<BuildingHandler> m_BuildingSelected;
  engine::Ref<SovoAILibOstraAgent_Wall> m_WallSelected;
  engine::Vec3 m_LastTouchedGroundPos;
  engine::Vec3 startPos;
  float curCastRange = 0;

  // Indicator templates' instances, made on first use and only shown, hidden and moved afterwards.
  engine::Ref<engine::SceneObject> m_AOESphere;
  engine::Ref<engine::SceneObject> m_CastRangeIndicator;
  engine::Ref<engine::SceneObject> m_TargetLineIndicator;
  engine::Ref<engine::SceneObject> m_TargetLineIndicatorTrident;
  engine::Ref<engine::SceneObject> m_FanShapedIndicator;
  engine::Ref<engine::SceneObject> m_WallIndicator;
  engine::Ref<engine::SceneObject> m_MoveDstIndicator;
};
