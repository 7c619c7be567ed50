// The games-service sign-in and the social network's wrapper, over the platform's stand-ins: when the
// sign-in starts and gives up, what it keeps of the player, the achievements it serves, the restart into a
// new game, and the social network's login, name, invitations and share.
#include <gtest/gtest.h>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "foundation/PrefsManager.h"
#include "net/accounts/AccountUI.h"
#include "net/accounts/FacebookManager.h"
#include "net/accounts/ScreensFixture.h"
#include "net/accounts/SocialManager.h"
#include "platform/standins/StandInGames.h"
#include "protocol/session/AccountCommands.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using namespace TorvProtocol;
using State = SocialManager::eFsmState;

class SocialSignIn : public account_test::ScreensFixture {
 protected:
  SocialSignIn() : m_Stand(WithStandIns()) { root = &scene.Create("BootStrap"); }

  // Starts from the set the base fixture installed and replaces two entries, so the settings,
  // credentials and other services stay as they were.
  engine::ServiceSet WithStandIns() {
    engine::ServiceSet set = engine::Services::Installed();
    set.games = &games;
    set.social = &social;
    return set;
  }
  // The manager is added on the first call and reused afterwards. A test that does not call this
  // runs without one.
  SocialManager& Social() {
    if (!root->GetComponent<SocialManager>()) root->AddComponent<SocialManager>();
    return *SocialManager::Instance();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      games.Update();
      social.Update();
      Frame();
      scene.Frame(kFrame);
    }
  }
  bool BoxUp() const { return MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_MsgBoxUI>(); }

  platform::StandInGamesService games{platform::StandInUser{"gp-ada", "Ada"}};
  platform::StandInSocialNetwork social{platform::StandInUser{"fb-ada", "Ada Harbour"}};
  engine::ScopedServices m_Stand;
  engine::SceneObject* root = nullptr;
};

TEST_F(SocialSignIn, StartsOnlyForALoggedInAccountOnAPlatformWithAUserAndServices) {
  SocialManager& manager = Social();
  EXPECT_EQ(manager.FsmState(), State::Idle);
  manager.Authenticate();  // user id 0: nobody to sign in for
  EXPECT_EQ(manager.FsmState(), State::Idle);

  Accounts().AccountInfo().SetUId(7);
  // In these cases 2 makes the services unusable and 0 makes them usable. The user id is already
  // set, so availability is the one condition that blocks the start.
  games.SetAvailability(2);
  manager.Authenticate();
  EXPECT_EQ(manager.FsmState(), State::Idle) << "the services are not usable";

  games.SetAvailability(0);
  games.SetUser(std::nullopt);
  manager.Authenticate();
  EXPECT_EQ(manager.FsmState(), State::Idle) << "no local user";

  // With the account, the services and the local user all present, the same call now leaves Idle.
  games.SetUser(platform::StandInUser{"gp-ada", "Ada"});
  manager.Authenticate();
  EXPECT_EQ(manager.FsmState(), State::Authenticate);
  manager.Authenticate();  // only from Idle
  EXPECT_EQ(manager.FsmState(), State::Authenticate);
}

TEST_F(SocialSignIn, AFailedSignInKeepsNothingAndASuccessfulOneKeepsTheNameAndLoadsTheAchievements) {
  Accounts().AccountInfo().SetUId(7);
  SocialManager& manager = Social();
  // The nickname is stored per player, under the prefix followed by the player's id.
  const std::string nameKey = std::string(PrefsManager::ACCOUNT_SOCIAL_NICKNAME) + "gp-ada";

  games.SetAuthenticationWorks(false);
  manager.Authenticate();
  // The failed attempt falls back to Idle within these frames, which is what lets Authenticate be
  // called again further down.
  Frames(3);
  EXPECT_EQ(manager.FsmState(), State::Idle);
  EXPECT_EQ(PrefsManager::getInst()->GetString(nameKey), "");

  // A signed-in player's achievements; the manager serves them by exact id.
  games.SetAuthenticationWorks(true);
  games.Authenticate(nullptr);
  games.ReportProgress("ach.gold", 40, nullptr);
  games.ReportProgress("ach.faith", 10, nullptr);
  games.SignOut();
  EXPECT_EQ(manager.GetAchByID("ach.gold"), nullptr) << "nothing before the list has loaded";

  manager.Authenticate();
  Frames(3);
  EXPECT_EQ(manager.FsmState(), State::ProcessInCity);
  EXPECT_EQ(PrefsManager::getInst()->GetString(nameKey), "Ada");
  const engine::GamesAchievement* gold = manager.GetAchByID("ach.gold");
  ASSERT_NE(gold, nullptr);
  EXPECT_DOUBLE_EQ(gold->percentCompleted, 40);
  // The look-up is case-sensitive, and an id without reported progress gives null, so callers must
  // test the pointer.
  EXPECT_EQ(manager.GetAchByID("ach.Gold"), nullptr);
  EXPECT_EQ(manager.GetAchByID("ach.stone"), nullptr);

  // Outside the town nothing is asked, however long it waits; without a local user it gives up.
  Frames(200);
  EXPECT_EQ(manager.FsmState(), State::ProcessInCity);
  EXPECT_EQ(Queued<R_SocialIDCheck>(), nullptr);
  // Losing the local user is noticed in the next frame and returns the manager to Idle, from where
  // a later sign-in can start.
  games.SetUser(std::nullopt);
  Frames(1);
  EXPECT_EQ(manager.FsmState(), State::Idle);
}

