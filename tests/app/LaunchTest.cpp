// The game from its first frame against a sandbox of its own, on frames of 1/30 s that hold while a post is
// on its way: the logo, then the title screen while the launcher asks for the start-up parameters.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/GameApp.h"
#include "app/archives/SovoAssetBundleManager.h"
#include "app/launch/AppLauncher.h"
#include "app/launch/ConfigManager.h"
#include "app/modes/Bootstrap.h"
#include "app/scenes/LevelManager.h"
#include "app/scenes/TransitionScreenUI.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "datatables/texts/TextManager.h"
#include "engine/input/Input.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/EventSystem.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/ScreenHandler_TitleUI.h"
#include "net/transport/CombinedHttpConnect.h"
#include "net/transport/NetworkEngine.h"
#include "platform/Desktop.h"
#include "platform/ImageCodec.h"
#include "platform/TextRaster.h"
#include "platform/Window.h"
#include "shop/currency/CurrencyManager.h"
#include "support/SandboxProcess.h"
#include "support/SourceTree.h"
#include "ui/MenuManager.h"

namespace {

using eLaunchState = AppLauncher::eLaunchState;

class LaunchTest : public ::testing::Test {
 protected:
  // Each test calls this itself, as the sandbox's arguments and the first scene differ and some
  // state has to be planted beforehand. The order matters: the sandbox must run before its URL
  // goes into the settings, and the app must exist before the player can take its scene.
  void Open(std::vector<std::string> sandboxArgs = {}, std::string firstScene = "Entry") {
    sandbox.emplace(std::move(sandboxArgs));
    // mkdtemp writes the directory's name over the X's, so this has to be a writable array and not
    // a string literal.
    char pattern[] = "/tmp/torv-launch-test-XXXXXX";
    profile = mkdtemp(pattern);
    platform::DesktopOptions options;
    options.profile = profile;
    options.settings = {"gateway=" + sandbox->Url(), "open_pages=false"};
    desktop = std::make_unique<platform::Desktop>(options);
    platform::InstallImageCodec();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    MenuManagerTorv::Instance()->Destroy();
    LevelManager::ReleaseInstance();
    CombinedHttpConnect::SetGameServerURL({});
    NetworkEngine::instance().ResetForTests();
    // The network engine reads the test's own time, which moves by one frame length in Frame. Its
    // timing therefore follows the frames and not how fast the machine runs them.
    NetworkEngine::instance().SetClock([this] { return now; });
    GameAppOptions appOptions;
    appOptions.drawEveryFrame = false;
    appOptions.firstScene = std::move(firstScene);
    app = std::make_unique<GameApp>(appOptions);
    // The player steps through Frame, so its waits and taps also hold for posts and advance the
    // clock.
    player = std::make_unique<engine::Player>(app->GetScene(), [this] { Frame(); });
  }

  // Taken down in the reverse of the order in Open: the player uses the app's scene, and the app
  // runs on the desktop's services. The profile directory goes last, and the error code keeps a
  // failed removal from throwing.
  void TearDown() override {
    player.reset();
    app.reset();
    MenuManagerTorv::Instance()->Destroy();
    LevelManager::ReleaseInstance();
    NetworkEngine::instance().ResetForTests();
    CombinedHttpConnect::SetGameServerURL({});
    desktop.reset();
    std::error_code error;
    std::filesystem::remove_all(profile, error);
  }

  void Frame() {
    engine::WebClient& web = engine::Services::Web();
    // Holds the frame until the posts are answered, so that frame counts don't depend on the
    // sandbox's speed. The limit of 400 waits keeps a post that gets no answer from hanging the
    // test; the frame then runs anyway.
    for (int i = 0; i < 400 && web.InFlight() > 0; ++i)
      web.Wait(25);
    app->Frame(kFrame);
    now += kFrame;
  }

