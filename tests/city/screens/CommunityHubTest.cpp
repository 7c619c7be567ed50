#include <gtest/gtest.h>

#include "app/tutorial/TutorialManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Screen.h"
#include "engine/services/Services.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "platform/ImageCodec.h"
#include "platform/standins/StandInGames.h"
#include "protocol/economy/SignInCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "shop/rewards/SignInManager.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

// The main screen over the building tests' city, with a community hub stand-in to answer it.
class CommunityHub : public buildingtest::ScreenFixture {
 protected:
  CommunityHub() {
    AccountManager::instance().AccountInfo().SetUId(kPlayer);
    m_Main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
  }
  ~CommunityHub() override {
    MenuManagerTorv::Instance()->Destroy();
    AccountManager::instance().AccountInfo().SetUId(0);
  }

  static constexpr int32_t kPlayer = 4711;

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }
  engine::ServiceSet WithHub() {
    engine::ServiceSet set = engine::Services::Installed();
    set.hub = &m_Hub;
    return set;
  }

  platform::StandInCommunityHub m_Hub;
  engine::ScopedServices m_WithHub{WithHub()};
  ScreenHandler_MainUI* m_Main = nullptr;
};

TEST_F(CommunityHub, TheFirstTapStartsTheHubAndOpensItsOverlayTheNextOpensItAtOnce) {
  ASSERT_NE(m_Main, nullptr);
  m_Main->OnClickHub();
  EXPECT_TRUE(m_Main->HubRoutineRunning());
  EXPECT_TRUE(MsgBox::Instance().IsWaitingHintShown());
  m_Main->OnClickHub();  // a second tap while it starts does nothing
  Run(1);
  EXPECT_FALSE(m_Main->HubRoutineRunning());
  EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
  EXPECT_EQ(m_Hub.OverlaysShown(), 1);
  EXPECT_EQ(m_Hub.Languages(), (std::vector<std::string>{"en", "zh"}));
  EXPECT_EQ(m_Hub.UserId(), "torv_4711");
  m_Main->OnClickHub();
  EXPECT_EQ(m_Hub.OverlaysShown(), 2);

  // The hub's reports move the button and its badge.
  m_Hub.SetNewActivity(true);
  EXPECT_TRUE(m_Main->HubNewHint->ActiveSelf());
  m_Hub.SetAvailable(false);
  EXPECT_FALSE(m_Main->BtnHub->ActiveSelf());
}

TEST_F(CommunityHub, AStartThatEndsAtOnceOrALoginThatNeverAnswersStillTakesTheWaitingIconDown) {
  ASSERT_NE(m_Main, nullptr);
  // Before the tutorial is over the start ends at its first step.
  TutorialManager::Instance()->Reset();
  m_Main->OnClickHub();
  Run(0.5f);
  EXPECT_FALSE(m_Main->HubRoutineRunning());
  EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
  EXPECT_EQ(m_Hub.OverlaysShown(), 0);

  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  m_Hub.SetLoginAnswers(false);
  m_Main->OnClickHub();
  Run(2);
  EXPECT_TRUE(MsgBox::Instance().IsWaitingHintShown());  // retrying, one second at a time
  Run(2.5f);
  EXPECT_FALSE(MsgBox::Instance().IsWaitingHintShown());
  EXPECT_FALSE(m_Main->HubRoutineRunning());
  EXPECT_EQ(m_Hub.OverlaysShown(), 0);
}

}  // namespace

// The rewards button asks the server for the month's sign-in days, as the screen asks and not as a log-in.
TEST_F(CommunityHub, TheRewardsButtonAsksForTheSignInDaysFromTheScreen) {
  NetworkEngine::instance().ResetForTests();
  SignInManager::getInst()->m_MonthSignInRequestType = SignInManager::LOG_IN;
  m_Main->OnClickRewardIcon();
  const auto& queued = NetworkEngine::instance().TorvRequests();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued.front()->CmdId, TorvProtocol::R_SignawardGetDays::kCmdId);
  EXPECT_EQ(SignInManager::getInst()->m_MonthSignInRequestType, SignInManager::CLICK_UI);
  NetworkEngine::instance().ResetForTests();
}

// The main screen asks for the own player's details; the reply sets the population level, and an avatar that
// the avatar bundle does not hold leaves the portrait as it is.
TEST_F(CommunityHub, TheOwnDetailsSetThePopulationLevelAndKeepAMissingAvatar) {
  NetworkEngine::instance().ResetForTests();
  ASSERT_TRUE(m_Main->userPicture);
  const std::shared_ptr<engine::Sprite> portrait = m_Main->userPicture->GetSprite();
  ASSERT_TRUE(portrait);
  m_Main->RequestGetUserInfoInDetail();
  const auto& queued = NetworkEngine::instance().TorvRequests();
  ASSERT_EQ(queued.size(), 1u);
  auto* detail = dynamic_cast<TorvProtocol::R_GetUserInfoInDetail*>(queued.front().get());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->cUid, kPlayer);
  detail->sMaxPopLv = 4;
  detail->sAvatar = 987654;
  detail->m_pFunc(*detail);
  EXPECT_EQ(CityStatsManager::getInst()->MaxPopLv(), 4);
  EXPECT_EQ(m_Main->userPicture->GetSprite(), portrait);
  NetworkEngine::instance().ResetForTests();
}

// The back key on the main screen goes no further and asks first: No leaves the game running, Yes quits.
TEST_F(CommunityHub, TheBackKeyAsksBeforeTheGameQuits) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    EXPECT_TRUE(m_Main->HandleDeviceBack());
    Run(0.5f);
    auto* box = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgBoxUI>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TxtContent->Text(),
              TextManager::GetInstance().GetText("General_ConfirmationMSG_ExitGame"));
    EXPECT_FALSE(m_Scene.QuitRequested());
    if (yes) {
      box->onClickConfirm();
    } else {
      box->onClickNo();
    }
    Run(1);
    EXPECT_EQ(m_Scene.QuitRequested(), yes);
  }
}
