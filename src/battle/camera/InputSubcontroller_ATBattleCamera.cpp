/*
 * Turns touches and the mouse wheel into rotation and zoom of the battle camera. The checks for
 * begun and ended input move m_State between idle, drag and zoom, and Update acts on that state.
 * Changes go to the ATBattleCamera, which is then told to frame its last targets again so that the
 * new angle or zoom takes effect. The manager and its camera may be absent, so the camera is
 * looked up anew for each use. The zoom and angle limits live on the camera controller and are
 * written again on each update.
 */
#include "battle/camera/InputSubcontroller_ATBattleCamera.h"

#include "app/modes/Bootstrap.h"
#include "battle/camera/ATBattleCamera.h"
#include "battle/control/ATBattleManager.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Time.h"
#include "input/InputController.h"
#include "input/TorvCamController.h"

namespace {

// The battle's limits. Named apart from the city camera's, which the base class declares and which would
// hide these inside its members.
constexpr float kBattleZoomDistanceMin = 10;
constexpr float kBattleZoomDistanceMax = 10000;
constexpr float kBattleZoomDistanceDefault = 50;
constexpr float kBattleViewAngleMin = 10;
constexpr float kBattleViewAngleMax = 80;
constexpr float kBattleViewAngleDefault = 45;

// A replay counts as a battle, so zooming works there too.
bool InBattle() {
  return Bootstrap::sCurrentMode == eGameMode::Battle || Bootstrap::sCurrentMode == eGameMode::Replay;
}

}  // namespace

InputSubcontroller_ATBattleCamera& InputSubcontroller_ATBattleCamera::instance() {
  static InputSubcontroller_ATBattleCamera* s_Instance =
      new InputSubcontroller_ATBattleCamera();  // kept for the run
  return *s_Instance;
}

ATBattleCamera* InputSubcontroller_ATBattleCamera::BattleCam() {
  ATBattleManager* manager = ATBattleManager::instance();
  return manager ? manager->BattleCam().Get() : nullptr;
}

// Overwrites limits on a controller that this class does not own alone; because Update repeats the
// call, other values set there last only until the next update.
void InputSubcontroller_ATBattleCamera::SetCameraSpecs() {
  if (!m_CamController) return;
  TorvCamController& camera = *m_CamController;
  camera.AutoVerticalAngle = false;
  camera.ZOOM_DISTANCE_MIN = kBattleZoomDistanceMin;
  camera.ZOOM_DISTANCE_MAX = kBattleZoomDistanceMax;
  camera.ZOOM_DISTANCE_DEFAULT = kBattleZoomDistanceDefault;
  camera.VIEW_VERTICAL_ANGLE_MIN = kBattleViewAngleMin;
  camera.VIEW_VERTICAL_ANGLE_MAX = kBattleViewAngleMax;
  camera.VIEW_VERTICAL_ANGLE_DEFAULT = kBattleViewAngleDefault;
}

void InputSubcontroller_ATBattleCamera::InitCamera() {
  // The limits go in first, so that the default distance and angle below are applied under the
  // battle's own range.
  SetCameraSpecs();
  if (!m_CamController) return;
  m_CamController->ZoomToDistance(kBattleZoomDistanceDefault, true, false);
  m_CamController->SetVerticalAngle(kBattleViewAngleDefault);
}

// Dragging is checked in any mode, but wheel and pinch zoom only in battle or replay. A touch on
// the UI does not reset the idle timer.
bool InputSubcontroller_ATBattleCamera::CheckForInputStateBegan() {
  bool result = false;
  if (TouchDownBegan1() || TouchIsDown1()) {
    result = CheckForDragBegan();
    if (!CheckIsPointerOverUI()) {
      if (ATBattleCamera* cam = BattleCam()) cam->ResetIdleTimer();
    }
  }
  if (!InBattle()) return result;
  if (ScrollDelta() != engine::Vec2{}) {
    m_IsZooming = true;
    m_State = eState::RotateOrZoom;
    result = true;
  }
  if (!TouchDownBegan2() && !TouchIsDown2()) return result;
  // Two touches at the same point give no distance to compare, and a zoom already under way is not
  // started twice.
  if (DownScreenPos1() == DownScreenPos2() || m_IsZooming || !CheckForPinch()) return result;
  m_IsZooming = true;
  m_State = eState::RotateOrZoom;
  return true;
}

