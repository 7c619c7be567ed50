/*
 * Runs the left menu, a frame whose tabs switch between side panels, and keeps the marks on its
 * tabs up to date. Showing the frame tells the main screen and reopens the panel that s_LastPanel
 * names; hiding it hides the panels the controller has gathered. A tab's handler gets its panel
 * from the menu manager, then Open records it and switches to it. Marks are polled in OnUpdate
 * from the mailboxes and the city statistics. The icon class at the end swaps its sprite as its
 * revealer opens and closes.
 */
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"

#include <algorithm>

#include "app/modes/Bootstrap.h"
#include "app/shell/OptionsPanel.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "net/accounts/AccountUI.h"
#include "shop/mail/GiftMailManager.h"
#include "shop/mail/MailPanels.h"
#include "shop/mail/SysMailManager.h"
#include "social/chat/ChatControls.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UI_Event.h"
#include "ui/widgets/Tabs.h"

TORV_COMPONENT(LeftSubmenuController);
TORV_COMPONENT(ScreenHandler_LeftMenuUI);
TORV_COMPONENT(ScreenHandler_LeftMenuNotificationUI);
TORV_COMPONENT(LeftRightMenuIcon);
TORV_SCREEN(ScreenHandler_LeftMenuUI, "LeftMenuUI");
TORV_SCREEN(ScreenHandler_LeftMenuNotificationUI, "LeftMenuUI/LeftMenuNotificationUI");

namespace {

ScreenHandler_MainUI* MainScreen() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
}

// A panel's screen, made when missing, enabled and ready.
template <class T>
T* PanelScreen() {
  return MenuManagerTorv::Instance()->CreateMenu<T>(true);
}

}  // namespace

// --- LeftSubmenuController ---------------------------------------------------------------------------------

void LeftSubmenuController::Describe(engine::Fields& fields) {
  fields.Add("m_ChatBtn", m_ChatBtn).Add("m_GiftBtn", m_GiftBtn).Add("m_MessagesBtn", m_MessagesBtn);
  fields.Add("m_NotificationsBtn", m_NotificationsBtn).Add("m_OptionsBtn", m_OptionsBtn);
  fields.Add("m_TabController", m_TabController);
}

void LeftSubmenuController::OnFirstFrame() {
  if (m_ChatBtn) m_ChatBtn->OnClick.Add(this, &LeftSubmenuController::OnChatBtnClicked);
  if (m_GiftBtn) m_GiftBtn->OnClick.Add(this, &LeftSubmenuController::OnGiftBtnClicked);
  if (m_MessagesBtn) m_MessagesBtn->OnClick.Add(this, &LeftSubmenuController::OnMessagesBtnClicked);
  if (m_NotificationsBtn)
    m_NotificationsBtn->OnClick.Add(this, &LeftSubmenuController::OnNotificationsBtnClicked);
  if (m_OptionsBtn) m_OptionsBtn->OnClick.Add(this, &LeftSubmenuController::OnOptionsBtnClicked);
}

// SwitchToPanel reaches only the panels in this list, so one left out would stay visible behind
// the next. Handlers call this on each tap, hence the search: tapping chat twice with the same
// screen leaves one entry.
void LeftSubmenuController::Remember(ScreenHandlerUI5* panel) {
  if (!panel) return;
  bool known = std::any_of(m_AllPanels.begin(), m_AllPanels.end(),
                           [panel](const engine::Ref<ScreenHandlerUI5>& p) { return p.Get() == panel; });
  if (!known) m_AllPanels.emplace_back(panel);
}

// Remember has to come before SwitchToPanel, or a panel opened for the first time would not be in
// the list to be shown. A null panel matches no entry, so the others are simply hidden.
void LeftSubmenuController::Open(eLastPanel value, ScreenHandlerUI5* panel) {
  s_LastPanel = value;
  Remember(panel);
  SwitchToPanel(panel, true);
}

void LeftSubmenuController::OnChatBtnClicked() {
  Open(Chat, PanelScreen<ScreenHandler_LeftMenuChatUI>());
}

