#include <gtest/gtest.h>

#include "city/screens/ScreenFixture.h"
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
#include "social/alliance/MailRecruitPopup.h"
#include "social/alliance/UIAllianceData.h"
#include "ui/MenuManager.h"

namespace {

using namespace TorvProtocol;

constexpr const char* kLeader = "Alliance_Role_Leader";
constexpr const char* kOfficer = "Alliance_Role_Officer";
constexpr const char* kMember = "Alliance_Role_Member";

// The older panel with a member list of its own, its options box (three buttons and the confirmation), a
// row of each list and the recruit popup, put together in code.
class OlderPanelOptions : public buildingtest::ScreenFixture {
 protected:
  static constexpr int32_t kPlayer = 4711;

  OlderPanelOptions() {
    NetworkEngine::instance().ResetForTests();
    AccountManager::instance().AccountInfo().SetUId(kPlayer);
    engine::SceneObject& root = Ui("Panel", nullptr);
    panel = &root.AddComponent<UIAllianceData>();
    engine::SceneObject& options = Ui("Options", &root);
    box = &options.AddComponent<AllianceMemberOptionsBox>();
    box->leaderButton = MakeButton("Leader", options);
    box->promoteButton = MakeButton("Promote", options);
    box->kickButton = MakeButton("Kick", options);
    engine::SceneObject& confirm = Ui("Confirm", &root);
    box->confirmationMessageBox = &confirm;
    box->confirmationMessageTitle = &Ui("Title", &confirm).AddComponent<engine::Label>();
    box->confirmationMessageBody = &Ui("Body", &confirm).AddComponent<engine::Label>();
    confirm.SetActive(false);
    options.SetActive(false);

    engine::SceneObject& popupObject = Ui("Recruit", &root);
    popup = &popupObject.AddComponent<MailRecruitPopup>();
    popup->popupTitle = &Ui("Title", &popupObject).AddComponent<engine::Label>();
    popup->textMessageInput = &Ui("Message", &popupObject).AddComponent<engine::InputField>();
    popupObject.SetActive(false);

    ownRow = &MakeRow<ScrollListItemAnAllianceReinforcement>("OwnRow", root);
    browsedRow = &MakeRow<ScrollListItemASearchedAllianceMember>("BrowsedRow", root);
    m_Scene.Frame(1.0f / 30);
    NetworkEngine::instance().ResetForTests();  // the panel's first look-up of its alliance
  }
  ~OlderPanelOptions() override {
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    AccountManager::instance().AccountInfo().SetUId(0);
  }

  engine::SceneObject& Ui(std::string name, engine::SceneObject* parent) {
    engine::SceneObject& object = m_Scene.Create(std::move(name), parent);
    object.AddComponent<engine::RectTransform>();
    return object;
  }
  engine::Button* MakeButton(std::string name, engine::SceneObject& parent) {
    engine::SceneObject& object = Ui(std::move(name), &parent);
    auto& button = object.AddComponent<engine::Button>();
    Ui("Label", &object).AddComponent<engine::Label>();
    return &button;
  }
  template <class Row>
  Row& MakeRow(std::string name, engine::SceneObject& parent) {
    engine::SceneObject& object = Ui(std::move(name), &parent);
    Row& row = object.AddComponent<Row>();
    row.itemIndex = &Ui("Index", &object).AddComponent<engine::Label>();
    row.itemName = &Ui("Name", &object).AddComponent<engine::Label>();
    row.itemLevel = &Ui("Role", &object).AddComponent<engine::Label>();
    row.optionsButton = MakeButton("Options", object);
    return row;
  }

  static UIAllianceData::AllianceReinforcementData Record(int position, int32_t uid, const char* role) {
    UIAllianceData::AllianceReinforcementData record;
    record.itemIndex = std::to_string(position);
    record.itemUID = uid;
    record.itemName = "Mayor " + std::to_string(uid);
    record.itemLevel = role;
    return record;
  }
  // The own list: the player with the role given at place 2, a leader, an officer and a member around him.
  void OwnList(const char* playerRole) {
    panel->avliableMembersInMyAlliance = {
        Record(1, 10, std::string(playerRole) == kLeader ? kMember : kLeader), Record(2, kPlayer, playerRole),
        Record(3, 30, kOfficer), Record(4, 40, kMember)};
  }
  // Opens the box from the own list's row showing the entry at `index`.
  void OpenOnOwn(int index) {
    ownRow->OnUpdateInfo(index);
    ownRow->OnPressOptions();
  }

