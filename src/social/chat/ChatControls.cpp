/*
 * Runs the chat page of the side menu. A tab click goes through the screen to the switcher, which
 * restyles the tabs, tells ChatUI which channel to show and stores the choice; the screen then
 * swaps the two panels and asks ChatUI for entries. Typed text goes out through ChatUI in the
 * general and alliance modes, while the veteran and expert modes only add a row on this device.
 * The mode kept by ChatUIController picks between these paths, and the hidden mode stops both
 * sending and adding.
 */
#include "social/chat/ChatControls.h"

#include <algorithm>

#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/PrefsManager.h"
#include "social/chat/ChatUI.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScrollviewContentItem_Chat);
TORV_COMPONENT(ChatUIController);
TORV_COMPONENT(ChatPanelSwitcher);
TORV_COMPONENT(GlobalChatUIController);
TORV_COMPONENT(ScreenHandler_LeftMenuChatUI);
TORV_SCREEN(ScreenHandler_LeftMenuChatUI, "LeftMenuUI/LeftMenuChatUI");

namespace {

// The most rows one TrimChat call may remove, one above kLocalRows. AddChat trims after each new
// row, so a normal call removes at most one and the bound only stops a runaway loop.
constexpr int kTrimBound = 31;

// Looks the screen up on every call instead of keeping a pointer. The result is null when there is
// no such screen or its m_ChatUI is not set, so callers must test it.
ChatUI* TheChat() {
  auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuChatUI>();
  return screen ? screen->m_ChatUI.Get() : nullptr;
}

void Remember(std::string_view chat) {
  if (PrefsManager* prefs = PrefsManager::getInst())
    prefs->SetString(ScreenHandler_LeftMenuChatUI::kLastVisitedChat, chat);
}

}  // namespace

// --- a local channel's row ---------------------------------------------------------------------------------

void ScrollviewContentItem_Chat::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Icon", m_Icon).Add("m_Level", m_Level).Add("m_Name", m_Name).Add("m_Time", m_Time);
  fields.Add("m_Message", m_Message);
}

void ScrollviewContentItem_Chat::Bind(const ChatMessage& message) {
  if (m_Icon) {
    // The icon's object is switched both ways, so a row bound again without an icon does not keep
    // the old picture.
    m_Icon->Object().SetActive(message.Icon != nullptr);
    if (message.Icon) m_Icon->SetSprite(message.Icon);
  }
  if (m_Level) m_Level->SetText(std::to_string(message.Level));
  if (m_Name) m_Name->SetText(message.Name);
  if (m_Time) m_Time->SetText(message.Time);
  if (m_Message) {
    // Rich text goes off before the text is set, so tags typed by a player show as plain
    // characters and cannot restyle the row.
    m_Message->SetRichText(false);
    m_Message->SetText(message.Message);
  }
  // Comes last because the row's height depends on the message just written. If the label changes
  // size later, OnLateFrame fits the row again.
  FitHeight();
}

// Takes the larger of the row's present height and the reach of the label, which is its height
// minus its y offset. With a row of 60 and a label 80 high at y -25, that is max(60, 105) = 105.
// Since the present height takes part, the row can grow but does not shrink for a shorter message.
void ScrollviewContentItem_Chat::FitHeight() {
  auto* rect = GetComponent<engine::RectTransform>();
  auto* label = m_Message ? m_Message->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !label) return;
  // Stored even when the row keeps its height; otherwise OnLateFrame would see a difference and
  // refit on every frame.
  m_LastMessageHeight = label->Size().y;
  const float height = std::max(rect->Size().y, m_LastMessageHeight - label->AnchoredPosition().y);
  rect->SetSizeDelta({rect->SizeDelta().x, height});
  if (auto* layout = GetComponent<engine::LayoutElement>()) layout->SetMinSize({-1, height});
}