  // None stands for a launcher that has not loaded yet as well as for one that has finished and
  // gone, so waiting for "not Login" also ends when the launcher is gone.
  eLaunchState State() const {
    return AppLauncher::Instance() ? AppLauncher::Instance()->CurrentState() : eLaunchState::None;
  }

  static constexpr float kFrame = 1.0f / 30;
  std::optional<sandbox_test::SandboxProcess> sandbox;
  std::filesystem::path profile;
  std::unique_ptr<platform::Desktop> desktop;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<engine::Player> player;
  float now = 100;
};

TEST_F(LaunchTest, TheLogoGivesWayToTheTitleScreenAndTheLauncherWaitsForTheLogin) {
  Open();
  player->WaitUntilVisible("\"Orvane\"", 5);
  // 55 frames are about 1.83 s, just short of the 2 s the logo has to stay.
  player->RunFrames(55);
  EXPECT_TRUE(player->IsVisible("\"Orvane\"")) << "still there before 2 s have passed";
  EXPECT_EQ(AppLauncher::Instance(), nullptr);

  ASSERT_TRUE(player->WaitUntil([this] { return State() == eLaunchState::Login; }, 120));
  EXPECT_FALSE(player->IsVisible("\"Orvane\""));
  player->WaitUntilVisible("\"Torv\"");
  player->WaitUntilVisible("\"Start\"", 30);  // a fresh profile has no stored login to try
  ScreenHandler_TitleUI* title = AppLauncher::Instance()->TitleUI();
  ASSERT_NE(title, nullptr);
  // The bar stands at a fifth while the launcher waits for the player to log in.
  EXPECT_FLOAT_EQ(title->Progress(), 0.2f);
  EXPECT_EQ(ConfigManager::GameHelpPath, sandbox->Url() + "/pages/help.html");
  EXPECT_EQ(ConfigManager::GameVersionServer, 908);
  ASSERT_NE(Bootstrap::Instance(), nullptr);
  EXPECT_TRUE(Bootstrap::Instance()->Loaded()) << "the app root built the own city's stage";
  EXPECT_EQ(LevelManager::Instance().GetCurLevel(), Level::Launcher);

  // One more second of frames shows that the launcher really waits here and was not just passing
  // through.
  player->RunFrames(30);
  EXPECT_EQ(State(), eLaunchState::Login) << "nobody logged in";

  // Start logs in by device, and the launcher goes on with the bar in place of the button.
  player->Tap("\"Start\"");
  ASSERT_TRUE(player->WaitUntil([this] { return State() != eLaunchState::Login; }, 200));
  EXPECT_GT(AccountManager::instance().AccountInfo().mUId(), 0);
  EXPECT_TRUE(NetworkEngine::instance().IsHeartBeatEnabled());
  EXPECT_TRUE(player->WaitUntil([this] { return !player->IsVisible("\"Start\""); }, 30));

  // The archives, the start-up commands and the city's load, and the launcher is done.
  ASSERT_TRUE(player->WaitUntil([] { return AppLauncher::Instance() == nullptr; }, 600));
  EXPECT_EQ(Bootstrap::sCurrentMode, eGameMode::Building);
  EXPECT_TRUE(SovoAssetBundleManager::Instance().BundleDownloaded());
}

TEST_F(LaunchTest, ASwitchToTheOwnCityGoesThroughTheTransition) {
  Open();
  ASSERT_TRUE(player->WaitUntil([this] { return State() == eLaunchState::Login; }, 200));
  player->WaitUntilVisible("\"Start\"", 30);
  player->Tap("\"Start\"");
  ASSERT_TRUE(player->WaitUntil([] { return AppLauncher::Instance() == nullptr; }, 600));

  Bootstrap* root = Bootstrap::Instance();
  ASSERT_NE(root, nullptr);
  // The switch takes effect within the call: before another frame runs, the root counts as not
  // loaded, the transition is the current level and the city is the next one.
  root->SelectMode(eGameMode::Building);
  EXPECT_FALSE(root->Loaded());
  EXPECT_EQ(LevelManager::Instance().GetCurLevel(), Level::Transition);
  EXPECT_EQ(LevelManager::Instance().GetNextLevel(), Level::City);
  player->RunFrames(2);
  ASSERT_NE(TransitionScreenUI::Instance(), nullptr);
  EXPECT_TRUE(root->Loaded()) << "the app root built the mode's stage while the transition runs";
  EXPECT_NE(root->StageObj(), nullptr);
  EXPECT_TRUE(player->IsVisible("\"Getting ready\""));
  // The bar rises 0.05 a frame to 0.6, then the city loads under it.
  ASSERT_TRUE(player->WaitUntil([] { return LevelManager::Instance().GetCurLevel() == Level::City; }, 20));
  ASSERT_NE(TransitionScreenUI::Instance(), nullptr) << "the bar stays over the loading city";
  EXPECT_GE(TransitionScreenUI::Instance()->Progress(), 0.6f);
  EXPECT_EQ(Bootstrap::Instance(), root) << "one app root";
}

TEST_F(LaunchTest, AnotherAccountsCampaignAndAmountsAreForgottenBeforeTheNewOnesAreAskedFor) {
  // What a player who logged out earlier in the run left behind.
  constexpr int32_t kEarlierAccount = 990001;
  // These managers live as long as the process and Open does not reset them. What is planted here
  // is still there when the new account logs in, so the launch itself has to clear it.
  PVEManager& pve = *PVEManager::getInst();
  pve.BindAccount(kEarlierAccount);
  pve.m_LevelPassInfoById["1_3_5"] = TorvProtocol::PassLevelInfo{"1_3_5", 1, "1#1#1"};
  TorvProtocol::OpenEventData stale;
  stale.EventId = 777;
  pve.m_EventPassInfo = {stale};
  BattleStatsManager& battle = BattleStatsManager::instance();
  battle.BindAccount(kEarlierAccount);
  battle.AllPvpOppDatas = {TorvProtocol::OpponentData{}};
  // Its amounts: no start-up reply names the supplies, and a reply sets a limit before its amount.
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.BindAccount(kEarlierAccount);
  currencies.SuppliesLimit = currencies.GoldLimit = 1'000'000;
  currencies.SetSupplies(4321);
  currencies.SetGold(987'654);

  Open();
  ASSERT_TRUE(player->WaitUntil([this] { return State() == eLaunchState::Login; }, 200));
  player->WaitUntilVisible("\"Start\"", 30);
  player->Tap("\"Start\"");
  ASSERT_TRUE(player->WaitUntil([] { return AppLauncher::Instance() == nullptr; }, 600));

  EXPECT_FALSE(pve.m_LevelPassInfoById.contains("1_3_5"));
  // Checks the order of the steps: if the old data were cleared after the new account's replies
  // came in, its events would be lost too and this list would be empty.
  ASSERT_FALSE(pve.m_EventPassInfo.empty()) << "the new account's events, which arrive before its progress";
  EXPECT_NE(pve.m_EventPassInfo.front().EventId, stale.EventId);
  EXPECT_TRUE(battle.AllPvpOppDatas.empty()) << "the earlier account's searched opponents";
  // No reply fills the supplies, so they must be exactly 0. A reply does set the gold, so that is
  // only checked to differ from the earlier amount.
  EXPECT_EQ(currencies.Supplies(), 0) << "the earlier account's supplies";
  EXPECT_NE(currencies.Gold(), 987'654) << "the new account's gold";
}

TEST_F(LaunchTest, AnOlderClientStopsAtTheVersionCheck) {
  // The server asks for 909 and names 910 as the check version. The client, at 908, is below the
  // first and does not match the second, so it can neither go on nor move to the check server.
  Open({"--game-version", "909", "--check-version", "910"});
  ASSERT_TRUE(player->WaitUntil([this] { return State() == eLaunchState::CheckGameVersion; }, 200));
  // The state has to hold for another second, as the launcher could otherwise pass through the
  // check on its way to a later step.
  player->RunFrames(30);
  EXPECT_EQ(State(), eLaunchState::CheckGameVersion);
  EXPECT_EQ(ConfigManager::GameVersionServer, 909);
  EXPECT_TRUE(player->IsVisible("\"A new version is out\"")) << player->Tree();
}

TEST_F(LaunchTest, AClientAtTheCheckVersionStartsOverAgainstTheCheckServer) {
  // Here the check version equals the client's own, which sends the launcher to the check server
  // instead of on to the login.
  Open({"--check-version", "908"});
  ASSERT_TRUE(player->WaitUntil([this] { return State() == eLaunchState::GetParam; }, 200));
  int starts = 0;
  // Starts from the present state, so that only a change into LoadBG during the loop counts.
  eLaunchState last = State();
  for (int frame = 0; frame < 120; ++frame) {
    player->RunFrames(1);
    // Counts entries into LoadBG and not the frames spent there: LoadBG, LoadBG, GetParam, LoadBG
    // after GetParam makes two starts.
    if (State() == eLaunchState::LoadBG && last != eLaunchState::LoadBG) ++starts;
    last = State();
  }
  EXPECT_GE(starts, 2) << "the check server answers the same, so the launcher keeps cycling";
  // The check server's address leads back to the same sandbox, which is why the cycle repeats.
  EXPECT_EQ(CombinedHttpConnect::GetGameServerURL(), sandbox->Url() + "/gateway.php");
  EXPECT_NE(State(), eLaunchState::Login);
}

// Pictures of the logo and the title screen at 1280 x 720, for people to look at: build/shots/, or
// $TORV_SHOT_DIR.
// Pictures of the logo, the title screen and the transition at 1280 x 720, for people to look at:
// build/shots/, or $TORV_SHOT_DIR.
class LaunchPictureTest : public LaunchTest {
 protected:
  void SetUp() override {
    // Both have to be set before SDL starts. The video driver is forced, while the last argument
    // of 0 lets an audio driver chosen in the environment stand.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::WindowOptions options;
    options.hidden = true;
    try {
      window = platform::Window::Open(options);
    } catch (const platform::WindowError& error) {
      // Without a window the test's body is skipped, but TearDown still runs. It then meets a null
      // app, player and window, which reset() accepts.
      GTEST_SKIP() << error.what();
    }
    platform::InstallTextRaster();
    out = testsupport::ShotsDir();
  }
  void TearDown() override {
    // The app and the player go first, while the window they draw with is still open.
    LaunchTest::TearDown();
    window.reset();
  }
  std::unique_ptr<platform::Window> window;
  std::filesystem::path out;
};

TEST_F(LaunchPictureTest, TheLogoAndTheTitleScreen) {
  Open();
  // 20 frames are about 0.67 s, well within the logo's 2 s.
  player->RunFrames(20);
  EXPECT_TRUE(player->Picture((out / "launch-logo.png").string()));
  ASSERT_TRUE(player->WaitUntil([this] { return State() == eLaunchState::Login; }, 120));
  player->RunFrames(20);
  EXPECT_TRUE(player->Picture((out / "launch-title.png").string()));
}

TEST_F(LaunchPictureTest, TheTransitionBetweenTwoModes) {
  // Starts straight in the transition scene, so no launcher runs and the texts have to be loaded
  // by hand.
  Open({}, "torv_transition");
  TextManager::GetInstance().LoadLanguage(TextManager::EN);  // as the launch left them
  player->RunFrames(8);
  ASSERT_NE(TransitionScreenUI::Instance(), nullptr);
  // The scene is built at the end of the first frame; each later frame adds 0.05.
  EXPECT_NEAR(TransitionScreenUI::Instance()->Progress(), 0.35f, 0.01f);
  EXPECT_TRUE(player->Picture((out / "transition.png").string()));
}

}  // namespace
