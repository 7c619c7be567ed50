/*
 * Runs the chat panel: it fetches and lists global and alliance messages, sends the player's own,
 * and carries out the answers given on rows, such as join requests and monster loans. While the
 * panel is enabled, a frame timer asks for new entries; Send queues the command and hands the
 * reply to a Response_ method, whose batch goes through m_Feed into the tab's ScrollList. Answers
 * take two steps: a row is stored as the target first, then a confirmation sends the command, and
 * a successful reply asks for the deletion of the answered entry. Join requests and loans share
 * choosenRequestID and processedChatItem, which hold the row last acted on in either. Replies for
 * a channel or alliance no longer current are dropped.
 */
#include "social/chat/ChatUI.h"

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "campaign/screens/MonsterSelectorUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/grid/ScrollviewContentItem_Monster.h"
#include "collection/grid/ScrollviewContent_MonsterGrid.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "protocol/social/ChatCommands.h"
#include "social/alliance/UIAllianceData.h"
#include "social/chat/ChatControls.h"
#include "social/chat/ChatRows.h"
#include "social/details/PlayerDetailsUI.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"
#include "ui/lists/ScrollList.h"

TORV_COMPONENT(ChatUI);

namespace {

// Success status of both kinds of sent message, and also of accepting or refusing a join request.
constexpr int32_t kSent = 1;
// The two chats report a ban with different numbers: a global send tests for 2, an alliance send
// for 3.
constexpr int32_t kGlobalBanned = 2;
constexpr int32_t kAllianceBanned = 3;
constexpr int32_t kLent = 1;
// These texts are looked up by number, through another GetText overload than the string keys given
// to ChatText.
constexpr int32_t kTextOnLoan = 687;
constexpr int32_t kTextInDefence = 688;
const engine::Color kWarningRed{1, 0.25f, 0.25f, 1};
// The order matters: the first code is the fallback of OnSetGlobalChannel.
constexpr const char* kChannelCodes[] = {"EN", "FR", "IT", "SP", "PT", "GM", "RU", "JP", "KR", "CN", "TW"};

// Queues a command whose reply goes to the chat while it exists.
template <class C, class Handler>
void Send(std::shared_ptr<C> command, ChatUI& chat, Handler handler) {
  // The reply can come after the chat is gone, so the callback holds a Ref and tests it before the
  // call instead of keeping the plain reference.
  engine::Ref<ChatUI> self(&chat);
  // The reply arrives as the base request and is cast back to the type that was sent. A reference
  // cast throws std::bad_cast on a mismatch, so the handler must take the same command type as the
  // one queued.
  command->m_pFunc = [self, handler](TorvRequest& reply) {
    if (self) (self.Get()->*handler)(dynamic_cast<C&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

const std::string& ChatText(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

void Popup(std::string_view key) {
  MsgBox::Instance().OpenPopupMsg(ChatText(key));
}

// Null when the menu manager has no such screen, so callers test the result before using it.
ScreenHandler_LeftMenuChatUI* ChatScreen() {
  return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuChatUI>();
}

int32_t MyUid() {
  return AccountManager::instance().AccountInfo().mUId();
}

}  // namespace

// The strings are the names under which fields and actions are registered, and they need not match
// the member: OnCloseMonstersList runs ClosePicker. Renaming a method here does not call for a new
// string.
void ChatUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("allianceChatList", allianceChatList).Add("globalChatList", globalChatList);
  fields.Add("channelCodeDisplay", channelCodeDisplay).Add("channelsMenu", channelsMenu);
  fields.Add("allianceChatSwitcher", allianceChatSwitcher).Add("m_ChatController", m_ChatController);
  fields.Add("playerChatEnteryColor", playerChatEnteryColor);
  fields.Add("acceptJoinChatEnteryColor", acceptJoinChatEnteryColor);
  fields.Add("leaveAllianceChatEnteryColor", leaveAllianceChatEnteryColor);
  fields.Add("confirmationBox", confirmationBox).Add("selectedMonsterDisplay", selectedMonsterDisplay);
  fields.Add("confirmationMessageDisplay", confirmationMessageDisplay);
  fields.Add("monstersList", monstersList).Add("monstersListNew", monstersListNew);
  fields.Add("m_MonsterGrid", m_MonsterGrid);
  fields.Add("allianceJoinConfirmationBox", allianceJoinConfirmationBox);
  fields.Action("SwitchToGlobalChat", this, &ChatUI::SwitchToGlobalChat);
  fields.Action("SwitchToAllianceChat", this, &ChatUI::SwitchToAllianceChat);
  fields.Action("OnSwitchChannelsMenu", this, &ChatUI::OnSwitchChannelsMenu);
  fields.Action("OnSetGlobalChannel", this, &ChatUI::OnSetGlobalChannel);
  fields.Action("OnConfirmLendingMonster", this, &ChatUI::OnConfirmLendingMonster);
  fields.Action("OnConfirmDecision", this, &ChatUI::OnConfirmDecision);
  fields.Action("OnDoubleConfirmAllianceJoinDecision", this, &ChatUI::OnDoubleConfirmAllianceJoinDecision);
  fields.Action("OnCancelDecision", this, &ChatUI::OnCancelDecision);
  fields.Action("OnCancelLending", this, &ChatUI::OnCancelLending);
  fields.Action("OnCloseMonstersList", this, &ChatUI::ClosePicker);
}

void ChatUI::OnCreate() {
  // A controller set through the fields wins; otherwise one on the same object is used. It may
  // still be null, which is why later methods test it.
  if (!m_ChatController) m_ChatController = GetComponent<ChatUIController>();
}

void ChatUI::OnFirstFrame() {
  TakeMonsterSnapshots();
}

// Copies id, sprite, level and status as they are now. A later change of a monster does not reach
// these copies until OnRefreshMonsters takes them again.
void ChatUI::TakeMonsterSnapshots() {
  myMonstersList.clear();
  const std::optional<MonsterInfoLibrary::Monsters>& mine = MonsterInfoLibrary::instance().GetMyMonsters();
  if (mine) {
    for (const auto& [id, monster] : *mine) {
      // A monster without an object is left out, since its sprite, level and status are read
      // through the pointer.
      if (!monster) continue;
      myMonstersList.push_back(DefendingMonstersDataItem{.monsterID = id,
                                                         .monsterSourceID = 1,
                                                         .itemLogo = monster->Sprite(),
                                                         .itemLevel = std::to_string(monster->Level()),
                                                         .itemStatus = int32_t(monster->Status())});
    }
  }
  // A second, separate copy: OnAssignDetailsToMonsters searches monstersData, not myMonstersList.
  monstersData = myMonstersList;
}

void ChatUI::OnEnable() {
  PopulateMonstersPanel();
  chatMessageLimitSize = kChatMessageLimit;
  // The input field gets the same limit as chatMessageLimitSize, so the two must change together.
  if (m_ChatController && m_ChatController->m_Input)
    m_ChatController->m_Input->SetCharacterLimit(kChatMessageLimit);
  // Counting from zero puts the first poll a full kPollSeconds after enabling, not at once.
  m_SincePoll = 0;
  m_Polling = true;
  SnapToTheListEnd();
}

// Undoes what enabling started: a picker left open is removed, a waiting snap is cancelled and
// polling stops.
void ChatUI::OnDisable() {
  ClosePicker();
  m_SnapIn = -1;
  m_Polling = false;
}

void ChatUI::OnFrame() {
  // Unscaled time keeps polling and snapping at their real pace when the game's time scale is
  // changed or set to zero.
  const float step = GetTime().UnscaledDeltaTime();
  if (m_Polling) {
    m_SincePoll += step;
    if (m_SincePoll >= kPollSeconds) {
      // Set to zero instead of reduced by kPollSeconds, so one long frame leads to a single
      // request and not to a burst of overdue ones.
      m_SincePoll = 0;
      RequestGetChat();
    }
  }
  // A negative m_SnapIn means that no snap is waiting. Once the countdown drops below zero both
  // lists are moved, and the value stays negative, so the move happens once for each
  // SnapToTheListEnd.
  if (m_SnapIn >= 0) {
    m_SnapIn -= step;
    if (m_SnapIn < 0) {
      for (ScrollList* list : {ListOf(false), ListOf(true)})
        if (list && list->scrollRect) list->scrollRect->SetVerticalNormalizedPosition(0);
    }
  }
}

// Only starts the countdown; OnFrame moves the lists. Calling it again before the time is up
// starts the delay anew, so several calls in a row end in one move.
void ChatUI::SnapToTheListEnd() {
  m_SnapIn = kSnapDelaySeconds;
}

// The pointer is null when the list was never set, so callers check it.
ScrollList* ChatUI::ListOf(bool alliance) const {
  return alliance ? allianceChatList.Get() : globalChatList.Get();
}

void ChatUI::Init() {
  RequestAllianceGetInfo();
  OnPrewarmGlobalChat();
}

// Asks without looking at the screen or the chat mode, unlike RequestGetChat, so the global feed
// can be filled before the chat is opened.
void ChatUI::OnPrewarmGlobalChat() {
  auto command = std::make_shared<TorvProtocol::R_GetGlobalChat>();
  command->cLn = GlobalChatChannelCode;
  command->cMaxId = m_Feed.lastGlobalChatID;
  Send(command, *this, &ChatUI::Response_GetGlobalChat);
}

// --- the alliance ---

void ChatUI::SetAllianceUsable(bool usable) {
  if (allianceChatSwitcher) allianceChatSwitcher->SetInteractable(usable);
}

// Another alliance's chat starts from its first entry; without one the chat goes back to the global tab.
void ChatUI::SetAlliance(int32_t aid) {
  // Asking again with the same id keeps the feed and the list. Only a change drops them, and both
  // go together, or rows of the former alliance would stay beside the new one's.
  if (aid != myAllianceID) {
    myAllianceID = aid;
    m_Feed.RestartAlliance();
    if (allianceChatList) allianceChatList->ClearTheList();
  }
  // Zero or less stands for no alliance. The switcher is set on each call, even when the id has
  // not changed.
  SetAllianceUsable(aid > 0);
  if (aid <= 0 && m_ChatController && m_ChatController->ChatMode() == eChatMode::eAlliance)
    if (ScreenHandler_LeftMenuChatUI* screen = ChatScreen()) screen->OnClickGlobalTab();
}

void ChatUI::RequestAllianceGetInfo() {
  const int32_t aid = AccountManager::instance().AccountInfo().mAId;
  // A negative id means the account does not know its alliance yet, so the server is asked. Zero
  // is already an answer, no alliance, and goes straight to SetAlliance.
  if (aid < 0) {
    Send(std::make_shared<TorvProtocol::R_AllianceGetInfo>(), *this, &ChatUI::Response_AllianceGetInfo);
  } else {
    SetAlliance(aid);
  }
}

void ChatUI::Response_AllianceGetInfo(TorvProtocol::R_AllianceGetInfo& reply) {
  // A negative id in the reply becomes 0, so that "no alliance" has one value: -1 and 0 both end
  // as 0 in myAllianceID.
  SetAlliance(std::max(reply.sAId, 0));
}

// --- fetching ---

void ChatUI::RequestGetChat() {
  ScreenHandler_LeftMenuChatUI* screen = ChatScreen();
  // Polling goes on while the chat object is enabled, but nothing is requested while the screen is
  // absent, has no panel or is hidden.
  if (!screen || !screen->m_Panel || screen->IsHidden()) return;
  if (!m_ChatController) return;
  switch (m_ChatController->ChatMode()) {
    case eChatMode::eGeneral: {
      // One polled global request at a time: with the same cMaxId, a second one would ask for the
      // same entries again. Response_GetGlobalChat lowers the flag.
      if (m_IsGettingChats) return;
      auto command = std::make_shared<TorvProtocol::R_GetGlobalChat>();
      command->cLn = GlobalChatChannelCode;
      command->cMaxId = m_Feed.lastGlobalChatID;
      m_IsGettingChats = true;
      Send(command, *this, &ChatUI::Response_GetGlobalChat);
      break;
    }
    case eChatMode::eAlliance: {
      auto command = std::make_shared<TorvProtocol::R_GetAllianceChat>();
      // The id is sent along so that the reply can be matched against the alliance current when it
      // arrives.
      command->cAId = myAllianceID;
      command->cMaxId = m_Feed.lastAllianceChatID;
      Send(command, *this, &ChatUI::Response_AllianceGetChat);
      break;
    }
    default:
      break;
  }
}

void ChatUI::Response_GetGlobalChat(TorvProtocol::R_GetGlobalChat& reply) {
  // Lowered before the early returns below, so a reply that is stale or empty still lets the next
  // poll through.
  m_IsGettingChats = false;
  // A reply for the channel left since it was asked for belongs to no list shown now.
  if (reply.cLn.value_or("") != GlobalChatChannelCode) return;
  if (!reply.sChats || reply.sChats->empty()) return;
  const int64_t now = GameTime::GetSecTime();
  std::vector<ChatEntry> batch;
  for (const TorvProtocol::GlobalChatData& data : *reply.sChats) {
    batch.push_back(chat::FromGlobal(data, now));
    // The colour is not set by the conversion in the chat namespace, because the three colours are
    // fields of this component.
    batch.back().messageColor = MessageColorOf(data.Color);
  }
  OnBuildListWithTheNewData(nullptr, &batch);
}

void ChatUI::Response_AllianceGetChat(TorvProtocol::R_GetAllianceChat& reply) {
  // Leaving or changing the alliance while the request was under way makes the reply stale. The
  // second test also drops a reply when both ids are 0, the state without an alliance.
  if (reply.cAId != myAllianceID || myAllianceID <= 0) return;
  if (!reply.sChats || reply.sChats->empty()) return;
  const int64_t now = GameTime::GetSecTime();
  // The player's own id is read once for the whole batch and given to each conversion.
  const int32_t me = MyUid();
  std::vector<ChatEntry> batch;
  for (const TorvProtocol::AllianceChatData& data : *reply.sChats) {
    batch.push_back(chat::FromAlliance(data, now, me));
    batch.back().messageColor = MessageColorOf(data.Color);
  }
  OnBuildListWithTheNewData(&batch, nullptr);
}

// Takes one batch, through the pointer that is not null; the alliance batch wins if both are
// given. Null for both does nothing.
void ChatUI::OnBuildListWithTheNewData(const std::vector<ChatEntry>* fetchedData,
                                       const std::vector<ChatEntry>* fetchedGlobalData) {
  const bool alliance = fetchedData != nullptr;
  const std::vector<ChatEntry>* batch = alliance ? fetchedData : fetchedGlobalData;
  if (!batch) return;
  ScrollList* list = ListOf(alliance);
  const bool firstTime = alliance ? m_Feed.isFirstTimeAllianceChat : m_Feed.isFirstTimeGlobalChat;
  // The first batch of a feed replaces whatever rows the list still shows.
  if (firstTime && list) list->ClearTheList();
  // The feed takes the batch before the list is checked, so the entries are kept even when there
  // is no list or no sample row to show them.
  const ChatFeed::Appended appended = m_Feed.Append(alliance, *batch);
  if (!list || !list->sampleItem) return;
  // Must be set before InitTheList or UpdateTheList. It is the number of entries just added, not
  // the feed's length: a batch that adds 3 entries sets 3.
  list->sampleItem->parentListCapacity = appended.added;
  // A rebuild goes first and covers the added entries too; otherwise the list is only extended,
  // and left alone when nothing was added.
  if (appended.rebuild) {
    list->InitTheList();
  } else if (appended.added > 0) {
    list->UpdateTheList();
  }
  // While the chat is disabled no snap is needed, as OnEnable starts one itself.
  if (Object().ActiveInHierarchy() && Enabled()) SnapToTheListEnd();
}

// --- sending ---

void ChatUI::RequestSendChat(const std::string& text) {
  // Without a controller the target chat is unknown, so nothing is sent. The text stays in the
  // input until a reply confirms it, so a refused message is not lost.
  if (!m_ChatController) return;
  if (m_ChatController->ChatMode() == eChatMode::eGeneral) {
    auto command = std::make_shared<TorvProtocol::R_SendGlobalChat>();
    command->cLn = GlobalChatChannelCode;
    command->cMsg = text;
    // Response_SendChat has two overloads, so the cast names the one wanted; without it the
    // template could not deduce the handler's type.
    Send(command, *this,
         static_cast<void (ChatUI::*)(TorvProtocol::R_SendGlobalChat&)>(&ChatUI::Response_SendChat));
  } else if (m_ChatController->ChatMode() == eChatMode::eAlliance) {
    auto command = std::make_shared<TorvProtocol::R_SendAllianceChat>();
    command->cMsg = text;
    Send(command, *this,
         static_cast<void (ChatUI::*)(TorvProtocol::R_SendAllianceChat&)>(&ChatUI::Response_SendChat));
  }
}

void ChatUI::Response_SendChat(TorvProtocol::R_SendGlobalChat& reply) {
  if (reply.sStatus == kSent) {
    if (m_ChatController) m_ChatController->ClearInput();
    SnapToTheListEnd();
    // The sent message is not added to the list by hand; it comes back with this fetch like
    // anybody else's.
    RequestGetChat();
    AnalyticsManager::Instance().SetEvent("Send_Chat", "ID", int64_t(reply.sChat_id), "Type", "General",
                                          "Msg", reply.cMsg.value_or(""));
  } else if (reply.sStatus == kGlobalBanned) {
    OnAddBannedMessage();
  }
}

void ChatUI::Response_SendChat(TorvProtocol::R_SendAllianceChat& reply) {
  if (reply.sStatus == kSent) {
    if (m_ChatController) m_ChatController->ClearInput();
    SnapToTheListEnd();
    RequestGetChat();
    AnalyticsManager::Instance().SetEvent("Send_Chat", "ID", int64_t(reply.sChat_id), "Type", "Alliance",
                                          "Msg", reply.cMsg.value_or(""));
  } else if (reply.sStatus == kAllianceBanned) {
    OnAddBannedMessage();
  }
}

void ChatUI::OnAddBannedMessage() {
  if (!m_ChatController) return;
  // The popup follows the tab open when the reply arrives.
  if (m_ChatController->ChatMode() == eChatMode::eAlliance) {
    Popup("Warning_AllianceBan");
  } else {
    Popup("Warning_GlobalChatBan");
  }
}

// --- tabs and channels ---

void ChatUI::SwitchToGlobalChat() {
  // The mode is switched only when it differs, but the channel display is shown in either case,
  // since SwitchToAllianceChat hides it.
  if (m_ChatController && m_ChatController->ChatMode() != eChatMode::eGeneral)
    m_ChatController->SwitchToChatMode(eChatMode::eGeneral);
  if (channelCodeDisplay && channelCodeDisplay->Object().Parent())
    channelCodeDisplay->Object().Parent()->SetActive(true);
}

void ChatUI::SwitchToAllianceChat() {
  if (m_ChatController) m_ChatController->SwitchToChatMode(eChatMode::eAlliance);
  // Channels belong to the global chat, so the parent holding the code display is hidden whole,
  // and the menu with it.
  if (channelCodeDisplay && channelCodeDisplay->Object().Parent())
    channelCodeDisplay->Object().Parent()->SetActive(false);
  SetShown(channelsMenu, false);
}

void ChatUI::OnSetGlobalChannel(const std::string& code) {
  // A code the chooser does not offer shows its first channel.
  const bool offered =
      std::find(std::begin(kChannelCodes), std::end(kChannelCodes), code) != std::end(kChannelCodes);
  // For example "KR" is kept, while "XX" is not in kChannelCodes and becomes "EN".
  GlobalChatChannelCode = offered ? code : kChannelCodes[0];
  if (channelCodeDisplay) channelCodeDisplay->SetText(GlobalChatChannelCode);
  // The feed and the list start over together. No request is made here: the new channel's entries
  // come with a later poll.
  m_Feed.RestartGlobal();
  if (globalChatList) globalChatList->ClearTheList();
  // This is a toggle, so it closes the menu only because the choice is made while the menu is
  // open. Called with the menu closed, it would open it.
  OnSwitchChannelsMenu();
}

void ChatUI::OnSwitchChannelsMenu() {
  if (channelsMenu) channelsMenu->SetActive(!channelsMenu->ActiveSelf());
}

// Kinds 2 and 3 have their own colours; any other number, known or not, gets the player colour.
engine::Color ChatUI::MessageColorOf(int32_t kind) const {
  switch (kind) {
    case 2:
      return acceptJoinChatEnteryColor;
    case 3:
      return leaveAllianceChatEnteryColor;
    default:
      return playerChatEnteryColor;
  }
}

void ChatUI::OnBrowserARecruitment(ScrollListItemAllianceChatEntery& row) {
  // The alliance icon is clicked first, and only then is the panel's instance looked up and given
  // the recruitment to search for.
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) main->OnClickAllianceIcon();
  if (UIAllianceData* panel = UIAllianceData::Instance())
    panel->OnSearchForRecruitmentByID(row.itemRequestID);
  if (ScreenHandler_LeftMenuChatUI* screen = ChatScreen())
    if (screen->m_ChatPanelSwitcher) screen->m_ChatPanelSwitcher->SwitchToGlobalChat();
}

// --- join requests ---

void ChatUI::OnSetRequestTarget(ScrollListItemAllianceChatEntery& row) {
  acceptingAlliacneItem = &row;
}

void ChatUI::OnDoubleConfirmAllianceJoinDecision(bool isAccept) {
  isAcceptingAllianceJoin = isAccept;
  SetShown(allianceJoinConfirmationBox, true);
}

// The argument is not used: the choice was stored when the box was opened, and the box's button
// only confirms it. With no row stored, the box just closes.
void ChatUI::OnConfirmDecision(bool bIsAccept) {
  (void)bIsAccept;
  SetShown(allianceJoinConfirmationBox, false);
  if (!acceptingAlliacneItem) return;
  if (isAcceptingAllianceJoin) {
    OnAcceptJoinRequest(*acceptingAlliacneItem);
  } else {
    OnRejectJoinRequest(*acceptingAlliacneItem);
  }
}

void ChatUI::OnAcceptJoinRequest(ScrollListItemAllianceChatEntery& row) {
  // On a join request row itemRequestID is the applicant, sent as cAUid. The row itself is kept as
  // well, because deleting the entry needs its chat id.
  choosenRequestID = row.itemRequestID;
  processedChatItem = &row;
  RequestAcceptJoinRequest(choosenRequestID);
}

void ChatUI::OnRejectJoinRequest(ScrollListItemAllianceChatEntery& row) {
  choosenRequestID = row.itemRequestID;
  processedChatItem = &row;
  RequestRefuseJoinRequest(choosenRequestID);
}

void ChatUI::RequestAcceptJoinRequest(int32_t id) {
  auto command = std::make_shared<TorvProtocol::R_AllianceAcceptRequest>();
  command->cAUid = id;
  Send(command, *this, &ChatUI::Response_AcceptJoinRequest);
}

void ChatUI::RequestRefuseJoinRequest(int32_t id) {
  auto command = std::make_shared<TorvProtocol::R_AllianceRefuseRequest>();
  command->cAUid = id;
  Send(command, *this, &ChatUI::Response_RefuseJoinRequest);
}

void ChatUI::Response_AcceptJoinRequest(TorvProtocol::R_AllianceAcceptRequest& reply) {
  // Indexed by the reply's status. The two null places stand for 0 and 1, which have no warning,
  // so status 4 gives "Warning_AllianceFull". A new text needs the upper bound below raised too.
  static constexpr const char* kWarnings[] = {nullptr,
                                              nullptr,
                                              "Warning_AlreadyAffiliated",
                                              "Warning_RequiredDataUnexisted",
                                              "Warning_AllianceFull",
                                              "Warning_AllianceUnexist",
                                              "Warning_AlreadyBelongTheAlliance",
                                              "Warning_NoPermission"};
  if (reply.sStatus == kSent) {
    RequestDeleteChat();
  } else if (reply.sStatus >= 2 && reply.sStatus <= 7) {
    Popup(kWarnings[reply.sStatus]);
  }
}

void ChatUI::Response_RefuseJoinRequest(TorvProtocol::R_AllianceRefuseRequest& reply) {
  if (reply.sStatus == kSent) {
    RequestDeleteChat();
  } else if (reply.sStatus == 2) {
    Popup("Warning_NoPermission");
  }
}

// The entry answered is named by its own chat id: the request's target (an applicant, a request) is no
// entry of the chat.
void ChatUI::RequestDeleteChat() {
  auto command = std::make_shared<TorvProtocol::R_CheckAllianceChatDelete>();
  // With no row stored, the id sent is 0.
  command->cChatId = processedChatItem ? processedChatItem->itemChatID : 0;
  command->cAId = myAllianceID;
  Send(command, *this, &ChatUI::Response_DeleteChat);
}

void ChatUI::Response_DeleteChat(TorvProtocol::R_CheckAllianceChatDelete& reply) {
  if (reply.sIsDelete != 1)
    DebugUtils::Log("the alliance chat entry " + std::to_string(reply.cChatId) + " stays");
}

void ChatUI::OnDisplayPlayerDetails(ScrollListItemAllianceChatEntery& row) {
  // The panel is opened before the details menu is looked up, and the inheritance flag is set
  // before the player's info is updated.
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>())
    main->OnDisplayPlayerDetailsPanel();
  if (auto* details = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>()) {
    details->isPlayerDetailsInheritance = true;
    details->OnUpdatePlayerInfo(row.itemUserID, false);
  }
}

// --- lending ---

int32_t ChatUI::LendingCapOf(int32_t monsterBoothLv) {
  // Returns -1 when there is no cap to apply: a level below 1, no table row, or a row of another
  // type. A level 1 monster then fails the test cap >= level, since -1 >= 1 is false, so nothing
  // can be lent.
  if (monsterBoothLv < 1) return -1;
  const ConfigLib::BuildingLevelData* data =
      ConfigLib::ConfigLibInterface::Instance().GetTableBuildingLevelData(
          int(ConfigLib::eBuildingID::MonsterBooth), monsterBoothLv);
  const auto* cap = dynamic_cast<const ConfigLib::LevelCapLevelData*>(data);
  return cap ? cap->LevelCap : -1;
}

void ChatUI::OnSelectRequestToRespond(ScrollListItemAllianceChatEntery& row) {
  // The first step of a loan: the id goes into the command, the name into the confirmation text,
  // and the row supplies the booth level and is marked when the loan succeeds.
  choosenRequestID = row.itemRequestID;
  choosenRequestPlayerName = row.ShownName();
  processedChatItem = &row;
}

namespace {

// The picker's grid stands at the screen's left for the battle preparation; for a loan it opens just right
// of the chat it answers, clear of the side menu's tabs and the chat's rows, or as far right as the screen
// lets it when there is not the room.
void PlaceBesideChat(const engine::RectTransform& chat, CanvasGroupRevealer& grid) {
  auto* rect = grid.Object().GetComponent<engine::RectTransform>();
  engine::SceneObject* above = grid.Object().Parent();
  auto* parent = above ? above->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !parent) return;
  constexpr float kGap = 16;
  // Corners 2 and 0 serve as right and left edges. Both are brought into the parent's local space,
  // so the distances can be added to the anchored position.
  const float chatRight = parent->WorldToLocal(chat.WorldCorners()[2]).x;
  const float left = parent->WorldToLocal(rect->WorldCorners()[0]).x;
  const float width = parent->WorldToLocal(rect->WorldCorners()[2]).x - left;
  const float room = parent->WorldToLocal(parent->WorldCorners()[2]).x - kGap;
  // With chatRight 300, width 500 and a parent edge at 1000, room is 984 and target is min(316,
  // 484) = 316. With the edge at 700, room is 684 and the screen decides: min(316, 184) = 184.
  const float target = std::min(chatRight + kGap, room - width);
  // The grid is only ever moved to the right. A grid that already stands at the target is left
  // alone, so placing it twice does not shift it twice.
  if (target <= left) return;
  const engine::Vec2 at = rect->AnchoredPosition();
  rect->SetAnchoredPosition({at.x + target - left, at.y});
  // Called after the move, so that the revealer's original position is taken from the new place.
  grid.UpdateOriginalPosition();
}

}  // namespace

