// The games service's achievements view and the community hub's overlay, as the stand-ins draw them over the
// game: what they show, that nothing beneath takes a finger or the back key while they are up, and that
// their Close button and the back key take them down.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIImage.h"
#include "platform/TextRaster.h"
#include "platform/standins/StandInGames.h"

namespace platform {
namespace {

using namespace engine;

// A screen of the game with one button in its middle, the stand-ins installed, and a player whose frames
// note whether the game saw the back key.
class StandInOverlays : public ::testing::Test {
 protected:
  StandInOverlays()
      : games(StandInUser{"local-7", "Local Player"}),
        installed(Services()),
        player(scene, [this] { Frame(); }) {
    Input::Reset();
    EventSystem::Reset();
    UIAtlas::Clear();
    InstallTextRaster();
    Screen::SetWindowPixels(1280, 720);
    Screen::SetResolution(1280, 720, false);
    SceneObject& ui = scene.Create("Game");
    ui.AddComponent<Canvas>();
    SceneObject& object = scene.Create("Play", &ui);
    object.AddComponent<RectTransform>().SetSizeDelta({200, 80});
    object.AddComponent<UIImage>();
    object.AddComponent<Button>().OnClick.Add(this, [this] { ++gameTaps; });
    player.RunFrames(1);
  }
  ~StandInOverlays() override {
    Input::Reset();
    EventSystem::Reset();
  }

  ServiceSet Services() {
    ServiceSet set;
    set.games = &games;
    set.hub = &hub;
    return set;
  }
  void Frame() {
    Input::BeginFrame();
    scene.Frame(Player::kFrameSeconds);
    gameSawBack = gameSawBack || Input::BackPressed();
  }
  // What a label of the overlay's panel shows ("Header/Title", "Row 2/State").
  std::string Shown(const std::string& path) { return player.TextOf("StandInOverlay/Panel/" + path); }

  StandInGamesService games;
  StandInCommunityHub hub;
  ScopedServices installed;
  Scene scene;
  Player player;
  int gameTaps = 0;
  bool gameSawBack = false;
};

TEST_F(StandInOverlays, TheAchievementsViewListsWhatTheServiceRecordedAndItsCloseButtonEndsIt) {
  games.Authenticate(nullptr);
  games.ReportProgress("torv_player_rank", 0.03, nullptr);
  games.ReportProgress("torv_city_hall", 150, nullptr);
  games.IncrementAchievement("torv_battles", 1, nullptr);
  games.IncrementAchievement("torv_monsters", 4, nullptr);
  games.ReportProgress("torv_collect_gold", 99.999, nullptr);
  games.ReportProgress("torv_collect_faith", 0, nullptr);
  player.RunFrames(1);

  games.ShowAchievements();
  player.RunFrames(1);
  EXPECT_EQ(games.AchievementViewsShown(), 1);
  EXPECT_EQ(Shown("Header/Title"), "Achievements");
  EXPECT_NE(Shown("Note/Text").find("Local Player"), std::string::npos);
  const std::pair<const char*, const char*> rows[] = {
      {"torv_player_rank", "0.03 %"}, {"torv_city_hall", "Unlocked"},   {"torv_battles", "1 step"},
      {"torv_monsters", "4 steps"},   {"torv_collect_gold", "99.99 %"}, {"torv_collect_faith", "Locked"},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string row = "List/Content/Row " + std::to_string(i + 1);
    EXPECT_EQ(Shown(row + "/Name"), rows[i].first) << row;
    EXPECT_EQ(Shown(row + "/State"), rows[i].second) << row;
  }

  // The game's button beneath is covered: a finger meets the overlay's shade.
  EXPECT_FALSE(player.IsShown("Game/Play"));
  EXPECT_THROW(player.Tap("Game/Play"), PlayerError);
  player.TapAt({640, 360});
  player.TapAt({20, 20});
  EXPECT_EQ(gameTaps, 0);
  EXPECT_TRUE(games.AchievementsView().IsShowing());

  player.Tap("\"Close\"");
  player.RunFrames(1);
  EXPECT_FALSE(games.AchievementsView().IsShowing());
  EXPECT_EQ(scene.Find(StandInOverlay::kRootName), nullptr);
  player.Tap("Game/Play");
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(StandInOverlays, AViewWithNothingToListSaysWhy) {
  struct Case {
    const char* what;
    bool signIn;
    const char* shown;
  };
  const Case cases[] = {
      {"not signed in", false, "Sign in to the games service to see achievements"},
      {"signed in, nothing reported", true, "No achievement has been reported yet"},
  };
  for (const Case& c : cases) {
    if (c.signIn) games.Authenticate(nullptr);
    games.ShowAchievements();
    player.RunFrames(1);
    EXPECT_EQ(Shown("List/Empty"), c.shown) << c.what;
    player.PressKey(Key::eEscape);
    EXPECT_FALSE(games.AchievementsView().IsShowing()) << c.what;
  }
}

TEST_F(StandInOverlays, TheHubNamesItsPlayerAndTheBackKeyClosesItUnseenByTheGame) {
  hub.Initialize();
  std::optional<CommunityHub::User> answered;
  hub.LoginUser("torv-1042",
                [&](const std::optional<CommunityHub::User>& user, const std::string&) { answered = user; });
  hub.SetNickname("Mira <b>of</b> Dunmore");
  hub.ShowOverlay();
  player.RunFrames(1);
  ASSERT_TRUE(answered);
  EXPECT_TRUE(hub.IsOverlayShowing());
  EXPECT_EQ(Shown("Header/Title"), "Community hub");
  EXPECT_NE(Shown("Note/Text").find("the platform's own"), std::string::npos);
  EXPECT_EQ(Shown("List/Content/Row 1/State"), "Mira <b>of</b> Dunmore") << "a player's name is never markup";
  EXPECT_EQ(Shown("List/Content/Row 2/State"), "torv-1042");
  EXPECT_FALSE(player.IsShown("Game/Play"));

  player.PressKey(Key::eEscape);
  EXPECT_FALSE(hub.IsOverlayShowing());
  EXPECT_EQ(hub.OverlaysDismissed(), 1);
  EXPECT_FALSE(gameSawBack) << "the overlay answered the back key";
  player.PressKey(Key::eEscape);
  EXPECT_TRUE(gameSawBack) << "with the overlay gone the game has the back key again";

  // Dismissed by the game (as on coming back to it) the drawn overlay goes too, and it lives over a change
  // of scene.
  hub.ShowOverlay();
  player.RunFrames(1);
  ASSERT_NE(hub.Overlay().Root(), nullptr);
  EXPECT_TRUE(hub.Overlay().Root()->IsPersistent());
  scene.DestroyImmediate(*hub.Overlay().Root());  // as a scene that went with everything in it
  player.RunFrames(1);
  ASSERT_NE(hub.Overlay().Root(), nullptr) << "drawn again while the hub is up";
  EXPECT_EQ(Shown("Header/Title"), "Community hub");
  hub.DismissOverlay();
  player.RunFrames(1);
  EXPECT_EQ(scene.Find(StandInOverlay::kRootName), nullptr);
  EXPECT_EQ(hub.OverlaysDismissed(), 2);
  EXPECT_EQ(hub.OverlaysShown(), 2);
}

}  // namespace
}  // namespace platform
