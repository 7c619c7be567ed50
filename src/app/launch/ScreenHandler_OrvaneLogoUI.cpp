/*
 * Registers the logo screen and hands its main panel to the base class as the primary revealer.
 */
#include "app/launch/ScreenHandler_OrvaneLogoUI.h"

#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DebugUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandler_OrvaneLogoUI);
TORV_SCREEN(ScreenHandler_OrvaneLogoUI, "OrvaneLogoUI");

void ScreenHandler_OrvaneLogoUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MainPanel", m_MainPanel);
}

void ScreenHandler_OrvaneLogoUI::OnScreenInit() {
  // An unset panel is logged and the screen is left without a primary revealer, instead of
  // dereferencing null.
  if (!m_MainPanel) {
    DebugUtils::Error("Main panel missing. Please set in editor.");
    return;
  }
  SetPrimaryRevealer(m_MainPanel.Get());
}