// The picker is the battle preparation's monster grid, opened on its own: every monster of the player, those
// above the request's cap darkened, a tap on one lends it (after a confirmation).
void ChatUI::OnOpenMonstersLib() {
  auto* picker = MenuManagerTorv::Instance()->CreateMenu<MonsterSelectorUI>(true);
  if (!picker) return;
  picker->ShowScreen();
  if (CanvasGroupRevealer* grid = picker->m_MonsterScrollviewGrid.Get()) {
    // Set before the grid is opened, so that it starts shown rather than hidden.
    grid->m_ShowOnStart = true;
    grid->m_HideOnStart = false;
  }
  picker->OnRefreshScrollView(true);
  if (picker->m_MonsterSelectorPanel) picker->m_MonsterSelectorPanel->m_ChildrenRevealers.clear();
  picker->OpenMonsterScrollviewGrid();
  if (picker->m_MonsterScrollviewGrid) {
    picker->m_MonsterScrollviewGrid->ShowPanel(true);
    if (const auto* chat = Object().GetComponent<engine::RectTransform>())
      PlaceBesideChat(*chat, *picker->m_MonsterScrollviewGrid);
  }

  // The slots are gathered only after the refresh above, and inactive children are passed over.
  engine::SceneObject* cells = picker->m_SlotGroup.Get();
  if (!cells) return;
  std::vector<MonsterSlotBase*> slots;
  for (engine::SceneObject* child : cells->Children())
    if (auto* slot = child->GetComponent<MonsterSlotBase>(); slot && child->ActiveSelf())
      slots.push_back(slot);
  if (slots.empty()) return;
  // With no row chosen the booth level counts as 0, which gives a cap of -1 and leaves no monster
  // to lend.
  const int32_t cap = LendingCapOf(processedChatItem ? processedChatItem->MonsterBoothLv : 0);
  for (size_t i = 0; i < slots.size(); ++i) {
    MonsterSlotBase& slot = *slots[i];
    auto* entry = slot.GetComponent<ScrollListItemMyMonsters>();
    // An entry from an earlier opening is used again, so a slot never carries two.
    if (!entry) entry = &slot.Object().AddComponent<ScrollListItemMyMonsters>();
    entry->inPicker = true;
    if (slot.m_BlackBg) entry->m_BlackBg = &slot.m_BlackBg->Object();
    engine::Button* button = slot.m_Button.Get();
    if (button) {
      // The slot's own click handlers belong to the battle preparation and are removed, or a tap
      // would run them as well. This comes before the test for a monster, so empty cells lose
      // theirs too.
      button->OnClick.Clear();
      button->SetOnClick({});
    }
    const std::shared_ptr<MonsterInfo>& monster = slot.mMonsterInfo();
    if (!monster) continue;  // the "more hidden" cell, or an empty one: a tap does nothing
    entry->monsterID = monster->Id;
    entry->monsterStatus = int32_t(monster->Status());
    entry->monsterLevel = monster->Level();
    entry->itemLogo = monster->Sprite();
    // The cap itself is allowed: with a cap of 20, a level 20 monster can be lent and a level 21
    // one cannot.
    entry->bCanLend = cap >= monster->Level();
    // Called once the fields are filled, as the entry shows itself from them.
    entry->OnUpdateInfo(int(i));
    if (button) button->OnClick.Add(entry, &ScrollListItemMyMonsters::OnClicked);
  }
}

