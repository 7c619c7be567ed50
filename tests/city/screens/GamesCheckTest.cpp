// The games-service check in the town: how long the town must be on screen before the server is asked whose
// the signed-in player is, what sets that wait back, and what each answer leads to.
#include <gtest/gtest.h>

#include "app/scenes/LevelManager.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/SocialManager.h"
#include "net/transport/NetworkEngine.h"
#include "platform/standins/StandInGames.h"
#include "protocol/session/AccountCommands.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using namespace TorvProtocol;
using State = SocialManager::eFsmState;

constexpr float kQuarter = 0.25f;  // sums to whole seconds exactly

class GamesCheck : public buildingtest::ScreenFixture {
 protected:
  GamesCheck() {
    NetworkEngine::instance().ResetForTests();
    AccountManager::ReleaseInstance();
    AccountManager::instance().AccountInfo().SetUId(kPlayer);
    m_Main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
    // The town is the current level; its scene itself is not needed, so the load it queues finds nothing.
    LevelManager::ReleaseInstance();
    m_Scene.SetTemplates(nullptr);
    LevelManager::Instance().LoadLevel(Level::City, false, false);
    m_Scene.Frame(1.0f / 30);
    m_Scene.SetTemplates(&m_Library);
    m_Manager = &m_Scene.Create("BootStrap").AddComponent<SocialManager>();
  }
  ~GamesCheck() override {
    MenuManagerTorv::Instance()->Destroy();
    LevelManager::ReleaseInstance();
    AccountManager::ReleaseInstance();
    NetworkEngine::instance().ResetForTests();
  }

  engine::ServiceSet WithGames() {
    engine::ServiceSet set = engine::Services::Installed();
    set.games = &m_Games;
    return set;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kQuarter) {
      m_Games.Update();
      m_Scene.Frame(kQuarter);
    }
  }
  // Signed in and waiting in the town.
  void SignIn() {
    m_Manager->Authenticate();
    m_Games.Update();
    m_Scene.Frame(0);  // authenticates
    m_Games.Update();
    m_Scene.Frame(0);  // signed in: on to the town's check
    ASSERT_EQ(m_Manager->FsmState(), State::ProcessInCity);
  }
  template <class Command>
  std::shared_ptr<Command> Queued() const {
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto command = std::dynamic_pointer_cast<Command>(request)) return command;
    return nullptr;
  }
  // Answers the check as the server would, with the owner of the signed-in id.
  void AnswerCheck(int32_t ownerUid, const std::string& ownerName) {
    auto check = Queued<R_SocialIDCheck>();
    ASSERT_NE(check, nullptr);
    check->sUid = ownerUid;
    check->sNickName = ownerName;
    check->m_pFunc(*check);
    NetworkEngine::instance().ResetForTests();
  }

  static constexpr int32_t kPlayer = 4711;
  platform::StandInGamesService m_Games{platform::StandInUser{"gp-ada", "Ada"}};
  engine::ScopedServices m_WithGames{WithGames()};
  ScreenHandler_MainUI* m_Main = nullptr;
  SocialManager* m_Manager = nullptr;
};

TEST_F(GamesCheck, TheServerIsAskedOnlyOnceTheTownHasBeenUpForMoreThanFourSeconds) {
  ASSERT_NE(m_Main, nullptr);
  SignIn();
  Run(4.0f);
  EXPECT_EQ(Queued<R_SocialIDCheck>(), nullptr) << "four seconds exactly are not enough";
  Run(kQuarter);
  auto check = Queued<R_SocialIDCheck>();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->cSId, "gp-ada");
}

TEST_F(GamesCheck, AnAccountOperationInFlightSetsTheWaitBackAndAFinishedCheckKeepsIt) {
  SignIn();
  Run(3.0f);
  AccountManager::instance().Request_DeviceIdCheck("device", nullptr);
  Run(kQuarter);
  NetworkEngine::instance().ResetForTests();
  AccountManager::instance().Init();  // nothing in flight any more
  AccountManager::instance().AccountInfo().SetUId(kPlayer);
  AccountManager::instance().AccountInfo().mSocialId = "gp-ada";
  Run(4.0f);
  EXPECT_EQ(Queued<R_SocialIDCheck>(), nullptr) << "the wait started again";
  Run(kQuarter);
  AnswerCheck(kPlayer, "Guest_4711");
  EXPECT_EQ(m_Manager->FsmState(), State::Idle) << "the player is this account's own";

  // The next sign-in asks at its first update: the time waited is kept.
  SignIn();
  Run(kQuarter);
  EXPECT_NE(Queued<R_SocialIDCheck>(), nullptr);
}

TEST_F(GamesCheck, EachAnswerLeadsToItsState) {
  const struct {
    const char* accountId;
    int32_t owner;
    State next;
  } cases[] = {
      {"gp-ada", kPlayer, State::Idle},    {"", 12, State::RebootOldGame},
      {"gp-bo", 12, State::RebootOldGame}, {"", 0, State::BindSocialId},
      {"gp-bo", 0, State::RebootNewGame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.accountId) + " " + std::to_string(c.owner));
    AccountManager::instance().AccountInfo().mSocialId = c.accountId;
    SignIn();
    Run(4.25f);
    AnswerCheck(c.owner, "Guest_12");
    EXPECT_EQ(m_Manager->FsmState(), c.next);
    // Back to Idle for the next case, once the state has had its update.
    m_Scene.Frame(0);
    m_Manager->ChangeStateToIdle();
    MsgBox::Instance().CloseMsgBox();
    NetworkEngine::instance().ResetForTests();
    AccountManager::instance().Init();  // the bind's mark in flight goes with its dropped command
    AccountManager::instance().AccountInfo().SetUId(kPlayer);
    m_Scene.Frame(0);
  }
}

TEST_F(GamesCheck, AFreePlayerIsBoundOnceWithItsNameWhateverTheReply) {
  AccountManager::instance().AccountInfo().mSocialId = "";
  SignIn();
  Run(4.25f);
  AnswerCheck(0, "");
  ASSERT_EQ(m_Manager->FsmState(), State::BindSocialId);
  m_Scene.Frame(0);
  auto bind = Queued<R_BindSocialAccount>();
  ASSERT_NE(bind, nullptr);
  EXPECT_EQ(bind->cSId, "gp-ada");
  EXPECT_EQ(bind->cSAccount, "Ada");
  m_Scene.Frame(0);
  EXPECT_EQ(NetworkEngine::instance().TorvRequests().size(), 1u) << "one bind";
  bind->sStatus = -1;
  bind->m_pFunc(*bind);
  EXPECT_EQ(m_Manager->FsmState(), State::Idle);
}

TEST_F(GamesCheck, AnEMailAccountIsOfferedNothing) {
  AccountManager::instance().AccountInfo().mSocialId = "gp-bo";
  AccountManager::instance().AccountInfo().mPwd = "0123456789abcdef0123456789abcdef";
  SignIn();
  Run(4.25f);
  AnswerCheck(0, "");
  ASSERT_EQ(m_Manager->FsmState(), State::RebootNewGame);
  m_Scene.Frame(0);
  EXPECT_EQ(m_Manager->FsmState(), State::Idle);
  EXPECT_FALSE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_MsgBoxUI>());
}

}  // namespace
