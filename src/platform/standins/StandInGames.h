#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/services/CallbackQueue.h"
#include "engine/services/GamesService.h"
#include "engine/services/SocialNetwork.h"
#include "platform/standins/StandInOverlay.h"

namespace platform {

// The player of a stand-in service: by default one per device, so each profile has its own.
struct StandInUser {
  std::string id;
  std::string name;
};

// The games service where none exists: a local player who signs in at once, and achievements kept in
// memory. Its achievements view is a plain overlay listing what it has recorded for the signed-in player.
// Tests script the player (or none) and whether signing in works.
class StandInGamesService : public engine::GamesService, public engine::StandIn {
 public:
  explicit StandInGamesService(std::optional<StandInUser> user) : m_User(std::move(user)) {}
  const char* StandInNotice() const override {
    return "Games service stand-in: the player and achievements are local to this machine";
  }

  int ServicesAvailability() const override { return m_Availability; }
  bool HasLocalUser() const override { return m_User.has_value(); }
  bool IsAuthenticated() const override { return m_User && m_Authenticated; }
  std::string UserId() const override { return m_User ? m_User->id : std::string(); }
  std::string UserName() const override { return m_User ? m_User->name : std::string(); }
  // A small square picture whose colour and mark come from the player id.
  std::string UserPicture() const override;
  void Authenticate(std::function<void(bool success)> onDone) override;
  void SignOut() override { m_Authenticated = false; }
  void Activate() override { m_Activated = true; }
  void LoadAchievements(std::function<void(std::vector<engine::GamesAchievement>)> onLoaded) override;
  void ReportProgress(std::string_view achievementId, double percent,
                      std::function<void(bool success)> onDone) override;
  void IncrementAchievement(std::string_view achievementId, int steps,
                            std::function<void(bool success)> onDone) override;
  // Shows the achievements view until the player closes it.
  void ShowAchievements() override;
  void Update() override;

  // Scripting.
  void SetUser(std::optional<StandInUser> user);
  void SetAuthenticationWorks(bool works) { m_AuthenticationWorks = works; }
  void SetAvailability(int code) { m_Availability = code; }
  const std::vector<engine::GamesAchievement>& Achievements() const { return m_Achievements; }
  int AchievementViewsShown() const { return m_ViewsShown; }
  const StandInOverlay& AchievementsView() const { return m_View; }
  bool Activated() const { return m_Activated; }

 private:
  std::optional<StandInUser> m_User;
  bool m_Authenticated = false;
  bool m_AuthenticationWorks = true;
  bool m_Activated = false;
  int m_Availability = 0;
  int m_ViewsShown = 0;
  std::vector<engine::GamesAchievement> m_Achievements;
  engine::GamesAchievement& Find(std::string_view achievementId);

  engine::CallbackQueue m_Queue;
  StandInOverlay m_View;
};

// The social network where none exists: login, profile, shares and invitations answered locally.
class StandInSocialNetwork : public engine::SocialNetwork, public engine::StandIn {
 public:
  explicit StandInSocialNetwork(StandInUser user) : m_User(std::move(user)) {}
  const char* StandInNotice() const override {
    return "Social network stand-in: nothing is posted or sent, answers are made up on this machine";
  }

  void Initialize(std::function<void()> onInitialized, std::function<void(bool gameShown)> onHidden) override;
  bool IsInitialized() const override { return m_Initialized; }
  void ActivateApp() override { ++m_Activations; }
  bool IsLoggedIn() const override { return m_LoggedIn; }
  engine::SocialAccessToken AccessToken() const override;
  void Login(const std::vector<std::string>& readPermissions,
             std::function<void(const engine::SocialLoginResult&)> onDone) override;
  void Logout() override { m_LoggedIn = false; }
  void ShareLink(std::string_view link, std::string_view title, std::string_view description,
                 std::function<void(const engine::SocialShareResult&)> onDone) override;
  void AppRequest(std::string_view message, std::string_view title, std::string_view data,
                  std::function<void(const std::string& rawResult)> onDone) override;
  void GraphGet(std::string_view path, std::function<void(const engine::SocialGraphResult&)> onDone) override;
  void Update() override { m_Queue.Run(); }

  // Scripting: how the next login and share end, and whom an invitation reaches.
  void SetLoginCancelled(bool cancelled) { m_LoginCancelled = cancelled; }
  void SetShareCancelled(bool cancelled) { m_ShareCancelled = cancelled; }
  void SetInvitedFriends(std::vector<std::string> friends) { m_Friends = std::move(friends); }
  int Shares() const { return m_Shares; }
  int Activations() const { return m_Activations; }
  const std::string& LastSharedLink() const { return m_LastLink; }

 private:
  StandInUser m_User;
  bool m_Initialized = false;
  bool m_LoggedIn = false;
  bool m_LoginCancelled = false;
  bool m_ShareCancelled = false;
  std::vector<std::string> m_Permissions;
  std::vector<std::string> m_Friends = {"stand-in-friend"};
  std::string m_LastLink;
  int m_Shares = 0;
  int m_Requests = 0;
  int m_Activations = 0;
  engine::CallbackQueue m_Queue;
};

// The community hub where none exists: always available, never with news unless a test says so. Its overlay
// is a plain panel naming the hub's signed-in player and saying that the hub's pages are the platform's; it
// is up from ShowOverlay until the player closes it or it is dismissed.
class StandInCommunityHub : public engine::CommunityHub, public engine::StandIn {
 public:
  const char* StandInNotice() const override {
    return "Community hub stand-in: the hub's own pages are not shown on this machine";
  }

  void Initialize() override;
  bool IsAvailable() const override { return m_Initialized && m_Available; }
  bool HasNewActivity() const override { return m_NewActivity; }
  void SetLanguages(const std::vector<std::string>& languages) override { m_Languages = languages; }
  // Answers at once with the hub's user of that id, unless a test has made logins fail.
  void LoginUser(std::string_view userId, LoginAnswer answer) override;
  void SetNickname(std::string_view nickname) override { m_Nickname = std::string(nickname); }
  void ShowOverlay() override;
  bool IsOverlayShowing() const override { return m_OverlayShowing; }
  void DismissOverlay() override;
  void Update() override { m_Overlay.Update(); }

  // Scripting.
  void SetAvailable(bool available);
  void SetNewActivity(bool news);
  void SetLoginAnswers(bool answers) { m_LoginAnswers = answers; }
  const std::vector<std::string>& Languages() const { return m_Languages; }
  const std::string& UserId() const { return m_UserId; }
  const std::string& Nickname() const { return m_Nickname; }
  int OverlaysShown() const { return m_OverlaysShown; }
  int OverlaysDismissed() const { return m_OverlaysDismissed; }
  const StandInOverlay& Overlay() const { return m_Overlay; }

 private:
  bool m_Initialized = false;
  bool m_Available = true;
  bool m_NewActivity = false;
  bool m_LoginAnswers = true;
  std::vector<std::string> m_Languages;
  std::string m_UserId;
  std::string m_Nickname;
  int m_OverlaysShown = 0;
  int m_OverlaysDismissed = 0;
  bool m_OverlayShowing = false;
  StandInOverlay m_Overlay;
};

}  // namespace platform