// The exact float comparison is enough, because the stored value is a plain copy of an earlier
// reading of the same size. It starts at -1, so a row that was never fitted is fitted here.
void ScrollviewContentItem_Chat::OnLateFrame() {
  auto* label = m_Message ? m_Message->GetComponent<engine::RectTransform>() : nullptr;
  if (label && label->Size().y != m_LastMessageHeight) FitHeight();
}

// --- the input line and the mode ---------------------------------------------------------------------------

void ChatUIController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Input", m_Input).Add("m_ChatList", m_ChatList).Add("m_ChatItemTemplate", m_ChatItemTemplate);
  fields.Add("m_LocalPanel", m_LocalPanel);
  fields.Action("SendChat", this, &ChatUIController::SendChat);
}

void ChatUIController::OnCreate() {
  // A missing template is only reported here; AddChat tests it again and then drops the message.
  if (!m_ChatItemTemplate) DebugUtils::Error("The chat row template is missing");
  m_ChatItems.clear();
}

// In the general and alliance modes the typed text stays in the input line, as only the local
// branch empties it here. ClearInput is public for whoever handles the sent message.
void ChatUIController::SendChat() {
  if (m_ChatMode == eChatMode::eHidden) return;
  const std::string text = m_Input ? m_Input->Text() : std::string();
  if (!text.empty()) {
    if (m_ChatMode == eChatMode::eGeneral || m_ChatMode == eChatMode::eAlliance) {
      if (ChatUI* chat = TheChat()) chat->RequestSendChat(text);
    } else {
      AddChat(ChatMessage{.Icon = nullptr, .Level = 10, .Name = "me", .Time = "2:30", .Message = text});
      ClearInput();
    }
  }
  // Stands outside the text test, so in the local modes the list is scrolled even when nothing was
  // typed.
  if (m_ChatMode == eChatMode::eVeteran || m_ChatMode == eChatMode::eExpert) ResetScroll();
}

void ChatUIController::ClearInput() {
  if (m_Input) m_Input->SetText("");
}

// The panel is set even when the mode stays the same, which brings its visibility in line on a
// first call too. The rows are left alone: veteran and expert share one list, and ClearChat is a
// separate call.
void ChatUIController::SwitchToChatMode(eChatMode mode) {
  if (m_ChatMode != mode) m_ChatMode = mode;
  if (m_LocalPanel) m_LocalPanel->SetActive(mode == eChatMode::eVeteran || mode == eChatMode::eExpert);
}

void ChatUIController::AddChat(const ChatMessage& message) {
  if (m_ChatMode == eChatMode::eHidden) return;
  if (!m_ChatItemTemplate || !m_ChatList) return;
  engine::SceneObject& row = engine::Clone(*m_ChatItemTemplate, &m_ChatList->Object());
  // The clone is switched on explicitly, so the template itself can stay inactive in the scene.
  row.SetActive(true);
  auto* item = row.GetComponent<ScrollviewContentItem_Chat>();
  // A clone without the row component would stay in the list untracked, where neither TrimChat nor
  // ClearChat could remove it, so it is destroyed at once.
  if (!item) {
    engine::Destroy(row);
    return;
  }
  item->Bind(message);
  m_ChatItems.emplace_back(item);
  TrimChat();
}

// AddChat appends at the back, so the front row is the oldest. With 31 rows held, one pass removes
// the first and leaves 30.
void ChatUIController::TrimChat() {
  int removed = 0;
  while (m_ChatItems.size() > size_t(kLocalRows)) {
    if (removed == kTrimBound) {
      DebugUtils::Error("Something is wrong with TrimChat()'s while loop.");
      break;
    }
    // The reference is copied out before the erase, which would otherwise drop the only handle to
    // the row. It is tested because the row's object may already be gone.
    engine::Ref<ScrollviewContentItem_Chat> oldest = m_ChatItems.front();
    m_ChatItems.erase(m_ChatItems.begin());
    if (oldest) engine::Destroy(oldest->Object());
    ++removed;
  }
}

