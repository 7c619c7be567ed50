/*
 * Binds the side menu's two mail pages to their template fields and starts the mail list afresh
 * when a page is shown. Each page gives its panel to the screen base as the primary revealer in
 * OnScreenInit, and OnScreenShow then hands over to the mail or gift screen it holds. Mail rows
 * reach the gift screen through RegisteredGiftUI.
 */
#include "shop/mail/MailPanels.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "shop/mail/MailUI.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandler_LeftMenuMessageUI);
TORV_COMPONENT(ScreenHandler_LeftMenuGiftUI);
TORV_SCREEN(ScreenHandler_LeftMenuMessageUI, "LeftMenuUI/LeftMenuMessageUI");
TORV_SCREEN(ScreenHandler_LeftMenuGiftUI, "LeftMenuUI/LeftMenuGiftUI");

void ScreenHandler_LeftMenuMessageUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_Panel", m_Panel).Add("m_MailUI", m_MailUI);
  fields.Add("SysMailTabNotif", SysMailTabNotif).Add("TxtSysMailTabNotifNum", TxtSysMailTabNotifNum);
}

void ScreenHandler_LeftMenuMessageUI::OnScreenInit() {
  if (m_Panel) SetPrimaryRevealer(m_Panel.Get());
}

void ScreenHandler_LeftMenuMessageUI::OnScreenShow() {
  // True forgets the rows loaded by earlier scrolling and leaves a mail that was still open.
  if (m_MailUI) m_MailUI->ShowListPage(true);
}

void ScreenHandler_LeftMenuGiftUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_Panel", m_Panel).Add("m_GiftUI", m_GiftUI);
  fields.Add("GiftMailTabNotif", GiftMailTabNotif).Add("TxtGiftMailTabNotifNum", TxtGiftMailTabNotifNum);
}

void ScreenHandler_LeftMenuGiftUI::OnScreenInit() {
  if (m_Panel) SetPrimaryRevealer(m_Panel.Get());
}

void ScreenHandler_LeftMenuGiftUI::OnScreenShow() {
  if (m_GiftUI) m_GiftUI->ShowListPage(true);
}

GiftUI* ScreenHandler_LeftMenuGiftUI::RegisteredGiftUI() {
  auto* panel = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuGiftUI>();
  // An unset m_GiftUI gives null as well, so callers check the result.
  return panel && panel->m_GiftUI ? panel->m_GiftUI.Get() : nullptr;
}