void ChatUI::OnSelectMonsterToLend(ScrollListItemMyMonsters& entry) {
  // Needed only for the warning text; whether the monster can be lent was settled when the picker
  // was opened.
  const int32_t cap = LendingCapOf(processedChatItem ? processedChatItem->MonsterBoothLv : 0);
  if (!entry.bCanLend) {
    std::string text = ChatText("Warning_CantLendMonster");
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(cap));
    if (auto* toast = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true)) toast->Show(text, kWarningRed);
    return;
  }
  // The status is the one copied into the entry, not read anew from the monster. A monster already
  // on loan or defending at home gets a message, and the choice made before stays as it was.
  if (entry.monsterStatus == int32_t(MonsterInfo::eMonsterStatus::AllianceLoan)) {
    MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText(kTextOnLoan));
    return;
  }
  if (entry.monsterStatus == int32_t(MonsterInfo::eMonsterStatus::HomeDefense)) {
    MsgBox::Instance().OpenPopupMsg(TextManager::GetInstance().GetText(kTextInDefence));
    return;
  }
  choosenMonsterAvatar = entry.itemLogo;
  choosenMonsterToLend = entry.monsterID;
  if (selectedMonsterDisplay) selectedMonsterDisplay->SetSprite(choosenMonsterAvatar);
  if (confirmationMessageDisplay)
    confirmationMessageDisplay->SetText("Lending Monster To " + choosenRequestPlayerName);
  SetShown(confirmationBox, true);
  // The picker's grid stands over the chat: it steps aside while the choice is confirmed.
  if (auto* picker = MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>())
    if (picker->m_MonsterScrollviewGrid) picker->m_MonsterScrollviewGrid->HidePanel(true);
}