TEST_F(SocialSignIn, TheRestartIntoANewGameAsksTheDeviceLoginForANewAccountOnce) {
  // Only the device id is stored, so AutoLogin has the device login to choose.
  AccountManager::SaveAccountInfo("", "", "", "device-1");
  AccountManager::AskForNewGameAtNextDeviceLogin();
  ASSERT_TRUE(Accounts().AutoLogin([](int32_t) {}));
  auto first = Queued<R_DeviceIDLogin>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->cForceCreate, 1);
  // The request has been queued but not answered, and the flag is already used up. If it lasted
  // until the answer, a restart in between could create yet another account.
  EXPECT_FALSE(AccountManager::NewGameAtNextDeviceLogin());

  // The second start reads the same stored device with the flag gone, so cForceCreate drops from 1
  // to 0.
  Reboot();
  ASSERT_TRUE(Accounts().AutoLogin([](int32_t) {}));
  auto second = Queued<R_DeviceIDLogin>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->cForceCreate, 0) << "the restart after that one continues the device's game";
}

TEST_F(SocialSignIn, TheSocialNetworkLogsInWithoutACallbackNamesThePlayerAndKeepsTheNameAfterLogout) {
  root->AddComponent<FacebookManager>();
  FacebookManager& fb = *FacebookManager::Instance();
  Frames(1);
  EXPECT_FALSE(fb.IsLogined());
  EXPECT_EQ(fb.Name(), "");

  social.SetLoginCancelled(true);
  // The optional tells "not called yet" from "called with false", which a plain bool could not.
  std::optional<bool> heard;
  fb.Login([&](bool loggedIn) { heard = loggedIn; });
  Frames(2);
  ASSERT_TRUE(heard);
  EXPECT_FALSE(*heard);
  EXPECT_EQ(fb.Name(), "") << "a cancelled login asks for no profile";

  // The cancellation set above counts for one login, so this one succeeds without resetting it.
  // With a null callback the login must still finish and fetch the profile.
  fb.Login(nullptr);
  Frames(3);
  EXPECT_TRUE(fb.IsLogined());
  EXPECT_EQ(fb.Name(), "Ada Harbour");
  EXPECT_EQ(social.AccessToken().permissions,
            (std::vector<std::string>{"public_profile", "email", "user_friends"}));

  // Logging out ends the session but does not clear the name, so Name() must not be used to tell
  // whether someone is logged in.
  fb.Logout();
  EXPECT_FALSE(fb.IsLogined());
  EXPECT_EQ(fb.Name(), "Ada Harbour");

  // A profile without a name leaves the name as it was.
  fb.ApiCallback(engine::SocialGraphResult{"", {{"id", "fb-ada"}}});
  EXPECT_EQ(fb.Name(), "Ada Harbour");
  // When the name occurs twice the first one counts: "Ada H." is taken and "Later" is passed over.
  fb.ApiCallback(engine::SocialGraphResult{"", {{"id", "fb-ada"}, {"name", "Ada H."}, {"name", "Later"}}});
  EXPECT_EQ(fb.Name(), "Ada H.");
}

