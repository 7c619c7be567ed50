/*
 * Connects the game to the social network service for login, profile name, sharing and
 * invitations. OnCreate starts the service, and each later request hands it a completion that
 * returns to a member of this class. The completions update the account page, credit missions or
 * open a message box. A profile query follows a successful login, and also start-up when a session
 * is already logged in, so the name arrives some time after the login state does.
 */
#include "net/accounts/FacebookManager.h"

#include <vector>

#include "app/modes/Bootstrap.h"
#include "base/Format.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/services/Config.h"
#include "engine/services/Services.h"
#include "net/accounts/AccountUI.h"
#include "net/accounts/AppRequestAnswer.h"
#include "shop/rewards/MissionsManager.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(FacebookManager);

namespace {

engine::SocialNetwork* Social() {
  return engine::Services::Installed().social;
}

const std::vector<std::string> kReadPermissions = {"public_profile", "email", "user_friends"};

}  // namespace

void FacebookManager::OnCreate() {
  MonoSingleton<FacebookManager>::OnCreate();
  engine::SocialNetwork* social = Social();
  if (!social) return;
  if (social->IsInitialized()) {
    social->ActivateApp();
    return;
  }
  // The completions hold a Ref and test it, so an answer that arrives after this component has
  // been destroyed is dropped. Every request below follows the same pattern.
  engine::Ref<FacebookManager> self(this);
  social->Initialize(
      [self] {
        if (self) self->InitCallback();
      },
      [self](bool gameShown) {
        if (self) self->OnHideOstra(gameShown);
      });
}

bool FacebookManager::IsLogined() const {
  engine::SocialNetwork* social = Social();
  return social && social->IsLoggedIn();
}

void FacebookManager::InitCallback() {
  engine::SocialNetwork* social = Social();
  if (!social || !social->IsInitialized()) {
    engine::LogWarning("FB: the social network failed to initialise");
    return;
  }
  social->ActivateApp();
  engine::LogInfo("FB: Initialized");
  // No LoginCallback runs for a session carried over from before, so its name is asked for here.
  if (social->IsLoggedIn()) QueryProfile();
}

void FacebookManager::OnHideOstra(bool isGameShown) {
  // The game stands still while the service's screens cover it.
  GetScene().GetTime().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FacebookManager::Login(LoginCallbackFn cbOnLogin) {
  Bootstrap::sSkipUnFocusReboot = true;
  m_cbOnLogin = std::move(cbOnLogin);
  engine::SocialNetwork* social = Social();
  if (!social) return;
  engine::Ref<FacebookManager> self(this);
  social->Login(kReadPermissions, [self](const engine::SocialLoginResult& result) {
    if (self) self->LoginCallback(result);
  });
}

void FacebookManager::LoginCallback(const engine::SocialLoginResult&) {
  // The result argument is ignored and the service is asked for its state, so whatever stopped the
  // login, the callback hears false.
  const bool loggedIn = IsLogined();
  // Kept after the call: the next login replaces it.
  if (m_cbOnLogin) m_cbOnLogin(loggedIn);
  if (!loggedIn) {
    engine::LogInfo("FB: User cancelled login");
    return;
  }
  // Social() needs no check here: loggedIn can be true only if IsLogined found a service.
  const engine::SocialAccessToken token = Social()->AccessToken();
  std::string granted;
  for (const std::string& permission : token.permissions)
    granted += "\n" + permission;
  engine::LogInfo("FB: Login succeed! {}{}", token.userId, granted);
  // The page may not exist yet; in that case its own OnCreate reads the login state.
  if (AccountUIController* page = AccountUIController::Instance()) page->RefreshUIForFB();
  MissionsManager::getInst()->OnFacebookLogin();
  QueryProfile();
}

// Requires an installed service, since Social() is used unchecked. InitCallback and LoginCallback
// both establish that before calling.
void FacebookManager::QueryProfile() {
  engine::Ref<FacebookManager> self(this);
  Social()->GraphGet("/me", [self](const engine::SocialGraphResult& result) {
    if (self) self->ApiCallback(result);
  });
}

void FacebookManager::ApiCallback(const engine::SocialGraphResult& result) {
  // An answer with an error carries no fields.
  for (const auto& [key, value] : result.fields) {
    engine::LogInfo("{} : {}", key, value);
    if (key == "name") {
      m_Name = value;
      // Fields after the name are neither logged nor read. An answer without a name leaves m_Name
      // as it was.
      break;
    }
  }
}

void FacebookManager::Logout() {
  if (engine::SocialNetwork* social = Social()) social->Logout();
}

std::string FacebookManager::PageLink() {
  const engine::Config* config = engine::Services::Installed().config;
  std::string page = config ? config->GetString(kPageKey) : std::string();
  // A missing configuration, a missing key and an empty value all fall back to the default page.
  return page.empty() ? std::string(kDefaultPage) : page;
}

void FacebookManager::ShareLinkOnFB(const std::string& title, const std::string& content) {
  // The finished text is passed as an argument to "{}", so braces inside a title or message are
  // not read as placeholders by the logger.
  engine::LogInfo("{}", base::Format("FB: Share Title: {0}, Msg: {1}", title, content));
  Bootstrap::sSkipUnFocusReboot = true;
  engine::SocialNetwork* social = Social();
  if (!social) return;
  engine::Ref<FacebookManager> self(this);
  social->ShareLink(PageLink(), title, content, [self](const engine::SocialShareResult& result) {
    if (self) self->ShareCallback(result);
  });
}

void FacebookManager::ShareCallback(const engine::SocialShareResult& result) {
  if (result.cancelled || !result.error.empty()) {
    engine::LogInfo("FB: ShareLink Error: {}", result.error);
    return;
  }
  // Only a share that was neither cancelled nor in error counts for missions. An empty postId
  // still counts; it affects nothing but the log line.
  MissionsManager::getInst()->OnFacebookShare();
  if (result.postId.empty()) {
    engine::LogInfo("FB: ShareLink success!");
  } else {
    engine::LogInfo("{}", result.postId);
  }
}

void FacebookManager::SendReqToFriend(const std::string& title, const std::string& content) {
  engine::LogInfo("{}", base::Format("FB: Req Title: {0}, Msg: {1}", title, content));
  Bootstrap::sSkipUnFocusReboot = true;
  engine::SocialNetwork* social = Social();
  if (!social) return;
  engine::Ref<FacebookManager> self(this);
  // The message goes before the title here, the reverse of ShareLink. Both are strings, so
  // swapping them would still compile.
  social->AppRequest(content, title, "", [self](const std::string& rawResult) {
    if (self) self->AppRequestCallback(rawResult);
  });
}

void FacebookManager::AppRequestCallback(const std::string& rawResult) {
  engine::LogInfo("FB: App request finished! {}", rawResult);
  const std::optional<std::vector<std::string>> recipients = apprequest::Recipients(rawResult);
  // An answer without "to", such as {"request":"5"}, ends here silently; {"to":"12,34"} opens one
  // box, not one per friend.
  if (!recipients || recipients->empty()) return;
  MsgBox::Instance().OpenMsgBox(eMsgStyle::OK, "Facebook",
                                TextManager::GetInstance().GetText(kInvitationSentText), {}, {});
}
