/*
 * Draws chat entries as rows and passes taps on them back to the chat. OnUpdateInfo finds an entry
 * by index in ChatUI's list and writes it into labels, buttons and a monster slot; the ids it
 * keeps in the row are what later taps and the monster request use. OnFrame hides the content of
 * rows away from the screen and refreshes the ages of those near it. The monsters offered for
 * lending are drawn by a second, smaller row type that reports its choice to the same ChatUI.
 */
#include "social/chat/ChatRows.h"

#include <chrono>

#include "app/archives/SovoAssetBundleType.h"
#include "base/Utf.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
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

// Replaces the first match only. A translation without the placeholder comes back unchanged, so
// the row still shows a text.
std::string Replace(std::string text, std::string_view what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Gives null for a reference that is not set, which Show accepts, so callers need no test of their
// own.
template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& component) {
  return component ? &component->Object() : nullptr;
}

void Write(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

ChatUI* RowsChat() {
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
  fields.Add("itemContent", itemContent).Add("itemLendMonsterSample", itemLendMonsterSample);
  fields.Add("theAllianceChatController", theAllianceChatController);
  fields.Action("OnRunReplay", this, &ScrollListItemAllianceChatEntery::OnRunReplay);
  fields.Action("OnAccept", this, &ScrollListItemAllianceChatEntery::OnAccept);
  fields.Action("OnRefuse", this, &ScrollListItemAllianceChatEntery::OnRefuse);
  fields.Action("OnPoster", this, &ScrollListItemAllianceChatEntery::OnPoster);
}

// A controller bound to the row comes first, then the chat of the side menu, then one among the
// row's parents. All three can fail, so callers test for null.
ChatUI* ScrollListItemAllianceChatEntery::Chat() const {
  if (theAllianceChatController) return theAllianceChatController.Get();
  if (ChatUI* chat = RowsChat()) return chat;
  return Object().GetComponentInParent<ChatUI>();
}

void ScrollListItemAllianceChatEntery::OnCreate() {
  if (!theAllianceChatController) theAllianceChatController = Chat();
  if (ChatUI* chat = Chat()) parentListCapacity = int32_t(chat->existChats().size());
  if (!itemContent) engine::LogWarning("WARRNING!! CHAT MIGHT BE SLOW!");
  // Saved before OnUpdateInfo can recolour the label: a timed entry borrows the colour of
  // itemTime, and a later entry with an expiry needs the original back.
  if (itemExpired) m_ExpiryColor = itemExpired->GetColor();
}

void ScrollListItemAllianceChatEntery::OnFrame() {
  // Without itemContent the row is never hidden, and its ages are not refreshed here either.
  if (!itemContent) return;
  auto* canvas = Object().GetComponentInParent<engine::Canvas>();
  if (!canvas) return;
  // A long chat draws only the rows near the screen.
  Y = canvas->WorldToScreen(Object().Position()).y;
  const bool near = Y > kShownAbove && Y < kShownBelow;
  // Only the content is switched, not the row's own object, so this check can go on running and
  // bring the content back. Comparing first avoids a switch on every frame.
  if (itemContent->ActiveSelf() != near) itemContent->SetActive(near);
  // A row stays on screen for as long as the room is open: its ages follow the clock.
  if (near) RewriteTimes();
}

void ScrollListItemAllianceChatEntery::RewriteTimes() {
  const int64_t now = GameTime::GetSecTime();
  // The texts count in whole seconds, so one rewrite per second is enough however many frames are
  // drawn.
  if (now == m_TimesWrittenAt) return;
  ChatUI* chat = Chat();
  // The index dates from the last OnUpdateInfo. The list may have become shorter since, and new
  // entries put in front shift the older ones, so both the range and the entry's id are checked
  // before an age is written.
  if (!chat || itemChatIndex < 0 || size_t(itemChatIndex) >= chat->existChats().size()) return;
  const ChatEntry& e = chat->existChats()[size_t(itemChatIndex)];
  if (e.chatID != itemChatID) return;  // the list was rebuilt under this row
  m_TimesWrittenAt = now;
  Write(itemTime, PeriodText(now - e.timeStamp));
  if (isTimedMessage) Write(itemExpired, chat::TimeAgoText(e.timeStamp, now));
}

// Shows the two largest units, or days alone. 7384 seconds gives 2 hours and 7384 / 60 % 60 = 3
// minutes, with the last 4 seconds dropped; 90000 gives 1 day. An entry stamped ahead of the local
// clock counts as 0 seconds.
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

// An index outside the list leaves the row as it was. The visibility steps below build on each
// other: status first, then the lend flag, then the entry's kind, and a later step overrides an
// earlier one. Moving a block changes which buttons remain.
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
  m_TimesWrittenAt = now;
  // An expiry of 0 means there is none. Global entries have neither value set, so they never count
  // as expired.
  isExpired = e.expired != 0 && e.expiredTimeAndDate && now > e.expired;

  // The added line break counts as one character in the length test against kShortMessage below.
  const std::string message = e.message + "\n";
  if (itemMessage) {
    itemMessage->SetText(message);
    itemMessage->SetColor(e.messageColor);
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

  // The label serves two uses: the age of a timed entry, in the colour of itemTime, or an expiry,
  // in its own saved colour.
  if (itemExpired && itemTime && m_ExpiryColor)
    itemExpired->SetColor(isTimedMessage ? itemTime->GetColor() : *m_ExpiryColor);
  if (isTimedMessage) {
    Write(itemExpired, e.expiredTime);
  } else if (e.expired == 0) {
    // No expiry to tell (an application, a post): no date of 1970.
    Show(ObjectOf(itemExpired), false);
  } else if (isExpired) {
    Write(itemExpired, Text("Chat_Label_RequestExpired"));
  } else {
    // The whole "{0} h {1} m" part of the text gives way to the date from ExpiryText, such as
    // 2026-12-30 17:40. A translation must keep that part letter for letter, or the date is not
    // shown.
    Write(itemExpired, Replace(Text("Chat_Label_RequestWillExpire"), "{0} h {1} m", e.expiredTime));
  }

  engine::SceneObject* notification = ObjectOf(itemUpdaeNotification);
  engine::SceneObject* slot = ObjectOf(itemLendMonsterSlot);
  // What this block decides for the lend button and the slot is provisional, because the
  // isActiveLendButton test after it sets both again. The notification is what carries over to the
  // switch.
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
    // If the player is the sender, the row thanks him; otherwise it names the sender.
    Write(itemUpdaeNotification,
          e.senderUId == me ? Text("Chat_Label_RequestThankYou")
                            : Replace(Text("Chat_Label_RequestFullfilled"), "{0}", " " + e.senderName));
    // Must be set before the monster is asked for further down, because RequestGetOneMonsterInfo
    // sends this id along with the monster's.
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

  // Both are hidden before the switch, so a row reused for another kind of entry does not keep the
  // buttons of its last one.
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
      // A recruitment post offers no action inside the alliance chat. In the global chat the lend
      // button is borrowed to view the alliance, and its label and handler are set at the end of
      // this method.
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
      // Writes the message again without the trailing line break added above.
      if (itemMessage) itemMessage->SetText(e.message);
      break;
    case chat::kJoinRequest:
      Show(lendButton.Get(), false);
      // An application that is already settled keeps its row but loses its accept and refuse
      // buttons.
      Show(joinRequestButtons.Get(), e.status == kOpen);
      break;
    default:
      break;
  }

  if (kind == chat::kReinforcement) {
    // Shows the slot again even when the lend flag has just hidden it, since a reinforcement row
    // needs it for the monster's picture.
    Show(slot, true);
    if (MonsterSlotBase* copy = PlaceMonsterSlotCopy()) {
      if (itemMonsterID != 0) {
        // Kept before the request goes out, because the reply arrives later and ShowLentMonster
        // draws into this slot.
        monsterSlot = copy;
        RequestGetOneMonsterInfo();
      } else {
        // With no monster id there is nothing to ask for, so the empty copy goes and the slot
        // image stays as it is.
        GetScene().Destroy(copy->Object());
      }
    }
  } else {
    Show(slot, false);
  }

  if (!isAllianceChat && kind == chat::kRecruitment) {
    Show(notification, false);
    recruitTargetID = e.targetID;
    if (lendButtonLabel) {
      // The label is localised: it takes the key as well, so that it keeps the text through refreshes.
      if (auto* localised = lendButtonLabel->GetComponent<TextLoc>())
        localised->newValue("Alliance_Button_View_Alliance");
      lendButtonLabel->SetText(Text("Alliance_Button_View_Alliance"));
    }
    // Has to follow every call of ActivateLendButtonToLendMonster above. Each of the two replaces
    // the other's handler, so the last one decides what a tap does.
    ActivateLendButtonToLoadAlliance();
  }
}

