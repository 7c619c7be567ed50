#pragma once

#include <functional>
#include <string>

#include "engine/services/SocialNetwork.h"
#include "foundation/Singletons.h"

// The game's side of the social network: it starts the service, logs the player in and out, keeps the
// display name the profile gives, shares the game's page and invites friends. Logging in and sharing count
// towards missions. Nothing of it reaches the game server: the account is not tied to the social network.
// It lives on the app root for the whole run.
class FacebookManager : public MonoSingleton<FacebookManager> {
 public:
  using LoginCallbackFn = std::function<void(bool loggedIn)>;

  // The configuration key of the game's page on the social network, and the page used when none is set.
  static constexpr std::string_view kPageKey = "social_page_url";
  static constexpr std::string_view kDefaultPage = "https://social.torv.example/torv";
  // The text of the box that confirms an invitation.
  static constexpr int kInvitationSentText = 550;

  void OnCreate() override;

  bool IsLogined() const;
  const std::string& Name() const { return m_Name; }
  // cbOnLogin (may be empty) hears whether the player is logged in once the service has answered.
  void Login(LoginCallbackFn cbOnLogin);
  void Logout();
  void ShareLinkOnFB(const std::string& title, const std::string& content);
  void SendReqToFriend(const std::string& title, const std::string& content);

  // The service's completions.
  void InitCallback();
  void OnHideOstra(bool isGameShown);
  void LoginCallback(const engine::SocialLoginResult& result);
  void ShareCallback(const engine::SocialShareResult& result);
  void AppRequestCallback(const std::string& rawResult);
  void ApiCallback(const engine::SocialGraphResult& result);

  // The address that a share links to.
  static std::string PageLink();

 private:
  // The profile query, whose answer names the player.
  void QueryProfile();

  std::string m_Name;
  LoginCallbackFn m_cbOnLogin;
};
