#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class InputField;
class Label;
}  // namespace engine
class CanvasGroupRevealer;
class ScreenHandler_TitleUI;

// The title screen's sign-in panel, opened by Existing user: log in with an e-mail account, with the games
// service, or ask for a password reset mail. The typed password never leaves the panel: only its hash does.
class SignInController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void BtnClick_OrvaneLogin();
  void OrvaneLogin_Callback(int32_t returnCode);
  void BtnClick_PlatformLogin();
  void AuthenticateCallback(bool success);
  void SocialIdCheckCallback(int32_t uId, const std::string& nickName, const std::string& avatar);
  void onConfirmCreateNewAccount();
  void onCancelCreateNewAccount();
  void BtnClick_ForgetPassword();
  void BtnClick_DeviceIdLogin() {}
  void PanelClose_MainPanel(CanvasGroupRevealer& panel);
  void OnLoginFail(const std::string& errorMessage);
  void OnLoginResponseOKBtnClicked();
  void InputFieldValueChanged_EmailInput(const std::string& value);
  void InputFieldValueChanged_Password(const std::string& value);

  void ShowPanel();
  void HidePanel();

  engine::Ref<ScreenHandler_TitleUI> m_TitleUI;
  engine::Ref<engine::InputField> m_EmailInputField;
  engine::Ref<engine::InputField> m_PasswordInputField;
  engine::Ref<engine::Button> m_OrvaneLoginBtn;
  engine::Ref<engine::Button> m_PlatformLoginBtn;
  engine::Ref<engine::Button> m_DeviceIdLoginBtn;
  engine::Ref<engine::Button> m_ForgetPasswordBtn;
  engine::Ref<CanvasGroupRevealer> m_PanelRevealer;
  engine::Ref<CanvasGroupRevealer> m_LoginResponseRevealer;
  engine::Ref<engine::Label> m_LoginResponseText;
  engine::Ref<engine::Button> m_LoginResponseOKBtn;
  engine::Ref<engine::Label> m_EmailErrorText;
  engine::Ref<engine::Label> m_PasswordErrorText;
  bool m_SocialAuthenticating = false;

 private:
  // Shows the message under its input, on the text's own animated panel; an empty message hides it.
  void ShowError(engine::Ref<engine::Label>& text, const std::string& message);
  std::string m_SocialId;
};
