/*
 * Registers the detail page's two screens and the name label, binds the screens' layout fields,
 * and decides who answers the back key over the live model. The name label takes no layout field:
 * it finds its label on its own object when created, and SetMonster writes the nickname there.
 */
#include "collection/detail/MonsterDetailUI.h"

#include "collection/detail/MonsterDetailController.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/model/MonsterInfo.h"
#include "collection/preview/MonsterGridPreviewController.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(MonsterDetailUI);
TORV_COMPONENT(MonsterDetail3DPreviewUI);
TORV_COMPONENT(MonsterNameUI);
TORV_SCREEN(MonsterDetailUI, "MonsterManagement/MonsterDetailUI");
TORV_SCREEN(MonsterDetail3DPreviewUI, "MonsterManagement/MonsterDetail3DPreviewUI");

void MonsterDetailUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MonsterDetailPanel", m_MonsterDetailPanel);
  fields.Add("m_MonsterDetailController", m_MonsterDetailController);
}

void MonsterDetail3DPreviewUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PreviewPanel", m_PreviewPanel);
  fields.Add("m_MonsterGridPreviewController", m_MonsterGridPreviewController);
}

bool MonsterDetail3DPreviewUI::HandleDeviceBack() {
  auto* family = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MonsterManagementUI>();
  // The management screen can be found and still be disabled, so its presence alone is not enough.
  // Returning false leaves the key unhandled here.
  if (family && family->UIEnabled()) return false;
  return ScreenHandlerUI5::HandleDeviceBack();
}

void MonsterNameUI::Describe(engine::Fields& fields) {
  engine::Component::Describe(fields);
}

void MonsterNameUI::OnCreate() {
  // Until this has run, or on an object without a label, SetMonster does nothing.
  m_Text = GetComponent<engine::Label>();
}

void MonsterNameUI::SetMonster(const MonsterInfo& monster) {
  if (m_Text) ShowText(m_Text.Get(), monster.Nickname());
}
