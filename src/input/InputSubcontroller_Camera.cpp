#include "input/InputSubcontroller_Camera.h"

#include <algorithm>

#include "city/buildings/BuildingHandlerManager.h"
#include "city/screens/ScreenHandler_BottomMenuUI.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "foundation/RandomMath.h"
#include "input/InputController.h"
#include "input/TorvCamController.h"
#include "ui/MenuManager.h"

namespace {

// A throw divides the last frame's motion by the release frame's length; a frame of no length throws as
// one of a thirtieth of a second would.
constexpr float kFallbackFrameSeconds = 1.0f / 30.0f;

}  // namespace

InputSubcontroller_Camera& InputSubcontroller_Camera::instance() {
  static InputSubcontroller_Camera* s_Instance = new InputSubcontroller_Camera();  // kept for the run
  return *s_Instance;
}

void InputSubcontroller_Camera::ResetGesture() {
  m_State = eState::Idle;
  m_LastDragScreenPos = {kUnset, kUnset};
  m_LastDragDelta = {};
  m_LastAngleHorizontal = m_LastAngleVertical = 0;
  m_IsZooming = m_IsRotatingHorizontally = m_IsRotatingVertically = false;
  m_OldLerpTime = 0;
}

void InputSubcontroller_Camera::UpdateStateFromFlags() {
  m_State = IsZoomingOrRotating() ? eState::RotateOrZoom : eState::Idle;
}

void InputSubcontroller_Camera::SetIsDragging(bool dragging) {
  if (dragging) {
    if (m_State != eState::Drag) InvalidateLastScreenPos();
    m_State = eState::Drag;
  } else {
    m_State = eState::Idle;
  }
}

void InputSubcontroller_Camera::SetIsZooming(bool on) {
  m_IsZooming = on;
  UpdateStateFromFlags();
}
void InputSubcontroller_Camera::SetIsRotatingHorizontally(bool on) {
  m_IsRotatingHorizontally = on;
  UpdateStateFromFlags();
}
void InputSubcontroller_Camera::SetIsRotatingVertically(bool on) {
  m_IsRotatingVertically = on;
  UpdateStateFromFlags();
}

bool InputSubcontroller_Camera::IsZoomingOrRotating() const {
  return m_IsZooming || m_IsRotatingHorizontally || m_IsRotatingVertically;
}

void InputSubcontroller_Camera::InvalidateLastScreenPos() {
  m_LastDragScreenPos = {kUnset, kUnset};
}
bool InputSubcontroller_Camera::IsLastScreenPosSet() const {
  return m_LastDragScreenPos.x != kUnset || m_LastDragScreenPos.y != kUnset;
}

bool InputSubcontroller_Camera::CheckForInputStateBegan() {
  if (!m_CamController) return false;  // a scene without a camera controller has nothing to move
  TorvCamController& camera = *m_CamController;
  if (camera.IsAutoFocus()) return false;
  bool answer = false;
  if (TouchDownBegan2() || TouchIsDown2()) {
    if (DownScreenPos1() != DownScreenPos2()) {
      // Real fingers: a pinch, then a twist.
      if (!m_IsZooming && CheckForPinch()) {
        SetIsZooming(true);
        answer = true;
      }
      if (!m_IsRotatingHorizontally && CheckForHorizontalRotationGuesture()) {
        SetIsRotatingHorizontally(true);
        answer = true;
      }
    } else if (!m_IsRotatingHorizontally && CheckForTwoFingerSwipeHorizontal()) {
      // The right mouse button: a sideways drag turns.
      SetIsRotatingHorizontally(true);
      answer = true;
    }
    if (!m_IsRotatingVertically && CheckForTwoFingerSwipeVertical()) {
      SetIsRotatingVertically(true);
      answer = true;
    }
    m_LastDragDelta = {};
  } else if (TouchDownBegan1() || TouchIsDown1()) {
    answer = CheckForDragBegan();
    if (auto* bottom = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_BottomMenuUI>();
        bottom && bottom->UIEnabled())
      bottom->HideInfoPanel();
    if (TouchDownBegan1() && camera.IsDrifting()) camera.StopDrift();
  }
  // The wheel over a panel scrolls the panel's list; it zooms only over the world.
  if (ScrollDelta() != engine::Vec2{} && !engine::EventSystem::IsPointerOverUI()) {
    SetIsZooming(true);
    answer = true;
  }
  if (!answer) return false;
  if (m_OldLerpTime == 0) m_OldLerpTime = camera.MoveLerpTime();
  camera.SetMoveLerpTime(kGestureLerpTime);
  return true;
}

