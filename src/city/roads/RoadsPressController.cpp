/*
 * Shows a circle under the finger in build mode and takes it away once drawing starts or ends. The
 * revealer's opening sets the flag that lets OnFrame work; from then on OnFrame reads the touch
 * and editor state each frame and decides whether to show, move or hide the circle. The editor's
 * draw events hide it as well, between those frame checks.
 */
#include "city/roads/RoadsPressController.h"

#include "city/roads/InputSubcontroller_Road.h"
#include "city/roads/SovoRoadEditor.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/world/FloatUI.h"

TORV_COMPONENT(RoadsPressController);

void RoadsPressController::Describe(engine::Fields& fields) {
  fields.Add("m_CirclePress", m_CirclePress).Add("m_Revealer", m_Revealer);
}

void RoadsPressController::OnCreate() {
  if (!m_Revealer) m_Revealer = Object().GetComponent<CanvasGroupRevealer>();
  if (CanvasGroupRevealer* revealer = m_Revealer.Get())
    revealer->OnOpenStart.Add(this, &RoadsPressController::ActivateFollowTouch);
  if (SovoRoadEditor* editor = SovoRoadEditor::Instance()) {
    editor->OnDrawRoadStart.Add(this, &RoadsPressController::HideCirclePress);
    editor->OnDrawRoadEnd.Add(this, &RoadsPressController::HideCirclePress);
  }
}

void RoadsPressController::OnDestroy() {
  // The editor is looked up again because it may be gone by now; if it is not, its events must not
  // keep pointing at this component.
  if (SovoRoadEditor* editor = SovoRoadEditor::Instance()) {
    editor->OnDrawRoadStart.Remove(this, &RoadsPressController::HideCirclePress);
    editor->OnDrawRoadEnd.Remove(this, &RoadsPressController::HideCirclePress);
  }
}

void RoadsPressController::HideCirclePress() {
  if (CanvasGroupRevealer* circle = m_CirclePress.Get()) circle->HidePanel();
}

void RoadsPressController::ActivateFollowTouch(CanvasGroupRevealer&) {
  m_FollowTouch = true;
}

void RoadsPressController::OnFrame() {
  if (!m_FollowTouch) return;
  CanvasGroupRevealer* circle = m_CirclePress.Get();
  if (!circle) return;
  const SovoRoadEditor* editor = SovoRoadEditor::Instance();
  const InputSubcontroller_Road& input = InputSubcontroller_Road::instance();
  if (!editor || !editor->IsBuildMode() || !input.TouchIsDown1() || !input.Input()) {
    circle->HidePanel();
    return;
  }
  if (input.TouchAndHoldCheckFailed1()) {
    circle->HidePanel(true);
    return;
  }
  // Without this check the next frame would show the circle again after HideCirclePress had hidden
  // it at the start of the drawing.
  if (editor->InRoadDrawing()) {
    circle->HidePanel();
    return;
  }
  circle->ShowPanel();
  engine::SceneObject* parent = circle->Object().Parent();
  // The point is worked out against the circle's parent, the same space its anchored position is
  // set in.
  engine::RectTransform* canvas = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  const engine::Vec2 screen = input.ScreenPos1();
  const engine::Vec3 at =
      FloatUI::GetScreenPosition2D(engine::Vec3{screen.x, screen.y, 0}, canvas, nullptr, false);
  // The revealer's original position and the rect get the same point, so the two agree.
  circle->UpdateOriginalPosition(at);
  if (engine::RectTransform* rect = circle->rectTransform()) rect->SetAnchoredPosition({at.x, at.y});
}
