/*
 * Hands the panel bound in Describe to the base class as the primary revealer, and closes through
 * HideScreen(true); a missing panel is logged as an error, but the setup does not stop there.
 */
#include "shop/rewards/ScreenHandler_QuestProgressUI.h"

#include "engine/scene/Log.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/CanvasGroupRevealer.h"

TORV_COMPONENT(ScreenHandler_QuestProgressUI);

void ScreenHandler_QuestProgressUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MainPanel", m_MainPanel).Add("BtnClose", BtnClose);
  fields.Action("OnClickClose", this, &ScreenHandler_QuestProgressUI::OnClickClose);
}

void ScreenHandler_QuestProgressUI::OnScreenInit() {
  if (!m_MainPanel) engine::LogError("Main panel missing. Please set in editor.");
  SetPrimaryRevealer(m_MainPanel.Get());
}

void ScreenHandler_QuestProgressUI::OnClickClose() {
  HideScreen(true);
}