bool InputSubcontroller_Camera::CheckForDragBegan() {
  engine::Vec3 ground;
  if (GetWorldPosFromScreenPos(ScreenPos1(), ground) && CheckForOneFingerDrag()) {
    const bool began = m_State != eState::Drag;
    SetIsDragging(true);
    // The pan starts from where the finger pressed, not from where it crossed the threshold: at a low frame
    // rate that crossing can lie far along the drag, and the town would lag the finger by all of it.
    if (began) m_LastDragScreenPos = DownScreenPos1();
    return true;
  }
  return false;
}

void InputSubcontroller_Camera::Update() {
  SetCameraSpecs();
  if (m_State == eState::Drag) {
    DragCamera();
  } else if (m_State == eState::RotateOrZoom) {
    UpdateForZoomOrRotate();
  }
}

void InputSubcontroller_Camera::UpdateForZoomOrRotate() {
  RotateCameraHorizontal();
  RotateCameraVertical();
  ZoomCamera();
}

void InputSubcontroller_Camera::DragCamera() {
  engine::Vec3 ground;
  if (!GetWorldPosFromScreenPos(ScreenPos1(), ground)) return;
  engine::Vec3 last;
  if (IsLastScreenPosSet() && GetWorldPosFromScreenPos(m_LastDragScreenPos, last)) {
    // The ground under the finger follows the finger.
    engine::Vec3 delta = last - ground;
    m_LastDragDelta = delta;
    m_CamController->PanCameraBy(delta.x, delta.z);
  }
  m_LastDragScreenPos = ScreenPos1();
}

void InputSubcontroller_Camera::RotateCameraHorizontal() {
  float angle = 0;
  if (ScreenPos1() == ScreenPos2()) {
    // One mouse: a drag across the whole width turns all the way round.
    if (TouchIsDown2()) m_LastAngleHorizontal = ScreenPosDelta2().x * 360 / engine::Screen::Width();
    angle = m_LastAngleHorizontal;
  } else {
    engine::Vec2 p1 = ScreenPos1() - ScreenPosDelta1();
    engine::Vec2 p2 = ScreenPos2() - ScreenPosDelta2();
    engine::Vec2 before = p2 - p1;
    engine::Vec2 now = ScreenPos2() - ScreenPos1();
    angle = SovoMath::SignedAngleBetween({before.x, before.y, 0}, {now.x, now.y, 0}, {0, 0, 1}) *
            kTwistTurnFactor;
    m_LastAngleHorizontal = angle;
  }
  m_CamController->RotateAround(angle, 0);
}

void InputSubcontroller_Camera::RotateCameraVertical() {
  if (!TouchIsDown2()) return;
  float angle = m_CamController->VIEW_VERTICAL_ANGLE_RANGE() * ScreenPosDelta2().y * -2 /
                static_cast<float>(engine::Screen::Height());
  m_LastAngleVertical = angle;
  m_CamController->RotateAround(0, angle);
}

void InputSubcontroller_Camera::ZoomCamera() {
  engine::Vec2 wheel = ScrollDelta();
  if (wheel != engine::Vec2{}) {
    m_CamController->ZoomBy(wheel.y * kWheelZoomStep);
  } else if (ScreenPos1() != ScreenPos2()) {
    float now = (ScreenPos1() - ScreenPos2()).Magnitude();
    float before = ((ScreenPos1() - ScreenPosDelta1()) - (ScreenPos2() - ScreenPosDelta2())).Magnitude();
    m_CamController->ZoomBy((now - before) * kPinchZoomPerInch / engine::Screen::Dpi());
  }
}