void LeftSubmenuController::OnGiftBtnClicked() {
  s_LastPanel = Gift;  // the rows of a new panel read it to pick their mailbox
  Open(Gift, PanelScreen<ScreenHandler_LeftMenuGiftUI>());
}

void LeftSubmenuController::OnMessagesBtnClicked() {
  // Open stores this value too, but only after its argument has been evaluated, and that argument
  // is the call that may create the panel.
  s_LastPanel = Message;
  Open(Message, PanelScreen<ScreenHandler_LeftMenuMessageUI>());
}

void LeftSubmenuController::OnNotificationsBtnClicked() {
  Open(Notification, PanelScreen<ScreenHandler_LeftMenuNotificationUI>());
}

void LeftSubmenuController::OnOptionsBtnClicked() {
  Open(Option, PanelScreen<ScreenHandler_LeftMenuOptionsUI>());
}

// Unlike the tabs, this does not go through Open: the account page is shown without hiding the
// panel already there. Remembering it still lets the next tab, or CloseAllPanels, hide it.
void LeftSubmenuController::OnAccountBtnClicked() {
  s_LastPanel = Account;
  ScreenHandlerUI5* account = PanelScreen<AccountUI>();
  Remember(account);
  if (account) account->ShowScreen(true);
}

void LeftSubmenuController::OnAccountBackClicked() {
  s_LastPanel = Option;
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  ScreenHandlerUI5* options = menus->FindMenu<ScreenHandler_LeftMenuOptionsUI>();
  if (!options) {
    options = PanelScreen<ScreenHandler_LeftMenuOptionsUI>();
    Remember(options);
  } else if (options->IsHidden()) {
    // This happens when the frame was closed on the account page: closing hid both panels, and
    // OpenLastPanel brought back only the account. Going back must then show the options again.
    options->ShowScreen(true);
  }
  // The account is looked up and not created, so going back cannot make a page merely to hide it.
  // By now the options panel has been dealt with and can take its place.
  if (auto* account = menus->FindMenu<AccountUI>()) account->HideScreen(true);
}

// Tells the tab controller which button counts as chosen when a panel is opened from code and not
// by a tap. Opening the panel is left to the handler called next.
void LeftSubmenuController::MarkTab(const engine::Ref<engine::Button>& button) {
  if (m_TabController && button) m_TabController->OnTabClicked(button.Get());
}

void LeftSubmenuController::OpenLastPanel() {
  switch (s_LastPanel) {
    case Chat:
      MarkTab(m_ChatBtn);
      OnChatBtnClicked();
      break;
    case Gift:
      MarkTab(m_GiftBtn);
      OnGiftBtnClicked();
      break;
    case Message:
      MarkTab(m_MessagesBtn);
      OnMessagesBtnClicked();
      break;
    case Notification:
      MarkTab(m_NotificationsBtn);
      OnNotificationsBtnClicked();
      break;
    case Option:
      MarkTab(m_OptionsBtn);
      OnOptionsBtnClicked();
      break;
    case Account:
      // The account page has no tab of its own and is marked under options, the panel its back
      // button leads to.
      MarkTab(m_OptionsBtn);
      OnAccountBtnClicked();
      break;
  }
}

// No remembered panel matches a null target, so all of them are hidden. s_LastPanel is left alone,
// which lets OpenLastPanel return to the same panel next time.
void LeftSubmenuController::CloseAllPanels() {
  SwitchToPanel(nullptr, true);
}

void LeftSubmenuController::SwitchToPanel(ScreenHandlerUI5* targetPanel, bool immediately) {
  for (const engine::Ref<ScreenHandlerUI5>& panel : m_AllPanels) {
    // Nothing here removes entries from the list, so a ref that tests empty is passed over.
    if (!panel) continue;
    if (panel.Get() == targetPanel) {
      panel->ShowScreen(immediately);
    } else {
      panel->HideScreen(immediately);
    }
  }
}

// --- ScreenHandler_LeftMenuUI ------------------------------------------------------------------------------

