/*
 * Moves two small parts of the message display: a line of text that rolls along a band, and an
 * icon that spins. The roller measures its text, runs one looping tween and, when the last pass
 * ends, tells MsgBox to remove the ticker. The spinner turns a little each frame and is shown or
 * hidden by changing its position, not by switching it off.
 */
#include "ui/boxes/MessageWidgets.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIText.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(RollingTextController);
TORV_COMPONENT(SpinnerController);

// --- RollingTextController ---------------------------------------------------------------------------------

void RollingTextController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("TxtContent", TxtContent).Add("MskFrame", MskFrame);
}

void RollingTextController::OnCreate() {
  FindPart(TxtContent, Object(), "Text");
  if (!MskFrame) MskFrame = GetComponent<engine::RectTransform>();
  if (!TxtContent) return;
  if (auto* rect = TxtContent->GetComponent<engine::RectTransform>()) m_TxtPosX = rect->AnchoredPosition().x;
}

void RollingTextController::SetContent(const std::string& text) {
  // The old roll goes first, so that two tweens never move the same rect.
  if (m_Tweener) m_Tweener->Kill(false);
  m_Tweener = nullptr;
  if (!TxtContent) return;
  auto* rect = TxtContent->GetComponent<engine::RectTransform>();
  if (!rect) return;
  rect->SetAnchoredPosition({0, rect->AnchoredPosition().y});
  TxtContent->SetText(text);
  float frame = MskFrame ? MskFrame->Size().x : 0;
  // The text is set before it is measured. The distance is its width plus the frame's: a text of
  // 600 in a frame of 400 travels 1000 units, which at 100 a second takes 10 s a pass and 30 s for
  // three.
  m_RollingDis = TxtContent->PreferredSize().value_or(engine::Vec2{}).x + frame;

  float y = rect->AnchoredPosition().y;
  auto move = engine::AnchorMoveTo(*rect, {-m_RollingDis, y}, m_RollingDis / kSpeed);
  move->SetFrom({0, y});
  move->SetEase(engine::Ease::eLinear).SetLoops(kPasses, engine::LoopType::eRestart);
  engine::Ref<RollingTextController> self(this);
  move->OnComplete([self] {
    if (self) self->CallbackComplete();
  });
  m_Tweener = move;
}

void RollingTextController::CallbackComplete() {
  // The handle is dropped before the close, because CloseRollingText destroys the object this
  // component lives on.
  m_Tweener = nullptr;
  MsgBox::Instance().CloseRollingText();
}

// --- SpinnerController -------------------------------------------------------------------------------------

void SpinnerController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_HiddenOffset", m_HiddenOffset);
}

// Records the home position the first time the rect is found. OnFrame, Show and Hide all come
// through here before they move anything, so the record is never a hidden position.
engine::RectTransform* SpinnerController::Rect() {
  if (!m_RectTransform) m_RectTransform = GetComponent<engine::RectTransform>();
  if (m_RectTransform && !m_Recorded) {
    m_OrigLocalPosition = m_RectTransform->Object().LocalPosition();
    m_Recorded = true;
  }
  return m_RectTransform.Get();
}

void SpinnerController::OnFrame() {
  if (Rect() == nullptr) return;
  // Clockwise on the screen: about the view axis, by game time.
  Object().Rotate({0, 0, -kDegreesPerSecond * GetTime().DeltaTime()});
}

// Goes back to the recorded place instead of subtracting the offset, so one Show is enough even
// after Hide has run twice and moved the icon by two offsets.
void SpinnerController::Show() {
  if (Rect()) Object().SetLocalPosition(m_OrigLocalPosition);
}

void SpinnerController::Hide() {
  if (Rect()) Object().SetLocalPosition(Object().LocalPosition() + m_HiddenOffset);
}
