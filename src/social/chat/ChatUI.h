#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "social/chat/ChatEntries.h"

namespace TorvProtocol {
struct R_AllianceAcceptRequest;
struct R_AllianceGetInfo;
struct R_AllianceRefuseRequest;
struct R_AllianceSendReinforcement;
struct R_CheckAllianceChatDelete;
struct R_GetAllianceChat;
struct R_GetGlobalChat;
struct R_SendAllianceChat;
struct R_SendGlobalChat;
}  // namespace TorvProtocol

namespace engine {
class Button;
class Label;
class SceneObject;
struct Sprite;
class UIImage;
}  // namespace engine

class ChatPanelSwitcher;
class ChatUIController;
class ScrollList;
class ScrollListItemAllianceChatEntery;
class ScrollListItemMyMonsters;
class ScrollviewContent_MonsterGrid;

// The chat of the side menu: the global chat in language channels and the chat of the player's alliance,
// both held by the server. It polls the open channel every 10 seconds for the entries after the last it
// holds, appends them to that channel's list and sends what the player types. The alliance chat's notices
// (applications, reinforcement requests) are answered from their rows through this component.
class ChatUI : public engine::Component {
 public:
  using existChat = ChatEntry;  // one entry as both row lists show it
  // One owned monster as the chat took it when it started.
  struct DefendingMonstersDataItem {
    int32_t monsterID = 0;
    int32_t monsterSourceID = 1;
    std::shared_ptr<engine::Sprite> itemLogo;
    std::string itemLevel;
    int32_t itemStatus = 0;
  };

  static constexpr float kPollSeconds = 10;
  static constexpr float kSnapDelaySeconds = 0.15f;
  static constexpr int32_t kChatMessageLimit = 140;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void Init();
  void OnPrewarmGlobalChat();
  void RequestAllianceGetInfo();
  void Response_AllianceGetInfo(TorvProtocol::R_AllianceGetInfo& reply);

  void RequestGetChat();
  void Response_GetGlobalChat(TorvProtocol::R_GetGlobalChat& reply);
  void Response_AllianceGetChat(TorvProtocol::R_GetAllianceChat& reply);
  void OnBuildListWithTheNewData(const std::vector<ChatEntry>* fetchedData,
                                 const std::vector<ChatEntry>* fetchedGlobalData);

  void RequestSendChat(const std::string& text);
  void Response_SendChat(TorvProtocol::R_SendGlobalChat& reply);
  void Response_SendChat(TorvProtocol::R_SendAllianceChat& reply);
  void OnAddBannedMessage();

  void SwitchToGlobalChat();
  void SwitchToAllianceChat();
  void OnSetGlobalChannel(const std::string& code);
  void OnSwitchChannelsMenu();

  void OnBrowserARecruitment(ScrollListItemAllianceChatEntery& row);

  // --- the alliance notices' actions ---
  void OnSelectRequestToRespond(ScrollListItemAllianceChatEntery& row);
  void OnOpenMonstersLib();
  void OnSelectMonsterToLend(ScrollListItemMyMonsters& entry);
  void OnConfirmLendingMonster();
  void RequestSendReinforcementOk();
  void Response_SendReinforcementOk(TorvProtocol::R_AllianceSendReinforcement& reply);
  void RequestDeleteChat();
  void Response_DeleteChat(TorvProtocol::R_CheckAllianceChatDelete& reply);
  void OnSetRequestTarget(ScrollListItemAllianceChatEntery& row);
  void OnDoubleConfirmAllianceJoinDecision(bool isAccept);
  void OnConfirmDecision(bool bIsAccept);
  void OnCancelDecision();
  void OnCancelLending();
  void ClosePicker();
  void OnAcceptJoinRequest(ScrollListItemAllianceChatEntery& row);
  void OnRejectJoinRequest(ScrollListItemAllianceChatEntery& row);
  void RequestAcceptJoinRequest(int32_t id);
  void RequestRefuseJoinRequest(int32_t id);
  void Response_AcceptJoinRequest(TorvProtocol::R_AllianceAcceptRequest& reply);
  void Response_RefuseJoinRequest(TorvProtocol::R_AllianceRefuseRequest& reply);
  void OnDisplayPlayerDetails(ScrollListItemAllianceChatEntery& row);
  // The level cap of a reinforcement request: the booth's at its level, -1 without one.
  static int32_t LendingCapOf(int32_t monsterBoothLv);

  // The colour of a colour kind; an unknown kind takes the player's colour.
  engine::Color MessageColorOf(int32_t kind) const;
  const std::vector<ChatEntry>& existChats() const { return m_Feed.existChats; }
  ChatFeed& Feed() { return m_Feed; }
  int32_t myAllianceID = 0;
  std::string GlobalChatChannelCode = "EN";
  bool m_IsGettingChats = false;
  int32_t chatMessageLimitSize = kChatMessageLimit;

  engine::Ref<ScrollList> allianceChatList;
  engine::Ref<ScrollList> globalChatList;
  engine::Ref<engine::Label> channelCodeDisplay;
  engine::Ref<engine::SceneObject> channelsMenu;
  engine::Ref<engine::Button> allianceChatSwitcher;
  engine::Ref<ChatUIController> m_ChatController;
  engine::Color playerChatEnteryColor{1, 1, 1, 1};
  engine::Color acceptJoinChatEnteryColor{0.5f, 1, 0.5f, 1};
  engine::Color leaveAllianceChatEnteryColor{1, 0.5f, 0.5f, 1};

  // The monster snapshots, in the collection's order.
  std::vector<DefendingMonstersDataItem> myMonstersList;
  std::vector<DefendingMonstersDataItem> monstersData;
  // Takes both snapshots from the player's collection.
  void TakeMonsterSnapshots();
  // A monster cell's lending entry takes the snapshot whose picture the cell shows (the last such).
  void OnAssignDetailsToMonsters(ScrollListItemMyMonsters& entry);
  // The chat's own monster grid: emptied each time the chat shows; a refresh takes the snapshots again and
  // puts every cell's owned monster back in it.
  engine::Ref<ScrollviewContent_MonsterGrid> m_MonsterGrid;
  void PopulateMonstersPanel();
  void ClearMonstersPanel();
  void OnRefreshMonsters();

  // The lending and decision state.
  engine::Ref<ScrollListItemAllianceChatEntery> processedChatItem;
  int32_t choosenRequestID = 0;
  std::string choosenRequestPlayerName;
  int32_t choosenMonsterToLend = 0;
  std::shared_ptr<engine::Sprite> choosenMonsterAvatar;
  engine::Ref<engine::SceneObject> confirmationBox;
  engine::Ref<engine::UIImage> selectedMonsterDisplay;
  engine::Ref<engine::Label> confirmationMessageDisplay;
  engine::Ref<engine::SceneObject> monstersList;
  engine::Ref<engine::SceneObject> monstersListNew;
  engine::Ref<ScrollListItemAllianceChatEntery> acceptingAlliacneItem;
  bool isAcceptingAllianceJoin = false;
  engine::Ref<engine::SceneObject> allianceJoinConfirmationBox;

 private:
  void SetAllianceUsable(bool usable);
  void SetAlliance(int32_t aid);
  void SnapToTheListEnd();
  ScrollList* ListOf(bool alliance) const;

  ChatFeed m_Feed;
  float m_SincePoll = 0;
  float m_SnapIn = -1;  // seconds to the scroll-to-end; below 0 none is due
  bool m_Polling = false;
};
