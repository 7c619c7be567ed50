/*
 * Shows a given number of stars in a row and logs the label's text when its button is pressed.
 * SetData subscribes the press handler and redraws the row.
 */
#include "collection/ui/StarSelectSlot.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"

TORV_COMPONENT(StarSelectSlot);

void StarSelectSlot::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_button", m_button)
      .Add("m_Namtext", m_Namtext)
      .Add("m_StarGridLayoutGroup", m_StarGridLayoutGroup);
}

engine::Button* StarSelectSlot::Button() {
  if (!m_button) m_button = engine::Ref<engine::Button>(Object().GetComponent<engine::Button>());
  return m_button.Get();
}

engine::Label* StarSelectSlot::Text() {
  if (!m_Namtext)
    m_Namtext = engine::Ref<engine::Label>(ClientUtils::FindInChild<engine::Label>(&Object(), "Text"));
  return m_Namtext.Get();
}

void StarSelectSlot::SetData(int StarCount, std::function<void()> StaronClick) {
  (void)StaronClick;
  if (engine::Button* button = Button()) {
    // Removing the handler before adding it keeps a single subscription when SetData runs again
    // for the same slot.
    button->OnClick.Remove(this, &StarSelectSlot::OnClickStar);
    button->OnClick.Add(this, &StarSelectSlot::OnClickStar);
  }
  if (!m_StarGridLayoutGroup) return;
  ClientUtils::ClearTransformChidren(m_StarGridLayoutGroup.Get(), false);
  // The row can't show more stars than it has children: a count of 7 on five children lights five,
  // and zero or less lights none.
  for (int i = 0; i < StarCount && i < m_StarGridLayoutGroup->ChildCount(); ++i)
    m_StarGridLayoutGroup->Child(i).SetActive(true);
}

void StarSelectSlot::OnClickStar() {
  if (engine::Label* label = Text()) DebugUtils::Log(label->Text());
}
