/*
 * Drives the alliance hall without a server: a button handler queues a command, the test fills the
 * reply fields in that same object and calls its m_pFunc, and the panel changes its labels, lists
 * and account from there. The account, the network queue, the city's reputation and the menus are
 * singletons, so the fixture sets them before the hall is made. Replies run at once inside the
 * call, so their fields must be filled first. A frame is run before the list rows that a reply
 * brings are read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenFixture.h"
#include "datatables/texts/TextLoc.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "social/alliance/AllianceMemberOptionsBox.h"
#include "social/alliance/AllianceMemberRows.h"
#include "social/alliance/UIAllianceData.h"
#include "social/alliance/UIServerResponse.h"
#include "social/leaderboard/LeaderboardData.h"
#include "social/leaderboard/LeaderboardRows.h"
#include "social/leaderboard/ScreenHandler_LeaderboardUI.h"
#include "support/QueuedRequests.h"
#include "ui/MenuManager.h"
#include "ui/lists/ScrollList.h"
#include "ui/widgets/Sliders.h"
#include "ui/widgets/Tabs.h"

namespace {

using namespace TorvProtocol;

// The alliance hall shown from the ranking's shipped layout over the test city; requests are answered by
// hand. The texts are not loaded, so a localised label is read by the key it holds.
class AlliancePanel : public buildingtest::ScreenFixture {
 protected:
  // The ids must differ, as rows and kick commands are told apart by them. In the test alliance
  // kOther is the leader and kThird an officer.
  static constexpr int32_t kPlayer = 4711;
  static constexpr int32_t kOther = 815;
  static constexpr int32_t kThird = 99;

  AlliancePanel() {
    // The queue outlives a single test, so requests left in it would spoil the counts. The account
    // is set before the screen is made because the hall's first frame already sends a look-up.
    NetworkEngine::instance().ResetForTests();
    SetAccount(0);
    AccountManager::instance().AccountInfo().SetUId(kPlayer);
    // The joining test measures against this number: a required 600 refuses the player and 500
    // lets him in.
    CityStatsManager::getInst()->SetReputation(500);
    auto* ranking = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeaderboardUI>(true);
    // A fatal gtest assertion needs a function that returns void, so a constructor cannot use one.
    // A throw stops the test before it uses a null screen.
    if (!ranking || !ranking->m_LeaderboardData) throw std::runtime_error("no ranking screen");
    leaderboard = ranking->m_LeaderboardData.Get();
    leaderboard->OnDisplayAlliancePanel();
    panel = UIAllianceData::Instance();
    if (!panel) throw std::runtime_error("no alliance hall");
    Frame();  // its first frame asks for the player's alliance
  }
  // Runs before the base fixture's destructor, so the menus are destroyed and the queue emptied
  // while the base's members still exist.
  ~AlliancePanel() override {
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    AccountManager::instance().AccountInfo().SetUId(0);
    SetAccount(0);
  }

  // Keeps the id and the flag in step: 7 gives an account with an alliance, 0 one without.
  static void SetAccount(int32_t aid) {
    AccountManager::instance().AccountInfo().mAId = aid;
    AccountManager::instance().AccountInfo().hasAlliance = aid > 0;
  }
  void Frame() { m_Scene.Frame(1.0f / 30); }

  template <class C>
  static int Count() {
    // Answering a command does not take it out of the queue, so a count grows until ResetForTests.
    // Tests therefore reset first or compare with a count taken earlier.
    return int(testsupport::QueuedRequests<C>().size());
  }
  template <class C>
  static C& Answer(int32_t status) {
    // Answers the newest command of the kind, and can answer the same one again with another
    // status. Any other reply field must be set before the call, since m_pFunc reads the command
    // at once.
    C* command = testsupport::LastQueued<C>();
    if (!command) throw std::runtime_error("nothing of that kind was sent");
    command->sStatus = status;
    command->m_pFunc(*command);
    return *command;
  }

  // Permission 1 is the leader, 2 an officer and 3 a plain member. The name is made from the uid,
  // so 99 becomes "Mayor 99".
  static AllianceMembersData Member(int32_t uid, int32_t permission) {
    return AllianceMembersData{.Uid = uid,
                               .NickName = "Mayor " + std::to_string(uid),
                               .Avatar = "1",
                               .Level = 12,
                               .Reputation = 300,
                               .Permission = permission};
  }
  template <class R>
  static void FillAlliance(R& reply, int32_t aid, int32_t playerRole) {
    // A template because the player's own look-up and the look-up by id are different types with
    // the same reply fields.
    reply.sAId = aid;
    reply.sAName = "Riverwatch of the Northern Vale";  // 30 characters
    reply.sASymbol = 7;
    reply.sAType = 2;
    reply.sALanguage = "FR";
    // sARep is the reputation required to join and sAReputation the alliance's own; the panel
    // shows them in different places.
    reply.sARep = 4200;
    reply.sAReputation = 1234;
    reply.sAWarFre = 2;
    reply.sADesc = "We build bridges.";
    reply.sMembers = 3;
    reply.sTotalMembers = 20;
    // The order fixes the row numbers: leader 1, officer 2, player 3. With playerRole 0 the player
    // is left out and the list holds two.
    reply.sMem = std::vector<AllianceMembersData>{Member(kOther, 1), Member(kThird, 2)};
    if (playerRole) reply.sMem->push_back(Member(kPlayer, playerRole));
  }
  // Answers the own-alliance look-up that is out: alliance 7 with the player in the role given.
  void AnswerOwn(int32_t playerRole, int32_t requiredRep = 4200) {
    auto* own = testsupport::LastQueued<R_AllianceGetInfo>();
    // A fatal failure here leaves only this helper, and the calling test runs on with the failure
    // recorded.
    ASSERT_NE(own, nullptr);
    FillAlliance(*own, 7, playerRole);
    // Set after FillAlliance, which would otherwise put its own 4200 back.
    own->sARep = requiredRep;
    own->m_pFunc(*own);
    Frame();
  }

  static std::string Key(const engine::Ref<engine::Label>& label) {
    // A missing label or one without a localised text gives an empty string, so a comparison with
    // a key fails instead of crashing.
    auto* localised = label ? label->GetComponent<TextLoc>() : nullptr;
    return localised ? localised->originalValue() : std::string();
  }
  // Null counts as not shown, so a false result does not tell a hidden object from a missing one.
  static bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
  template <class C>
  static bool Shown(const engine::Ref<C>& component) {
    return component && component->Object().ActiveInHierarchy();
  }
  // For a reference to a scene object this plain overload wins over the template, so the object
  // itself is asked and Object() is not needed.
  static bool Shown(const engine::Ref<engine::SceneObject>& object) { return Shown(object.Get()); }
  float ListHeight() const {
    return panel->allianceMembersList->Object().GetComponent<engine::RectTransform>()->SizeDelta().y;
  }

  // Neither pointer is owned here: both lead into the screen that the menu manager made and that
  // the destructor has it destroy.
  LeaderboardData* leaderboard = nullptr;
  UIAllianceData* panel = nullptr;
};

// The second ranking button puts the hall in the ranking's place; back brings the ranking again.
TEST_F(AlliancePanel, TakesTheRankingsPlace) {
  EXPECT_EQ(UIAllianceData::leaderboardInstance.Get(), leaderboard);
  EXPECT_FALSE(leaderboard->Object().ActiveSelf());
  EXPECT_TRUE(panel->Object().ActiveInHierarchy());
  // The one look-up is from the frame run in the constructor.
  EXPECT_EQ(Count<R_AllianceGetInfo>(), 1);
  panel->OnBackToLeaderBoards();
  EXPECT_TRUE(leaderboard->Object().ActiveSelf());
  EXPECT_FALSE(panel->Object().ActiveSelf());
}

// A player in no alliance: the account says so, the my-alliance tab is off and the offer shows. His
// alliance's reply fills the tab, the editor and the members, and the account follows the id.
TEST_F(AlliancePanel, TheOwnReplyFillsTheTabAndTheAccount) {
  AccountInfo& account = AccountManager::instance().AccountInfo();
  auto* none = testsupport::LastQueued<R_AllianceGetInfo>();
  ASSERT_NE(none, nullptr);
  // Handed back with no reply field filled, which the panel reads as having no alliance.
  none->m_pFunc(*none);
  EXPECT_EQ(account.mAId, 0);
  EXPECT_FALSE(account.hasAlliance);
  EXPECT_FALSE(panel->myAllianceContent->canBeDisplayed);
  EXPECT_FALSE(Shown(panel->myAllianceContent));
  EXPECT_FALSE(panel->myAllianceButton->IsInteractable());
  EXPECT_TRUE(Shown(panel->allianceOptionsMessage));

  panel->RequestAllianceGetInfo();
  AnswerOwn(1);
  EXPECT_EQ(account.mAId, 7);
  EXPECT_TRUE(account.hasAlliance);
  EXPECT_EQ(panel->myAllianceID, 7);
  EXPECT_EQ(panel->myAllianceWarFreq, 2);
  EXPECT_EQ(panel->myAllianceName->Text(), "Riverwatch of th") << "the first 16 characters";
  EXPECT_EQ(panel->myAllianceMembers->Text(), "3/20");
  EXPECT_EQ(panel->myAllianceReputation->Text(), "1234");
  // Types and war frequencies are sent counting from 1, so type 2 is the second option. The
  // language code is put in lower case for its key.
  EXPECT_EQ(Key(panel->myAllianceType), "Alliance_Option_ApplyToJoin");
  EXPECT_EQ(Key(panel->myAllianceLanguage), "General_Language_fr");
  EXPECT_EQ(panel->myAllianceTag->Text(), "NO TAG DATA");
  EXPECT_FALSE(Shown(panel->createAllianceTabButton));
  EXPECT_EQ(panel->avliableMembersInMyAlliance.size(), 3u);
  // Entry 1 is kThird with permission 2. The index shown counts from 1, so entry 2 reads "3".
  EXPECT_EQ(panel->avliableMembersInMyAlliance[1].itemLevel, "Alliance_Role_Officer");
  EXPECT_EQ(panel->avliableMembersInMyAlliance[2].itemIndex, "3");
  EXPECT_EQ(panel->allianceMembersList->itemsList.size(), 3u);
  // The editor stands at the alliance's settings; a required reputation past the last step at the last.
  EXPECT_EQ(panel->allianceEditedType->CurrentIndex, 1);
  EXPECT_EQ(panel->allianceEditedWarFreq->CurrentIndex, 1);
  EXPECT_EQ(panel->allianceEditedLanguage->CurrentIndex, 1);
  // The steps are 100 apart and end at index 30. The alliance asks for 4200, which would be step
  // 42, so the selector stops at 30 and reads 3000.
  EXPECT_EQ(panel->allianceEditedRep->CurrentIndex, 30);
  EXPECT_EQ(panel->allianceEditedRep->selectedValueDisplay->Text(), "3000");
  EXPECT_EQ(panel->allianceEditedIconIndex, 7) << "an edit keeps the emblem";
}

// Leaders run the alliance and officers recruit; a plain member's list takes the buttons' room once,
// however often his alliance answers, and gives it back when he is promoted.
TEST_F(AlliancePanel, RoleButtonsAndTheMemberListsRoom) {
  AnswerOwn(1);
  EXPECT_TRUE(Shown(panel->manageAllianceButton));
  EXPECT_TRUE(Shown(panel->recruitArea));
  // Measured while the leader's buttons are shown, as the base for both height checks.
  const float height = ListHeight();
  // Three answers in a row would add 150 if each one grew the list; the check allows 50 in all.
  for (int answer = 0; answer < 3; ++answer) {
    panel->RequestAllianceGetInfo();
    AnswerOwn(3);
  }
  EXPECT_FALSE(Shown(panel->manageAllianceButton));
  EXPECT_FALSE(Shown(panel->recruitArea));
  EXPECT_FLOAT_EQ(ListHeight(), height + 50) << "grown once";
  panel->RequestAllianceGetInfo();
  AnswerOwn(2);
  EXPECT_FALSE(Shown(panel->manageAllianceButton));
  EXPECT_TRUE(Shown(panel->recruitArea));
  EXPECT_TRUE(Shown(panel->recruitPlayerButton));
  EXPECT_FLOAT_EQ(ListHeight(), height);
}

// The create checks come before anything is sent; a good form goes out with the panel's settings and shows
// the creating message without a way to close it.
TEST_F(AlliancePanel, CreateChecksThenSends) {
  struct Case {
    const char* Name;
    const char* Description;
  };
  // In turn: a name of spaces, no description, no name, and a name of 17 characters, one over the
  // limit of 16.
  for (const Case& test :
       {Case{"   ", "x"}, Case{"Riverwatch", ""}, Case{"", "x"}, Case{"Riverwatch Vale17", "x"}}) {
    SCOPED_TRACE(test.Name);
    // Empties the queue and drops the character limit in each round, so that the long name reaches
    // the check whole instead of being cut by the field.
    NetworkEngine::instance().ResetForTests();
    panel->allianceInputName->SetCharacterLimit(0);
    panel->allianceInputName->SetText(test.Name);
    panel->allianceDescription->SetText(test.Description);
    panel->OnCreateAllianceConfirm();
    EXPECT_EQ(Count<R_AllianceCreate>(), 0);
    EXPECT_TRUE(Shown(panel->responseUI));
    EXPECT_EQ(Key(panel->responseUI->message), "Alliance_MSG_CantCreateAlliance");
    EXPECT_EQ(Key(panel->responseUI->title), "Alliance_Label_Popup_CreatingAlliance");
  }
  panel->allianceInputName->SetText("Riverwatch");
  panel->allianceDescription->SetText("Bridges");
  // OnChangeValue takes a step and not an index. War frequency goes from 0 to 2 and is sent as 3,
  // language wraps from the first entry back to the last, "TW", and three steps of 100 give 300.
  panel->OnChangeCreateType(1);
  panel->allianceWarFreq->OnChangeValue(2);
  panel->allianceLanguage->OnChangeValue(-1);
  panel->allianceRepSelector->OnChangeValue(3);
  panel->OnCreateAllianceConfirm();
  auto* create = testsupport::LastQueued<R_AllianceCreate>();
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->cAName, "Riverwatch");
  EXPECT_EQ(create->cADesc, "Bridges");
  EXPECT_EQ(create->cASymbol, 1);
  EXPECT_EQ(create->cAType, 2);
  EXPECT_EQ(create->cAWarFre, 3);
  EXPECT_EQ(create->cALanguage, "TW");
  EXPECT_EQ(create->cARep, 300);
  EXPECT_EQ(Key(panel->responseUI->message), "Alliance_MSG_CreatingAllianceInProcess");
  EXPECT_FALSE(Shown(panel->responseUI->closeButton));

  // An unlisted refusal keeps the message and offers the close button; a listed one says why.
  panel->responseUI->message->SetText("In process");
  Answer<R_AllianceCreate>(7);
  EXPECT_EQ(panel->responseUI->message->Text(), "In process");
  EXPECT_TRUE(Shown(panel->responseUI->closeButton));
  Answer<R_AllianceCreate>(2);
  EXPECT_EQ(Key(panel->responseUI->message), "Alliance_MSG_NeedUniqueName");

  const int asked = Count<R_AllianceGetInfo>();
  R_AllianceCreate& made = *testsupport::LastQueued<R_AllianceCreate>();
  // The new alliance's id must be in the reply before it is answered, as the success branch takes
  // it over at once.
  made.sAId = 31;
  Answer<R_AllianceCreate>(1);
  EXPECT_EQ(panel->myAllianceID, 31);
  EXPECT_EQ(Key(panel->responseUI->message), "Alliance_MSG_CreateSuccess");
  EXPECT_TRUE(Shown(panel->myAllianceContent));
  EXPECT_FALSE(Shown(panel->createAllianceContent));
  EXPECT_EQ(panel->allianceMultitabs->currentActiveTab.Get(), panel->myAllianceTab.Get());
  // Success sends exactly one own look-up.
  EXPECT_EQ(Count<R_AllianceGetInfo>(), asked + 1);
}

// Refusals of member commands show their message; an unlisted status leaves the previous text. Success asks
// for the alliance again.
TEST_F(AlliancePanel, MemberCommandRepliesUseTheStatusBox) {
  AnswerOwn(1);
  // This handler sends at once; the question to the player belongs to the member box.
  panel->OnPressKickPlayerOut(kThird);
  EXPECT_EQ(testsupport::LastQueued<R_AllianceKickOut>()->cAUid, kThird);
  // Status 1 is success for these commands, but the other numbers have their own meaning for each:
  // 2 is a missing permission for a kick, a name already taken for a create, and a leader who may
  // not leave for a leave.
  Answer<R_AllianceKickOut>(2);
  EXPECT_EQ(Key(panel->responseUI->title), "Alliance_Label_Popup_LeavingAlliance");
  EXPECT_EQ(Key(panel->responseUI->message), "Alliance_MSG_KickingNoPermission");
  panel->responseUI->message->SetText("Before");
  Answer<R_AllianceKickOut>(9);
  EXPECT_EQ(panel->responseUI->message->Text(), "Before");
  EXPECT_TRUE(Shown(panel->responseUI->closeButton));

  panel->OnPressDemotePlayer(kThird);
  // A demote reply sets no title, so the one from the kick above is still there. The check depends
  // on that order.
  Answer<R_AllianceDemoteOfficer>(4);
  EXPECT_EQ(Key(panel->responseUI->message), "Alliance_MSG_DemoteNoPermission");
  EXPECT_EQ(Key(panel->responseUI->title), "Alliance_Label_Popup_LeavingAlliance") << "the title stays";

  // Promotion and leader transfer each send one look-up on success, hence two more.
  const int asked = Count<R_AllianceGetInfo>();
  panel->OnPressPromotePlayer(kThird);
  Answer<R_AlliancePromoteOfficer>(1);
  panel->OnPressLeaderAPlayerUp(kOther);
  Answer<R_AllianceLeaderTransfer>(1);
  EXPECT_EQ(Count<R_AllianceGetInfo>(), asked + 2);

  panel->OnPressLeaveAlliance();
  Answer<R_AllianceLeave>(2);
  EXPECT_EQ(Key(panel->responseUI->message), "Alliance_MSG_LeavingLeaderCant");
}

// The member box works through the panel: a leader's kick of his officer, asked first; the player's own row
// opens nothing.
TEST_F(AlliancePanel, TheMemberBoxActsThroughThePanel) {
  AnswerOwn(1);
  ScrollListItemAnAllianceReinforcement* officer = nullptr;
  ScrollListItemAnAllianceReinforcement* own = nullptr;
  // Rows are found by uid and not by place; the cast gives null for a row of another type, which
  // is passed over.
  for (const auto& row : panel->allianceMembersList->itemsList) {
    auto* member = dynamic_cast<ScrollListItemAnAllianceReinforcement*>(row.Get());
    if (member && member->itemUID == kThird) officer = member;
    if (member && member->itemUID == kPlayer) own = member;
  }
  ASSERT_NE(officer, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(officer->itemName->Text(), "Mayor 99");
  EXPECT_EQ(officer->itemIndex->Text(), "2");

  AllianceMemberOptionsBox* box = OlderPanelMemberOptionsBox(*panel);
  ASSERT_NE(box, nullptr);
  // The player's own row is pressed while the box is still closed. After the officer's row the box
  // would be open already and the check would show nothing.
  own->OnPressOptions();
  EXPECT_FALSE(box->Object().ActiveInHierarchy());
  officer->OnPressOptions();
  ASSERT_TRUE(box->Object().ActiveInHierarchy());
  EXPECT_TRUE(Shown(box->kickButton));
  EXPECT_TRUE(Shown(box->leaderButton));
  // This only picks the action and asks; the command is sent by OnConfirmPlayerAction, which is
  // why the count is still 0 between the two.
  box->OnShowConfirmationBox("kick");
  EXPECT_EQ(Count<R_AllianceKickOut>(), 0);
  box->OnConfirmPlayerAction();
  ASSERT_NE(testsupport::LastQueued<R_AllianceKickOut>(), nullptr);
  EXPECT_EQ(testsupport::LastQueued<R_AllianceKickOut>()->cAUid, kThird);
}

// A search browses a result: the browse labels come from the result, the by-id reply fills the browsed
// members and leaves the account and the player's own tab alone.
TEST_F(AlliancePanel, BrowsingLeavesTheAccountAlone) {
  // The empty reply settles that the player has no alliance, which is the state in which the join
  // button is offered further down.
  testsupport::LastQueued<R_AllianceGetInfo>()->m_pFunc(
      *testsupport::LastQueued<R_AllianceGetInfo>());  // in no alliance
  panel->OnSwitchTab(1);
  panel->searchKeyField->SetText("  ");
  panel->OnPressSearchAlliance();
  EXPECT_EQ(Count<R_AllianceSearch>(), 0) << "only spaces";
  panel->searchKeyField->SetText("river");
  panel->OnPressSearchAlliance();
  auto* search = testsupport::LastQueued<R_AllianceSearch>();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->cKAname, "river");
  // With the filters untouched the search asks for every language and sets the eligible flag to 1.
  EXPECT_EQ(search->cALanguage, "ALL");
  EXPECT_EQ(search->cRepEligible, 1);
  // Emblem 0 and war frequency 9 lie outside the panel's lists and must not be used as an index;
  // both fall back to the first entry.
  search->sResult = std::vector<AllianceData>{AllianceData{.AId = 12,
                                                           .AName = "Riverwatch",
                                                           .ASymbol = 0,
                                                           .ALevel = 1,
                                                           .AType = 1,
                                                           .ALanguage = "EN",
                                                           .ARep = 400,
                                                           .AReputation = 900,
                                                           .AWarFre = 9,
                                                           .ADesc = "",
                                                           .Members = 2,
                                                           .TotalMembers = 20}};
  search->m_pFunc(*search);
  // The search data is filled by the reply, and this frame comes before the rows made from it are
  // read.
  Frame();
  ASSERT_EQ(panel->avliableAlliancesBySearch.size(), 1u);
  const UIAllianceData::AlliancePlayersData& found = panel->avliableAlliancesBySearch[0];
  EXPECT_EQ(found.itemFrequency, "Alliance_Option_WarRarely") << "out of the list: the first";
  EXPECT_EQ(found.itemLogo, panel->availableAllianceIcons[0].iconSprite) << "emblem 0: the first";
  ASSERT_EQ(panel->alliancesFoundBySearchList->itemsList.size(), 1u);
  auto* row =
      dynamic_cast<ScrollListItemAnAlliancePlayer*>(panel->alliancesFoundBySearchList->itemsList[0].Get());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->itemName->Text(), "Riverwatch");
  EXPECT_EQ(row->itemAllRep->Text(), "900");

  // Pressing the row copies the result into the browse labels and sends the look-up by id that
  // brings the members.
  row->OnPressItem();
  EXPECT_EQ(panel->browsedAllianceID, 12);
  EXPECT_EQ(panel->browsedAllianceRequiredRep->Text(), "400");
  EXPECT_TRUE(Shown(panel->searchTabViewingPanel));
  EXPECT_TRUE(Shown(panel->joinAllianceButton));
  auto* browse = testsupport::LastQueued<R_AllianceGetInfoByID>();
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(browse->cAId, 12);
  // This reply says type 2 and a required 4200, yet the join below still goes out as a free one.
  // The labels taken from the search result, type 1 and 400, decide it against the player's 500.
  FillAlliance(*browse, 12, 0);
  browse->m_pFunc(*browse);
  EXPECT_EQ(AccountManager::instance().AccountInfo().mAId, 0);
  EXPECT_FALSE(AccountManager::instance().AccountInfo().hasAlliance);
  EXPECT_EQ(panel->avliableMembersInSearchedAlliance.size(), 2u);
  EXPECT_TRUE(panel->avliableMembersInMyAlliance.empty());
  EXPECT_FALSE(panel->requestingInfoForSearchedAlliance);

  // A free join of the browsed alliance makes it the player's.
  panel->OnPressJoinSearchedAlliance();
  auto* join = testsupport::LastQueued<R_AllianceJoinFree>();
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->cAId, 12);
  Answer<R_AllianceJoinFree>(1);
  EXPECT_EQ(AccountManager::instance().AccountInfo().mAId, 12);
  EXPECT_TRUE(AccountManager::instance().AccountInfo().hasAlliance);
  EXPECT_EQ(Key(panel->responseUI->message), "Alliance_MSG_JoinSuccess");
  EXPECT_FALSE(Shown(panel->joinAllianceButton));
}

// Joining follows the browsed alliance's rule and the player's reputation; an application needs words.
TEST_F(AlliancePanel, JoiningByRuleAndReputation) {
  struct Case {
    const char* Type;
    // Kept as text because the panel reads type and requirement back from its labels.
    const char* Required;
    const char* Message;  // null: a join or an application goes out
    bool Application;
  };
  // The player has 500: a required 600 refuses him and 500 is just enough. Closed refuses even at
  // 0, and an application opens the message box instead of sending a command.
  for (const Case& test :
       {Case{"Alliance_Option_Anyone", "600", "Alliance_MSG_YouAreNotMatchingAlliance", false},
        Case{"Alliance_Option_Closed", "0", "Alliance_MSG_YouMustBeInvited", false},
        Case{"Alliance_Option_Anyone", "500", nullptr, false},
        Case{"Alliance_Option_ApplyToJoin", "0", nullptr, true}}) {
    SCOPED_TRACE(test.Type);
    NetworkEngine::instance().ResetForTests();
    // Hidden again in each round, so that a box seen afterwards was opened by this round's press.
    panel->joinRequestMessageBox->SetActive(false);
    panel->browsedAllianceID = 12;
    panel->browsedAllianceType->SetText(test.Type);
    panel->browsedAllianceRequiredRep->SetText(test.Required);
    panel->OnPressJoinSearchedAlliance();
    if (test.Message) {
      EXPECT_EQ(Key(panel->responseUI->message), test.Message);
    }
    // A free join is expected only where there is neither a refusal message nor an application,
    // which is the third case alone.
    EXPECT_EQ(Count<R_AllianceJoinFree>(), !test.Message && !test.Application ? 1 : 0);
    EXPECT_EQ(Shown(panel->joinRequestMessageBox), test.Application);
  }
  // The application case stands last in the table, so its message box is still open and alliance
  // 12 still browsed here. Moving that case would break the steps below.
  auto* input = panel->joinRequestMessageBox->GetComponentInChildren<engine::InputField>();
  ASSERT_NE(input, nullptr);
  panel->OnConfirmSendingJoinRequest();
  EXPECT_EQ(Count<R_AllianceSendRequest>(), 0) << "no words";
  input->SetText("Let me in");
  panel->OnConfirmSendingJoinRequest();
  auto* apply = testsupport::LastQueued<R_AllianceSendRequest>();
  ASSERT_NE(apply, nullptr);
  EXPECT_EQ(apply->cAId, 12);
  EXPECT_EQ(apply->cDesc, "Let me in");
  Answer<R_AllianceSendRequest>(4);
  EXPECT_EQ(Key(panel->responseUI->message), "Alliance_MSG_ApplyFailDoingItAlot");
}

// The chat's recruitment browse looks the alliance up by id: the hall searches its name and shows it, and
// an alliance anyone may join can be joined from there.
TEST_F(AlliancePanel, ARecruitmentsAllianceCanBeJoinedFreely) {
  testsupport::LastQueued<R_AllianceGetInfo>()->m_pFunc(*testsupport::LastQueued<R_AllianceGetInfo>());
  panel->OnSearchForRecruitmentByID(12);
  auto* lookup = testsupport::LastQueued<R_AllianceGetInfoByID>();
  ASSERT_NE(lookup, nullptr);
  FillAlliance(*lookup, 12, 0);
  // Replaces the type 2 and required 4200 from FillAlliance before the reply runs; with those, a
  // player at 500 could not join freely.
  lookup->sAType = 1;
  lookup->sARep = 100;
  lookup->m_pFunc(*lookup);
  EXPECT_EQ(panel->allianceMultitabs->currentActiveTab.Get(),
            panel->allianceMultitabs->AvaliableTabs[1].Get());
  ASSERT_NE(testsupport::LastQueued<R_AllianceSearch>(), nullptr);
  // The name passes through the search field, whose limit cuts it to 16 characters.
  EXPECT_EQ(testsupport::LastQueued<R_AllianceSearch>()->cKAname, "Riverwatch of th")
      << "as far as the field takes";
  EXPECT_TRUE(Shown(panel->searchTabViewingPanel));
  EXPECT_EQ(panel->browsedAllianceID, 12);
  // The search itself is never answered here, so these labels come from the reply to the look-up
  // by id.
  EXPECT_EQ(panel->browsedAllianceLanguage->Text(), "FR");
  EXPECT_EQ(panel->avliableMembersInSearchedAlliance.size(), 2u);
  EXPECT_EQ(AccountManager::instance().AccountInfo().mAId, 0) << "looking is not joining";
  panel->OnPressJoinSearchedAlliance();
  ASSERT_NE(testsupport::LastQueued<R_AllianceJoinFree>(), nullptr);
  EXPECT_EQ(testsupport::LastQueued<R_AllianceJoinFree>()->cAId, 12);
}

// An unchanged editor sends nothing; a changed one keeps the alliance's emblem and sends the editor's
// settings.
TEST_F(AlliancePanel, TheEditorSendsOnlyAChange) {
  // 3000 is a value the selector can stand at, so the untouched editor equals the alliance. With
  // 4200 the selector would read 3000 and the two would differ.
  AnswerOwn(1, 3000);
  panel->OnEditAllianceConfirm();
  EXPECT_EQ(Count<R_AllianceEdit>(), 0);
  // One step on from the alliance's own setting: index 1 becomes 2, which is sent as 3. Type,
  // language and reputation go out unchanged.
  panel->allianceEditedWarFreq->OnChangeValue(1);
  panel->allianceEditedDescription->SetText("New words");
  panel->OnEditAllianceConfirm();
  auto* edit = testsupport::LastQueued<R_AllianceEdit>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->cAId, 7);
  EXPECT_EQ(edit->cASymbol, 7);
  EXPECT_EQ(edit->cAType, 2);
  EXPECT_EQ(edit->cAWarFre, 3);
  EXPECT_EQ(edit->cALanguage, "FR");
  EXPECT_EQ(edit->cARep, 3000);
  EXPECT_EQ(edit->cADesc, "New words");
  const int asked = Count<R_AllianceGetInfo>();
  Answer<R_AllianceEdit>(1);
  EXPECT_EQ(Count<R_AllianceGetInfo>(), asked + 1);
}

// The league marker: the last league the player's reputation reaches, never the first.
TEST_F(AlliancePanel, TheLeagueMarker) {
  // The three leagues begin at 0, 500 and 1000. They are set before the league tab is opened and a
  // frame is run, so the list has its rows when they are searched.
  panel->availableLeaguesData.resize(3);
  for (int i = 0; i < 3; ++i)
    panel->availableLeaguesData[size_t(i)].requiredReputation = i * 500;
  panel->OnSwitchTab(3);
  Frame();
  // Gives the index of the last row whose selection box is shown, or -1 if there is none.
  const auto marked = [this] {
    int found = -1;
    for (size_t i = 0; i < panel->leagueList->itemsList.size(); ++i) {
      auto* rung = dynamic_cast<ScrollListItemLeague*>(panel->leagueList->itemsList[i].Get());
      if (rung && Shown(rung->selectionBox)) found = int(i);
    }
    return found;
  };
  // 700 reaches 500 but not 1000, so row 1 is marked. 300 reaches only the first league, which is
  // never marked, so the earlier mark must go and -1 is left. 1200 reaches the last row.
  for (auto [reputation, expected] : {std::pair{700, 1}, std::pair{300, -1}, std::pair{1200, 2}}) {
    CityStatsManager::getInst()->SetReputation(reputation);
    panel->OnUpdateLeagueInfo();
    EXPECT_EQ(panel->leaguePanelMyRep->Text(), std::to_string(reputation));
    EXPECT_EQ(marked(), expected) << reputation;
  }
}

// In leaderboard mode the hall shows another alliance: the player's own look-up and its empty answer change
// nothing, the alliance asked for fills the tab with a join for a player in no alliance and no leave, and
// a search browses its first result at once.
TEST_F(AlliancePanel, LeaderboardModeShowsAnotherAlliance) {
  testsupport::LastQueued<R_AllianceGetInfo>()->m_pFunc(*testsupport::LastQueued<R_AllianceGetInfo>());
  NetworkEngine::instance().ResetForTests();
  // The flag is set on a hall already open, after the queue is emptied, so the count of 0 shows
  // that the own look-up is held back in this mode.
  panel->leaderboardScreenMode = true;
  panel->RequestAllianceGetInfo();
  EXPECT_EQ(Count<R_AllianceGetInfo>(), 0);
  // An account with alliance 5 makes a change visible; starting from 0, an answer that cleared the
  // account would look the same as one that left it alone.
  SetAccount(5);
  R_AllianceGetInfo none;
  // The handler is called directly because in this mode no own look-up is queued that could be
  // answered.
  panel->Response_AllianceGetInfo(none);
  EXPECT_EQ(AccountManager::instance().AccountInfo().mAId, 5) << "an empty answer changes nothing";

  // Back to no alliance, as the join button below is only expected for such a player.
  SetAccount(0);
  panel->OnSwitchTab(1);
  panel->OnShowAllianceInfoForLeaderboardByID(12);
  auto* other = testsupport::LastQueued<R_AllianceGetInfoByID>();
  ASSERT_NE(other, nullptr);
  // Set with the look-up by id, so that its reply also fills the my-alliance tab, which otherwise
  // stays as it is while browsing.
  EXPECT_TRUE(panel->canUpdateMyAlliance);
  FillAlliance(*other, 12, 0);
  other->m_pFunc(*other);
  EXPECT_EQ(panel->browsedAllianceID, 12);
  EXPECT_EQ(panel->myAllianceName->Text(), "Riverwatch of th");
  // Asks for the button's own switch, so the result does not depend on whether the objects above
  // it are shown.
  EXPECT_TRUE(panel->joinAllianceButton->Object().ActiveSelf());
  EXPECT_FALSE(panel->leaveButton->ActiveSelf()) << "not the player's alliance";
  EXPECT_EQ(AccountManager::instance().AccountInfo().mAId, 0);
  EXPECT_FLOAT_EQ(panel->Object().LocalScale().y, 1);

  panel->searchKeyField->SetText("river");
  panel->OnPressSearchAlliance();
  auto* search = testsupport::LastQueued<R_AllianceSearch>();
  ASSERT_NE(search, nullptr);
  AllianceData found;
  found.AId = 44;
  found.AName = "Riverwatch";
  search->sResult = std::vector<AllianceData>{found};
  // No row is pressed and no frame run: the reply itself starts browsing alliance 44 and sends its
  // look-up. The flag stays true because that look-up is still unanswered.
  search->m_pFunc(*search);
  EXPECT_EQ(panel->browsedAllianceID, 44);
  EXPECT_TRUE(panel->requestingInfoForSearchedAlliance);
  EXPECT_EQ(testsupport::LastQueued<R_AllianceGetInfoByID>()->cAId, 44);
}

}  // namespace
