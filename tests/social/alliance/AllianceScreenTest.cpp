/*
 * Drives the alliance screen by calling its click handlers directly and checks the commands it
 * queues, the account's alliance fields and the widgets. No server takes part: a test fetches the
 * newest queued command of a type, fills in its answer fields and calls its m_pFunc, which runs
 * the screen's handling at once. ShowMyAlliance has to come before AnswerOwn, which needs that
 * look-up in the queue, and AnswerOwn before Row, which needs the list it fills. Network engine,
 * account and menu manager are singletons, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/social/AllianceCommands.h"
#include "social/alliance/AllianceListItems.h"
#include "social/alliance/ScreenHandler_AllianceUI.h"
#include "social/alliance/SelectPanel.h"
#include "support/QueuedRequests.h"
#include "ui/MenuManager.h"

namespace {

using namespace TorvProtocol;

// The alliance screen made from its shipped layout over the test city; requests are answered by hand.
class AllianceScreen : public buildingtest::ScreenFixture {
 protected:
  // The uids have to differ: Row finds a member by uid alone, and the player's own row is expected
  // to behave unlike the others.
  static constexpr int32_t kPlayer = 4711;
  static constexpr int32_t kOther = 815;
  static constexpr int32_t kThird = 99;

  AllianceScreen() {
    // Reset before the screen is made, so LastQueued and Count cannot pick up a command left by an
    // earlier test.
    NetworkEngine::instance().ResetForTests();
    AccountManager::instance().AccountInfo().SetUId(kPlayer);
    // Starting without an alliance means that an id of 7 or a true flag seen later must come from
    // an answer.
    AccountManager::instance().AccountInfo().mAId = 0;
    AccountManager::instance().AccountInfo().hasAlliance = false;
    screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_AllianceUI>(true);
    // gtest's ASSERT macros cannot be used in a constructor; throwing keeps the test body from
    // running with a null screen.
    if (!screen) throw std::runtime_error("no alliance screen");
  }
  ~AllianceScreen() override {
    // The menus go before the queue is reset, so a command queued during their teardown would be
    // cleared too.
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    AccountManager::instance().AccountInfo().SetUId(0);
    AccountManager::instance().AccountInfo().mAId = 0;
    AccountManager::instance().AccountInfo().hasAlliance = false;
  }

  // Counts what was queued since the last ResetForTests, so a caller compares either with a fresh
  // queue or with a count taken before.
  template <class C>
  static int Count() {
    return int(testsupport::QueuedRequests<C>().size());
  }

  // Permission is 1 for the leader, 2 for an officer and 3 for a plain member. Uid 815 gets the
  // nickname "Mayor 815".
  static AllianceMembersData Member(int32_t uid, int32_t permission) {
    AllianceMembersData member;
    member.Uid = uid;
    member.NickName = "Mayor " + std::to_string(uid);
    member.Avatar = "1";
    member.Permission = permission;
    return member;
  }

  // Answers the own-alliance look-up that is out: alliance 7, the player with the role given among two
  // others.
  void AnswerOwn(int32_t playerRole, int32_t rep = 0) {
    // A failed ASSERT returns from this helper only, not from the calling test, and requires the
    // helper to return void.
    auto* own = testsupport::LastQueued<R_AllianceGetInfo>();
    ASSERT_NE(own, nullptr);
    own->sAId = 7;
    own->sAName = "Riverwatch";
    own->sASymbol = 7;
    own->sAType = 2;
    own->sARep = rep;
    own->sMembers = 3;
    own->sTotalMembers = 20;
    own->sMem =
        std::vector<AllianceMembersData>{Member(kOther, 1), Member(kPlayer, playerRole), Member(kThird, 2)};
    // Keeps a single leader. AnswerOwn(1) gives kOther 3, the player 1 and kThird 2; AnswerOwn(3)
    // gives 1, 3 and 2. So kThird is an officer in every answer, while kOther is the leader unless
    // the player is.
    if (playerRole == 1) (*own->sMem)[0].Permission = 3;
    own->m_pFunc(*own);
    m_Scene.Frame(1.0f / 30);
  }

  // Skips hidden rows and rows being destroyed, since a test may fill the list several times and
  // an old row could carry the same uid. Tests fetch the row anew after each answer instead of
  // keeping the reference.
  ScrollListItemAllianceMember& Row(int32_t uid) {
    for (engine::SceneObject* child : screen->AllianceMemberList->Children()) {
      auto* item = child->GetComponent<ScrollListItemAllianceMember>();
      if (item && child->ActiveSelf() && !child->IsDestroying() && item->PlayerData().Uid == uid)
        return *item;
    }
    throw std::runtime_error("no row of that member");
  }

  // Looks at the whole parent chain: a button that is active itself but sits under a hidden root
  // counts as not shown, and so does a null one.
  static bool Shown(const engine::Component* component) {
    return component && component->Object().ActiveInHierarchy();
  }

  // Not deleted here; the menu manager's Destroy in the destructor ends the screen.
  ScreenHandler_AllianceUI* screen = nullptr;
};

// The account's alliance follows the id, above 0, through the own look-up, a leave and a free join; a
// look-up of another alliance leaves it alone.
TEST_F(AllianceScreen, TheAccountsAllianceFollowsTheId) {
  // Held by reference, so the checks after each answer read the account's current values.
  AccountInfo& account = AccountManager::instance().AccountInfo();
  screen->ShowMyAlliance();
  AnswerOwn(3);
  EXPECT_EQ(account.mAId, 7);
  EXPECT_TRUE(account.hasAlliance);

  screen->OnClickLeaveAlliance();
  auto* leave = testsupport::LastQueued<R_AllianceLeave>();
  ASSERT_NE(leave, nullptr);
  leave->sStatus = 1;
  leave->m_pFunc(*leave);
  // No alliance is -1 after a leave but 0 at the fixture's start, which is why the flag has to
  // follow "above 0" and not "other than 0".
  EXPECT_EQ(account.mAId, -1);
  EXPECT_FALSE(account.hasAlliance) << "left";
  EXPECT_EQ(screen->MyAllianceData().AId, -1);

  screen->ShowAllianceByUID(12);
  auto* other = testsupport::LastQueued<R_AllianceGetInfoByID>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->cAId, 12);
  other->sAId = 12;
  // With type 1 the join below goes out as R_AllianceJoinFree.
  other->sAType = 1;
  other->sASymbol = 3;
  other->m_pFunc(*other);
  EXPECT_EQ(account.mAId, -1) << "looking at another alliance is not joining it";
  EXPECT_FALSE(account.hasAlliance);
  EXPECT_EQ(screen->SelectedAllianceData().AId, 12);

  // The join carries the id of the alliance being viewed, so the look-up of 12 must be answered
  // first.
  screen->OnClickJoinAlliance();
  auto* join = testsupport::LastQueued<R_AllianceJoinFree>();
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->cAId, 12);
  join->sStatus = 1;
  join->m_pFunc(*join);
  EXPECT_EQ(account.mAId, 12);
  EXPECT_TRUE(account.hasAlliance);
  EXPECT_EQ(Count<R_AllianceGetInfo>(), 2) << "the my-alliance tab asks for the joined alliance";
}

// A member's options follow the player's rank: the leader may make leader, make or demote officers and
// kick; an officer only kicks members; nobody acts on himself.
TEST_F(AllianceScreen, MemberOptionsFollowRank) {
  struct Case {
    int32_t PlayerRole;
    int32_t Target;
    bool Leader;
    bool Kick;
  };
  // For an officer neither target ranks below him: kThird is an officer too and kOther is the
  // leader, hence no buttons but View.
  for (const Case& test :
       {Case{1, kThird, true, true}, Case{1, kOther, true, true}, Case{2, kThird, false, false},
        Case{2, kOther, false, false}, Case{3, kThird, false, false}}) {
    NetworkEngine::instance().ResetForTests();
    screen->ShowMyAlliance();
    AnswerOwn(test.PlayerRole);
    // Hidden first, so that finding it active proves this tap opened it and not the round before.
    screen->PlayerOptionRoot->SetActive(false);
    screen->OnClickMyAllianceMemberSlot(Row(test.Target));
    SCOPED_TRACE(testing::Message() << "role " << test.PlayerRole << ", member " << test.Target);
    EXPECT_TRUE(screen->PlayerOptionRoot->ActiveSelf());
    EXPECT_TRUE(Shown(screen->BtnView.Get()));
    EXPECT_EQ(Shown(screen->BtnMakeLeader.Get()), test.Leader);
    EXPECT_EQ(Shown(screen->BtnMakeOfficer.Get()), test.Leader);
    EXPECT_EQ(Shown(screen->BtnKick.Get()), test.Kick);
    // Checked even where the button is hidden: the text depends on the target's rank alone, not on
    // the player's.
    EXPECT_EQ(screen->TextPromoteDemote->Text(),
              test.Target == kThird ? "Alliance_Button_DemoteToMember" : "Alliance_Button_MakeOfficer")
        << "an officer is demoted";
  }
  screen->PlayerOptionRoot->SetActive(false);
  screen->OnClickMyAllianceMemberSlot(Row(kPlayer));
  EXPECT_FALSE(screen->PlayerOptionRoot->ActiveSelf()) << "the player himself";
}

// The leader's confirmed demotion names the member; its answer, whatever the status, asks again.
TEST_F(AllianceScreen, AConfirmedRoleChangeNamesTheMemberAndAsksAgain) {
  screen->ShowMyAlliance();
  AnswerOwn(1);
  screen->OnClickMyAllianceMemberSlot(Row(kThird));
  screen->OnClickMakeOfficer();
  screen->OnClickConfirm();
  auto* demote = testsupport::LastQueued<R_AllianceDemoteOfficer>();
  ASSERT_NE(demote, nullptr);
  EXPECT_EQ(demote->cAUid, kThird);
  EXPECT_EQ(testsupport::LastQueued<R_AlliancePromoteOfficer>(), nullptr);
  // Any status but the 1 that the leave and join tests answer with would do here.
  demote->sStatus = 4;
  const int before = Count<R_AllianceGetInfo>();
  demote->m_pFunc(*demote);
  EXPECT_EQ(Count<R_AllianceGetInfo>(), before + 1);
}

// Manage opens on the stored rule and reputation; a reputation past 3000 stands at the last step, and
// saving sends what the selectors show.
TEST_F(AllianceScreen, ManageClampsTheRequiredReputationToTheLastStep) {
  struct Case {
    int32_t Rep;
    int Position;
    int32_t Sent;
  };
  // Steps are 100 apart: 150 / 100 gives position 1, sent as 100; 4200 would be position 42, is
  // held at 30 and sent as 3000.
  for (const Case& test : {Case{150, 1, 100}, Case{3000, 30, 3000}, Case{4200, 30, 3000}}) {
    NetworkEngine::instance().ResetForTests();
    screen->ShowMyAlliance();
    AnswerOwn(1, test.Rep);
    screen->OnClickManage();
    // Positions count from 0 and types from 1: the stored type 2 stands at position 1 and is sent
    // as 2 again.
    EXPECT_EQ(screen->SPManageAllianceType->CurIdx(), 1);
    EXPECT_EQ(screen->SPManageAllianceRequiredRep->CurIdx(), test.Position) << test.Rep;
    screen->OnConfirmManage();
    auto* edit = testsupport::LastQueued<R_AllianceEdit>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->cARep, test.Sent) << test.Rep;
    EXPECT_EQ(edit->cAType, 2);
    EXPECT_EQ(edit->cAWarFre, 0) << "the stored war frequency stays";
    EXPECT_EQ(edit->cALanguage, "EN");
  }
}

// Each change the leader confirms asks first with its own title and text, and sends its own command for the
// member the box was opened on; a promotion of an officer is his demotion.
TEST_F(AllianceScreen, EachConfirmedOptionAsksWithItsTextsAndSendsItsCommand) {
  // Press and Sent are plain function pointers, so their lambdas can capture nothing; the screen
  // is passed in, and Sent reads the queue through the static Count.
  struct Case {
    int32_t Target;
    void (*Press)(ScreenHandler_AllianceUI&);
    const char* Title;
    const char* Body;
    bool (*Sent)();
  };
  const Case cases[] = {
      {kThird, [](ScreenHandler_AllianceUI& ui) { ui.OnClickKick(); }, "Alliance_Label_Popup_KickingMember",
       "Alliance_MSG_KickMember", [] { return Count<R_AllianceKickOut>() == 1; }},
      {kOther, [](ScreenHandler_AllianceUI& ui) { ui.OnClickMakeLeader(); },
       "Alliance_Label_Popup_Makeleader", "Alliance_MSG_MakeLeader",
       [] { return Count<R_AllianceLeaderTransfer>() == 1; }},
      {kOther, [](ScreenHandler_AllianceUI& ui) { ui.OnClickMakeOfficer(); },
       "Alliance_Label_Popup_MakingOfficer", "Alliance_MSG_MakeMemberAnOfficer",
       [] { return Count<R_AlliancePromoteOfficer>() == 1; }},
      {kThird, [](ScreenHandler_AllianceUI& ui) { ui.OnClickMakeOfficer(); },
       "Alliance_Label_Popup_DemotingOfficer", "Alliance_MSG_DemoteOfficerToMember",
       [] { return Count<R_AllianceDemoteOfficer>() == 1; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Title);
    // Each Sent expects a count of exactly 1, which holds only with a queue emptied per round.
    NetworkEngine::instance().ResetForTests();
    screen->ShowMyAlliance();
    AnswerOwn(1);
    screen->OnClickMyAllianceMemberSlot(Row(test.Target));
    // Taken after the tap, so a command queued by opening the options would not be mistaken for
    // one sent by the press.
    const size_t before = NetworkEngine::instance().TorvRequests().size();
    test.Press(*screen);
    EXPECT_TRUE(screen->OptionConfirmRoot->ActiveSelf());
    EXPECT_EQ(screen->TextOptionConfirmTitle->Text(), test.Title);
    EXPECT_EQ(screen->TextOptionConfirmContent->Text(), test.Body);
    EXPECT_EQ(NetworkEngine::instance().TorvRequests().size(), before) << "nothing before the confirmation";
    screen->OnClickConfirm();
    EXPECT_TRUE(test.Sent());
    EXPECT_EQ(NetworkEngine::instance().TorvRequests().size(), before + 1);
    EXPECT_EQ(screen->SelectedMemData().Uid, test.Target);
    EXPECT_FALSE(screen->OptionConfirmRoot->ActiveSelf());
    EXPECT_FALSE(screen->PlayerOptionRoot->ActiveSelf());
  }
}

// A browsed alliance's member is only viewed: his tap opens his details at once, no options, and makes him
// the chosen member, so the leader's buttons of the member chosen before have nothing to act on.
TEST_F(AllianceScreen, ABrowsedMemberOpensHisDetails) {
  ASSERT_NE(MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true), nullptr);
  screen->ShowMyAlliance();
  AnswerOwn(1);
  screen->OnClickMyAllianceMemberSlot(Row(kThird));
  ASSERT_TRUE(Shown(screen->BtnMakeLeader.Get()));
  screen->PlayerOptionRoot->SetActive(false);

  screen->ShowAllianceByUID(12);
  auto* other = testsupport::LastQueued<R_AllianceGetInfoByID>();
  ASSERT_NE(other, nullptr);
  other->sAId = 12;
  other->sAType = 1;
  other->sMem = std::vector<AllianceMembersData>{Member(501, 1), Member(502, 3)};
  other->m_pFunc(*other);
  m_Scene.Frame(1.0f / 30);
  // Row cannot serve here, as it searches AllianceMemberList and browsed members hang under
  // AllianceMemberScrollListRoot.
  ScrollListItemAllianceMember* browsed = nullptr;
  for (engine::SceneObject* child : screen->AllianceMemberScrollListRoot->Children()) {
    auto* item = child->GetComponent<ScrollListItemAllianceMember>();
    if (item && child->ActiveSelf() && item->PlayerData().Uid == 502) browsed = item;
  }
  ASSERT_NE(browsed, nullptr);
  screen->OnClickOtherAlliancePlayerSlot(*browsed);
  EXPECT_FALSE(screen->PlayerOptionRoot->ActiveSelf());
  EXPECT_EQ(screen->SelectedMemData().Uid, 502);
  auto* asked = testsupport::LastQueued<R_GetUserInfoInDetail>();
  ASSERT_NE(asked, nullptr) << "his details are asked for";
  EXPECT_EQ(asked->cUid, 502);
}

// The selector steps with wrap-around; a position outside the list leaves the label as it was.
TEST_F(AllianceScreen, TheSelectorWrapsAround) {
  screen->OnToggleCreateAlliance(true);
  m_Scene.Frame(1.0f / 30);
  SelectPanel& reps = *screen->SPCreateAllianceRequiredRep;
  // Positions 0 to 30 stand for 0 to 3000; the numbers below rest on this size, hence the ASSERT.
  ASSERT_EQ(reps.StrContent.size(), 31u);
  reps.onClickLeft();
  EXPECT_EQ(reps.CurIdx(), 30);
  EXPECT_EQ(reps.TextContent->Text(), "3000");
  reps.SetCurIdx(31);
  EXPECT_EQ(reps.TextContent->Text(), "3000") << "outside the list";
  reps.onClickRight();
  // From 30 a step right would wrap to 0. Reaching 1 shows that SetCurIdx(31) did move the
  // position although the label stayed: (31 + 1) mod 31 is 1.
  EXPECT_EQ(reps.CurIdx(), 1);
  EXPECT_EQ(reps.TextContent->Text(), "100");
  SelectPanel& types = *screen->SPCreateAllianceType;
  EXPECT_EQ(types.CurSelectedContent(), "Alliance_Option_Anyone");
  types.onClickLeft();
  EXPECT_EQ(types.CurSelectedContent(), "Alliance_Option_Closed");
}

}  // namespace
