#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class InputField;
class Label;
class RectTransform;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine

class CanvasGroupRevealer;
class ChatUI;

TORV_ENUM(eChatMode, int32_t, eHidden = 0, eGeneral = 1, eVeteran = 2, eExpert = 3, eAlliance = 4);

// A message of a local channel, made once and only read.
struct ChatMessage {
  std::shared_ptr<engine::Sprite> Icon;
  int32_t Level = 0;
  std::string Name;
  std::string Time;
  std::string Message;
};

// A row of a local channel: the icon (when one is set), the level, the name, the time and the message. Its
// height follows the message label's.
class ScrollviewContentItem_Chat : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnLateFrame() override;
  void Bind(const ChatMessage& message);

  engine::Ref<engine::UIImage> m_Icon;
  engine::Ref<engine::Label> m_Level;
  engine::Ref<engine::Label> m_Name;
  engine::Ref<engine::Label> m_Time;
  engine::Ref<engine::Label> m_Message;

 private:
  void FitHeight();
  float m_LastMessageHeight = -1;
};

// The input line and the chat's mode, with the plain list of the local channels, which have no server.
class ChatUIController : public engine::Component {
 public:
  static constexpr int kLocalRows = 30;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void SendChat();
  void SwitchToChatMode(eChatMode mode);
  eChatMode ChatMode() const { return m_ChatMode; }
  void AddChat(const ChatMessage& message);
  void ClearChat(bool showSpinner);
  void ResetScroll();
  void HideChat() {}
  // Empties the input line.
  void ClearInput();
  size_t LocalRowCount() const { return m_ChatItems.size(); }

  engine::Ref<engine::InputField> m_Input;
  engine::Ref<engine::RectTransform> m_ChatList;
  engine::Ref<engine::SceneObject> m_ChatItemTemplate;
  engine::Ref<engine::SceneObject> m_LocalPanel;  // the local rooms' list, shown while one is chosen
  eChatMode m_ChatMode = eChatMode::eGeneral;

 private:
  void TrimChat();
  std::vector<engine::Ref<ScrollviewContentItem_Chat>> m_ChatItems;
};

// Switches the chat between its global and alliance tabs and remembers the choice.
class ChatPanelSwitcher : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void SwitchToGlobalChat();
  void SwitchToAllianceChat();
  void HideChat() {}

  engine::Ref<ChatUI> m_AlliancePanel;
  engine::Ref<ChatUIController> m_ChatController;
  engine::Ref<engine::SceneObject> m_AllianceTab;
  engine::Ref<engine::SceneObject> m_GlobalTab;
  // The look of the chosen tab and of the other one, so that the tabs say which chat is open.
  std::shared_ptr<engine::Sprite> m_ChosenTabSprite;
  std::shared_ptr<engine::Sprite> m_OtherTabSprite;
  engine::Color m_ChosenTabInk = engine::Color::White();
  engine::Color m_OtherTabInk = engine::Color::White();

 private:
  void MarkTab(engine::SceneObject* tab, bool chosen);
  void MarkTabs(bool global);
};

// The chooser of the global panel's three local channels.
class GlobalChatUIController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void SwitchToGeneral();
  void SwitchToVeterans();
  void SwitchToExperts();
  void Init() {}

  engine::Ref<ChatUIController> m_ChatController;
};

// The chat page of the side menu: the global and alliance tabs over their lists.
class ScreenHandler_LeftMenuChatUI : public ScreenHandlerUI5 {
 public:
  static constexpr const char* kLastVisitedChat = "lastVisitedChat";

  void Describe(engine::Fields& fields) override;
  DisableMode GetDisableMode() override { return DisableMode::SetScale; }
  bool HandleDeviceBack() override { return false; }
  void OnScreenInit() override;
  void OnScreenShow() override;

  void OnClickAllianceTab();
  void OnClickGlobalTab();
  void SwitchChatByPref();

  engine::Ref<CanvasGroupRevealer> m_Panel;
  engine::Ref<ChatUI> m_ChatUI;
  engine::Ref<ChatPanelSwitcher> m_ChatPanelSwitcher;
  engine::Ref<engine::Button> m_AllianceTab;
  engine::Ref<engine::Button> m_GlobalTab;
  engine::Ref<engine::SceneObject> m_ChatPanelAlliance;
  engine::Ref<engine::SceneObject> m_ChatPanelGlobal;
  engine::Ref<engine::SceneObject> AllianceTabNotif;
  engine::Ref<engine::SceneObject> ChatTabNotif;
  engine::Ref<engine::Label> TxtChatTabNotifNum;
};