// Shows the button's object and makes it usable, adding a Button when the object has none. Null
// means only that lendButton is not set.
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
    // Both the listener list and the single handler are emptied first. Rows are updated
    // repeatedly, and listeners left in place would pile up, so that one tap would open the
    // library several times or run the handler of another kind of entry.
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

// The request is selected before the library opens, so the chat knows which entry the chosen
// monster is for.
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
  // A post of the player's own alliance opens his alliance page; any other target is loaded by its
  // id.
  if (recruitTargetID == AccountManager::instance().AccountInfo().mAId) {
    screen->ShowMyAlliance();
  } else {
    screen->ShowAllianceByUID(recruitTargetID);
  }
}

void ScrollListItemAllianceChatEntery::OnRunReplay() {
  // The id comes from the last replay entry shown in this row, and is kept as the text the server
  // sent.
  NetworkGame::RequestGetReplayData(replayTargetID);
}

// Accepting and refusing differ only in the flag. The target has to be set before the confirmation
// opens, because that call carries just the decision and not the row.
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
  // The reply may come after the row is destroyed, for example when the list is rebuilt. The
  // callback therefore holds a Ref and tests it instead of using a bare pointer.
  engine::Ref<ScrollListItemAllianceChatEntery> self(this);
  command->m_pFunc = [self](TorvRequest& reply) {
    if (self) self.Get()->Response_GetOneMonsterInfo(dynamic_cast<TorvProtocol::R_GetOneMonster&>(reply));
  };
  NetworkEngine::instance().AddGameRequest(command, true);
}

