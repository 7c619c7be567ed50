/*
 * Keeps the shared camera controller inside this battle's zoom and angle limits and, while the
 * state is RotateOrZoom, applies turning and zooming.
 */
#include "battle/control/input/InputSubcontroller_BattleCamera.h"

#include "engine/scene/Log.h"
#include "input/TorvCamController.h"

InputSubcontroller_BattleCamera& InputSubcontroller_BattleCamera::instance() {
  static InputSubcontroller_BattleCamera* s_Instance =
      new InputSubcontroller_BattleCamera();  // kept for the run
  return *s_Instance;
}

void InputSubcontroller_BattleCamera::Update() {
  // Runs before the state test, so the limits are written again every update, even when no gesture
  // is under way.
  SetCameraSpecs();
  if (State() != eState::RotateOrZoom) return;
  RotateCameraHorizontal();
  ZoomCamera();
}

void InputSubcontroller_BattleCamera::InitCamera() {
  if (!m_CamController) {
    engine::LogWarning("{}: the scene has no camera controller", ControllerName());
    return;
  }
  // The limits go in first, so the default zoom and angle are set on a camera that already holds
  // this battle's range.
  SetCameraSpecs();
  m_CamController->ZoomToDistance(kZoomDefault, true);
  m_CamController->SetVerticalAngle(kAngleDefault);
}

void InputSubcontroller_BattleCamera::SetCameraSpecs() {
  if (!m_CamController) return;
  TorvCamController& camera = *m_CamController;
  camera.ZOOM_DISTANCE_MIN = kZoomMin;
  camera.ZOOM_DISTANCE_MAX = kZoomMax;
  camera.ZOOM_DISTANCE_DEFAULT = kZoomDefault;
  camera.VIEW_VERTICAL_ANGLE_MIN = kAngleMin;
  camera.VIEW_VERTICAL_ANGLE_MAX = kAngleMax;
  camera.VIEW_VERTICAL_ANGLE_DEFAULT = kAngleDefault;
  camera.AutoVerticalAngle = true;
}