void ScreenHandler_LeftMenuUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_LeftMenuPanel", m_LeftMenuPanel).Add("m_LeftSubmenuController", m_LeftSubmenuController);
  fields.Add("GiftMailTabNotif", GiftMailTabNotif).Add("TxtGiftMailTabNotifNum", TxtGiftMailTabNotifNum);
  fields.Add("SysMailTabNotif", SysMailTabNotif).Add("TxtSysMailTabNotifNum", TxtSysMailTabNotifNum);
  fields.Add("ChatTabNotif", ChatTabNotif);
  fields.Action("ClickAllianceTab", this, &ScreenHandler_LeftMenuUI::ClickAllianceTab);
  fields.Action("ClickChatTab", this, &ScreenHandler_LeftMenuUI::ClickChatTab);
}

void ScreenHandler_LeftMenuUI::OnScreenInit() {
  // Its tabs wait for the tutorial's leave as the main screen's buttons do.
  UI_Event::LockButtonsUnder(Object());
  if (!m_LeftMenuPanel) return;
  SetPrimaryRevealer(m_LeftMenuPanel.Get());
  m_LeftMenuPanel->OnClose.Add(this, &ScreenHandler_LeftMenuUI::OnPanelClose);
}

void ScreenHandler_LeftMenuUI::OnScreenShow() {
  if (ScreenHandler_MainUI* main = MainScreen()) main->OnLeftUIShown();
  if (m_LeftSubmenuController) m_LeftSubmenuController->OpenLastPanel();
}

void ScreenHandler_LeftMenuUI::OnScreenHide() {
  if (ScreenHandler_MainUI* main = MainScreen()) main->OnLeftUIHidden();
  if (m_LeftSubmenuController) m_LeftSubmenuController->CloseAllPanels();
}

// Leaving goes through the main screen's icon handler and not straight to hiding, so the back key
// and the icon share one path. The answer is true even when there is no main screen.
bool ScreenHandler_LeftMenuUI::HandleDeviceBack() {
  if (ScreenHandler_MainUI* main = MainScreen()) main->OnClickLeftMenuIcon();
  return true;
}

void ScreenHandler_LeftMenuUI::ClickAllianceTab() {
  // Setting the count to 0 is what puts out the chat marks: OnUpdate reads it on its next pass in
  // building mode.
  if (CityStatsManager* stats = CityStatsManager::getInst()) stats->SetRequestAboutAllianceNum(0);
}

// Answers true only when the menu was open and the main screen was there to act, so the caller can
// tell whether the tap was used. A menu that is missing, disabled or hidden leaves the tap alone.
bool ScreenHandler_LeftMenuUI::CloseOnCityTap() {
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  auto* menu = menus->FindMenu<ScreenHandler_LeftMenuUI>();
  if (!menu || !menu->UIEnabled() || menu->IsHidden()) return false;
  ScreenHandler_MainUI* main = menus->FindMenu<ScreenHandler_MainUI>();
  if (!main) return false;
  main->OnClickLeftMenuIcon();
  return true;
}

// The cut lies above 99: 99 stays "99" and 100 becomes "99+", so an unread count takes at most
// three characters.
std::string ScreenHandler_LeftMenuUI::BadgeCount(int count) {
  return count > 99 ? std::string("99+") : std::to_string(count);
}