void ScrollListItemAllianceChatEntery::Response_GetOneMonsterInfo(TorvProtocol::R_GetOneMonster& reply) {
  // A reply without a monster leaves the slot copy in place, still empty.
  if (!reply.sMonster) return;
  const TorvProtocol::MonsterData& monster = *reply.sMonster;
  ShowLentMonster(monster.Id, monster.Level, monster.Star, monster.AwakenLevel);
}

// A copy of the monster slot sample in the slot image, showing nothing yet and taking no taps.
MonsterSlotBase* ScrollListItemAllianceChatEntery::PlaceMonsterSlotCopy() {
  if (!itemLendMonsterSlot || !itemLendMonsterSample) return nullptr;
  engine::SceneObject& copy = engine::Clone(itemLendMonsterSample->Object(), &itemLendMonsterSlot->Object());
  copy.SetActive(true);
  auto* slot = copy.GetComponent<MonsterSlotBase>();
  if (!slot) return nullptr;
  // Removes only the button component, which is what stops the copy from taking taps; its pictures
  // remain.
  if (slot->m_Button) GetScene().Destroy(*slot->m_Button);
  return slot;
}

// The slot shows the monster in place of the image's own picture; the copy stays a picture only.
void ScrollListItemAllianceChatEntery::ShowInSlot(MonsterSlotBase& slot,
                                                  std::shared_ptr<MonsterInfo> monster) {
  // The order matters: the data must be set before UpdateUI draws it, and the last line destroys
  // the slot component, after which it cannot be updated. Only the component goes, so the drawn
  // object stays visible.
  slot.SetData(std::move(monster));
  slot.UpdateUI();
  if (itemLendMonsterSlot) itemLendMonsterSlot->SetEnabled(false);
  GetScene().Destroy(slot);
}

