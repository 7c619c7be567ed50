#include <gtest/gtest.h>

#include "app/launch/AppLauncher.h"
#include "app/modes/Bootstrap.h"
#include "app/scenes/LevelManager.h"
#include "app/shell/ResolutionManager.h"
#include "app/tutorial/TutorialManager.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/services/WebRequest.h"
#include "platform/standins/StandInGames.h"
#include "platform/standins/StandInNotifications.h"
#include "support/PostCounter.h"
#include "ui/ScreenWrapper.h"

namespace {

// A scene with the app root on "BootStrap", the city current, and a fresh scene loader.
constexpr int kPastTheTutorial = 99999;

class BootstrapTest : public ::testing::Test {
 protected:
  BootstrapTest() : installed(Services()) {}
  engine::ServiceSet Services() {
    engine::ServiceSet set;
    set.analytics = &analytics;
    set.web = &web;
    set.hub = &hub;
    return set;
  }
  // The order matters: singletons and static flags left by an earlier test are reset before the
  // root is created, and the city is loaded last, because a long absence reboots only when the
  // launcher is not the current level. Bootstrap::sReplayData is not reset here, so a test that
  // reads it has to set it first.
  void SetUp() override {
    LevelManager::ReleaseInstance();
    Bootstrap::sCurrentMode = eGameMode::Building;
    Bootstrap::sSkipUnFocusReboot = false;
    // A player past the tutorial: a stored step with no rows leaves it all finished.
    TutorialManager::Instance()->ParseDataFromServer(kPastTheTutorial);
    ASSERT_TRUE(TutorialManager::Instance()->AllFinished());
    // Drops whatever was recorded so far, so that a test can expect an exact number of events.
    analytics = {};
    AppLauncher::CreateBootStrap();
    root = Bootstrap::Instance();
    ASSERT_NE(root, nullptr);
    scene.Frame(1.0f / 30);  // the first frame builds the own city's stage
    LevelManager::Instance().LoadLevel(Level::City, false, false);
  }
  void TearDown() override { LevelManager::ReleaseInstance(); }