void ChatUI::OnConfirmLendingMonster() {
  RequestSendReinforcementOk();
}

void ChatUI::RequestSendReinforcementOk() {
  auto command = std::make_shared<TorvProtocol::R_AllianceSendReinforcement>();
  // Uses what the earlier steps stored: the request from OnSelectRequestToRespond and the monster
  // from OnSelectMonsterToLend.
  command->cRUid = choosenRequestID;
  command->cMId = choosenMonsterToLend;
  Send(command, *this, &ChatUI::Response_SendReinforcementOk);
}

void ChatUI::Response_SendReinforcementOk(TorvProtocol::R_AllianceSendReinforcement& reply) {
  // The box, the lists and the picker close on any status; only a successful loan marks the row
  // and asks for the entry's deletion.
  SetShown(confirmationBox, false);
  SetShown(monstersList, false);
  SetShown(monstersListNew, false);
  if (reply.sStatus == kLent) {
    if (processedChatItem) processedChatItem->LendMonsterSucceed(choosenMonsterToLend);
    RequestDeleteChat();
  }
  ClosePicker();
}

void ChatUI::OnAssignDetailsToMonsters(ScrollListItemMyMonsters& entry) {
  auto* cell = entry.GetComponent<ScrollviewContentItem_Monster>();
  engine::UIImage* view = cell ? cell->m_MonsterImg.Get() : nullptr;
  if (!view) return;
  for (const DefendingMonstersDataItem& item : monstersData) {
    // The monster is recognised by the sprite its cell shows, not by an id. Items without a sprite
    // are skipped, or they would match a cell that has none. Without a match the entry keeps its
    // values.
    if (!item.itemLogo || item.itemLogo != view->GetSprite()) continue;
    entry.monsterID = item.monsterID;
    entry.monsterSourceID = item.monsterSourceID;
    entry.monsterStatus = item.itemStatus;
    entry.itemLogo = view->GetSprite();
  }
  if (auto* button = entry.GetComponent<engine::Button>())
    button->SetInteractable(entry.monsterStatus != int32_t(MonsterInfo::eMonsterStatus::HomeDefense));
}