void InputSubcontroller_ATBattleCamera::Update() {
  SetCameraSpecs();
  if (m_State == eState::RotateOrZoom) {
    ZoomCameraToScale();
  } else if (m_State == eState::Drag) {
    DragCameraToRotate();
  }
}

void InputSubcontroller_ATBattleCamera::DragCameraToRotate() {
  DoDragCameraToRotate(ScreenPosDelta1().x, false);
  if (ATBattleCamera* cam = BattleCam()) cam->ResetIdleTimer();
}

// Scales by the screen width, so a drag across half the screen turns the camera by half of
// kDragDegreesPerScreen at any resolution. The width check also guards the division.
void InputSubcontroller_ATBattleCamera::DoDragCameraToRotate(float xDelta, bool) {
  ATBattleCamera* cam = BattleCam();
  if (!cam || !cam->IsCameraDraggable()) return;
  const int width = engine::Screen::Width();
  if (width <= 0) return;
  cam->SetCurrHorizontalAngle(cam->CurrHorizontalAngle() +
                              xDelta * kDragDegreesPerScreen / static_cast<float>(width));
  cam->RefocusLastTargets();
}

// The wheel takes precedence over a pinch. For a pinch, the earlier finger distance is rebuilt by
// taking each finger's movement off its position. Fingers going from 200 to 260 pixels apart at
// 300 dpi have spread by 0.2 inch, which lowers the zoom factor by 0.2 * kPinchZoomPerInch.
void InputSubcontroller_ATBattleCamera::ZoomCameraToScale() {
  ATBattleCamera* cam = BattleCam();
  if (!cam) return;
  float zoom = cam->CurrZoomFactor();
  if (ScrollDelta() != engine::Vec2{}) {
    zoom += ScrollDelta().y * kWheelZoomPerUnit;
  } else {
    if (ScreenPos1() == ScreenPos2()) return;
    const float now = (ScreenPos1() - ScreenPos2()).Magnitude();
    const float before =
        ((ScreenPos1() - ScreenPosDelta1()) - (ScreenPos2() - ScreenPosDelta2())).Magnitude();
    zoom -= (now - before) * kPinchZoomPerInch / engine::Screen::Dpi();
  }
  cam->SetCurrZoomFactor(zoom);
  cam->RefocusLastTargets();
  cam->ResetIdleTimer();
}

bool InputSubcontroller_ATBattleCamera::CheckForInputStateEnded() {
  bool result = false;
  if (m_State == eState::Drag && !TouchIsDown1() && !TouchDownBegan1()) {
    FinishDragToRotate();
    m_State = eState::Idle;
    result = true;
  }
  // The wheel has no release event, so a frame without scrolling ends the zoom. A rotation still
  // in progress keeps the shared RotateOrZoom state.
  if (m_IsZooming && ScrollDelta() == engine::Vec2{}) {
    m_IsZooming = false;
    m_State = (m_IsRotatingHorizontally || m_IsRotatingVertically) ? eState::RotateOrZoom : eState::Idle;
    result = true;
  }
  return result;
}

// Turns the last movement into a speed and applies a share of it as one final drag: 10 pixels in
// 0.02 s are 500 per second, times kFlickShare. ReleaseFrameSeconds must not be 0, as it is the
// divisor.
void InputSubcontroller_ATBattleCamera::FinishDragToRotate() {
  DoDragCameraToRotate(ScreenPosDelta1().x / ReleaseFrameSeconds() * kFlickShare, false);
}
