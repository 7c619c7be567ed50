/*
 * Plays the chat page from fetch to rows: a test opens the page for a given alliance id, picks the
 * fetch out of the network queue, fills in reply records, calls the callback and reads the
 * resulting list items. Taps on rows go the same way, through a confirmation to a queued command
 * that the test answers by hand. Account, network queue, game clock, monster library and menus are
 * shared singletons, so what a test changes there has to be put back or cleared for the next one.
 * Replies list their entries in the reverse of the order in which the rows appear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/screens/MonsterSelectorUI.h"
#include "city/screens/ScreenFixture.h"
#include "collection/grid/ScrollviewContentItem_Monster.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "collection/ui/MonsterSlotBase.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "protocol/social/ChatCommands.h"
#include "social/chat/ChatControls.h"
#include "social/chat/ChatRows.h"
#include "social/chat/ChatUI.h"
#include "social/friends/FriendsUI.h"
#include "support/QueuedRequests.h"
#include "ui/MenuManager.h"
#include "ui/lists/ScrollList.h"

namespace {

using TorvProtocol::AllianceChatData;
using TorvProtocol::GlobalChatData;
using TorvProtocol::R_GetAllianceChat;
using TorvProtocol::R_GetGlobalChat;

// The chat page made from its shipped layout over the test city.
class ChatScreen : public buildingtest::ScreenFixture {
 protected:
  ChatScreen() { NetworkEngine::instance().ResetForTests(); }
  // The menus go first, so that anything their closing might queue is dropped by the reset after
  // it. The alliance id returns to 0, which stands for no alliance.
  ~ChatScreen() override {
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    AccountManager::instance().AccountInfo().mAId = 0;
  }

  // The alliance id has to be set before the page is shown, because showing it settles the
  // player's alliance and whether the alliance tab can be used. A missing page throws, since a
  // reference must be returned.
  ScreenHandler_LeftMenuChatUI& Open(int32_t aid) {
    AccountManager::instance().AccountInfo().mAId = aid;
    auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeftMenuChatUI>(true);
    if (!screen || !screen->m_ChatUI) throw std::runtime_error("no chat page");
    screen->ShowScreen(true);
    // Three frames at 30 per second let the freshly shown page run its updates before a test looks
    // at it.
    for (int i = 0; i < 3; ++i)
      m_Scene.Frame(1.0f / 30);
    return *screen;
  }

  // Keeps list order and skips items that are not chat rows. The pointers are borrowed from the
  // list and last no longer than its items.
  static std::vector<ScrollListItemAllianceChatEntery*> Rows(ScrollList& list) {
    std::vector<ScrollListItemAllianceChatEntery*> rows;
    for (const auto& item : list.itemsList)
      if (auto* row = dynamic_cast<ScrollListItemAllianceChatEntery*>(item.Get())) rows.push_back(row);
    return rows;
  }

  // Reads the object's own active flag, so a part switched on inside a hidden parent still counts
  // as shown; null counts as hidden.
  static bool Shown(const engine::SceneObject* object) { return object && object->ActiveSelf(); }
  static const std::string& Text(std::string_view key) { return TextManager::GetInstance().GetText(key); }
};

// Without an alliance the alliance tab cannot be used; a global recruitment post offers its view button.
TEST_F(ChatScreen, AGlobalRecruitmentPostOffersTheAllianceView) {
  ScreenHandler_LeftMenuChatUI& screen = Open(0);
  ChatUI& chat = *screen.m_ChatUI;
  ASSERT_TRUE(chat.allianceChatSwitcher);
  EXPECT_FALSE(chat.allianceChatSwitcher->Interactable());

  R_GetGlobalChat* fetch = testsupport::LastQueued<R_GetGlobalChat>();
  ASSERT_NE(fetch, nullptr) << "showing the page fetches the global channel";
  EXPECT_EQ(fetch->cLn.value_or(""), "EN");
  // The three records get ids 4, 3 and 2 and are sent in that order, so the post ends up as the
  // last row, index 2. The markup in its text must stay literal, which the rich text check at the
  // end covers.
  GlobalChatData post;
  post.Chat_id = 4;
  post.Type = 2;
  post.Msg = "<b>join</b>";
  post.TargetId = 12;
  GlobalChatData line = post;
  line.Chat_id = 3;
  line.Type = 1;
  line.Msg = "hello";
  // Copied from the plain line, so apart from its id the unfamiliar type 9 is the sole difference.
  GlobalChatData unknown = line;
  unknown.Chat_id = 2;
  unknown.Type = 9;
  fetch->sChats = std::vector<GlobalChatData>{post, line, unknown};
  fetch->m_pFunc(*fetch);

  std::vector<ScrollListItemAllianceChatEntery*> rows = Rows(*chat.globalChatList);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->itemChatID, 2) << "oldest first";
  EXPECT_EQ(rows[0]->chatEnteryType, 1) << "an unknown kind shows as a message";
  for (int i : {0, 1})
    EXPECT_FALSE(Shown(rows[size_t(i)]->lendButton.Get())) << i;
  EXPECT_EQ(rows[2]->recruitTargetID, 12);
  EXPECT_TRUE(Shown(rows[2]->lendButton.Get()));
  EXPECT_EQ(rows[2]->lendButtonLabel->Text(), Text("Alliance_Button_View_Alliance"));
  EXPECT_FALSE(rows[2]->itemMessage->RichText());
}

// A message takes the chat's colour of its kind: a player's, a member joined, a member left; any other kind
// a player's.
TEST_F(ChatScreen, MessagesTakeTheColourOfTheirKind) {
  ScreenHandler_LeftMenuChatUI& screen = Open(0);
  ChatUI& chat = *screen.m_ChatUI;
  // The colours are changed before the callback runs, because the callback is what fills the rows.
  chat.acceptJoinChatEnteryColor = engine::Color(0, 1, 0);
  chat.leaveAllianceChatEnteryColor = engine::Color(1, 0, 0);
  R_GetGlobalChat* fetch = testsupport::LastQueued<R_GetGlobalChat>();
  ASSERT_NE(fetch, nullptr);
  std::vector<GlobalChatData> batch;
  // Ids 1 to 4 go to the kinds 9, 3, 2, 1, and each line is inserted at the front. The batch
  // therefore ends as ids 4, 3, 2, 1, and its reversal puts kind 9 in the first row.
  for (int32_t color : {9, 3, 2, 1}) {  // newest first
    GlobalChatData line;
    line.Chat_id = int32_t(batch.size()) + 1;
    line.Type = 1;
    line.Color = color;
    line.Msg = "line";
    batch.insert(batch.begin(), line);
  }
  fetch->sChats = batch;
  fetch->m_pFunc(*fetch);
  std::vector<ScrollListItemAllianceChatEntery*> rows = Rows(*chat.globalChatList);
  ASSERT_EQ(rows.size(), 4u);
  // Oldest first: kinds 9, 3, 2, 1.
  const engine::Color expected[] = {chat.playerChatEnteryColor, chat.leaveAllianceChatEnteryColor,
                                    chat.acceptJoinChatEnteryColor, chat.playerChatEnteryColor};
  for (size_t i = 0; i < rows.size(); ++i) {
    const engine::Color shown = rows[i]->itemMessage->GetColor();
    EXPECT_EQ(shown.g, expected[i].g) << i;
    EXPECT_EQ(shown.b, expected[i].b) << i;
    EXPECT_EQ(shown.r, expected[i].r) << i;
  }
}

// The alliance id 5 matches the one these tests open the page with. Author and sender are the same
// player; for a fulfilled request the author is the one who gets thanked.
AllianceChatData Entry(int32_t id, int32_t type, int32_t status, int32_t uid) {
  AllianceChatData data;
  data.Chat_id = id;
  data.Aid = 5;
  data.Type = type;
  data.Status = status;
  data.Uid = uid;
  data.SenderUid = uid;
  data.SenderName = "Odo";
  return data;
}

// The alliance's notices: an open request of another offers lending, one fulfilled for the player thanks,
// an open application offers its buttons and an answered one none; a reply for another alliance is dropped.
TEST_F(ChatScreen, AllianceRowsOfferWhatTheirKindAndStateAllow) {
  ScreenHandler_LeftMenuChatUI& screen = Open(5);
  ChatUI& chat = *screen.m_ChatUI;
  EXPECT_TRUE(chat.allianceChatSwitcher->Interactable());
  EXPECT_EQ(chat.myAllianceID, 5);
  screen.OnClickAllianceTab();
  R_GetAllianceChat* fetch = testsupport::LastQueued<R_GetAllianceChat>();
  ASSERT_NE(fetch, nullptr);
  EXPECT_EQ(fetch->cAId, 5);
  // Other players are written as offsets from the own id, so they differ from it whatever its
  // value is.
  const int32_t me = AccountManager::instance().AccountInfo().mUId();
  AllianceChatData open = Entry(9, 3, 1, me + 1);
  // The expiry must lie ahead, or at most a day back, for lending to be offered; the helper leaves
  // it unset.
  open.MExpired = int32_t(GameTime::GetSecTime() + 3600);
  // The rows are the batch reversed, not sorted by id: 10, 8, 9, 7 becomes 7, 9, 8, 10. So row 0
  // is the fulfilled request, row 1 the open one, row 2 the open application and row 3 the
  // answered one.
  fetch->sChats = std::vector<AllianceChatData>{Entry(10, 5, 2, me + 2), Entry(8, 5, 1, me + 2), open,
                                                Entry(7, 3, 2, me)};
  fetch->m_pFunc(*fetch);

  std::vector<ScrollListItemAllianceChatEntery*> rows = Rows(*chat.allianceChatList);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->itemUpdaeNotification->Text(), Text("Chat_Label_RequestThankYou"));
  EXPECT_FALSE(Shown(rows[0]->lendButton.Get()));
  EXPECT_TRUE(Shown(rows[1]->lendButton.Get())) << "another's open request";
  EXPECT_TRUE(Shown(&rows[1]->itemExpired->Object()));
  EXPECT_NE(rows[1]->itemExpired->GetColor(), rows[1]->itemTime->GetColor()) << "an expiry warns";
  EXPECT_TRUE(Shown(rows[2]->joinRequestButtons.Get()));
  EXPECT_FALSE(Shown(rows[3]->joinRequestButtons.Get())) << "an answered application";

  // A second tap on the tab fetches again. If it queued nothing, the lookup would return the first
  // command, which the pointer comparison catches.
  screen.OnClickAllianceTab();
  R_GetAllianceChat* other = testsupport::LastQueued<R_GetAllianceChat>();
  ASSERT_NE(other, fetch);
  // Changing the id on the request makes its reply belong to alliance 6 while the page stands for
  // 5. Neither a row nor the last id may come of it: 4 rows and id 10 remain.
  other->cAId = 6;
  other->sChats = std::vector<AllianceChatData>{Entry(11, 1, 0, me + 1)};
  other->m_pFunc(*other);
  EXPECT_EQ(Rows(*chat.allianceChatList).size(), 4u);
  EXPECT_EQ(chat.Feed().lastAllianceChatID, 10);
}

// An answered application is settled by the entry's own chat id, not by the applicant it names.
TEST_F(ChatScreen, AnAnsweredApplicationIsSettledByItsEntry) {
  ScreenHandler_LeftMenuChatUI& screen = Open(5);
  ChatUI& chat = *screen.m_ChatUI;
  screen.OnClickAllianceTab();
  R_GetAllianceChat* fetch = testsupport::LastQueued<R_GetAllianceChat>();
  ASSERT_NE(fetch, nullptr);
  const int32_t me = AccountManager::instance().AccountInfo().mUId();
  // Three different numbers meet in an application: the entry's chat id 11, its author, and the
  // applicant 901 in the target text. The answer must carry the applicant, the settling request
  // the entry.
  AllianceChatData first = Entry(11, 5, 1, me + 1);
  first.TargetId = "901";
  AllianceChatData second = Entry(12, 5, 1, me + 2);
  second.TargetId = "902";
  // Sent newest first, so the entry with id 11 is row 0 and 12 is row 1, as the case table
  // expects.
  fetch->sChats = std::vector<AllianceChatData>{second, first};
  fetch->m_pFunc(*fetch);
  std::vector<ScrollListItemAllianceChatEntery*> rows = Rows(*chat.allianceChatList);
  ASSERT_EQ(rows.size(), 2u);

  const struct {
    size_t row;
    bool accept;
    int32_t applicant, entry;
  } cases[] = {{0, true, 901, 11}, {1, false, 902, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.accept ? "accepted " : "refused ") << c.applicant);
    // Empties the queue so that the lookups below can find only what this case sent.
    NetworkEngine::instance().ResetForTests();
    ScrollListItemAllianceChatEntery& row = *rows[c.row];
    if (c.accept) {
      row.OnAccept();
    } else {
      row.OnRefuse();
    }
    // A decision takes two steps, the row's button and then the page's confirmation, and the
    // request is looked up after both.
    chat.OnConfirmDecision(true);
    if (c.accept) {
      auto* answer = testsupport::LastQueued<TorvProtocol::R_AllianceAcceptRequest>();
      ASSERT_NE(answer, nullptr);
      EXPECT_EQ(answer->cAUid, c.applicant);
      answer->sStatus = 1;
      answer->m_pFunc(*answer);
    } else {
      auto* answer = testsupport::LastQueued<TorvProtocol::R_AllianceRefuseRequest>();
      ASSERT_NE(answer, nullptr);
      EXPECT_EQ(answer->cAUid, c.applicant);
      answer->sStatus = 1;
      answer->m_pFunc(*answer);
    }
    // The settling request is queued by the answer's callback, so it exists only once a status of
    // 1 has been delivered.
    auto* settle = testsupport::LastQueued<TorvProtocol::R_CheckAllianceChatDelete>();
    ASSERT_NE(settle, nullptr);
    EXPECT_EQ(settle->cChatId, c.entry);
    EXPECT_EQ(settle->cAId, 5);
  }

  // A refused answer settles nothing.
  NetworkEngine::instance().ResetForTests();
  // The entry's row is still in the list, so the same application can be accepted again, this time
  // with a status other than 1.
  rows[0]->OnAccept();
  chat.OnConfirmDecision(true);
  auto* answer = testsupport::LastQueued<TorvProtocol::R_AllianceAcceptRequest>();
  ASSERT_NE(answer, nullptr);
  answer->sStatus = 4;
  answer->m_pFunc(*answer);
  EXPECT_EQ(testsupport::LastQueued<TorvProtocol::R_CheckAllianceChatDelete>(), nullptr);
}

// Leaving the alliance between two showings: the next showing settles it afresh, so the alliance tab cannot
// be used, the chat is back on the global channel and the old alliance is no longer polled.
TEST_F(ChatScreen, AShowingAfterALeaveDropsTheOldAlliance) {
  ScreenHandler_LeftMenuChatUI& screen = Open(5);
  ChatUI& chat = *screen.m_ChatUI;
  screen.OnClickAllianceTab();
  // Without the alliance channel active before the page is hidden, finding the global one
  // afterwards would prove nothing.
  ASSERT_EQ(chat.m_ChatController->ChatMode(), eChatMode::eAlliance);
  screen.HideScreen(true);
  for (int i = 0; i < 3; ++i)
    m_Scene.Frame(1.0f / 30);

  // The alliance is left while the page is hidden, and the queue is emptied afterwards, so an
  // alliance fetch found later can only come from the new showing.
  AccountManager::instance().AccountInfo().mAId = 0;
  NetworkEngine::instance().ResetForTests();
  screen.ShowScreen(true);
  for (int i = 0; i < 3; ++i)
    m_Scene.Frame(1.0f / 30);
  EXPECT_EQ(chat.myAllianceID, 0);
  EXPECT_FALSE(chat.allianceChatSwitcher->Interactable());
  EXPECT_EQ(chat.m_ChatController->ChatMode(), eChatMode::eGeneral);

  // Runs one second longer than the polling interval, at 30 frames a second, so that a poll falls
  // due. The missing alliance fetch is then a result and not just a matter of looking too early.
  for (int i = 0; i < int(ChatUI::kPollSeconds + 1) * 30; ++i)
    m_Scene.Frame(1.0f / 30);
  EXPECT_EQ(testsupport::LastQueued<R_GetAllianceChat>(), nullptr) << "the old alliance is not polled";
  EXPECT_NE(testsupport::LastQueued<R_GetGlobalChat>(), nullptr) << "the global channel is fetched";
}

// The picker is the battle preparation's grid: a monster above the request's booth cap is darkened and only
// answered with a toast, one on loan with its box; one at the cap is lent after the confirmation. A refused
// loan closes the picker and marks nothing; a granted one marks the monster lent, thanks on the row and asks
// the server to settle the entry.
TEST_F(ChatScreen, ThePickerLendsAMonsterWithinTheBoothsCap) {
  // The levels below rest on this cap: 15 is just allowed and 16 is just above. Level 0 has no cap
  // and gives -1.
  ASSERT_EQ(ChatUI::LendingCapOf(1), 15) << "the booth table's first level";
  EXPECT_EQ(ChatUI::LendingCapOf(0), -1);
  auto monster = [](int32_t id, int32_t level, int32_t status) {
    TorvProtocol::MonsterData data;
    data.Id = id;
    data.Level = level;
    data.Star = 1;
    data.Status = status;
    return data;
  };
  // Monster 4 stands at the cap and 6 one level over it. Monster 8 is well below the cap but has
  // status 1, on loan, so its level cannot be the reason it is turned down.
  MonsterInfoLibrary::instance().LoadMyDataFromServer(
      {monster(4, 15, 0), monster(6, 16, 0), monster(8, 3, 1)});
  // Restores the library in a destructor, so that it also happens when a failed ASSERT returns
  // from the test early.
  struct Restore {
    ~Restore() { MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt); }
  } restore;

  ScreenHandler_LeftMenuChatUI& screen = Open(5);
  ChatUI& chat = *screen.m_ChatUI;
  screen.OnClickAllianceTab();
  R_GetAllianceChat* fetch = testsupport::LastQueued<R_GetAllianceChat>();
  ASSERT_NE(fetch, nullptr);
  const int32_t me = AccountManager::instance().AccountInfo().mUId();
  AllianceChatData open = Entry(9, 3, 1, me + 1);
  // The target is the asking player, 77, and goes out with the loan; the entry's own id, 9, goes
  // out when it is settled. Different numbers show up a mix-up of the two.
  open.TargetId = "77";
  open.NickName = "Asker";
  open.MonsterBoothLv = 1;
  open.MExpired = int32_t(GameTime::GetSecTime() + 3600);
  fetch->sChats = std::vector<AllianceChatData>{open};
  fetch->m_pFunc(*fetch);
  std::vector<ScrollListItemAllianceChatEntery*> rows = Rows(*chat.allianceChatList);
  ASSERT_EQ(rows.size(), 1u);
  ScrollListItemAllianceChatEntery& row = *rows[0];

  // Looks the picker up afresh on each call, because an answered loan closes it and the next pass
  // opens another. Null means no picker or no such monster in it.
  auto entryOf = [](int32_t id) -> ScrollListItemMyMonsters* {
    auto* picker = MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>();
    if (!picker) return nullptr;
    for (ScrollListItemMyMonsters* entry :
         picker->Object().GetComponentsInChildren<ScrollListItemMyMonsters>())
      if (entry->monsterID == id) return entry;
    return nullptr;
  };
  // A missing slot or overlay counts as not dark, so the check on monster 6 also proves that its
  // overlay exists.
  auto dark = [](ScrollListItemMyMonsters& entry) {
    auto* slot = entry.GetComponent<MonsterSlotBase>();
    return slot && slot->m_BlackBg && slot->m_BlackBg->Object().ActiveSelf();
  };
  // The refusal has to come first. A granted loan marks monster 4 as lent and takes the row's
  // button away, which would leave a second pass nothing to lend.
  for (int32_t status : {2, 1}) {
    SCOPED_TRACE(testing::Message() << "lending answered " << status);
    row.OpenMonsterLib();
    // One frame passes before the picker's entries are looked up.
    m_Scene.Frame(1.0f / 30);
    ScrollListItemMyMonsters* atCap = entryOf(4);
    ScrollListItemMyMonsters* above = entryOf(6);
    ScrollListItemMyMonsters* onLoan = entryOf(8);
    ASSERT_TRUE(atCap && above && onLoan);
    EXPECT_TRUE(atCap->bCanLend);
    EXPECT_FALSE(dark(*atCap));
    EXPECT_FALSE(above->bCanLend);
    EXPECT_TRUE(dark(*above));

    // Both taps come before the valid one, while the confirmation is still hidden; afterwards a
    // box already open would mask a wrong reaction.
    above->OnClicked();
    onLoan->OnClicked();
    EXPECT_FALSE(Shown(chat.confirmationBox.Get())) << "neither is lent";
    atCap->OnClicked();
    EXPECT_TRUE(Shown(chat.confirmationBox.Get()));
    EXPECT_EQ(chat.confirmationMessageDisplay->Text(), "Lending Monster To Asker");

    chat.OnConfirmLendingMonster();
    auto* lend = testsupport::LastQueued<TorvProtocol::R_AllianceSendReinforcement>();
    ASSERT_NE(lend, nullptr);
    EXPECT_EQ(lend->cRUid, 77);
    EXPECT_EQ(lend->cMId, 4);
    lend->sStatus = status;
    lend->m_pFunc(*lend);
    EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<MonsterSelectorUI>(), nullptr) << "the picker closes";
    EXPECT_FALSE(Shown(chat.confirmationBox.Get()));
    // The status is read from the library and not from the picker's entry, as the picker is gone
    // by now.
    const auto lent = MonsterInfoLibrary::instance().GetMyMonsterInfoById(4)->Status();
    EXPECT_EQ(lent == MonsterInfo::eMonsterStatus::AllianceLoan, status == 1);
    EXPECT_EQ(Shown(row.lendButton.Get()), status != 1);
    auto* settle = testsupport::LastQueued<TorvProtocol::R_CheckAllianceChatDelete>();
    EXPECT_EQ(settle != nullptr, status == 1);
    if (settle) {
      EXPECT_EQ(settle->cChatId, 9) << "the entry's own id, not the request's 77";
    }
    // Drops this pass's commands, so that the next pass cannot take an old loan or settling
    // request for its own.
    NetworkEngine::instance().ResetForTests();
  }
  EXPECT_EQ(row.itemUpdaeNotification->Text(), Text("Chat_Label_RequestThankYou"));
}

// A monster cell in a scroll list takes a lending entry while the chat is open, unless it stands in the
// friends screen.
TEST_F(ChatScreen, AMonsterCellInAListLendsItsMonsterOutsideTheFriendsScreen) {
  // The page has to be open, since a cell takes a lending entry only then.
  Open(5);
  auto monster = std::make_shared<MonsterInfo>(4, 15, 1, 0, 0, "", false);
  // Builds root, list and cell and draws the cell once. Apart from the root's name, the two trees
  // differ only in the FriendsData component on the root, so that is what decides the outcome. The
  // component is added before the drawing, whose result is then read off the cell.
  auto lendingEntryAfterDrawing = [&](bool underFriends) {
    engine::SceneObject& root = m_Scene.Create(underFriends ? "Friends" : "Elsewhere");
    if (underFriends) root.AddComponent<FriendsData>();
    engine::SceneObject& list = m_Scene.Create("List", &root);
    list.AddComponent<ScrollListContentGroup>();
    engine::SceneObject& cellObject = m_Scene.Create("Cell", &list);
    cellObject.AddComponent<engine::Button>();
    auto& cell = cellObject.AddComponent<ScrollviewContentItem_Monster>();
    cell.UpdateItemUI(*monster);
    return cellObject.GetComponent<ScrollListItemMyMonsters>() != nullptr;
  };
  EXPECT_TRUE(lendingEntryAfterDrawing(false));
  EXPECT_FALSE(lendingEntryAfterDrawing(true));
}

// A local room keeps its last 30 lines.
TEST_F(ChatScreen, ALocalRoomKeepsThirtyLines) {
  ScreenHandler_LeftMenuChatUI& screen = Open(0);
  ChatUIController& controller = *screen.m_ChatUI->m_ChatController;
  controller.SwitchToChatMode(eChatMode::eVeteran);
  // One line more than the room holds, so 31 go in and 30 remain.
  for (int i = 0; i < 31; ++i)
    controller.AddChat(ChatMessage{.Icon = nullptr, .Level = 10, .Name = "me", .Time = "", .Message = "x"});
  EXPECT_EQ(controller.LocalRowCount(), 30u);
  // Hiding the chat leaves the 30 rows in place, so the unchanged count shows that the empty
  // message was not added.
  controller.SwitchToChatMode(eChatMode::eHidden);
  controller.AddChat(ChatMessage{});
  EXPECT_EQ(controller.LocalRowCount(), 30u) << "a hidden chat adds nothing";
}

}  // namespace

// The ages a row shows follow the clock while the room stays open, not the moment the row was filled.
TEST_F(ChatScreen, ARowsAgesFollowTheClockWhileTheRoomIsOpen) {
  ScreenHandler_LeftMenuChatUI& screen = Open(0);
  ChatUI& chat = *screen.m_ChatUI;
  R_GetGlobalChat* fetch = testsupport::LastQueued<R_GetGlobalChat>();
  ASSERT_NE(fetch, nullptr);
  // The post is stamped with the current game time, so its age starts out as just now.
  const int32_t posted = int32_t(GameTime::GetSecTime());
  GlobalChatData line;
  line.Chat_id = 1;
  line.Type = 1;
  line.Msg = "hello";
  line.Time = posted;
  fetch->sChats = std::vector<GlobalChatData>{line};
  fetch->m_pFunc(*fetch);
  std::vector<ScrollListItemAllianceChatEntery*> rows = Rows(*chat.globalChatList);
  ASSERT_EQ(rows.size(), 1u);
  // Copied by value, since the label's text changes once the clock is moved.
  const std::string firstAge = rows[0]->itemExpired->Text();
  // The test's screen leaves the row just below its edge; only rows near the screen keep their ages.
  engine::SceneObject& row = rows[0]->Object();
  row.SetPosition({row.Position().x, 300, row.Position().z});

  // Two hours and five minutes on: the hours forms carry no seconds that could tick over meanwhile.
  GameTime::SetServerTime(posted + 2 * 3600 + 5 * 60);
  // No new reply arrives here; the frames alone have to bring the ages up to date.
  for (int i = 0; i < 3; ++i)
    m_Scene.Frame(1.0f / 30);
  // Both texts are copied before the clock is set again below, so the checks do not depend on a
  // later refresh.
  const std::string age = rows[0]->itemTime->Text();
  const std::string expiry = rows[0]->itemExpired->Text();
  GameTime::SetServerTime(int32_t(GameTime::GetMilSecTime_() / 1000));

  EXPECT_EQ(firstAge, "Just Now");
  EXPECT_EQ(rows[0]->itemExpired->GetColor(), rows[0]->itemTime->GetColor()) << "an age, not a warning";
  EXPECT_EQ(age, ScrollListItemAllianceChatEntery::PeriodText(2 * 3600 + 5 * 60));
  // Compares the beginning only: a second may tick over during the frames, and both "2h 5m 0s" and
  // "2h 5m 1s" have to pass.
  EXPECT_EQ(expiry.rfind("2h 5m ", 0), 0u) << expiry;
}
