/*
 * Runs the sign-in panel along two login routes and a password reset. The e-mail route checks both
 * inputs and sends the login; the games-service route authenticates, asks the server whether the
 * id has a game, then logs in or offers a new account. Both logins report to OrvaneLogin_Callback,
 * which hides the panel on success, and the start of that close switches the title over to its
 * progress. StateFlag has to be 0 for a button to start a request, and m_SocialAuthenticating
 * blocks a second authentication while one is open. m_SocialId carries the id from the
 * authentication to the login.
 */
#include "net/accounts/SignInController.h"

#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/templates/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/StringFormatter.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/AccountManagerUtility.h"
#include "net/accounts/ScreenHandler_TitleUI.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(SignInController);

namespace {

constexpr int32_t kTextCantLoginGames = 487;  // "General_Cant_Login_GooglePlayGames"

}  // namespace

void SignInController::Describe(engine::Fields& fields) {
  // The title screen also sets this Ref to itself in its OnScreenInit.
  fields.Add("m_TitleUI", m_TitleUI)
      .Add("m_EmailInputField", m_EmailInputField)
      .Add("m_PasswordInputField", m_PasswordInputField)
      .Add("m_OrvaneLoginBtn", m_OrvaneLoginBtn)
      .Add("m_PlatformLoginBtn", m_PlatformLoginBtn)
      .Add("m_DeviceIdLoginBtn", m_DeviceIdLoginBtn)
      .Add("m_ForgetPasswordBtn", m_ForgetPasswordBtn)
      .Add("m_PanelRevealer", m_PanelRevealer)
      .Add("m_LoginResponseRevealer", m_LoginResponseRevealer)
      .Add("m_LoginResponseText", m_LoginResponseText)
      .Add("m_LoginResponseOKBtn", m_LoginResponseOKBtn)
      .Add("m_EmailErrorText", m_EmailErrorText)
      .Add("m_PasswordErrorText", m_PasswordErrorText);
  // The window's close: a player who opened the panel by mistake goes back to the title's buttons.
  fields.Action("HidePanel", this, &SignInController::HidePanel);
}

void SignInController::OnCreate() {
  if (m_OrvaneLoginBtn) m_OrvaneLoginBtn->OnClick.Add(this, &SignInController::BtnClick_OrvaneLogin);
  if (m_PlatformLoginBtn) m_PlatformLoginBtn->OnClick.Add(this, &SignInController::BtnClick_PlatformLogin);
  if (m_DeviceIdLoginBtn) m_DeviceIdLoginBtn->OnClick.Add(this, &SignInController::BtnClick_DeviceIdLogin);
  if (m_LoginResponseOKBtn)
    m_LoginResponseOKBtn->OnClick.Add(this, &SignInController::OnLoginResponseOKBtnClicked);
  if (m_ForgetPasswordBtn) m_ForgetPasswordBtn->OnClick.Add(this, &SignInController::BtnClick_ForgetPassword);
  if (m_EmailInputField)
    m_EmailInputField->OnValueChanged.Add(this, &SignInController::InputFieldValueChanged_EmailInput);
  if (m_PasswordInputField)
    m_PasswordInputField->OnValueChanged.Add(this, &SignInController::InputFieldValueChanged_Password);
  // Hooked to the close and not to a login reply, so whatever hides the panel leads to the same
  // decision about the title's buttons.
  if (m_PanelRevealer) m_PanelRevealer->OnCloseStart.Add(this, &SignInController::PanelClose_MainPanel);
}

void SignInController::ShowPanel() {
  if (m_PanelRevealer) m_PanelRevealer->ShowPanel();
}

void SignInController::HidePanel() {
  if (m_PanelRevealer) m_PanelRevealer->HidePanel();
}

void SignInController::ShowError(engine::Ref<engine::Label>& text, const std::string& message) {
  AccountManagerUtility::ShowInputMessage(text.Get(), message);
}

void SignInController::InputFieldValueChanged_EmailInput(const std::string&) {
  // The message belongs to the text as it was when the button was pressed, so the first edit
  // removes it. The new text is not checked until the next press.
  ShowError(m_EmailErrorText, "");
}

void SignInController::InputFieldValueChanged_Password(const std::string&) {
  ShowError(m_PasswordErrorText, "");
}

void SignInController::BtnClick_OrvaneLogin() {
  if (AccountManager::instance().StateFlag() != 0) return;
  // A missing input field reads as empty text and goes through the same check as a field left
  // blank.
  const std::string email = m_EmailInputField ? m_EmailInputField->Text() : std::string();
  const std::string password = m_PasswordInputField ? m_PasswordInputField->Text() : std::string();
  // Both checks run, so that both messages show at once.
  std::string emailMessage;
  std::string passwordMessage;
  const bool emailGood = AccountManagerUtility::EmailCheck(email, emailMessage);
  const bool passwordGood = AccountManagerUtility::PasswordCheck(password, passwordMessage);
  // Written for good inputs too: a message that stayed empty hides the one left from an earlier
  // try.
  ShowError(m_EmailErrorText, emailMessage);
  ShowError(m_PasswordErrorText, passwordMessage);
  if (!emailGood || !passwordGood) return;
  engine::Ref<SignInController> self(this);
  AccountManager::instance().Request_OrvaneAccountLogin(
      email, AccountManagerUtility::ComputePasswordHash(password), [self](int32_t code) {
        if (self) self->OrvaneLogin_Callback(code);
      });
}

