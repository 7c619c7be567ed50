#include "social/chat/ChatRows.h"

#include <chrono>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Utf.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/economy/MonsterCommands.h"
#include "social/alliance/ScreenHandler_AllianceUI.h"
#include "social/chat/ChatControls.h"
#include "social/chat/ChatUI.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScrollListItemAllianceChatEntery);
TORV_COMPONENT(ScrollListItemMyMonsters);

namespace {

constexpr int32_t kOpen = 1;

const std::string& Text(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

std::string Replace(std::string text, std::string_view what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& component) {
  return component ? &component->Object() : nullptr;
}

void Write(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

ChatUI* TheChat() {
  auto* screen = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuChatUI>();
  return screen ? screen->m_ChatUI.Get() : nullptr;
}

// A player's avatar picture; an unknown avatar shows the first.
std::shared_ptr<engine::Sprite> AvatarSprite(const std::string& name) {
  constexpr int kArchive = int(SovoAssetBundleType::SpriteAvatar);
  if (auto sprite = UIUtility::Sprite(name, kArchive)) return sprite;
  return UIUtility::Sprite("avatar_0", kArchive);
}

}  // namespace

// --- a chat row --------------------------------------------------------------------------------------------

void ScrollListItemAllianceChatEntery::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("itemAvatar", itemAvatar).Add("itemuserName", itemuserName).Add("itemUserLevel", itemUserLevel);
  fields.Add("itemMessage", itemMessage).Add("itemTime", itemTime).Add("itemExpired", itemExpired);
  fields.Add("itemUpdaeNotification", itemUpdaeNotification).Add("lendButton", lendButton);
  fields.Add("lendButtonLabel", lendButtonLabel).Add("joinRequestButtons", joinRequestButtons);
  fields.Add("replayButton", replayButton).Add("itemLendMonsterSlot", itemLendMonsterSlot);
  fields.Add("itemContent", itemContent);
  fields.Action("OnRunReplay", this, &ScrollListItemAllianceChatEntery::OnRunReplay);
  fields.Action("OnAccept", this, &ScrollListItemAllianceChatEntery::OnAccept);
  fields.Action("OnRefuse", this, &ScrollListItemAllianceChatEntery::OnRefuse);
  fields.Action("OnPoster", this, &ScrollListItemAllianceChatEntery::OnPoster);
}

ChatUI* ScrollListItemAllianceChatEntery::Chat() const {
  if (ChatUI* chat = TheChat()) return chat;
  return Object().GetComponentInParent<ChatUI>();
}

void ScrollListItemAllianceChatEntery::OnCreate() {
  if (ChatUI* chat = Chat()) parentListCapacity = int32_t(chat->existChats().size());
  if (!itemContent) engine::LogWarning("WARRNING!! CHAT MIGHT BE SLOW!");
}

void ScrollListItemAllianceChatEntery::OnFrame() {
  if (!itemContent) return;
  auto* canvas = Object().GetComponentInParent<engine::Canvas>();
  if (!canvas) return;
  // A long chat draws only the rows near the screen.
  Y = canvas->WorldToScreen(Object().Position()).y;
  const bool near = Y > kShownAbove && Y < kShownBelow;
  if (itemContent->ActiveSelf() != near) itemContent->SetActive(near);
}

std::string ScrollListItemAllianceChatEntery::PeriodText(int64_t seconds) {
  std::string written;
  if (seconds >= 86400) {
    written = std::to_string(seconds / 86400) + Text("BuildUI_Times_Day");
  } else if (seconds >= 3600) {
    written = std::to_string(seconds / 3600) + Text("BuildUI_Times_Hour") + " " +
              std::to_string(seconds / 60 % 60) + Text("BuildUI_Times_Miuntes");
  } else if (seconds >= 60) {
    written = std::to_string(seconds / 60) + Text("BuildUI_Times_Miuntes") + " " +
              std::to_string(seconds % 60) + Text("BuildUI_Times_Seconds");
  } else {
    written = std::to_string(std::max<int64_t>(seconds, 0)) + Text("BuildUI_Times_Seconds");
  }
  return Replace(Text("General_Label_PeriodPassed"), "{0}", written);
}

std::string ScrollListItemAllianceChatEntery::ShownName() const {
  return itemuserName ? itemuserName->Text() : std::string();
}

void ScrollListItemAllianceChatEntery::OnUpdateInfo(int index) {
  ChatUI* chat = Chat();
  if (!chat || chat->existChats().empty() || index < 0 || size_t(index) >= chat->existChats().size()) return;
  const ChatEntry& e = chat->existChats()[size_t(index)];
  const int64_t now = GameTime::GetSecTime();
  const int32_t me = AccountManager::instance().AccountInfo().mUId();

  itemChatIndex = index;
  isAllianceChat = e.isAllianceChat;
  if (itemAvatar) itemAvatar->SetSprite(AvatarSprite(e.userAvatar));
  // Players' own texts are shown as typed: no markup of theirs changes the row.
  for (const engine::Ref<engine::Label>& label : {itemuserName, itemMessage})
    if (label) label->SetRichText(false);
  Write(itemuserName, e.userName);
  itemUserID = e.userID;
  Write(itemUserLevel, std::to_string(e.level));
  itemMonsterID = e.monsterID;
  MonsterBoothLv = e.monsterBoothLv;

  Write(itemTime, PeriodText(now - e.timeStamp));
  isExpired = e.expired != 0 && e.expiredTimeAndDate && now > e.expired;

  const std::string message = e.message + "\n";
  if (itemMessage) {
    itemMessage->SetText(message);
    itemMessage->SetColor(chat->MessageColorOf(e.messageColorKind));
    if (auto* layout = itemMessage->GetComponent<engine::LayoutElement>();
        layout && base::Utf8Length(message) <= kShortMessage) {
      const float half = layout->MinSize().y / 2;
      layout->SetMinSize({layout->MinSize().x, half});
      layout->SetPreferredSize({layout->PreferredSize().x, half});
    }
  }

  itemChatID = e.chatID;
  itemRequestID = e.targetID;
  // A kind outside the list shows as the first, a plain message.
  const int32_t kind = e.chatEnteryType < chat::kPlainMessage || e.chatEnteryType > chat::kJoinRequest
                           ? chat::kPlainMessage
                           : e.chatEnteryType;
  chatEnteryType = kind;
  isTimedMessage = e.isTimed;

  if (isTimedMessage) {
    Write(itemExpired, e.expiredTime);
  } else if (e.expired == 0) {
    // No expiry to tell (an application, a post): no date of 1970.
    Show(ObjectOf(itemExpired), false);
  } else if (isExpired) {
    Write(itemExpired, Text("Chat_Label_RequestExpired"));
  } else {
    Write(itemExpired, Replace(Text("Chat_Label_RequestWillExpire"), "{0} h {1} m", e.expiredTime));
  }

  engine::SceneObject* notification = ObjectOf(itemUpdaeNotification);
  engine::SceneObject* slot = ObjectOf(itemLendMonsterSlot);
  if (e.status == kOpen || kind == chat::kJoinRequest || !e.isAllianceChat) {
    if (notification && notification->ActiveSelf()) {
      Show(lendButton.Get(), false);
      Show(slot, false);
    } else {
      ActivateLendButtonToLendMonster();
      Show(slot, true);
    }
    Show(notification, false);
  } else if (kind == chat::kReinforcement) {
    // Only a request is fulfilled: a settled post or line has nobody to thank.
    Show(lendButton.Get(), false);
    Show(ObjectOf(itemExpired), false);
    Show(notification, true);
    Write(itemUpdaeNotification,
          e.senderUId == me ? Text("Chat_Label_RequestThankYou")
                            : Replace(Text("Chat_Label_RequestFullfilled"), "{0}", " " + e.senderName));
    itemFullfilledByID = e.senderUId;
  } else {
    Show(notification, false);
  }

  if (e.isActiveLendButton) {
    ActivateLendButtonToLendMonster();
    Show(slot, true);
  } else {
    Show(lendButton.Get(), false);
    Show(slot, false);
  }

  Show(replayButton.Get(), false);
  Show(joinRequestButtons.Get(), false);
  switch (kind) {
    case chat::kPlainMessage:
      Show(lendButton.Get(), false);
      Show(ObjectOf(itemExpired), isTimedMessage);
      Show(notification, false);
      break;
    case chat::kRecruitment:
      Show(ObjectOf(itemExpired), false);
      if (e.isAllianceChat) {
        Show(lendButton.Get(), false);
      } else {
        ActivateLendButtonToLendMonster();
        Show(notification, false);
      }
      break;
    case chat::kReplay:
      Show(replayButton.Get(), true);
      Show(ObjectOf(itemExpired), false);
      replayTargetID = e.replayTargetID;
      if (itemMessage) itemMessage->SetText(e.message);
      break;
    case chat::kJoinRequest:
      Show(lendButton.Get(), false);
      Show(joinRequestButtons.Get(), e.status == kOpen);
      break;
    default:
      break;
  }

  if (kind == chat::kReinforcement) {
    Show(slot, true);
    if (itemMonsterID != 0) RequestGetOneMonsterInfo();
  } else {
    Show(slot, false);
  }

  if (!isAllianceChat && kind == chat::kRecruitment) {
    Show(notification, false);
    recruitTargetID = e.targetID;
    if (lendButtonLabel) lendButtonLabel->SetText(Text("Alliance_Button_View_Alliance"));
    ActivateLendButtonToLoadAlliance();
  }
}

engine::Button* ScrollListItemAllianceChatEntery::ActivateLendButton() {
  if (!lendButton) return nullptr;
  lendButton->SetActive(true);
  auto* button = lendButton->GetComponent<engine::Button>();
  if (!button) button = &lendButton->AddComponent<engine::Button>();
  button->SetInteractable(true);
  return button;
}

void ScrollListItemAllianceChatEntery::ActivateLendButtonToLendMonster() {
  if (engine::Button* button = ActivateLendButton()) {
    button->OnClick.Clear();
    button->SetOnClick({});
    button->OnClick.Add(this, &ScrollListItemAllianceChatEntery::OpenMonsterLib);
  }
}

void ScrollListItemAllianceChatEntery::ActivateLendButtonToLoadAlliance() {
  if (engine::Button* button = ActivateLendButton()) {
    button->OnClick.Clear();
    button->SetOnClick({});
    button->OnClick.Add(this, &ScrollListItemAllianceChatEntery::LoadAlliance);
  }
}

void ScrollListItemAllianceChatEntery::OpenMonsterLib() {
  if (ChatUI* chat = Chat()) {
    chat->OnSelectRequestToRespond(*this);
    chat->OnOpenMonstersLib();
  }
}

void ScrollListItemAllianceChatEntery::LoadAlliance() {
  auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_AllianceUI>(true);
  if (!screen) return;
  screen->ShowScreen();
  if (recruitTargetID == AccountManager::instance().AccountInfo().mAId) {
    screen->ShowMyAlliance();
  } else {
    screen->ShowAllianceByUID(recruitTargetID);
  }
}

void ScrollListItemAllianceChatEntery::OnRunReplay() {
  NetworkGame::RequestGetReplayData(replayTargetID);
}

void ScrollListItemAllianceChatEntery::OnAccept() {
  if (ChatUI* chat = Chat()) {
    chat->OnSetRequestTarget(*this);
    chat->OnDoubleConfirmAllianceJoinDecision(true);
  }
}

void ScrollListItemAllianceChatEntery::OnRefuse() {
  if (ChatUI* chat = Chat()) {
    chat->OnSetRequestTarget(*this);
    chat->OnDoubleConfirmAllianceJoinDecision(false);
  }
}

void ScrollListItemAllianceChatEntery::OnPoster() {
  if (ChatUI* chat = Chat()) chat->OnDisplayPlayerDetails(*this);
}

void ScrollListItemAllianceChatEntery::RequestGetOneMonsterInfo() {
  auto command = std::make_shared<TorvProtocol::R_GetOneMonster>();
  command->cId = itemMonsterID;
  command->cUid = itemFullfilledByID;
  engine::Ref<ScrollListItemAllianceChatEntery> self(this);
  command->m_pFunc = [self](TorvRequest& reply) {
    if (self) self.Get()->Response_GetOneMonsterInfo(dynamic_cast<TorvProtocol::R_GetOneMonster&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

void ScrollListItemAllianceChatEntery::Response_GetOneMonsterInfo(TorvProtocol::R_GetOneMonster& reply) {
  if (!reply.sMonster) return;
  const TorvProtocol::MonsterData& monster = *reply.sMonster;
  ShowLentMonster(monster.Id, monster.Level, monster.Star, monster.AwakenLevel);
}

void ScrollListItemAllianceChatEntery::ShowLentMonster(int32_t id, int32_t level, int32_t star,
                                                       int32_t awaken) {
  if (!itemLendMonsterSlot) return;
  itemLendMonsterSlot->Object().SetActive(true);
  MonsterInfo info(id, level, star, 0, 0, "", false);
  (void)awaken;
  itemLendMonsterSlot->SetSprite(info.Sprite());
}

void ScrollListItemAllianceChatEntery::LendMonsterSucceed(int32_t monsterId) {
  Show(lendButton.Get(), false);
  if (chatEnteryType == chat::kJoinRequest) Show(joinRequestButtons.Get(), false);
  std::shared_ptr<MonsterInfo> mine = MonsterInfoLibrary::instance().GetMyMonsterInfoById(monsterId);
  if (!mine) return;
  mine->setStatus(MonsterInfo::eMonsterStatus::AllianceLoan);
  if (itemLendMonsterSlot) {
    itemLendMonsterSlot->Object().SetActive(true);
    itemLendMonsterSlot->SetSprite(mine->Sprite());
  }
}

// --- a monster to lend -------------------------------------------------------------------------------------

void ScrollListItemMyMonsters::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("m_BlackBg", m_BlackBg);
  fields.Action("OnClicked", this, &ScrollListItemMyMonsters::OnClicked);
}

void ScrollListItemMyMonsters::OnUpdateInfo(int index) {
  const std::optional<MonsterInfoLibrary::Monsters>& mine = MonsterInfoLibrary::instance().GetMyMonsters();
  if (!mine || index < 0 || size_t(index) >= mine->size()) return;
  auto it = mine->begin();
  std::advance(it, index);
  const std::shared_ptr<MonsterInfo>& monster = it->second;
  if (!monster) return;
  monsterID = it->first;
  monsterStatus = int32_t(monster->Status());
  monsterLevel = monster->Level();
  itemLogo = monster->Sprite();
  if (auto* image = GetComponent<engine::UIImage>()) image->SetSprite(itemLogo);
  ChatUI* chat = TheChat();
  const int32_t cap =
      ChatUI::LendingCapOf(chat && chat->processedChatItem ? chat->processedChatItem->MonsterBoothLv : 0);
  bCanLend = cap >= monsterLevel;
  if (m_BlackBg) m_BlackBg->SetActive(!bCanLend);
}

void ScrollListItemMyMonsters::OnClicked() {
  if (ChatUI* chat = TheChat()) chat->OnSelectMonsterToLend(*this);
}
