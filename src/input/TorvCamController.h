#pragma once

#include <functional>
#include <limits>
#include <string>

#include "engine/graphics/Projection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// The one controller of the city scene's camera, which every game mode uses. Nobody moves the camera
// directly: callers add pending motion (pan, turn, tilt, zoom) or start timed moves (move to a point, look at
// a point), and the controller eases them out each frame, keeps zoom and view angle within the limits that
// the active camera handler writes into it, keeps the view centre over the city, blends the field of view
// and lays a shake and a roll over the result for one frame at a time. It also answers ground picks for the
// input handlers and plays the scripted moves: the fly-in that starts a city visit, the focus on a spot and
// the sideways shift, and saves the city camera when the player leaves the own city.
//
// World y is up; a positive horizontal angle turns the camera clockwise seen from above, a positive vertical
// angle raises it over its pivot. Angles are degrees, distances world units, times unscaled seconds.
class TorvCamController : public engine::Component {
 public:
  enum class eEaseMode { easeIn = 0, easeOut = 1, easeInOut = 2 };

  static constexpr float kNone = -std::numeric_limits<float>::max();
  static constexpr float kDefaultMoveLerpTime = 0.18f;
  static constexpr float kCityMin = -20;
  static constexpr float kCityMax = 70;
  static constexpr float kLookAtSeconds = 2;
  static constexpr float kFocusSeconds = 1;
  static constexpr float kShiftSeconds = 0.5f;
  static constexpr float kEntrySeconds = 3;
  static constexpr float kBattleHearingDistance = 70;

  static TorvCamController* Instance() { return s_Instance.Get(); }
  static inline bool CLAMP_CAM_POS = true;
  static inline float CAMERA_TRAFFIC_DISTANCE_TRIGGER = 25;

  // Limits, written by the active camera handler.
  float ZOOM_DISTANCE_MIN = 9;
  float ZOOM_DISTANCE_MAX = 40;
  float ZOOM_DISTANCE_DEFAULT = 15;
  float VIEW_VERTICAL_ANGLE_MIN = 1;
  float VIEW_VERTICAL_ANGLE_MAX = 75;
  float VIEW_VERTICAL_ANGLE_DEFAULT = 60;
  bool AutoVerticalAngle = false;

  // Requests. "At once" applies in this call instead of easing over the next frames.
  void PanCameraBy(float dx, float dz, bool atOnce = false);
  void MoveCameraToWorldPos(engine::Vec3 destination, bool atOnce = false);
  void MoveCameraToWorldPos(float x, float y, float z, bool atOnce = false);
  void PanCameraToWorldPos(float x, float z, bool atOnce = false);
  void RotateAround(float horizontal, float vertical, bool atOnce = false, bool overrideOld = false);
  void RotateAroundPos(float horizontal, float vertical, engine::Vec3 pivot, bool atOnce = false,
                       bool overrideOld = false);
  // A current angle of kNone is measured.
  void SetVerticalAngle(float target, float current = kNone, bool atOnce = false);
  void ZoomBy(float distance, bool atOnce = false);
  void ZoomToDistance(float target, bool atOnce = false, bool dropPending = false);
  void LookAt(engine::Vec3 point, bool atOnce = false);
  void SetFOV(float fov, float transitionTime);
  void Shock(float duration, float intensity);
  void SetRollAngle(float angle) { m_RollAngle = angle; }
  void StopDrift();
  // Aims at once at the enemy team's first monster.
  void BattleCameraDefulSet();

  float MoveLerpTime() const { return m_MoveLerpTime; }
  void SetMoveLerpTime(float seconds) { m_MoveLerpTime = seconds; }
  void ResetMoveLerpTime() { m_MoveLerpTime = kDefaultMoveLerpTime; }
  void SetEaseMode(eEaseMode mode) { m_EaseMode = mode; }
  eEaseMode EaseMode() const { return m_EaseMode; }

  bool IsPanning() const;
  void SetIsPanning(bool on);
  bool IsRotating() const;
  void SetIsRotating(bool on);
  bool IsZooming() const { return m_ZoomLeft != 0; }
  void SetIsZooming(bool on);
  bool IsLooking() const;
  void SetIsLooking(bool on);
  bool IsDrifting() const;