// The box depends on whether "to" can be read, not on what it holds. {"to":""} is confirmed
// because it yields one empty recipient, while a missing key or a top-level array yields no list.
TEST_F(SocialSignIn, AnInvitationIsConfirmedWheneverItsAnswerNamesRecipients) {
  root->AddComponent<FacebookManager>();
  FacebookManager& fb = *FacebookManager::Instance();
  const struct {
    const char* raw;
    bool confirmed;
  } cases[] = {
      {R"({"request":"1","to":"friend-a,friend-b"})", true},
      {R"({"request":"2","to":""})", true},
      {R"({"request":"3"})", false},
      {R"(["to"])", false},
      {"not json", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    fb.AppRequestCallback(c.raw);
    Frames(1);
    EXPECT_EQ(BoxUp(), c.confirmed);
    // The box is closed and a frame run before the next case, or a confirmed case would leave its
    // box up for one that expects none.
    MsgBox::Instance().CloseMsgBox();
    Frames(1);
  }
}

TEST_F(SocialSignIn, TheGameStandsStillWhileTheServiceCoversItAndAShareLinksTheGamesPage) {
  root->AddComponent<FacebookManager>();
  FacebookManager& fb = *FacebookManager::Instance();
  // The argument says whether the game is visible: false stops the scene's time at scale 0, and
  // true sets it back to 1.
  fb.OnHideOstra(false);
  EXPECT_EQ(scene.GetTime().TimeScale(), 0.0f);
  fb.OnHideOstra(true);
  EXPECT_EQ(scene.GetTime().TimeScale(), 1.0f);

  // Sharing needs no login here; the options share with an empty title and text.
  fb.ShareLinkOnFB("", "");
  Frames(2);
  EXPECT_EQ(social.Shares(), 1);
  EXPECT_EQ(social.LastSharedLink(), FacebookManager::PageLink());
  EXPECT_FALSE(social.LastSharedLink().empty());
}

// The white and the other colours of a decoded picture, counted.
struct Colours {
  int white = 0;
  int other = 0;
};
// A pixel counts as white when red, green and blue are all 255. Alpha is ignored and a nearly
// white edge pixel counts as other, so the two counts add up to width times height.
Colours CountColours(const engine::Image& image) {
  Colours counts;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const engine::Color32 pixel = image.Pixel(x, y);
      (pixel.r == 255 && pixel.g == 255 && pixel.b == 255 ? counts.white : counts.other) += 1;
    }
  }
  return counts;
}

// The account page makes the games-service player's picture once, and only for the record's own player.
TEST_F(SocialSignIn, AccountPageMakesThePlayersPictureOnceForTheRecordsPlayer) {
  engine::SceneObject& page = scene.Create("AccountPage");
  auto& controller = page.AddComponent<AccountUIController>();
  auto& picture = scene.Create("Picture").AddComponent<engine::UIImage>();
  picture.SetColor({0.15f, 0.21f, 0.36f, 1});  // the layout tints its stand-in portrait
  controller.platformAccountProfilePicture = &picture;

  // The record names another player than the one signed in, so the picture must not be made. The
  // flag stays false too, which leaves a later refresh free to make it.
  Accounts().AccountInfo().mSocialId = "gp-someone-else";
  controller.RefreshUIForSocial();
  EXPECT_FALSE(controller.m_SocialSpriteCreated);
  EXPECT_EQ(picture.GetSprite(), nullptr);

  Accounts().AccountInfo().mSocialId = "gp-ada";
  controller.RefreshUIForSocial();
  ASSERT_TRUE(controller.m_SocialSpriteCreated);
  // The shared pointer is kept so the last check can compare identity: an equal picture made anew
  // would be a different sprite.
  const std::shared_ptr<engine::Sprite> made = picture.GetSprite();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->pivot.x, 0.5f);
  EXPECT_EQ(made->pivot.y, 0.5f);
  EXPECT_EQ(made->pixelsPerUnit, 100.f);
  // The layout's tint has to be reset to white, or the portrait would be drawn in the dark blue
  // set above.
  EXPECT_EQ(picture.GetColor(), engine::Color::White()) << "the player's own colours show";
  controller.RefreshUIForSocial();
  EXPECT_EQ(picture.GetSprite(), made);  // not made again
}

// The stand-in's picture, as the device decodes it, shows a mark of white on a colour, both taken from the
// player id; no player has none.
TEST_F(SocialSignIn, TheStandInsPictureShowsAMarkThatFollowsThePlayerId) {
  const std::shared_ptr<engine::Sprite> ada = engine::SpriteLibrary::FromBytes("ada", games.UserPicture());
  const engine::Image& adaPixels = ada->texture->Pixels();
  const Colours adaColours = CountColours(adaPixels);
  EXPECT_GT(adaColours.white, 0) << "the mark is drawn";
  // This asks for a background of some size, not a few stray pixels: with 400 white pixels there
  // must be more than 100 others.
  EXPECT_GT(adaColours.other, adaColours.white / 4) << "on a colour";

  games.SetUser(platform::StandInUser{"gp-bo", "Bo"});
  const std::shared_ptr<engine::Sprite> bo = engine::SpriteLibrary::FromBytes("bo", games.UserPicture());
  EXPECT_NE(bo->texture->Pixels().rgba, adaPixels.rgba);
  // The id is the same and the name differs, so identical pixels show that the name has no part in
  // the picture.
  games.SetUser(platform::StandInUser{"gp-ada", "Ada again"});
  EXPECT_EQ(engine::SpriteLibrary::FromBytes("ada", games.UserPicture())->texture->Pixels().rgba,
            adaPixels.rgba);

  // Without a player the bytes are an empty string, which a caller has to test for before
  // decoding.
  games.SetUser(std::nullopt);
  EXPECT_EQ(games.UserPicture(), "");
}

}  // namespace
