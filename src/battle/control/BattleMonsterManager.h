#pragma once

#include <limits>

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "simulation/facade/SovoFacadeRecords.h"

class SovoAILibOstraAgent;
class TorvCamController;

// The selection of the free-moving battle of earlier days: the unit the player picked, the camera that
// follows it and the arrow that marks where it goes. Only the spawn-point handler makes it, and no game mode
// asks for that handler's control set, so in the running game it never exists.
class BattleMonsterManager : public engine::Component {
 public:
  TORV_NESTED_ENUM(eState, int32_t, Idle = 0, MonsterSelected = 1, TargetedSkillSelected = 2, Disable = 3);

  static constexpr float kArrowDelaySeconds = 0.25f;
  static constexpr float kArrowLift = 0.1f;
  static constexpr float kSelectPanOffset = 10;
  static constexpr float kSelectZoomNudge = 0.001f;

  // The manager of the current scene, made on a new object "BattleMonsterManager" on first use.
  static BattleMonsterManager& Instance();
  static BattleMonsterManager* InstanceOrNull();

  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

  int GetClickableLayers() const;
  int GetDoubleClickableLayers() const;

  SovoAILibOstraAgent* SelectedMonster() const;
  void SetSelectedMonster(SovoAILibOstraAgent* agent);
  eState CurrentState() const { return m_CurrentState; }
  void SetCurrentState(eState state);
  void Enable(bool enable);
  void ShowMoveDestinationArrow(engine::Vec3 position);

  // The click handlers of the earlier battle; they take the tap and do nothing with it.
  void OnClick(engine::SceneObject& hit, engine::Vec3 point);
  void OnDoubleClick(engine::SceneObject& hit, engine::Vec3 point);
  void OnClickGround(engine::Vec3 point);
  void SelectSkill(const AILib::SkillParam& skill);
  void SelectMonsterWithId(int32_t brainId);
  void CheckForSelectedMonster();

  const AILib::SkillParam& SkillParam() const { return m_SkillParam; }
  void SetSkillParam(const AILib::SkillParam& skill) { m_SkillParam = skill; }
  engine::SceneObject* MoveDestinationArrow() const { return m_MoveDestinationArrow.Get(); }
  float MoveDestinationTime() const { return m_MoveDestinationTime; }

  base::Event<SovoAILibOstraAgent*> OnSelectedMonsterChanged;

 private:
  static constexpr float kUnset = std::numeric_limits<float>::lowest();

  void FollowSelected();
  void UpdateMoveArrow();
  bool IsLastGroundPosSet() const { return m_LastGroundPos.x != kUnset; }

  static inline engine::Ref<BattleMonsterManager> s_Instance;

  eState m_CurrentState = eState::Idle;
  engine::Ref<TorvCamController> m_CamController;
  engine::Ref<SovoAILibOstraAgent> m_MonsterSelectedForBattle;
  engine::Vec3 m_LastGroundPos{kUnset, kUnset, kUnset};
  AILib::SkillParam m_SkillParam;
  engine::Ref<engine::SceneObject> m_MoveDestinationArrow;
  engine::Vec3 m_MoveDestinationPos;
  float m_MoveDestinationTime = kArrowDelaySeconds;
};