void ChatUIController::ClearChat(bool showSpinner) {
  (void)showSpinner;
  for (const engine::Ref<ScrollviewContentItem_Chat>& item : m_ChatItems)
    if (item) engine::Destroy(item->Object());
  m_ChatItems.clear();
}

void ChatUIController::ResetScroll() {
  engine::ScrollRect* scroll =
      m_ChatList ? m_ChatList->Object().GetComponentInParent<engine::ScrollRect>() : nullptr;
  if (scroll) scroll->SetVerticalNormalizedPosition(0);
}

// --- the tab switcher --------------------------------------------------------------------------------------

void ChatPanelSwitcher::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_AlliancePanel", m_AlliancePanel).Add("m_ChatController", m_ChatController);
  fields.Add("m_AllianceTab", m_AllianceTab).Add("m_GlobalTab", m_GlobalTab);
  fields.Add("m_ChosenTabSprite", m_ChosenTabSprite).Add("m_OtherTabSprite", m_OtherTabSprite);
  fields.Add("m_ChosenTabInk", m_ChosenTabInk).Add("m_OtherTabInk", m_OtherTabInk);
}

// Missing references are reported but stop nothing; the switching methods test each one and skip
// what is not set.
void ChatPanelSwitcher::OnCreate() {
  // The controller sits beside the chat it types for, when nothing binds it here.
  if (!m_ChatController && m_AlliancePanel)
    m_ChatController = m_AlliancePanel->GetComponent<ChatUIController>();
  if (!m_ChatController) DebugUtils::Error("ChatPanelSwitcher: m_ChatController is not set");
  if (!m_AlliancePanel) DebugUtils::Error("ChatPanelSwitcher: m_AlliancePanel is not set");
  if (!m_AllianceTab) DebugUtils::Error("ChatPanelSwitcher: m_AllianceTab is not set");
  if (!m_GlobalTab) DebugUtils::Error("ChatPanelSwitcher: m_GlobalTab is not set");
}

void ChatPanelSwitcher::SwitchToGlobalChat() {
  if (m_GlobalTab) m_GlobalTab->SetAsLastSibling();
  MarkTabs(true);
  if (m_AlliancePanel) m_AlliancePanel->SwitchToGlobalChat();
  Remember("Global");
}

void ChatPanelSwitcher::SwitchToAllianceChat() {
  MarkTabs(false);
  if (m_AlliancePanel) m_AlliancePanel->SwitchToAllianceChat();
  Remember("Alliance");
}

// The second tab gets the negated flag, so the two can never both be marked as chosen.
void ChatPanelSwitcher::MarkTabs(bool global) {
  MarkTab(m_GlobalTab.Get(), global);
  MarkTab(m_AllianceTab.Get(), !global);
}

// A tab keeps its picture when the matching sprite is not set. The ink and outline go to a
// descendant named "Label", so renaming that object in the template silently loses them.
void ChatPanelSwitcher::MarkTab(engine::SceneObject* tab, bool chosen) {
  if (!tab) return;
  const std::shared_ptr<engine::Sprite>& sprite = chosen ? m_ChosenTabSprite : m_OtherTabSprite;
  if (auto* image = tab->GetComponent<engine::UIImage>(); image && sprite) image->SetSprite(sprite);
  if (engine::SceneObject* word = FindDescendant(*tab, "Label")) {
    if (auto* label = word->GetComponent<engine::Label>()) {
      label->SetColor(chosen ? m_ChosenTabInk : m_OtherTabInk);
      label->SetOutline(chosen);
    }
  }
}

// --- the local channels ------------------------------------------------------------------------------------

void GlobalChatUIController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_ChatController", m_ChatController);
  fields.Action("SwitchToGeneral", this, &GlobalChatUIController::SwitchToGeneral);
  fields.Action("SwitchToVeterans", this, &GlobalChatUIController::SwitchToVeterans);
  fields.Action("SwitchToExperts", this, &GlobalChatUIController::SwitchToExperts);
}

