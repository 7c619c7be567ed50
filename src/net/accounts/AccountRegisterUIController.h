#pragma once

#include <cstdint>
#include <string>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class InputField;
class Label;
}  // namespace engine
class CanvasGroupRevealer;

// The account screen's registration window: binds a new e-mail account to the player's account, or changes
// the password of the bound one. The typed passwords never leave it: only their hashes do.
class AccountRegisterUIController : public engine::Component {
 public:
  TORV_NESTED_ENUM(eMode, int32_t, Register, ChangePassword);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  eMode Mode() const { return m_Mode; }
  // The account screen sets the mode before it shows the window.
  void SetMode(eMode mode) { m_Mode = mode; }

  void PanelOpenStart_Main(CanvasGroupRevealer& panel);
  void PanelOpenStart_Register(CanvasGroupRevealer& panel);
  void BtnClick_Confirm();
  void DoRegister();
  void BindAccountCallBack(int32_t returnCode);
  void DoChangePassword();
  void ChangePasswordCallback(int32_t returnCode);
  void BtnClick_SuccessOK();
  void BtnClick_FailOK();
  // The form's close button: the window goes with nothing sent, as the back key takes it.
  void BtnClick_Close();
  void InputFieldValueChanged_EmailInput(const std::string& value);
  void InputFieldValueChanged_Password(const std::string& value);
  void InputFieldValueChanged_Password2(const std::string& value);

  eMode m_Mode = eMode::Register;
  engine::Ref<CanvasGroupRevealer> m_Revealer;
  engine::Ref<CanvasGroupRevealer> m_RegisterPanel;
  engine::Ref<engine::InputField> m_EmailInputField;
  engine::Ref<engine::InputField> m_PasswordInputField;
  engine::Ref<engine::InputField> m_Password2InputField;
  engine::Ref<engine::Label> m_EmailText;
  engine::Ref<engine::Label> m_PasswordText;
  engine::Ref<engine::Label> m_Password2Text;
  engine::Ref<engine::Label> m_EmailErrorMessage;
  engine::Ref<engine::Label> m_PasswordErrorMessage;
  engine::Ref<engine::Label> m_ConfirmPasswordErrorMessage;
  engine::Ref<engine::Button> m_RegisterConfirmBtn;
  engine::Ref<CanvasGroupRevealer> m_RegisterSuccessPanel;
  engine::Ref<engine::Button> m_RegisterSuccessBtn;
  engine::Ref<CanvasGroupRevealer> m_RegisterFailPanel;
  engine::Ref<engine::Label> m_RegisterFailText;
  engine::Ref<engine::Button> m_RegisterFailBtn;

 private:
  void ShowResult(bool success, const std::string& failure);
  // A password change waits for its reply: a second Confirm meanwhile sends nothing.
  bool m_ChangeOut = false;
};
