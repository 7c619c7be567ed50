#include <gtest/gtest.h>

#include "app/modes/Bootstrap.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/session/ProfileCommands.h"
#include "social/details/PlayerDetailsUI.h"
#include "support/QueuedRequests.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"

namespace {

using TorvProtocol::R_GetUserInfoInDetail;
using TorvProtocol::R_SetUserAvatar;
using TorvProtocol::R_SetUserDescription;

// The main screen over the test city, whose player stats open the details panel.
class PlayerDetails : public buildingtest::ScreenFixture {
 protected:
  static constexpr int32_t kPlayer = 4711;
  static constexpr int32_t kHost = 815;

  PlayerDetails() {
    NetworkEngine::instance().ResetForTests();
    AccountManager::instance().AccountInfo().SetUId(kPlayer);
  }
  ~PlayerDetails() override {
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    AccountManager::instance().AccountInfo().SetUId(0);
    AccountManager::instance().FriendAccountInfo() = {};
    Bootstrap::sCurrentMode = eGameMode::Building;
  }

  // The main screen in the mode given, its player stats tapped.
  PlayerDetailsUI& OpenFromMain(eGameMode mode) {
    Bootstrap::sCurrentMode = mode;
    auto* main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
    if (!main) throw std::runtime_error("no main screen");
    NetworkEngine::instance().ResetForTests();
    main->OnDisplayPlayerStatsPanel();
    auto* panel = MenuManagerTorv::Instance()->FindMenu<PlayerDetailsUI>();
    if (!panel) throw std::runtime_error("no details panel");
    return *panel;
  }

  // Answers the details request that is out with a player of that id.
  static void Answer(int32_t uid, const std::string& description = "") {
    auto* details = testsupport::LastQueued<R_GetUserInfoInDetail>();
    ASSERT_NE(details, nullptr);
    details->sUid = uid;
    details->sNickName = "Mayor <b>" + std::to_string(uid) + "</b>";
    details->sAvatar = 3;
    details->sLevel = 7;
    details->sDescription = description;
    details->sCityLevel = 7;
    details->sHappiness = 85;
    details->sPopulation = 1234;
    details->m_pFunc(*details);
  }

  static bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& part) {
    return part && part->Object().ActiveInHierarchy();
  }
  static bool AvatarTappable(PlayerDetailsUI& panel) {
    return panel.playerAvatar->GetComponent<engine::Button>()->Interactable();
  }
};

// The own profile from the own city: the trainer strip and the ring, an avatar to tap, words to edit, no
// visit; the panel waits hidden for its reply, which fills every label and closes the waiting hint.
TEST_F(PlayerDetails, TheOwnProfileInTheOwnCityIsTheirsToEdit) {
  PlayerDetailsUI& panel = OpenFromMain(eGameMode::Building);
  auto* asked = testsupport::LastQueued<R_GetUserInfoInDetail>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->cUid, kPlayer);
  EXPECT_EQ(panel.m_Content->GetComponent<engine::CanvasGroup>()->Alpha(), 0) << "hidden until the reply";
  EXPECT_TRUE(MsgBox::Instance().IsWaitingHintShown());
  Answer(kPlayer);
  EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
  EXPECT_EQ(panel.m_Content->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
  EXPECT_TRUE(panel.m_bIsOwnInfo);
  EXPECT_TRUE(Shown(panel.TrainerUnlockInfoRoot.Get()));
  EXPECT_FALSE(Shown(panel.BtnGroupRoot.Get()));
  EXPECT_FALSE(Shown(panel.cityButton));
  EXPECT_TRUE(AvatarTappable(panel));
  EXPECT_TRUE(panel.playerStatus->Interactable());
  EXPECT_EQ(panel.playerUid, kPlayer);
  EXPECT_EQ(panel.playerName->Text(), "Mayor <b>4711</b>") << "a player's name is never markup";
  EXPECT_FALSE(panel.playerName->RichText());
  EXPECT_EQ(panel.playerCityLevel->Text(), "LV7");
  EXPECT_EQ(panel.playerHappinessValue->Text(), "85%");
  EXPECT_EQ(panel.playerPopulationValue->Text(), "1234");
  EXPECT_EQ(panel.playerUId->Text(), "4711");
  EXPECT_EQ(panel.playerAvatar->GetSprite()->name, "avatar_3");
  EXPECT_EQ(panel.playerStatus->Text(), TextManager::GetInstance().GetText("PlayerInfo_DESC_Status"))
      << "no words yet";

  // The words as they stand go out with the shown player's id when the edit ends.
  panel.playerStatus->SetText("Fish on Fridays");
  panel.OnCommitPlayerDescription();
  auto* words = testsupport::LastQueued<R_SetUserDescription>();
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->cUid, kPlayer);
  EXPECT_EQ(words->cDescription, "Fish on Fridays");

  // The chooser offers the twelve pictures; a choice shows once the server took it.
  panel.OnShowPlayerIconsPanel();
  ASSERT_TRUE(Shown(panel.playersIconSelectionPanel.Get()));
  ASSERT_EQ(panel.availablePlayerIcons.size(), 12u);
  ASSERT_EQ(panel.m_IconList->itemsList.size(), 12u);
  auto* ninth = dynamic_cast<ScrollListItemPlayerIcon*>(panel.m_IconList->itemsList[9].Get());
  ASSERT_NE(ninth, nullptr);
  EXPECT_EQ(ninth->itemIndex, 9);
  ninth->OnClick();
  auto* chosen = testsupport::LastQueued<R_SetUserAvatar>();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->cAvatar, 9);
  chosen->sStatus = 2;
  chosen->m_pFunc(*chosen);
  EXPECT_EQ(panel.playerAvatar->GetSprite()->name, "avatar_3") << "a refused picture changes nothing";
  chosen->sStatus = 1;
  chosen->m_pFunc(*chosen);
  EXPECT_EQ(panel.playerAvatar->GetSprite()->name, "avatar_9");
}