void ScrollListItemAllianceChatEntery::ShowLentMonster(int32_t id, int32_t level, int32_t star,
                                                       int32_t awaken) {
  // There is nothing to draw into unless OnUpdateInfo has placed a copy for a reinforcement entry.
  if (!monsterSlot) return;
  auto info = std::make_shared<MonsterInfo>(id, level, star, 0, 0, "", false);
  info->SetAwakenLevel(awaken);
  ShowInSlot(*monsterSlot, std::move(info));
}

// The row of a request the player has just lent to: no more lending, the lent monster in the slot, and the
// words a fetched row of a request he fulfilled reads.
void ScrollListItemAllianceChatEntery::LendMonsterSucceed(int32_t monsterId) {
  Show(lendButton.Get(), false);
  if (chatEnteryType == chat::kJoinRequest) Show(joinRequestButtons.Get(), false);
  Show(ObjectOf(itemExpired), false);
  Show(ObjectOf(itemUpdaeNotification), true);
  Write(itemUpdaeNotification, Text("Chat_Label_RequestThankYou"));
  // The player himself is now the one who fulfilled the request, so this matches what OnUpdateInfo
  // takes from senderUId for a fetched row.
  itemFullfilledByID = AccountManager::instance().AccountInfo().mUId();
  if (!itemLendMonsterSlot) return;
  itemLendMonsterSlot->Object().SetActive(true);
  // The copy is placed before the monster is looked up, so the branch for a missing monster has to
  // remove it again.
  MonsterSlotBase* copy = PlaceMonsterSlotCopy();
  std::shared_ptr<MonsterInfo> mine = MonsterInfoLibrary::instance().GetMyMonsterInfoById(monsterId);
  if (!mine) {
    // A monster no longer held is not marked; the slot stays empty.
    if (copy) GetScene().Destroy(copy->Object());
    return;
  }
  // The loan is recorded even when no copy could be placed; only the drawing depends on the copy.
  mine->setStatus(MonsterInfo::eMonsterStatus::AllianceLoan);
  if (copy) ShowInSlot(*copy, mine);
}

// --- a monster to lend -------------------------------------------------------------------------------------

void ScrollListItemMyMonsters::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("m_BlackBg", m_BlackBg);
  fields.Action("OnClicked", this, &ScrollListItemMyMonsters::OnClicked);
}

// A picker entry keeps the monster of its slot; an entry of the chat's own list takes the chat's snapshot at
// its index. Both show the lent mark for a monster on loan or guarding the town, and the dark cover when it
// is above the request's cap.
void ScrollListItemMyMonsters::OnUpdateInfo(int index) {
  auto* slot = GetComponent<MonsterSlotBase>();
  if (slot) {
    // The mark is cleared first, because a reused entry may still carry the one of an earlier
    // monster.
    slot->SetLent(false);
    if (monsterStatus == int32_t(MonsterInfo::eMonsterStatus::AllianceLoan) ||
        monsterStatus == int32_t(MonsterInfo::eMonsterStatus::HomeDefense))
      slot->SetLent(true);
  }
  if (!inPicker) {
    ChatUI* chat = RowsChat();
    // An index outside the chat's snapshot leaves the monster fields as they were.
    if (chat && index >= 0 && size_t(index) < chat->myMonstersList.size()) {
      const ChatUI::DefendingMonstersDataItem& item = chat->myMonstersList[size_t(index)];
      monsterID = item.monsterID;
      monsterSourceID = item.monsterSourceID;
      monsterStatus = item.itemStatus;
      itemLogo = item.itemLogo;
      if (auto* image = GetComponent<engine::UIImage>()) image->SetSprite(itemLogo);
    }
  }
  // bCanLend has to be set before this call, as the cover is decided from it here. The cover goes
  // on the slot when there is one; m_BlackBg is used only for entries without a slot.
  if (bCanLend) return;
  // Out of the request's reach: dark, without the mark of a monster already taken.
  if (slot) {
    slot->SetBlackIcon(true, false);
  } else if (m_BlackBg) {
    m_BlackBg->SetActive(true);
  }
}

void ScrollListItemMyMonsters::OnClicked() {
  // Passes the entry itself, so the chat can read the chosen monster from its fields.
  if (ChatUI* chat = RowsChat()) chat->OnSelectMonsterToLend(*this);
}
