#pragma once

#include <cstdint>
#include <vector>

#include "base/Enum.h"
#include "battle/camera/ATBattleCameraHelper.h"

// The nine camera modes of the battle camera, one situation each.

// The plain overview: frames every living monster, eases the field of view and spins when left alone.
class CamHelper_Normal : public ATBattleCameraHelperWithParam {
 public:
  explicit CamHelper_Normal(ATBattleCamera& owner);
  bool CheckActiveParam(AILib::Param&) override { return true; }
  void Update(bool isPaused) override;
  // Frames the living monsters again when their set changed; true when it did.
  bool UpdateForTargetsChanged();
};

// A monster of the player waits for orders: frame it with the enemies, from higher up.
class CamHelper_MyTurn : public ATBattleCameraHelperWithParam {
 public:
  explicit CamHelper_MyTurn(ATBattleCamera& owner);
  bool CheckActiveParam(AILib::Param& monParam) override;
  void Start() override;
  void Update(bool isPaused) override { UpdateCameraLerp(isPaused); }
  void End() override;
  void FocusOnTargets(const MonList& targets, const FocusOnTargetsOptions* options) override;
  void EndFocusOnTargets() override;
  void UpdateCameraLerp(bool paused) override;
  void FocusOnMe();
  const engine::Ref<ATBMonsterInfo>& Me() const { return m_Me; }

 private:
  engine::Ref<ATBMonsterInfo> m_Me;
};

// A protector steps in front of a blow: a slow orbit close to the protected monster.
class CamHelper_Protector : public ATBattleCameraHelperWithParam {
 public:
  static constexpr float kOffsetLength = 20;
  static constexpr float kHeight = 1;
  static constexpr float kCandidateAngle = 15;

  explicit CamHelper_Protector(ATBattleCamera& owner);
  bool CheckActiveParam(AILib::Param& monParam) override;
  void Start() override;
  void Update(bool isPaused) override;
  // Of the two places beside the protectee, the one nearer the camera; the first one wins a tie.
  static engine::Vec3 BestCandidate(engine::Vec3 camera, engine::Vec3 protecteeLookAt, float dx, float dz);

 private:
  engine::Ref<ATBMonsterInfo> m_Protector;
  engine::Ref<ATBMonsterInfo> m_Protectee;
  engine::Ref<ATBMonsterInfo> m_Attacker;
  AILib::Param m_Temp;
};

// A monster's stamina broke: a shake, a roll and a short slow motion on the broken monsters.
class CamHelper_StaminaBreak : public ATBattleCameraHelper {
 public:
  static constexpr float kSlowTimeScale = 0.03f;
  // The slow motion lasts this long in battle seconds, which it does not slow down itself.
  static constexpr float kSlowMotionSeconds = 1.5f;

  explicit CamHelper_StaminaBreak(ATBattleCamera& owner);
  bool CheckActive() override { return !BrokenMons.empty(); }
  void Start() override;
  void Update(bool isPaused) override;
  void End() override;
  // Eased by this helper alone while it is on top.
  void UpdateForPause(bool, bool, float) override {}
  float DURATION() const;
  float Elapsed() const { return m_StaminaBrokenTimeElasped; }

  MonList BrokenMons;

 private:
  float m_StaminaBrokenTimeElasped = 0;
  float direction = 1;
};

// An area skill: turn toward the line of the attack while the battle nearly stops, circle the caster, then
// show everyone the skill reaches.
class CamHelper_ActionInterlude : public ATBattleCameraHelper {
 public:
  TORV_NESTED_ENUM(eActionInterludeCamState, int32_t, None = 0, MoveToActor = 1, FocusActorCircleAround = 2,
                   MoveToShowAllParticipants = 3, ShowAllParticipants = 4);
  static constexpr float MOVE_TO_ACTORS_TIME = 1.0f;
  static constexpr float kFrozenTimeScale = 0.0001f;
  static constexpr float kCircleSpeed = 30;
  static constexpr float kOverviewSpeed = 5;
  static constexpr float kAreaPointReach = 40;