void ChatUI::OnCancelDecision() {
  SetShown(allianceJoinConfirmationBox, false);
}

void ChatUI::OnCancelLending() {
  // The picker was only hidden for the confirmation, so its grid is shown again for another
  // choice.
  SetShown(confirmationBox, false);
  if (auto* picker = MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>())
    if (picker->m_MonsterScrollviewGrid) picker->m_MonsterScrollviewGrid->ShowPanel(true);
}

// The picker goes with the answer, and when the chat is put away.
void ChatUI::ClosePicker() {
  SetShown(monstersList, false);
  // Removed only if it exists, so this can be called at any time, as OnDisable does.
  if (MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>())
    MenuManagerTorv::Instance()->RemoveMenu<MonsterSelectorUI>();
}

// --- the chat's own monster grid ---

void ChatUI::ClearMonstersPanel() {
  if (m_MonsterGrid) m_MonsterGrid->ClearContentItems();
}

void ChatUI::PopulateMonstersPanel() {
  ClearMonstersPanel();
}

void ChatUI::OnRefreshMonsters() {
  ClearMonstersPanel();
  // Taken before the loop, because OnAssignDetailsToMonsters reads these copies for each entry.
  TakeMonsterSnapshots();
  if (!m_MonsterGrid) return;
  for (ScrollListItemMyMonsters* entry :
       m_MonsterGrid->Object().GetComponentsInChildren<ScrollListItemMyMonsters>(true)) {
    // The cell gets its current monster first, since the assignment after it compares the sprite
    // the cell shows.
    if (auto* cell = entry->GetComponent<ScrollviewContentItem_Monster>())
      if (std::shared_ptr<MonsterInfo> mine =
              MonsterInfoLibrary::instance().GetMyMonsterInfoById(entry->monsterID))
        cell->ChangeMonster(mine);
    OnAssignDetailsToMonsters(*entry);
    if (auto* button = entry->GetComponent<engine::Button>())
      button->SetInteractable(entry->monsterStatus != int32_t(MonsterInfo::eMonsterStatus::HomeDefense));
  }
}
