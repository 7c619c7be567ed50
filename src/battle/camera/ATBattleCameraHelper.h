#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/camera/ATBattleCamera.h"
#include "battle/control/FocusOnTargetsOptions.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "simulation/facade/SovoFacadeRecords.h"

class ATBBattleTime;
class ATBMonsterInfo;
class TorvCamController;

// One camera mode of the battle camera: knows when its situation holds and frames the battle while it is on
// top of the camera's stack. The base holds the framing geometry every mode shares: the look-at point of a
// set of monsters, the distance that keeps them all in view, the camera's place on its bearing, the smoothing
// of camera moves, the idle spin and the easing of the battle time scale back to its target.
class ATBattleCameraHelper {
 public:
  using eBattleCamMode = ATBattleCamera::eBattleCamMode;
  using MonList = std::vector<engine::Ref<ATBMonsterInfo>>;

  // A monster dead longer than this drops out of the framing.
  static constexpr float kFramedDeadSeconds = 2;
  static constexpr float kUnsetTimeScale = std::numeric_limits<float>::max();

  ATBattleCameraHelper(ATBattleCamera& owner, eBattleCamMode mode);
  virtual ~ATBattleCameraHelper();
  ATBattleCameraHelper(const ATBattleCameraHelper&) = delete;
  ATBattleCameraHelper& operator=(const ATBattleCameraHelper&) = delete;

  virtual bool CheckActive() = 0;
  virtual void Update(bool isPaused);
  virtual void Start() {}
  virtual void End() {}
  virtual void SetIdleLookAt(engine::Vec3 point, bool immediately);
  virtual void FocusOnTargets(const MonList& targets, const FocusOnTargetsOptions* options);
  virtual void EndFocusOnTargets() {}
  virtual void UpdateCameraLerp(bool paused);
  virtual void UpdateForPause(bool ai_paused, bool lastAiPaused, float targetTimeScale);
  virtual void OnPauseChanged(bool ai_paused);

  // --- shared framing ---
  // The weighted centre of the monsters' look-at points and the extra points; none when nothing has weight.
  std::optional<engine::Vec3> GetLookAtForTargets(const MonList& monInfos, bool weighted,
                                                  const std::vector<engine::Vec3>& posV3) const;
  float GetLookAtDistanceForTargets(const MonList& monInfos, engine::Vec3 lookAt,
                                    const FocusOnTargetsOptions& options) const;
  engine::Vec3 GetBattleCenterPos() const;
  void Focus(engine::Vec3 lookAtYPlane, float idleLookAtDist, const FocusOnTargetsOptions& options,
             float fCamRotate);
  void FocusOnPoint(engine::Vec3 point, float idleLookAtDist, bool immediately, float fCamRotate);
  void AdjustCameraLerp();
  void UpdateForIdle(bool ai_paused);
  void RecalculateIdleCam();
  MonList GetAllLivingMons() const;
  void RefocusLastTargets();
  void ResetIdleTimer() { m_LookAtIdleTime = 0; }
  void Shock(float duration, float intensity);

  eBattleCamMode Mode() const { return m_CamMode; }
  engine::Vec3 IdleLookAt() const { return m_IdleLookAt; }
  const MonList& FocusedMons() const { return m_LastFocusedMonsters; }
  bool IsCameraDraggable() const { return m_IsCameraDraggable; }
  TorvCamController* CamController() const { return m_CamController; }
  float TargetLerpSpeed() const { return m_TargetLerpSpeed; }
  float MedianViewAngle() const { return m_MedianViewAngle; }
  float LookAtIdleTime() const { return m_LookAtIdleTime; }
  float IdleSpinDirection() const { return m_IdleSpinDirection; }
  float PendingTimeScale() const { return nextTimeScale; }

  // --- the geometry itself, for any caller ---
  // Distance at which a reach b seen at elevation a stays inside half the field of view h.
  static float FramingDistance(float reach, float angleDeg, float fovDeg);
  // How much farther the camera stands on a screen of that width over height than the framing distance: a
  // screen narrower than 16:9 stands back by as much as it is narrower, so that it shows across what the
  // wide screen shows and the monsters at the sides stay on it; a wider one (or an unknown one) not at all.
  static float NarrowScreenFactor(float aspect);
  // The ground point that a look-at point is framed from: back along -x by its height over the tangent of
  // the elevation a, whatever the bearing.
  static engine::Vec3 GroundPointFor(engine::Vec3 lookAt, float angleDeg);
  // The camera's place at distance d from a ground point, raised by a, on the bearing r.
  static engine::Vec3 CameraPositionFor(engine::Vec3 ground, float distance, float angleDeg,
                                        float bearingDeg);
  struct Framing {
    float distance = 0;
    float zoomFactor = 0;
  };
  // Base distance plus 20 a unit of zoom, held within [min, max]; a bound the distance passes rewrites the
  // zoom to what reaches that bound from the base, the maximum last.
  static Framing ClampFraming(float base, float zoomFactor, float minDistance, float maxDistance);
  // The time scale one step of the easing toward the target moves to.
  static float EaseTimeScale(float current, float target, float realDeltaTime);

 protected:
  ATBattleCamera& Cam() const { return m_BattleCam; }
  // The battle's pace; null while no battle runs.
  static ATBBattleTime* BattleTime();
  static float BattleDeltaTime();
  static float BattleUnscaledTime();
  float RealDeltaTime() const;
  float ViewAngle(const FocusOnTargetsOptions& options) const;

  ATBattleCamera& m_BattleCam;
  eBattleCamMode m_CamMode;
  TorvCamController* m_CamController = nullptr;
  float m_TargetLerpSpeed = 1;
  float m_LookAtIdleTime = 0;
  float m_IdleStartTime = 0;
  float m_IdleSpinDirection = 1;
  engine::Vec3 m_IdleLookAt{};
  MonList m_LastActiveAnimMonsters;
  MonList m_LastFocusedMonsters;
  FocusOnTargetsOptions m_LastFocusOption;
  bool m_IsCameraDraggable = true;
  float m_MedianViewAngle = 0;
  float nextTimeScale = kUnsetTimeScale;
};

// A helper whose situation is read from the simulation's interlude actor into a snapshot it owns.
class ATBattleCameraHelperWithParam : public ATBattleCameraHelper {
 public:
  using ATBattleCameraHelper::ATBattleCameraHelper;

  bool CheckActive() override { return CheckActiveParam(m_MonParam); }
  void Start() override { CheckActiveParam(m_MonParam); }
  void End() override {}
  virtual bool CheckActiveParam(AILib::Param& monParam) = 0;

  const AILib::Param& MonParam() const { return m_MonParam; }

 protected:
  AILib::Param m_MonParam;
};