  platform::StandInAnalytics analytics;
  testsupport::PostCounter web;
  platform::StandInCommunityHub hub;
  engine::ScopedServices installed;
  engine::Scene scene;
  Bootstrap* root = nullptr;
};

TEST_F(BootstrapTest, AReturnAfter31SecondsRebootsAndAfter30DoesNot) {
  ASSERT_TRUE(root->Loaded());
  root->OnFocus(false, 1000);
  root->OnFocus(true, 1030);
  EXPECT_TRUE(root->Loaded());
  EXPECT_EQ(LevelManager::Instance().GetCurLevel(), Level::City);

  // 2031 - 2000 is 31 seconds, one past the 30 that were tolerated above. The reboot unloads the
  // root, drops its stage, returns to the launcher level and records a single event with its
  // reason.
  root->OnFocus(false, 2000);
  root->OnFocus(true, 2031);
  EXPECT_FALSE(root->Loaded());
  EXPECT_EQ(LevelManager::Instance().GetCurLevel(), Level::Launcher);
  EXPECT_EQ(root->StageObj(), nullptr);
  ASSERT_EQ(analytics.Events().size(), 1u);
  EXPECT_EQ(analytics.Events()[0].name, "SYS_Reboot");
  ASSERT_EQ(analytics.Events()[0].fields.size(), 1u);
  EXPECT_EQ(analytics.Events()[0].fields[0].first, "reason");
  EXPECT_EQ(std::get<std::string>(analytics.Events()[0].fields[0].second), "Time Out");
}

// The flag is used up by the first return. Both absences last 1000 seconds, but the first leaves
// the app loaded and clears the flag, so the second reboots.
TEST_F(BootstrapTest, SkippingOnceLetsTheNextLongAbsenceReboot) {
  Bootstrap::sSkipUnFocusReboot = true;
  root->OnFocus(false, 1000);
  root->OnFocus(true, 2000);
  EXPECT_TRUE(root->Loaded());
  EXPECT_FALSE(Bootstrap::sSkipUnFocusReboot);
  root->OnFocus(false, 3000);
  root->OnFocus(true, 4000);
  EXPECT_FALSE(root->Loaded());
}

// The community hub's overlay goes when the player comes back after 11 s or more, while the hub is enabled.
TEST_F(BootstrapTest, AReturnAfter11SecondsDismissesTheHubsShowingOverlay) {
  // Each absence here is shorter than 31 seconds, so a reboot cannot be what closes the overlay.
  // After 10 seconds it stays, after 11 it goes.
  hub.Initialize();
  root->OnFocus(false, 500);
  root->OnFocus(true, 520);
  EXPECT_EQ(hub.OverlaysDismissed(), 0) << "nothing showing, nothing dismissed";

  hub.ShowOverlay();
  root->OnFocus(false, 1000);
  root->OnFocus(true, 1010);
  EXPECT_TRUE(hub.IsOverlayShowing());
  root->OnFocus(false, 2000);
  root->OnFocus(true, 2011);
  EXPECT_FALSE(hub.IsOverlayShowing());
  EXPECT_EQ(hub.OverlaysDismissed(), 1);
  EXPECT_TRUE(root->Loaded());

  hub.ShowOverlay();
  hub.SetAvailable(false);
  root->OnFocus(false, 3000);
  root->OnFocus(true, 3020);
  EXPECT_TRUE(hub.IsOverlayShowing()) << "a hub that is not enabled is left alone";
  EXPECT_EQ(hub.OverlaysDismissed(), 1);
}

TEST_F(BootstrapTest, NoRebootWhileTheLauncherIsCurrentOrBeforeAnyFocusLoss) {
  root->OnFocus(true, 5000);  // never lost focus
  EXPECT_TRUE(root->Loaded());
  // With the launcher current, even 1000 seconds away does not reboot.
  LevelManager::Instance().LoadLevel(Level::Launcher, false, false);
  root->OnFocus(false, 1000);
  root->OnFocus(true, 2000);
  EXPECT_TRUE(root->Loaded());
}

// Creating the app root again after a reboot must find the living one: the scene still holds a
// single "BootStrap" object and the instance is the same pointer.
TEST_F(BootstrapTest, ARebootKeepsOneAppRoot) {
  root->ReBoot();
  AppLauncher::CreateBootStrap();
  scene.Frame(1.0f / 30);
  int roots = 0;
  for (engine::SceneObject* object : scene.Roots())
    roots += object->Name() == "BootStrap";
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(Bootstrap::Instance(), root);
}

TEST_F(BootstrapTest, AnErrorLoggedTwiceIsReportedOnceAlsoAcrossReboots) {
  // Posts are counted from here, as setting up may already have sent some. A repeated text and a
  // warning add none, and the memory of reported texts survives ReBoot; a text not seen before
  // adds one.
  const int before = web.posts;
  engine::LogError("Table tBuildings is damaged");
  engine::LogError("Table tBuildings is damaged");
  engine::LogWarning("a warning");
  EXPECT_EQ(web.posts, before + 1);
  root->ReBoot();
  engine::LogError("Table tBuildings is damaged");
  EXPECT_EQ(web.posts, before + 1);
  engine::LogError("Table tRoads is damaged");
  EXPECT_EQ(web.posts, before + 2);
}

TEST_F(BootstrapTest, ANewBattleKeepsTheStageGroundAndDropsTheRest) {
  engine::SceneObject* stage = root->StageObj();
  ASSERT_NE(stage, nullptr);
  // This extra child stands for the things a new battle has to clear away. The children are
  // counted after one more frame.
  scene.Create("Building", stage);
  root->StartBattleMode();
  scene.Frame(1.0f / 30);
  ASSERT_EQ(stage->Children().size(), 2u);
  EXPECT_EQ(stage->Children()[0]->Name(), "cache") << "the stage cache keeps its holder";
  EXPECT_EQ(stage->Children()[1]->Name(), "Stage_Collider");
  EXPECT_EQ(Bootstrap::sCurrentMode, eGameMode::Battle);
}

// Selecting a replay with an empty text changes the mode but leaves the stored text alone. Either
// way the city is reached through the transition level, so it shows up as the next level and not
// yet as the current one.
TEST_F(BootstrapTest, AReplayWithoutTextKeepsTheEarlierOne) {
  root->SelectMode(eGameMode::Replay, "17#0#");
  EXPECT_EQ(Bootstrap::sReplayData, "17#0#");
  root->SelectMode(eGameMode::Replay, "");
  EXPECT_EQ(Bootstrap::sReplayData, "17#0#");
  EXPECT_EQ(LevelManager::Instance().GetCurLevel(), Level::Transition);
  EXPECT_EQ(LevelManager::Instance().GetNextLevel(), Level::City);
}

TEST(LevelManagerTest, ALevelAlreadyCurrentOrNoneIsNotLoadedAgain) {
  engine::Scene scene;
  LevelManager::ReleaseInstance();
  LevelManager& levels = LevelManager::Instance();
  levels.LoadLevel(Level::None, true, true);
  EXPECT_EQ(levels.GetCurLevel(), Level::None);
  // The second argument is what FadeOut() reports. The later call for the same level passes false,
  // so a value that is still true shows that the call returned before storing anything.
  levels.LoadLevel(Level::City, true, false);
  EXPECT_EQ(levels.GetCurLevel(), Level::City);
  EXPECT_TRUE(levels.FadeOut());
  levels.LoadLevel(Level::City, false, true);
  EXPECT_TRUE(levels.FadeOut()) << "the second call did nothing";
  EXPECT_EQ(LevelManager::GetLevelName(Level::Transition), "torv_transition");
  LevelManager::ReleaseInstance();
}

TEST(ResolutionManagerTest, PercentOfTheFirstHeightIsBoundedAtBothEnds) {
  engine::Screen::SetWindowPixels(1920, 1080);
  engine::Screen::SetResolution(1920, 1080, false);
  ResolutionManager manager;
  // The default size is static and Init fills it only while it is unset, so a size kept from an
  // earlier test has to be cleared first.
  ResolutionManager::defaultResolution = {-1, -1};
  manager.Init();
  ASSERT_EQ(ResolutionManager::defaultResolution.y, 1080);
  struct Case {
    float percent;
    int height;
  };
  // Of a height of 1080, 0.3 gives 324, which is raised to 360; 0.5 gives 540, used as it is; 1.1
  // gives 1188 but comes out as 1080; 1.2 gives 1296 and is kept. The widths follow at 16:9, for
  // example 360 * 16 / 9 = 640, and these heights all divide by 9, so nothing is rounded.
  for (Case c : {Case{0.3f, 360}, Case{0.5f, 540}, Case{1.1f, 1080}, Case{1.2f, 1296}}) {
    engine::Screen::SetResolution(1920, 1080, false);
    manager.ChangeResolutionByPercent(c.percent);
    EXPECT_EQ(ScreenWrapper::height(), c.height) << c.percent;
    EXPECT_EQ(ScreenWrapper::width(), c.height * 16 / 9) << c.percent;
  }
  engine::Screen::SetResolution(1280, 720, false);
  manager.Init();
  EXPECT_EQ(ResolutionManager::defaultResolution.y, 1080) << "a second Init keeps the first size";
  // Ratios 0.02 apart count as different, ratios 0.01 apart as equal.
  EXPECT_FALSE(ResolutionManager::isAspectRatio(1.5f, 1.52f));
  EXPECT_TRUE(ResolutionManager::isAspectRatio(1.51f, 1.52f));
  // The override size is static and would otherwise reach the tests that run after this one.
  ScreenWrapper::overrideWidth = ScreenWrapper::overrideHeight = 0;
}

}  // namespace