// A bound controller wins over one found among the parents. If neither exists, the three switch
// methods do nothing.
void GlobalChatUIController::OnCreate() {
  if (m_ChatController) return;
  m_ChatController = Object().GetComponentInParent<ChatUIController>();
}

void GlobalChatUIController::SwitchToGeneral() {
  if (m_ChatController) m_ChatController->SwitchToChatMode(eChatMode::eGeneral);
}

void GlobalChatUIController::SwitchToVeterans() {
  if (m_ChatController) m_ChatController->SwitchToChatMode(eChatMode::eVeteran);
}

void GlobalChatUIController::SwitchToExperts() {
  if (m_ChatController) m_ChatController->SwitchToChatMode(eChatMode::eExpert);
}

// --- the screen --------------------------------------------------------------------------------------------

void ScreenHandler_LeftMenuChatUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_Panel", m_Panel).Add("m_ChatUI", m_ChatUI).Add("m_ChatPanelSwitcher", m_ChatPanelSwitcher);
  fields.Add("m_AllianceTab", m_AllianceTab).Add("m_GlobalTab", m_GlobalTab);
  fields.Add("m_ChatPanelAlliance", m_ChatPanelAlliance).Add("m_ChatPanelGlobal", m_ChatPanelGlobal);
  fields.Add("AllianceTabNotif", AllianceTabNotif).Add("ChatTabNotif", ChatTabNotif);
  fields.Add("TxtChatTabNotifNum", TxtChatTabNotifNum);
  fields.Action("OnClickAllianceTab", this, &ScreenHandler_LeftMenuChatUI::OnClickAllianceTab);
  fields.Action("OnClickGlobalTab", this, &ScreenHandler_LeftMenuChatUI::OnClickGlobalTab);
}

void ScreenHandler_LeftMenuChatUI::OnScreenInit() {
  if (m_Panel) SetPrimaryRevealer(m_Panel.Get());
  // Both tabs start hidden, but their click handlers are attached all the same, so showing a tab
  // later is enough to make it work.
  for (const engine::Ref<engine::Button>& tab : {m_AllianceTab, m_GlobalTab})
    if (tab) tab->Object().SetActive(false);
  if (m_AllianceTab) m_AllianceTab->OnClick.Add(this, &ScreenHandler_LeftMenuChatUI::OnClickAllianceTab);
  if (m_GlobalTab) m_GlobalTab->OnClick.Add(this, &ScreenHandler_LeftMenuChatUI::OnClickGlobalTab);
  SwitchChatByPref();
}

// Each showing settles the alliance afresh: a join or a leave since the last one decides which chat serves.
void ScreenHandler_LeftMenuChatUI::OnScreenShow() {
  if (m_ChatUI) m_ChatUI->Init();
}

void ScreenHandler_LeftMenuChatUI::SwitchChatByPref() {
  OnClickGlobalTab();
  Remember("Global");
}

// The switcher runs first, so ChatUI has been told of the channel before it is asked for entries.
void ScreenHandler_LeftMenuChatUI::OnClickAllianceTab() {
  if (m_ChatPanelSwitcher) m_ChatPanelSwitcher->SwitchToAllianceChat();
  if (m_ChatPanelAlliance) m_ChatPanelAlliance->SetActive(true);
  if (m_ChatPanelGlobal) m_ChatPanelGlobal->SetActive(false);
  if (m_ChatUI) m_ChatUI->RequestGetChat();
}

// Also reached from OnScreenInit through SwitchChatByPref, so the first request for entries goes
// out without a click.
void ScreenHandler_LeftMenuChatUI::OnClickGlobalTab() {
  if (m_ChatPanelSwitcher) m_ChatPanelSwitcher->SwitchToGlobalChat();
  if (m_ChatPanelGlobal) m_ChatPanelGlobal->SetActive(true);
  if (m_ChatPanelAlliance) m_ChatPanelAlliance->SetActive(false);
  if (m_ChatUI) m_ChatUI->RequestGetChat();
}
