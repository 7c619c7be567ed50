#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "engine/services/Service.h"

namespace engine {

struct SocialAccessToken {
  std::string userId;
  std::vector<std::string> permissions;
};

struct SocialLoginResult {
  bool loggedIn = false;
  bool cancelled = false;
  std::string error;
};

struct SocialShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

struct SocialGraphResult {
  std::string error;
  // The answer's fields in the order the service gave them; empty with an error.
  std::vector<std::pair<std::string, std::string>> fields;
};

// The social-network service: login, profile, link sharing and friend invitations. Completions arrive from
// Services::Update, on the main thread.
class SocialNetwork : public Service {
 public:
  // onHidden(gameShown) reports the service's screens covering the game (false) and leaving it (true).
  virtual void Initialize(std::function<void()> onInitialized,
                          std::function<void(bool gameShown)> onHidden) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual SocialAccessToken AccessToken() const = 0;
  virtual void Login(const std::vector<std::string>& readPermissions,
                     std::function<void(const SocialLoginResult&)> onDone) = 0;
  virtual void Logout() = 0;
  virtual void ShareLink(std::string_view link, std::string_view title, std::string_view description,
                         std::function<void(const SocialShareResult&)> onDone) = 0;
  // onDone receives the raw result text: JSON whose "to" lists the invited friends, separated by commas.
  virtual void AppRequest(std::string_view message, std::string_view title, std::string_view data,
                          std::function<void(const std::string& rawResult)> onDone) = 0;
  // A GET query of the service's graph ("/me").
  virtual void GraphGet(std::string_view path, std::function<void(const SocialGraphResult&)> onDone) = 0;
};

// The community hub with its own overlay, opened from the main screen. It reports when it comes and goes
// and when there is news, and answers a login with the hub's user or an error.
class CommunityHub : public Service {
 public:
  struct User {
    std::string id;
    std::string nickname;
  };
  using LoginAnswer = std::function<void(const std::optional<User>& user, const std::string& error)>;

  virtual void Initialize() = 0;
  virtual bool IsAvailable() const = 0;
  // Whether there is activity the player has not seen yet.
  virtual bool HasNewActivity() const = 0;
  virtual void SetLanguages(const std::vector<std::string>& languages) = 0;
  virtual void LoginUser(std::string_view userId, LoginAnswer answer) = 0;
  virtual void SetNickname(std::string_view nickname) = 0;
  virtual void ShowOverlay() = 0;
  // Whether its overlay is up over the game.
  virtual bool IsOverlayShowing() const = 0;
  // Takes its overlay down, as when the player closes it.
  virtual void DismissOverlay() = 0;

  base::Event<bool> OnAvailabilityChanged;
  base::Event<bool> OnActivityChanged;
};

}  // namespace engine