void SignInController::OrvaneLogin_Callback(int32_t returnCode) {
  // Serves the e-mail login and the games-service login alike, as both report 1 for success.
  // Another code leaves the panel open under the dialog, so the player can try again.
  if (returnCode == 1)
    HidePanel();
  else
    AccountManagerUtility::OpenLoginFailedDialog();
}

void SignInController::BtnClick_PlatformLogin() {
  engine::GamesService* games = engine::Services::Installed().games;
  // The press is dropped while a request runs or an authentication is open, and on a device
  // without the service or a local user.
  if (AccountManager::instance().StateFlag() != 0 || m_SocialAuthenticating || !games ||
      !games->HasLocalUser())
    return;
  // An earlier authentication still holds, so the flow joins at the callback without asking the
  // player again.
  if (games->IsAuthenticated()) {
    AuthenticateCallback(true);
    return;
  }
  // Raised before the call: if the answer came inside Authenticate, raising it afterwards would
  // leave it up and block the button.
  m_SocialAuthenticating = true;
  engine::Ref<SignInController> self(this);
  games->Authenticate([self](bool success) {
    if (self) self->AuthenticateCallback(success);
  });
}

void SignInController::AuthenticateCallback(bool success) {
  // Lowered ahead of the tests, so that failure and success both free the button.
  m_SocialAuthenticating = false;
  engine::GamesService* games = engine::Services::Installed().games;
  // The service is fetched anew when the answer arrives, and its absence is treated like a refused
  // sign-in.
  if (!success || !games) {
    if (auto* pop = MenuManagerTorv::Instance()->CreateMenu<PopUI>(true))
      pop->Show(TextManager::GetInstance().GetText(kTextCantLoginGames));
    return;
  }
  // Kept in a member because the check's reply brings a uid and names but not the id, which the
  // login still needs.
  m_SocialId = games->UserId();
  engine::Ref<SignInController> self(this);
  AccountManager::instance().Request_SocialIdCheck(
      m_SocialId, [self](int32_t uid, const std::string& nickName, const std::string& avatar) {
        if (self) self->SocialIdCheckCallback(uid, nickName, avatar);
      });
}

void SignInController::SocialIdCheckCallback(int32_t uId, const std::string&, const std::string&) {
  engine::Ref<SignInController> self(this);
  // With uid 42 the id has a game, and the login follows without a question. With uid 0 the player
  // is asked, by the service's user name, whether to start a new account.
  if (uId >= 1) {
    AccountManager::instance().Request_SocialAccountLogin(m_SocialId, [self](int32_t code) {
      if (self) self->OrvaneLogin_Callback(code);
    });
    return;
  }
  engine::GamesService* games = engine::Services::Installed().games;
  const std::string text =
      StringFormatter::Format(TextManager::GetInstance().GetText("StartScreen_MSG_NoProgress"),
                              games ? games->UserName() : std::string());
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, "", text,
      [self] {
        if (self) self->onConfirmCreateNewAccount();
      },
      [self] {
        if (self) self->onCancelCreateNewAccount();
      });
}

void SignInController::onConfirmCreateNewAccount() {
  // The title checks the device id first, so a device that already has a game gets the warning and
  // not a new account at once. As long as the record has no user id, closing the panel leaves the
  // title's buttons alone; the device login's own reply hides them.
  if (m_TitleUI) m_TitleUI->CreateNewAccount();
  HidePanel();
}

void SignInController::onCancelCreateNewAccount() {
  HidePanel();
}

void SignInController::BtnClick_ForgetPassword() {
  if (AccountManager::instance().StateFlag() != 0) return;
  const std::string email = m_EmailInputField ? m_EmailInputField->Text() : std::string();
  std::string message;
  // The reset needs just the address, so the password field is neither read nor marked.
  if (!AccountManagerUtility::EmailCheck(email, message)) {
    ShowError(m_EmailErrorText, message);
    return;
  }
  // The same box whether or not the address has an account, so the answer tells nobody which ones do.
  AccountManager::instance().Request_ForgetPassword(email, [](int32_t status, const std::string& sentFor) {
    // A bad status is logged and nothing more; the box below opens either way with the address
    // from the reply. The callback uses nothing of the panel, so it works after the panel has
    // gone.
    if (status != 1) engine::LogError("Should Not Return Email Error");
    const TextManager& texts = TextManager::GetInstance();
    MsgBox::Instance().OpenMsgBox(
        eMsgStyle::OK, texts.GetText("General_ConfirmationMSG_EmailSent"),
        StringFormatter::Format(texts.GetText("General_ConfirmationMSG_InstructionMailSent"), sentFor),
        nullptr, nullptr);
  });
}

void SignInController::PanelClose_MainPanel(CanvasGroupRevealer&) {
  // A user id of 1 or more means that a login worked, so the buttons give way to the progress. A
  // player who closes the panel without logging in has 0 there and finds the buttons still up.
  if (AccountManager::instance().AccountInfo().mUId() >= 1 && m_TitleUI) m_TitleUI->ShowButtons(false);
}

void SignInController::OnLoginFail(const std::string& errorMessage) {
  // The text is set before the result panel opens. That panel is separate: its OK button closes it
  // and leaves the sign-in panel as it is.
  if (m_LoginResponseText) m_LoginResponseText->SetText(errorMessage);
  if (m_LoginResponseRevealer) m_LoginResponseRevealer->ShowPanel();
}

void SignInController::OnLoginResponseOKBtnClicked() {
  if (m_LoginResponseRevealer) m_LoginResponseRevealer->HidePanel();
}
