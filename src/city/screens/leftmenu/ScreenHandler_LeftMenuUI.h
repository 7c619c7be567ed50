#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine

class CanvasGroupRevealer;
class TabController;

// The tabs of the side menu and the one side panel they show at a time. The panel opened last is opened
// again the next time the menu opens, for as long as the program runs.
class LeftSubmenuController : public engine::Component {
 public:
  enum eLastPanel : int { Chat = 0, Gift = 1, Message = 2, Notification = 3, Option = 4, Account = 5 };

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  static eLastPanel CurPanel() { return s_LastPanel; }
  // Where the next opening starts (the mail's go-to action asks for the system messages).
  static void SetCurPanel(eLastPanel panel) { s_LastPanel = panel; }

  void OnChatBtnClicked();
  void OnGiftBtnClicked();
  void OnMessagesBtnClicked();
  void OnNotificationsBtnClicked();
  void OnOptionsBtnClicked();
  // The account page over the options page, which stays open under it.
  void OnAccountBtnClicked();
  // From the account page back to the options page.
  void OnAccountBackClicked();

  void OpenLastPanel();
  void CloseAllPanels();
  // Shows the target (none: no panel) and hides every other panel opened so far.
  void SwitchToPanel(ScreenHandlerUI5* targetPanel, bool immediately);

  // The side panels opened so far, each once.
  const std::vector<engine::Ref<ScreenHandlerUI5>>& AllPanels() const { return m_AllPanels; }

  engine::Ref<engine::Button> m_ChatBtn;
  engine::Ref<engine::Button> m_GiftBtn;
  engine::Ref<engine::Button> m_MessagesBtn;
  engine::Ref<engine::Button> m_NotificationsBtn;
  engine::Ref<engine::Button> m_OptionsBtn;
  engine::Ref<TabController> m_TabController;

 private:
  void Remember(ScreenHandlerUI5* panel);
  void Open(eLastPanel value, ScreenHandlerUI5* panel);
  void MarkTab(const engine::Ref<engine::Button>& button);

  std::vector<engine::Ref<ScreenHandlerUI5>> m_AllPanels;
  static inline eLastPanel s_LastPanel = Chat;
};

// The side menu's frame: five tabs with the unread badges of the mail and the chat, over one side panel.
// While it is open the main screen's corner groups step aside.
class ScreenHandler_LeftMenuUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  void OnUpdate() override;
  // Closes the menu.
  bool HandleDeviceBack() override;

  void ClickAllianceTab();
  void ClickChatTab() {}

  // A tap on the city while the menu is open closes the menu and does nothing else: true when it did.
  static bool CloseOnCityTap();
  // The badge text of an unread count: the count, or "99+" past 99.
  static std::string BadgeCount(int count);

  engine::Ref<CanvasGroupRevealer> m_LeftMenuPanel;
  engine::Ref<LeftSubmenuController> m_LeftSubmenuController;
  engine::Ref<engine::SceneObject> GiftMailTabNotif;
  engine::Ref<engine::Label> TxtGiftMailTabNotifNum;
  engine::Ref<engine::SceneObject> SysMailTabNotif;
  engine::Ref<engine::Label> TxtSysMailTabNotifNum;
  engine::Ref<engine::SceneObject> ChatTabNotif;

 private:
  void OnPanelClose(CanvasGroupRevealer& panel) { (void)panel; }
};

// The notifications page of the side menu: nothing of its own; the back key goes past it.
class ScreenHandler_LeftMenuNotificationUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  bool HandleDeviceBack() override { return false; }

  engine::Ref<CanvasGroupRevealer> m_Panel;
};

// A menu button's picture that follows its animated panel: the open picture once the panel has opened, the
// button's own once it has closed.
class LeftRightMenuIcon : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void OnOpen(CanvasGroupRevealer& panel);
  void OnClose(CanvasGroupRevealer& panel);

  std::shared_ptr<engine::Sprite> m_OpenedSprite;
  std::shared_ptr<engine::Sprite> m_OriginalSprite;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<engine::UIImage> m_Image;
};