  // The last command sent is a C for the member given.
  template <class C>
  static bool LastIs(int32_t uid) {
    const auto& sent = NetworkEngine::instance().TorvRequests();
    auto* command = sent.empty() ? nullptr : dynamic_cast<C*>(sent.back().get());
    return command && command->cAUid == uid;
  }
  static bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->Object().ActiveInHierarchy();
  }
  std::string PromoteText() const {
    return box->promoteButton->Object().GetComponentInChildren<engine::Label>(true)->Text();
  }

  UIAllianceData* panel = nullptr;
  AllianceMemberOptionsBox* box = nullptr;
  MailRecruitPopup* popup = nullptr;
  ScrollListItemAnAllianceReinforcement* ownRow = nullptr;
  ScrollListItemASearchedAllianceMember* browsedRow = nullptr;
};

// The buttons follow the player's role and the member's, read from the panel's own list: the leader acts on
// anyone else, an officer only kicks plain members, a plain member only views.
TEST_F(OlderPanelOptions, TheButtonsFollowBothRoles) {
  struct Case {
    const char* Player;
    int Target;  // index in the own list
    bool Leader, Promote, Kick;
    const char* PromoteLabel;
  };
  for (const Case& test : {
           Case{kLeader, 2, true, true, true, "Alliance_Button_DemoteToMember"},
           Case{kLeader, 3, true, true, true, "Alliance_Button_MakeOfficer"},
           Case{kOfficer, 0, false, false, false, nullptr},
           Case{kOfficer, 2, false, false, false, nullptr},
           Case{kOfficer, 3, false, false, true, nullptr},
           Case{kMember, 3, false, false, false, nullptr},
       }) {
    SCOPED_TRACE(testing::Message() << test.Player << " on entry " << test.Target);
    OwnList(test.Player);
    box->Object().SetActive(false);
    OpenOnOwn(test.Target);
    ASSERT_TRUE(box->Object().ActiveSelf());
    EXPECT_EQ(box->lastActiveID, panel->avliableMembersInMyAlliance[size_t(test.Target)].itemUID);
    EXPECT_EQ(box->lastActiveItemIndex, test.Target + 1);
    EXPECT_FALSE(box->isPromptBySearch);
    EXPECT_EQ(Shown(box->leaderButton), test.Leader);
    EXPECT_EQ(Shown(box->promoteButton), test.Promote);
    EXPECT_EQ(Shown(box->kickButton), test.Kick);
    if (test.PromoteLabel) {
      EXPECT_EQ(PromoteText(), test.PromoteLabel);
    }
  }
}

// The player's own row opens nothing and gives the held options button back; another's holds that row's
// button pressed.
TEST_F(OlderPanelOptions, TheOwnRowOpensNothingAndReleasesTheHeldButton) {
  OwnList(kLeader);
  panel->pressedOptionsButton = box->kickButton;  // the layout's first held button
  OpenOnOwn(3);
  EXPECT_TRUE(box->Object().ActiveSelf());
  EXPECT_EQ(panel->pressedOptionsButton.Get(), ownRow->optionsButton.Get());
  EXPECT_FALSE(ownRow->optionsButton->Interactable());

  OpenOnOwn(1);
  EXPECT_FALSE(box->Object().ActiveSelf()) << "the player himself";
  EXPECT_TRUE(ownRow->optionsButton->Interactable());
  EXPECT_FALSE(panel->pressedOptionsButton);
}