  explicit CamHelper_ActionInterlude(ATBattleCamera& owner);
  bool CheckActive() override;
  void Start() override;
  void Update(bool isPaused) override;
  void End() override;
  void UpdateForPause(bool ai_paused, bool lastAiPaused, float targetTimeScale) override;
  void SetActionCamState(eActionInterludeCamState state);
  eActionInterludeCamState State() const { return m_ActionCamState; }
  // The bearing that looks along a line from the world's left axis, and the turn toward it from the
  // current bearing taking the short way; the current bearing may be moved by a full turn for that.
  struct Turn {
    float target = 0;
    float speed = 0;
    float current = 0;
  };
  static Turn TurnToward(float bearing, float current);
  static float StepAngle(float angle, float target, float speed, float dt);

 private:
  void SetActionCamStateMoveToActor();
  void UpdateTargetAngle();
  std::vector<engine::Vec3> GetAOESkillLastTouchGroundPos() const;

  MonList participants;
  MonList actors;
  MonList targets;
  float timeUntilNextState = 0;
  eActionInterludeCamState m_ActionCamState = eActionInterludeCamState::None;
  float m_OriginalBattleCamAngle = 0;
  float m_Direction = 1;
  int32_t m_Rand = 0;
  bool m_StopUpdateForPaused = false;
  float m_TargetTimeScale = 1;
  float m_TargetAngle = 0;
  float m_HorizontalAngleSpeed = 0;
};

// The military base attacks: frame its targets, or the base itself when the attack has none.
class CamHelper_MBAttack : public ATBattleCameraHelperWithParam {
 public:
  static constexpr int32_t kLineSkill = 1026;
  static constexpr int32_t kRangedSkill = 1025;
  static constexpr float kLineAhead = 10;

  explicit CamHelper_MBAttack(ATBattleCamera& owner);
  bool CheckActiveParam(AILib::Param& monParam) override;
  void Start() override;
  void Update(bool isPaused) override;

 private:
  MonList m_Targets;
  engine::Vec3 m_MilitaryBasePosition{};
  engine::Vec3 m_MilitaryBaseDirection{};
  int32_t m_SkillType = 0;
};

// The enemy moves up to its next position: a low chase from the side.
class CamHelper_PositionProgression : public ATBattleCameraHelper {
 public:
  TORV_NESTED_ENUM(eLocalCamState, int32_t, None = 0, MoveToActorChaseStart = 1, ChaseActorsLowAngle = 2);
  static constexpr float kChaseTimeScale = 0.01f;
  static constexpr float kChaseSpeed = 10;

  explicit CamHelper_PositionProgression(ATBattleCamera& owner);
  bool CheckActive() override;
  void Start() override;
  void Update(bool isPaused) override;
  void End() override;
  void SetActionCamState(eLocalCamState state);
  eLocalCamState State() const { return m_LocalCamState; }

 private:
  MonList actors;
  float timeUntilNextState = 0;
  eLocalCamState m_LocalCamState = eLocalCamState::None;
  float m_OriginalBattleCamAngle = 0;
  float m_Direction = 1;
  int32_t m_Rand = 0;
};

// A wall fell: look at it and whatever fell with it.
class CamHelper_SomethingDestroyed : public ATBattleCameraHelperWithParam {
 public:
  explicit CamHelper_SomethingDestroyed(ATBattleCamera& owner);
  bool CheckActiveParam(AILib::Param& monParam) override;
  void Start() override;
  void Update(bool isPaused) override;
  engine::Vec3 LookAtPoint() const { return m_LookAt; }

 private:
  engine::Vec3 m_LookAt{};
};

// Monsters arrive: look where they appear, from the level's own bearing when it gives one.
class CamHelper_SomethingSpawned : public ATBattleCameraHelperWithParam {
 public:
  explicit CamHelper_SomethingSpawned(ATBattleCamera& owner);
  bool CheckActiveParam(AILib::Param& monParam) override;
  void Start() override;
  void Update(bool isPaused) override;
  engine::Vec3 LookAtPoint() const { return m_LookAt; }
  float CamRotate() const { return m_fCamRotate; }

 private:
  engine::Vec3 m_LookAt{};
  float m_fCamRotate = -1;
};