bool InputSubcontroller_Camera::CheckForInputStateEnded() {
  bool ended = false;
  bool secondDown = TouchIsDown2() || TouchDownBegan2();
  bool firstDown = TouchIsDown1() || TouchDownBegan1();
  if (IsZoomingOrRotating() && !secondDown) {
    m_IsZooming = false;
    if (m_IsRotatingHorizontally) {
      EndRotateCameraHorizontal();
      m_IsRotatingHorizontally = false;
    }
    if (m_IsRotatingVertically) {
      EndRotateCameraVertical();
      m_IsRotatingVertically = false;
    }
    // A mouse turn is measured only while the right button is held and applied whenever this gesture is
    // driven, the wheel's included; what a tilt or pinch measured on the side is not thrown, so it must not
    // linger to turn the view at the next wheel step.
    m_LastAngleHorizontal = m_LastAngleVertical = 0;
    m_State = eState::Idle;
    ended = true;
  }
  if (m_State == eState::Drag && !firstDown) {
    EndDragCamera();
    m_State = eState::Idle;
    ended = true;
  }
  // A tap on the ground drops the selection, but not the building being placed; while the side menu is
  // open it only closes the menu.
  if (TouchClick1() && !ScreenHandler_LeftMenuUI::CloseOnCityTap()) {
    BuildingHandlerManager& buildings = BuildingHandlerManager::instance();
    if (!buildings.ToBeAddObj) buildings.SetSelectedBuilding(nullptr);
  }
  if (!ended) return false;
  if (m_OldLerpTime != 0) {
    m_CamController->SetMoveLerpTime(m_OldLerpTime);
    m_OldLerpTime = 0;
  }
  Update();
  return true;
}

float InputSubcontroller_Camera::ReleaseFrameSeconds() const {
  float dt = m_Input->GetTime().UnscaledDeltaTime();
  return dt > 0 ? dt : kFallbackFrameSeconds;
}

void InputSubcontroller_Camera::EndDragCamera() {
  float scale = m_OldLerpTime / ReleaseFrameSeconds();
  m_CamController->PanCameraBy(m_LastDragDelta.x * scale, m_LastDragDelta.z * scale);
  m_LastDragDelta = {};
}

void InputSubcontroller_Camera::EndRotateCameraHorizontal() {
  m_CamController->RotateAround(m_OldLerpTime * m_LastAngleHorizontal / ReleaseFrameSeconds(), 0);
  m_LastAngleHorizontal = 0;
}

void InputSubcontroller_Camera::EndRotateCameraVertical() {
  m_CamController->RotateAround(0, m_OldLerpTime * m_LastAngleVertical / ReleaseFrameSeconds());
  m_LastAngleVertical = 0;
}

void InputSubcontroller_Camera::InitCamera() {
  if (!m_CamController) {
    engine::LogWarning("{}: the scene has no camera controller", ControllerName());
    return;
  }
  SetCameraSpecs();
  m_CamController->SetVerticalAngle(kViewAngleDefault);
}

void InputSubcontroller_Camera::SetCameraSpecs() {
  TorvCamController& camera = *m_CamController;
  camera.ZOOM_DISTANCE_MIN = kZoomDistanceMin;
  camera.ZOOM_DISTANCE_MAX = kZoomDistanceMax;
  camera.ZOOM_DISTANCE_DEFAULT = kZoomDistanceDefault;
  camera.VIEW_VERTICAL_ANGLE_MIN = kViewAngleMin;
  camera.VIEW_VERTICAL_ANGLE_MAX = kViewAngleMax;
  camera.VIEW_VERTICAL_ANGLE_DEFAULT = kViewAngleDefault;
  camera.AutoVerticalAngle = false;
}