// A browsed alliance's member is only viewed: none of the buttons of the box opened before on the own list
// stays, and View asks for the browsed member.
TEST_F(OlderPanelOptions, ABrowsedMemberKeepsNoButtonOfTheLastBox) {
  OwnList(kLeader);
  OpenOnOwn(3);
  ASSERT_TRUE(Shown(box->leaderButton));
  panel->avliableMembersInSearchedAlliance = {Record(1, 70, kLeader), Record(2, 71, kMember)};
  browsedRow->OnUpdateInfo(1);
  EXPECT_EQ(browsedRow->itemIndexText(), "2");
  EXPECT_EQ(browsedRow->itemUID, 71);
  browsedRow->OnPressOptions();
  EXPECT_TRUE(box->isPromptBySearch);
  EXPECT_EQ(box->lastActiveID, 71);
  EXPECT_EQ(box->lastActiveItemIndex, 2);
  EXPECT_FALSE(Shown(box->leaderButton));
  EXPECT_FALSE(Shown(box->promoteButton));
  EXPECT_FALSE(Shown(box->kickButton));
}

// A confirmed change goes through the panel with the member's uid; the promote button's label tells a
// promotion from a demotion.
TEST_F(OlderPanelOptions, AConfirmedChangeGoesThroughThePanel) {
  struct Case {
    int Target;
    const char* Action;
    const char* Title;
    bool (*Sent)(int32_t uid);
  };
  for (const Case& test : {
           Case{3, AllianceMemberOptionsBox::kKick, "Alliance_Label_Popup_KickingMember",
                &LastIs<R_AllianceKickOut>},
           Case{3, AllianceMemberOptionsBox::kTransfer, "Alliance_Label_Popup_MakingLeader",
                &LastIs<R_AllianceLeaderTransfer>},
           Case{3, AllianceMemberOptionsBox::kPromote, "Alliance_Label_Popup_MakingOfficer",
                &LastIs<R_AlliancePromoteOfficer>},
           Case{2, AllianceMemberOptionsBox::kPromote, "Alliance_Label_Popup_DemotingOfficer",
                &LastIs<R_AllianceDemoteOfficer>},
       }) {
    SCOPED_TRACE(test.Title);
    NetworkEngine::instance().ResetForTests();
    OwnList(kLeader);
    OpenOnOwn(test.Target);
    box->OnShowConfirmationBox(test.Action);
    EXPECT_TRUE(box->confirmationMessageBox->ActiveSelf());
    EXPECT_EQ(box->confirmationMessageTitle->Text(), test.Title);
    EXPECT_TRUE(NetworkEngine::instance().TorvRequests().empty());
    box->OnConfirmPlayerAction();
    ASSERT_EQ(NetworkEngine::instance().TorvRequests().size(), 1u);
    EXPECT_TRUE(test.Sent(panel->avliableMembersInMyAlliance[size_t(test.Target)].itemUID));
  }
}

// The popup starts empty with the title of its use; a recruiting message goes out once typed, a mail or an
// empty message never.
TEST_F(OlderPanelOptions, TheRecruitPopupSendsOnlyATypedRecruitment) {
  EXPECT_EQ(MailRecruitPopup::Instance(), popup);
  popup->textMessageInput->SetText("left over");
  popup->OnSetIsMail(true);
  popup->Object().SetActive(true);
  EXPECT_EQ(popup->textMessageInput->Text(), "");
  EXPECT_EQ(popup->popupTitle->Text(), popup->TITLE_MAIL);
  popup->textMessageInput->SetText("Hello");
  panel->OnPressSendMailOrRecruit();
  EXPECT_TRUE(NetworkEngine::instance().TorvRequests().empty()) << "no mail from here";

  popup->Object().SetActive(false);
  popup->OnSetIsMail(false);
  popup->Object().SetActive(true);
  EXPECT_EQ(popup->popupTitle->Text(), popup->TITLE_RECRUIT);
  panel->OnPressSendMailOrRecruit();
  EXPECT_TRUE(NetworkEngine::instance().TorvRequests().empty()) << "an empty message";
  popup->textMessageInput->SetText("Riverwatch wants you!");
  panel->OnPressSendMailOrRecruit();
  ASSERT_EQ(NetworkEngine::instance().TorvRequests().size(), 1u);
  auto* recruit = dynamic_cast<R_AllianceRecruit*>(NetworkEngine::instance().TorvRequests().back().get());
  ASSERT_NE(recruit, nullptr);
  EXPECT_EQ(recruit->cMsg, "Riverwatch wants you!");
  EXPECT_FALSE(popup->Object().ActiveSelf());
}

}  // namespace