void ScreenHandler_LeftMenuUI::OnUpdate() {
  // In other modes the marks keep whatever state they had last.
  if (Bootstrap::sCurrentMode != eGameMode::Building) return;
  // The chat: a pending alliance request lights its tab, and the chat page's own badges.
  CityStatsManager* stats = CityStatsManager::getInst();
  bool chat = stats && stats->RequestAboutAllianceNum() >= 1;
  SetShown(ChatTabNotif, chat);
  // The page may not have been made yet, so it is looked up on each pass and its badges join in
  // once it exists.
  if (auto* page = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuChatUI>()) {
    SetShown(page->AllianceTabNotif, chat);
    SetShown(page->ChatTabNotif, chat);
  }

  // The mail tabs, on the frame and on their own panels once made.
  MenuManagerTorv* menus = MenuManagerTorv::Instance();
  auto* messages = menus->FindMenu<ScreenHandler_LeftMenuMessageUI>();
  auto* gifts = menus->FindMenu<ScreenHandler_LeftMenuGiftUI>();
  struct Badge {
    MailManager* mailbox;
    engine::SceneObject* marker;
    engine::Label* count;
    engine::SceneObject* panelMarker;
    engine::Label* panelCount;
  };
  // Each row ties a mailbox to the two places that show its count, the frame's tab and the panel's
  // own. The table is rebuilt on each pass because a panel can appear between passes, and its raw
  // pointers are not kept beyond this one.
  const Badge badges[] = {
      {SysMailManager::Instance(), SysMailTabNotif.Get(), TxtSysMailTabNotifNum.Get(),
       messages ? messages->SysMailTabNotif.Get() : nullptr,
       messages ? messages->TxtSysMailTabNotifNum.Get() : nullptr},
      {GiftMailManager::Instance(), GiftMailTabNotif.Get(), TxtGiftMailTabNotifNum.Get(),
       gifts ? gifts->GiftMailTabNotif.Get() : nullptr,
       gifts ? gifts->TxtGiftMailTabNotifNum.Get() : nullptr},
  };
  for (const Badge& badge : badges) {
    const int unread = badge.mailbox ? badge.mailbox->UnreadMailNum() : 0;
    for (auto [marker, count] :
         {std::pair{badge.marker, badge.count}, std::pair{badge.panelMarker, badge.panelCount}}) {
      if (marker) marker->SetActive(unread >= 1);
      // The text is written only while the marker shows. With 120 unread both places read "99+";
      // at 0 the markers go off and the labels keep their old text unseen.
      if (unread >= 1 && count) count->SetText(BadgeCount(unread));
    }
  }
}

// --- ScreenHandler_LeftMenuNotificationUI ------------------------------------------------------------------

void ScreenHandler_LeftMenuNotificationUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_Panel", m_Panel);
}

// The panel is what showing and hiding the page reveals, as on the other side pages.
void ScreenHandler_LeftMenuNotificationUI::OnScreenInit() {
  if (m_Panel) SetPrimaryRevealer(m_Panel.Get());
}

// --- LeftRightMenuIcon -------------------------------------------------------------------------------------

void LeftRightMenuIcon::Describe(engine::Fields& fields) {
  fields.Add("m_OpenedSprite", m_OpenedSprite);
}

void LeftRightMenuIcon::OnCreate() {
  m_Image = Object().GetComponent<engine::UIImage>();
  m_Revealer = Object().GetComponent<CanvasGroupRevealer>();
  if (!m_Image) DebugUtils::Error("m_Image is missing. Please fix in editor");
  if (!m_Revealer) DebugUtils::Error("m_Revealer is missing. Please fix in editor");
  if (!m_OpenedSprite) DebugUtils::Error("m_OpenedSprite  is missing, Please fix in editor");
  // The closed look is taken from the image before the handlers are attached; read after an
  // opening, it would be the opened sprite and OnClose could not put the first one back.
  if (m_Image) m_OriginalSprite = m_Image->GetSprite();
  if (m_Revealer) {
    m_Revealer->OnOpen.Add(this, &LeftRightMenuIcon::OnOpen);
    m_Revealer->OnClose.Add(this, &LeftRightMenuIcon::OnClose);
  }
}

void LeftRightMenuIcon::OnOpen(CanvasGroupRevealer& panel) {
  (void)panel;
  if (m_Image) m_Image->SetSprite(m_OpenedSprite);
}

void LeftRightMenuIcon::OnClose(CanvasGroupRevealer& panel) {
  (void)panel;
  if (m_Image) m_Image->SetSprite(m_OriginalSprite);
  // Closing also hides the chat through the chat page's switcher. Both the page and the switcher
  // may be absent, and then only the sprite changes.
  if (auto* page = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuChatUI>())
    if (page->m_ChatPanelSwitcher) page->m_ChatPanelSwitcher->HideChat();
}
