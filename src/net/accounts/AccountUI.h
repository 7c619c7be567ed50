#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "net/accounts/AccountRegisterUIController.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class InputField;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine

class CanvasGroupRevealer;

// The account page of the side menu, over the options page: back returns to options.
class AccountUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;
  bool HandleDeviceBack() override;

  void OnBackBtnClicked();

  engine::Ref<CanvasGroupRevealer> m_AccountPanel;
  engine::Ref<engine::Button> m_AccountBackBtn;
};

// What the account page shows: the user id, the bound e-mail or that none is, the games-service player,
// and the ways to register, change the password, and log out of the game.
class AccountUIController : public MonoSingleton<AccountUIController> {
 public:
  // How often the games-service nickname line is read again, in unscaled seconds.
  static constexpr float kNicknameRefreshSeconds = 1.5f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  // Fills the page from the record: e-mail line, user id, Register or Change password.
  void PanelOpenStart_MySelf(CanvasGroupRevealer& panel);
  void RefreshUIForSocial();
  void RefreshUIForFB();
  void OnClickFBLogin();
  void OnClickFBLogout();
  void BtnClick_RegisterOrvane();
  void BtnClick_ChangePassword();
  // Forgets the login and starts the client again at the title.
  void OnLogout();
  void BtnClicked_Back();

  // The registration window; made from its own layout under the screen when the layout binds none.
  engine::Ref<AccountRegisterUIController> m_AccountRegisterUIController;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<engine::Label> m_UidText;
  engine::Ref<engine::Label> m_EmailText;
  engine::Ref<engine::Button> RegisterBtn;
  engine::Ref<engine::Button> ChangePasswordBtn;
  engine::Ref<engine::Button> LogoutBtn;
  engine::Ref<engine::Button> m_BacKBtn;
  engine::Ref<CanvasGroupRevealer> m_RegisterForm;
  engine::Ref<CanvasGroupRevealer> m_RegisterFail;
  engine::Ref<engine::Label> TxtGameCenterName;
  engine::Ref<engine::Label> m_GameCenterGooglePlayNickNameText;
  engine::Ref<engine::SceneObject> platformAccountName;
  engine::Ref<engine::SceneObject> platformAccountWarning;
  engine::Ref<engine::UIImage> platformAccountProfilePicture;
  engine::Ref<engine::SceneObject> m_AccountRoot;
  engine::Ref<engine::SceneObject> m_AccountTipRoot;
  engine::Ref<engine::Label> m_TextAccountTip;
  engine::Ref<engine::SceneObject> m_GameCenterIcon;
  engine::Ref<engine::SceneObject> m_GooglePlayIcon;
  engine::Ref<engine::Button> BtnFBLogin;
  engine::Ref<engine::Button> BtnFBLogout;
  bool m_SocialSpriteCreated = false;
  float m_Timer = 0;

 private:
  void OpenRegisterWindow(AccountRegisterUIController::eMode mode);
  // The signed-in games-service player's name, or "--".
  void ShowSignedInName();
};

// The name entry of the tutorial: a city name and a player name of at least two letters each.
class NameChangeHandler : public engine::Component {
 public:
  // Names of fewer characters than this (not bytes: one accented or CJK letter is one), blanks trimmed,
  // keep the confirm button grey.
  static constexpr size_t kMinNameLength = 2;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  void ClickConfirm();

  engine::Ref<engine::InputField> IptCityName;
  engine::Ref<engine::InputField> IptMayorName;
  engine::Ref<engine::Button> BtnConfirm;
};