// In a visited city the main screen opens the host's profile with the own flag: it stays the host's, which
// the visitor can neither edit nor give a picture, and whose alliance is not the visitor's.
TEST_F(PlayerDetails, AHostsProfileIsNotTheVisitorsOwn) {
  AccountManager::instance().FriendAccountInfo().UId = kHost;
  PlayerDetailsUI& panel = OpenFromMain(eGameMode::Visit);
  auto* asked = testsupport::LastQueued<R_GetUserInfoInDetail>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->cUid, kHost);
  Answer(kHost, "Welcome to my harbour");
  EXPECT_FALSE(panel.m_bIsOwnInfo);
  EXPECT_FALSE(AvatarTappable(panel));
  EXPECT_FALSE(panel.playerStatus->Interactable());
  EXPECT_FALSE(Shown(panel.TrainerUnlockInfoRoot.Get()));
  EXPECT_FALSE(Shown(panel.playerLevelRadialSlider));
  EXPECT_FALSE(Shown(panel.myAllianceButton));
  EXPECT_EQ(panel.playerStatus->Text(), "Welcome to my harbour");
  panel.OnShowPlayerIconsPanel();
  EXPECT_FALSE(Shown(panel.playersIconSelectionPanel.Get()));
  // The main screen shows the host's name and town as they were typed.
  auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->TxtPlayerName->RichText());
  EXPECT_FALSE(main->TxtCityName->RichText());

  // The same panel opened again on the own profile is the player's once more.
  panel.OnUpdatePlayerInfo(kPlayer, true);
  Answer(kPlayer);
  EXPECT_TRUE(panel.m_bIsOwnInfo);
  EXPECT_TRUE(AvatarTappable(panel));
}

// Another player's profile offers a visit: the city button names him the visited player (and has the app
// root, which this test has none of, leave for his town).
TEST_F(PlayerDetails, AnotherPlayersCityButtonVisitsHisTown) {
  PlayerDetailsUI& panel = OpenFromMain(eGameMode::Building);
  panel.OnUpdatePlayerInfo(kHost, false);
  Answer(kHost);
  EXPECT_TRUE(Shown(panel.cityButton));
  EXPECT_TRUE(Shown(panel.BtnGroupRoot.Get()));
  EXPECT_FALSE(Shown(panel.TrainerUnlockInfoRoot.Get()));
  panel.OnPressCity();
  EXPECT_EQ(AccountManager::instance().FriendAccountInfo().UId, kHost);
}

}  // namespace
