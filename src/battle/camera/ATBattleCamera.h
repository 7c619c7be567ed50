#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Enum.h"
#include "base/Event.h"
#include "battle/control/FocusOnTargetsOptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

class ATBattleCameraHelper;
class ATBMonsterInfo;
class CamHelper_ActionInterlude;
class CamHelper_MBAttack;
class CamHelper_MyTurn;
class CamHelper_Normal;
class CamHelper_PositionProgression;
class CamHelper_Protector;
class CamHelper_SomethingDestroyed;
class CamHelper_SomethingSpawned;
class CamHelper_StaminaBreak;
class MonBuff;
class TorvCamController;

// Where the scene camera looks during an active-time battle. It never moves the camera itself: one helper
// per situation of the battle (an area skill, a monster waiting for orders, a wall falling, ...) drives the
// scene camera controller. The helpers sit on a stack and only the top one runs; each frame the camera
// brings up the helper whose situation has arisen and pops the top one once its situation has passed, down
// to the plain overview at the bottom. It also dims the scene while the simulation pauses in an interlude.
class ATBattleCamera : public engine::Component {
 public:
  TORV_NESTED_ENUM(eBattleCamMode, int32_t, Normal = 0, MyTurnStart = 1, Protector = 2, StaminaBreak = 3,
                   ActionInterlude = 4, MBAttack = 5, PositionProgression = 6, SomethingDestroyed = 7,
                   SomethingSpawned = 8);

  // Tunables; the packaged camera object may carry other values.
  float IDLE_TIME_TRIGGER = 2;    // seconds without camera input before the idle spin
  float IDLE_SPIN_SPEED = 5;      // degrees per second at full speed
  float IDLE_ACCEL_TIME = 1.25f;  // seconds from standstill to full spin speed
  float MIN_DISTANCE_FROM_TARGETS = 30;
  float MAX_DISTANCE_FROM_TARGETS = 130;
  float MEDIAN_IDLE_VIEW_ANGLE = 15;  // degrees above the horizontal
  float MYTURN_IDLE_VIEW_ANGLE = 30;
  float FOV_DEFAULT = 32.5f;
  float FOV_PAUSED = 31;
  float FOV_ACTION = 35;

  // Zoom units: each adds this much distance when monsters are framed, or the centre distance per unit
  // when the battle centre is.
  static constexpr float kZoomDistancePerUnit = 20;
  static constexpr float kCentreZoomDistancePerUnit = 70;

  ATBattleCamera();
  ~ATBattleCamera() override;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;

  eBattleCamMode Mode() const;
  // True while the simulation stands in an interlude.
  bool IsPaused() const;

  float CurrHorizontalAngle() const { return m_CurrHorizontalAngle; }
  void SetCurrHorizontalAngle(float degrees);
  float CurrZoomFactor() const { return m_CurrZoomFactor; }
  void SetCurrZoomFactor(float zoom) { m_CurrZoomFactor = zoom; }
  float CurrRollAngle() const { return m_CurrRollAngle; }
  void SetCurrRollAngle(float degrees);

  // The top helper's view of the scene camera controller; null outside the city scene.
  TorvCamController* CamController() const;
  bool IsCameraDraggable() const;

  // Forwarded to the top helper.
  void FocusOnTargets(const std::vector<engine::Ref<ATBMonsterInfo>>& targets,
                      const FocusOnTargetsOptions* options = nullptr);
  void EndFocusOnTargets();
  void RefocusLastTargets();
  void ResetIdleTimer();
  void Shock(float duration, float intensity);

  // Subscribed to every monster's buff-added event: a buff that raises the damage taken breaks its stamina.
  void OnMonBuffAdded(ATBMonsterInfo& monster, MonBuff& buff);

  // Raised when the interlude pause begins (true) or ends (false).
  using OnPauseChangedHandler = base::Event<bool>;
  OnPauseChangedHandler OnPauseChanged;

  // --- the stack ---
  ATBattleCameraHelper& Top() const;
  size_t StackDepth() const { return m_CamStack.size(); }
  void SwithToMode(ATBattleCameraHelper& helper);
  void SwitchToPreviousMode();
  void PopCamStack();
  // The helpers in the start-check order, built on first use.
  const std::vector<ATBattleCameraHelper*>& StartCheckOrder();
  ATBattleCameraHelper& Helper(eBattleCamMode mode) const;
  CamHelper_StaminaBreak& StaminaBreakHelper() const { return *m_CamHelper_StaminaBreak; }

  // One frame: bring up and pop helpers, run the top one, then the interlude pause step.
  void FrameStep(bool paused);
  void DimBackground(bool show);

  // Angles are kept within (-360, 360) with the sign of the value given.
  static float WrapAngle(float degrees);

 private:
  void UpdateForPause(bool paused);

  std::vector<ATBattleCameraHelper*> m_CamStack;
  std::unique_ptr<CamHelper_Normal> m_CamHelper_Normal;
  std::unique_ptr<CamHelper_MyTurn> m_CamHelper_MyTurn;
  std::unique_ptr<CamHelper_Protector> m_CamHelper_Protector;
  std::unique_ptr<CamHelper_StaminaBreak> m_CamHelper_StaminaBreak;
  std::unique_ptr<CamHelper_ActionInterlude> m_CamHelper_ActionInterlude;
  std::unique_ptr<CamHelper_MBAttack> m_CamHelper_MBAttack;
  std::unique_ptr<CamHelper_PositionProgression> m_CamHelper_PositionProgression;
  std::unique_ptr<CamHelper_SomethingDestroyed> m_CamHelper_SomethingDestroyed;
  std::unique_ptr<CamHelper_SomethingSpawned> m_CamHelper_SomethingSpawned;
  std::vector<ATBattleCameraHelper*> m_Helpers;
  bool m_LastAiPaused = false;
  float m_CurrHorizontalAngle = 0;
  float m_CurrZoomFactor = 0;
  float m_CurrRollAngle = 0;
};
