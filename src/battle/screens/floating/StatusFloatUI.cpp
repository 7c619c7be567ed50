/*
 * Runs the HP bar and the timed panel that the floating statuses share. InitStatus must come
 * first, since it fetches the panel that showing, hiding and the countdown work on. Missing parts
 * are logged there, and later calls simply skip them.
 */
#include "battle/screens/floating/StatusFloatUI.h"

#include <algorithm>

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/widgets/Sliders.h"

void StatusFloatUI::Describe(engine::Fields& fields) {
  FloatUI::Describe(fields);
  fields.Add("m_HPSlider", m_HPSlider).Add("m_HpFill", m_HpFill);
}

CanvasGroupRevealer* StatusFloatUI::Revealer() const {
  return m_Revealer.Get();
}

bool StatusFloatUI::InitStatus(std::optional<bool> hasBuffRow, std::optional<bool> hasName) {
  if (m_Initialized) return false;
  FloatUI::Init();
  m_Revealer = GetComponent<CanvasGroupRevealer>();
  // The check only logs; setup goes on without the missing part.
  auto check = [](bool present, const char* message) {
    if (!present) engine::LogError("{}", message);
  };
  check(bool(m_Revealer), "m_Revealer is missing. Please fix in editor.");
  if (hasBuffRow) check(*hasBuffRow, "m_BuffUIController is missing. Please fix in editor.");
  check(bool(m_HPSlider), "m_FullHPSlider is missing. Please fix in editor.");
  check(bool(m_HpFill), "m_HpFill is missing. Please fix in editor.");
  if (hasName) check(*hasName, "m_MonName is missing. Please fix in editor.");
  if (m_Revealer) {
    m_Revealer->DisableMoving();
    m_Revealer->DisableScaling();
    m_Revealer->Init(false);
  }
  m_Initialized = true;
  return true;
}

void StatusFloatUI::ShowForDuration(float duration) {
  if (m_Revealer) m_Revealer->ShowPanel();
  m_ShowDuration = duration;
}

void StatusFloatUI::Hide() {
  m_ShowDuration = 0;
  if (m_Revealer) m_Revealer->HidePanel();
}

void StatusFloatUI::DoUpdate() {
  // A panel that is still fading passes this test, so it keeps following its target until it is
  // gone.
  if (m_Revealer && m_Revealer->IsFullyHidden()) return;
  if (m_ShowDuration > 0) {
    // Clamping makes the test for exactly 0 reliable: 0.01 s left less a frame of 0.016 s gives 0,
    // not -0.006. A duration of 0 never enters this block, so such a panel stays until Hide.
    m_ShowDuration = std::max(0.0f, m_ShowDuration - GetTime().UnscaledDeltaTime());
    if (m_ShowDuration == 0 && m_Revealer && !m_Revealer->IsHidden()) m_Revealer->HidePanel();
  }
  FloatUI::DoUpdate();
}

void StatusFloatUI::ResetBar(float maxHp, float hp) {
  if (!m_HPSlider) return;
  // Both the gliding target and the slider itself get the HP; with the target alone the bar would
  // glide from its old value. The range goes first, so the HP is set against the new maximum.
  m_HPSlider->Value = hp;
  if (engine::Slider* slider = m_HPSlider->Slider()) {
    slider->SetRange(0, maxHp);
    slider->SetValue(hp, false);
  }
}

void StatusFloatUI::MoveBar(float hp) {
  if (m_HPSlider) m_HPSlider->Value = hp;
}