  float VIEW_VERTICAL_ANGLE_RANGE() const { return VIEW_VERTICAL_ANGLE_MAX - VIEW_VERTICAL_ANGLE_MIN; }
  float ZOOM_DISTANCE_RANGE() const { return ZOOM_DISTANCE_MAX - ZOOM_DISTANCE_MIN; }
  float GetVerticalAngle() const;
  float GetZoomDist() const;
  float GetZoomDist(engine::Vec3 cameraPosition) const;
  engine::Vec3 LastLookAt() const { return m_LastLookAt; }
  // Overwrites the view centre until the next frame.
  void SetRotateWorldPos(engine::Vec3 centre) { m_CenteredWorldPos = centre; }
  engine::Vec3 CenteredWorldPos() const { return m_CenteredWorldPos; }
  engine::SceneObject& CamTransform() const;
  engine::Camera& Cam() const;
  float GetFOV() const;
  // The field of view it eases to (the one it has once a transition ends).
  float TargetFOV() const { return m_TargetFOV; }
  engine::Ray ScreenPointToRay(engine::Vec2 screen) const;
  bool GetWorldPosFromScreenPos(engine::Vec2 screen, engine::Vec3& world) const;
  static engine::Vec3 RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot, engine::Vec3 euler);

  // Pending amounts, for the handlers and tests.
  engine::Vec3 PanLeft() const { return m_PanLeft; }
  float AngleHorizontalLeft() const { return m_AngleHorizontalLeft; }
  float AngleVerticalLeft() const { return m_AngleVerticalLeft; }
  float ZoomLeft() const { return m_ZoomLeft; }
  int GroundLayer() const { return m_GroundLayer; }

  // Scripted moves. A focus brings its point to the middle of the view unless told to frame it at another
  // height: a share of the view's height, from its bottom (0.25 a quarter up from the bottom edge).
  static constexpr float kFrameMiddle = 0.5f;
  void StartAutoFocus(engine::Vec3 lookAt, std::function<void()> callback, float delay,
                      float frameHeight = kFrameMiddle);
  void StartAutoShift(engine::Vec3 point);
  bool IsAutoFocus() const { return m_InAutoMode; }
  bool Arrived() const { return m_Arrive; }
  bool IsEntering() const { return camEntering; }
  // Writes the city camera to the save folder when the own city is left after the tutorial.
  void SaveCamPos();
  // The saved camera file's bytes for a player, position and Euler angles.
  static std::string CamFileBytes(int32_t userId, engine::Vec3 position, engine::Vec3 euler);
  static std::string VectorText(engine::Vec3 v);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void OrientCamera();
  float MotionShare() const;
  float Now() const;
  float FrameSeconds() const;
  float GetEaseAnimPercent(float t) const;
  float GetPanAnimPercent() const;
  float GetLookAtAnimPercent() const;
  void DoPanCamera(bool atOnce);
  void DropPanning();
  void ClampCameraPos();
  void RotateAroundImpl(float horizontal, float vertical, bool atOnce, bool overrideOld);
  void LimitAngleVertical();
  void DoRotateCamera(bool atOnce);
  void DoRotateCameraHorizontal(bool atOnce);
  void DoRotateCameraVertical(bool atOnce);
  engine::Vec3 RotationPivot() const;
  float LimitZoom(float z) const;
  void SetZoomDist(float distance);
  void DoZoomCamera(bool atOnce);
  void DoLookAt(bool atOnce);
  void DropLooking();
  void DoFOV();
  void ApplyShock();
  void ApplyRoll();
  void UpdateTraffic();
  void OnUpdateAudioForCameraListener();
  void DropAllMotion();
  // Scripted moves.
  void SetCamToCenter();
  engine::Task CenterOnceTheRoadsAreKnown();
  void AutoFocusCallback();
  void AutoShiftCallback();
  engine::Task WaitAndCall(float delay);

  static inline engine::Ref<TorvCamController> s_Instance;

  mutable engine::Ref<engine::Camera> m_Cam;  // found on first use
  engine::Vec3 m_CameraRight{1, 0, 0};
  engine::Vec3 m_CameraForward{0, 0, 1};
  engine::Vec3 m_CameraUp{0, 1, 0};
  engine::Vec3 m_CenteredWorldPos{24, 0, 24};
  engine::Vec3 m_PanLeft;
  engine::Vec3 m_PanStart, m_PanEnd;
  float m_PanStartTime = kNone;
  float m_AngleHorizontalLeft = 0;
  float m_AngleVerticalLeft = 0;
  bool m_UseRotateWorldPosOverride = false;
  engine::Vec3 m_RotateWorldPosOverride;
  float m_ZoomLeft = 0;
  engine::Vec3 m_LastLookAt;
  engine::Vec3 m_LookAtLeft;
  engine::Vec3 m_LookAtStart, m_LookAtEnd, m_LookAtFinish;
  float m_LookAtStartTime = kNone;
  float m_MoveLerpTime = kDefaultMoveLerpTime;
  eEaseMode m_EaseMode = eEaseMode::easeInOut;
  float m_TargetFOV = 30, m_PrevFOV = 30, m_FOVTransitionTime = 0.5f;
  float m_ShockDuration = 0, m_ShockLeft = 0, m_ShockIntensity = 1;
  engine::Vec3 m_ShockLastCamPos;
  engine::Quat m_ShockLastCamRot;
  bool m_ShockApplied = false;
  float m_RollAngle = 0, m_AppliedRollAngle = 0;
  engine::Quat m_RotBeforeRoll;
  int m_GroundLayer = -1;

  bool camEntering = false;
  bool m_InAutoMode = false;
  bool m_Arrive = false;
  float m_FocusStartTime = 0;
  // The ground under the middle of the view once the focus has arrived.
  engine::Vec3 m_FocusCentre;
  engine::Vec3 m_FocusStartPos;
  engine::Quat m_FocusStartQ;
  engine::Vec3 m_FocusFinalPos;
  engine::Quat m_FocusFinalQ;
  engine::Vec3 m_FocusPos;
  std::function<void()> m_FocusCallback;
  float m_CallbackDelay = 0;
  std::string m_CamFileName = "/mycam";
};
