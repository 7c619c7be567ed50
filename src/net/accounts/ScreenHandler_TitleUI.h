#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Ref.h"
#include "net/accounts/AccountManager.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class Slider;
}  // namespace engine
class CanvasGroupRevealer;
class NewGameWarningController;
class SignInController;

// The title screen, the first thing a player sees. The launcher opens it with its buttons hidden; when its
// main panel starts to open it logs in with the stored credentials, and shows Start only when there are
// none or that login failed. Start asks the server whether this device already has a game and, when it has,
// lets the player continue it or begin anew. Meanwhile it shows the launcher's progress and the download and
// unpack lines, survives scene loads and closes itself once the progress reaches 1.
class ScreenHandler_TitleUI : public ScreenHandlerUI5 {
 public:
  using OnDeviceIdCheck = AccountManager::DeviceIdCheckCallback;

  // The configuration key of the address of the game's page on the social network.
  static constexpr std::string_view kSocialPageKey = "social_page_url";

  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void PanelOpenStart_Main(CanvasGroupRevealer& panel);
  // True shows the login buttons (those the layout has) and hides the progress; false the other way.
  void ShowButtons(bool show);

  void BtnClick_OnStart();
  void BtnClick_OnFacebookLogin();
  void onFacebookLogin(bool success);
  void BtnClick_ExistingUser();
  void BtnClick_FacebookContact();

  void Login_ByDeviceId();
  void Login_BySocialId();
  // The sign-in panel's way to a new account.
  void CreateNewAccount() { Login_ByDeviceId(); }

  // The launch's progress, 0 to 1; 1 or more closes the screen on its next update.
  void SetProgress(float progress);
  // The current archive's progress: the bar only.
  void SetDownloadProgress(float progress);
  // Where the bar stands.
  float Progress() const;
  bool Downloading() const { return m_Downloading; }
  void SetDownloading(bool downloading);
  // "Downloading the town (2/5)" for the archive at index 1 of 5, while the download line is on.
  void SetDownloading(int32_t index, int32_t count);
  bool Decompressing() const { return m_Decompressing; }
  void SetDecompressing(bool decompressing);
  bool ToBeClosed() const { return m_ToBeClosed; }

  void ShowLoginFailText(const std::string& message);
  void ShowLoginSuccessText() {}
  void ShowLoginAccountStartText(const std::string& email);
  void ShowLoginDeviceStartText();
  void ShowLoginDeviceStartForNewGame();

  void UnbindDeviceIDAndStartNewGame();
  void OnRestartLevel();

  engine::Ref<CanvasGroupRevealer> m_MainPanel;
  engine::Ref<engine::Slider> SldProgress;
  engine::Ref<engine::Button> m_StartBtn;
  engine::Ref<engine::Button> m_ExistingUserBtn;
  engine::Ref<engine::Button> m_FacebookLoginBtn;
  engine::Ref<engine::Button> m_BtnFacebookContact;
  engine::Ref<engine::Label> AccountStatusText;
  engine::Ref<engine::Label> TxtVersion;
  engine::Ref<engine::Label> TxtDownloading;
  engine::Ref<SignInController> m_SigninController;
  engine::Ref<NewGameWarningController> m_NewGameWarningController;

 private:
  // What every login of this screen does with its reply: it reads the record, since its argument is a
  // status for some logins and a user id for others.
  void OnLoginReply(int32_t statusOrUid);
  void SetStatusText(const std::string& text);
  // The animated panel that shows and hides a login button.
  CanvasGroupRevealer* PanelOf(engine::Button* button) const;

  bool m_Downloading = false;
  bool m_Decompressing = false;
  bool m_ToBeClosed = false;
};
