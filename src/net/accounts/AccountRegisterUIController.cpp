/*
 * Drives one form that serves two jobs, chosen by m_Mode: registering an e-mail account or
 * changing a password. Opening the window shows the form panel, and the form's own opening empties
 * the inputs and hides their messages. Confirm checks the inputs, shows a message under each wrong
 * one and sends hashes through AccountManager only when all pass. The reply's status comes back to
 * a callback, which ends in ShowResult, where the form gives way to the success or the failure
 * panel.
 */
#include "net/accounts/AccountRegisterUIController.h"

#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/AccountManagerUtility.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(AccountRegisterUIController);

namespace {

// Binding statuses the server answers.
constexpr int32_t kStatusDone = 1;
constexpr int32_t kStatusTaken = -1;
constexpr int32_t kStatusBadEmail = -3;

AccountManager& Accounts() {
  return AccountManager::instance();
}

// An input that isn't wired reads as empty text, so the checks judge it like one left blank.
std::string TextOf(const engine::Ref<engine::InputField>& input) {
  return input ? input->Text() : std::string();
}

void Show(engine::Ref<CanvasGroupRevealer>& panel, bool shown) {
  if (!panel) return;
  if (shown)
    panel->ShowPanel();
  else
    panel->HidePanel();
}

std::string ErrorCodeText(int32_t code) {
  return "Something went wrong with error code " + std::to_string(code) + ".";
}

}  // namespace

// Ties the template's names to the members, so a renamed string must change in the template as
// well. BtnClick_Close is offered as a named action, while the other buttons get their handlers in
// OnCreate.
void AccountRegisterUIController::Describe(engine::Fields& fields) {
  fields.Add("m_Revealer", m_Revealer)
      .Add("m_RegisterPanel", m_RegisterPanel)
      .Add("m_EmailInputField", m_EmailInputField)
      .Add("m_PasswordInputField", m_PasswordInputField)
      .Add("m_Password2InputField", m_Password2InputField)
      .Add("m_EmailText", m_EmailText)
      .Add("m_PasswordText", m_PasswordText)
      .Add("m_Password2Text", m_Password2Text)
      .Add("m_EmailErrorMessage", m_EmailErrorMessage)
      .Add("m_PasswordErrorMessage", m_PasswordErrorMessage)
      .Add("m_ConfirmPasswordErrorMessage", m_ConfirmPasswordErrorMessage)
      .Add("m_RegisterConfirmBtn", m_RegisterConfirmBtn)
      .Add("m_RegisterSuccessPanel", m_RegisterSuccessPanel)
      .Add("m_RegisterSuccessBtn", m_RegisterSuccessBtn)
      .Add("m_RegisterFailPanel", m_RegisterFailPanel)
      .Add("m_RegisterFailText", m_RegisterFailText)
      .Add("m_RegisterFailBtn", m_RegisterFailBtn);
  fields.Action("BtnClick_Close", this, &AccountRegisterUIController::BtnClick_Close);
}

// Each reference is tested before its handler is added, so a template that lacks a part still
// loads and merely loses that part's behaviour.
void AccountRegisterUIController::OnCreate() {
  if (m_Revealer) m_Revealer->OnOpenStart.Add(this, &AccountRegisterUIController::PanelOpenStart_Main);
  if (m_RegisterPanel)
    m_RegisterPanel->OnOpenStart.Add(this, &AccountRegisterUIController::PanelOpenStart_Register);
  if (m_RegisterConfirmBtn)
    m_RegisterConfirmBtn->OnClick.Add(this, &AccountRegisterUIController::BtnClick_Confirm);
  if (m_RegisterSuccessBtn)
    m_RegisterSuccessBtn->OnClick.Add(this, &AccountRegisterUIController::BtnClick_SuccessOK);
  if (m_RegisterFailBtn) m_RegisterFailBtn->OnClick.Add(this, &AccountRegisterUIController::BtnClick_FailOK);
  if (m_EmailInputField)
    m_EmailInputField->OnValueChanged.Add(this,
                                          &AccountRegisterUIController::InputFieldValueChanged_EmailInput);
  if (m_PasswordInputField)
    m_PasswordInputField->OnValueChanged.Add(this,
                                             &AccountRegisterUIController::InputFieldValueChanged_Password);
  if (m_Password2InputField)
    m_Password2InputField->OnValueChanged.Add(this,
                                              &AccountRegisterUIController::InputFieldValueChanged_Password2);
}

// Runs as the window starts to open, which is why the mode has to be set before that. For a
// password change the e-mail input doubles as the old password's: it is masked and relabelled, and
// DoChangePassword reads it as such.
void AccountRegisterUIController::PanelOpenStart_Main(CanvasGroupRevealer&) {
  if (m_Mode == eMode::ChangePassword) {
    if (m_EmailInputField) m_EmailInputField->SetContentType(engine::InputContent::ePassword);
    if (m_EmailText) m_EmailText->SetText("Old Password");
    if (m_PasswordText) m_PasswordText->SetText("New Password");
    if (m_Password2Text) m_Password2Text->SetText("Confirm New Password");
  }
  // Both result panels are put away here, so a result left from the last use doesn't greet the
  // player.
  Show(m_RegisterPanel, true);
  Show(m_RegisterSuccessPanel, false);
  Show(m_RegisterFailPanel, false);
}

// Hangs on the form panel's opening rather than the window's, so typed passwords and old messages
// are cleared whenever that panel starts to open.
void AccountRegisterUIController::PanelOpenStart_Register(CanvasGroupRevealer&) {
  for (engine::Ref<engine::InputField>* input :
       {&m_EmailInputField, &m_PasswordInputField, &m_Password2InputField}) {
    if (*input) (*input)->SetText("");
  }
  for (engine::Ref<engine::Label>* text :
       {&m_EmailErrorMessage, &m_PasswordErrorMessage, &m_ConfirmPasswordErrorMessage})
    AccountManagerUtility::ShowInputMessage(text->Get(), "");
}

void AccountRegisterUIController::BtnClick_Confirm() {
  if (m_Mode == eMode::ChangePassword)
    DoChangePassword();
  else
    DoRegister();
}

void AccountRegisterUIController::DoRegister() {
  const std::string email = TextOf(m_EmailInputField);
  const std::string password = TextOf(m_PasswordInputField);
  const std::string password2 = TextOf(m_Password2InputField);
  // Every check runs, so that every wrong input shows its message at once.
  std::string messages[3];
  const bool emailGood = AccountManagerUtility::EmailCheck(email, messages[0]);
  const bool passwordGood = AccountManagerUtility::PasswordCheck(password, messages[1]);
  const bool repeatGood = AccountManagerUtility::Password2Check(password, password2, messages[2]);
  const bool good = emailGood && passwordGood && repeatGood;
  // Passed inputs go through as well: their empty message hides an error left from an earlier try.
  AccountManagerUtility::ShowInputMessage(m_EmailErrorMessage.Get(), messages[0]);
  AccountManagerUtility::ShowInputMessage(m_PasswordErrorMessage.Get(), messages[1]);
  AccountManagerUtility::ShowInputMessage(m_ConfirmPasswordErrorMessage.Get(), messages[2]);
  if (!good) return;
  // The reply can arrive after the window is gone, so the callback holds a reference and tests it
  // before use.
  engine::Ref<AccountRegisterUIController> self(this);
  Accounts().Request_BindOrvaneAccount(email, AccountManagerUtility::ComputePasswordHash(password),
                                       [self](int32_t code) {
                                         if (self) self->BindAccountCallBack(code);
                                       });
  // Stays up until BindAccountCallBack closes it.
  MsgBox::Instance().OpenWaitingHint();
}

// Turns the bind status into a result panel. Status 1 shows success, -1 and -3 have their own
// explanations, and any other, say -2, reads "Something went wrong with error code -2."
void AccountRegisterUIController::BindAccountCallBack(int32_t returnCode) {
  MsgBox::Instance().CloseWaitingHint();
  switch (returnCode) {
    case kStatusDone:
      ShowResult(true, "");
      break;
    case kStatusTaken:
      ShowResult(false, "This email address is already registered. Please choose a new one.");
      break;
    case kStatusBadEmail:
      ShowResult(false, "Wrong email format.");
      break;
    default:
      ShowResult(false, ErrorCodeText(returnCode));
  }
}

// Same pattern as DoRegister, but the first input holds the old password, so it gets the length
// check instead of the e-mail check and its error goes to the e-mail message label.
void AccountRegisterUIController::DoChangePassword() {
  if (m_ChangeOut) return;
  const std::string oldPassword = TextOf(m_EmailInputField);
  const std::string password = TextOf(m_PasswordInputField);
  const std::string password2 = TextOf(m_Password2InputField);
  std::string messages[3];
  const bool oldGood = AccountManagerUtility::PasswordCheck(oldPassword, messages[0]);
  const bool newGood = AccountManagerUtility::PasswordCheck(password, messages[1]);
  const bool repeatGood = AccountManagerUtility::Password2Check(password, password2, messages[2]);
  const bool good = oldGood && newGood && repeatGood;
  AccountManagerUtility::ShowInputMessage(m_EmailErrorMessage.Get(), messages[0]);
  AccountManagerUtility::ShowInputMessage(m_PasswordErrorMessage.Get(), messages[1]);
  AccountManagerUtility::ShowInputMessage(m_ConfirmPasswordErrorMessage.Get(), messages[2]);
  if (!good) return;
  // Set only once the checks pass, so a rejected form can be confirmed again at once, and set
  // before the request, so that the reply is what clears it.
  m_ChangeOut = true;
  engine::Ref<AccountRegisterUIController> self(this);
  // The address comes from the player's record, since the form has no room for it in this mode; a
  // record without one gives empty text.
  const std::string email = Accounts().AccountInfo().mEmail.value_or("");
  Accounts().Request_ChangePassword(email, AccountManagerUtility::ComputePasswordHash(oldPassword),
                                    AccountManagerUtility::ComputePasswordHash(password),
                                    [self](int32_t code) {
                                      if (self) self->ChangePasswordCallback(code);
                                    });
}

void AccountRegisterUIController::ChangePasswordCallback(int32_t returnCode) {
  // Cleared on failure as well as success, or Confirm would do nothing when the player goes back
  // to try again.
  m_ChangeOut = false;
  // The error text is built for every status, but ShowResult uses it only on failure; any status
  // other than 1, including 0, counts as one.
  ShowResult(returnCode == kStatusDone, ErrorCodeText(returnCode));
}

// Swaps the form for exactly one of the two result panels. The failure text is written before its
// panel is shown, and is ignored on success.
void AccountRegisterUIController::ShowResult(bool success, const std::string& failure) {
  if (!success && m_RegisterFailText) m_RegisterFailText->SetText(failure);
  Show(m_RegisterPanel, false);
  Show(m_RegisterSuccessPanel, success);
  Show(m_RegisterFailPanel, !success);
}

// Hides only the window; PanelOpenStart_Main sets the inner panels right at the next opening.
void AccountRegisterUIController::BtnClick_SuccessOK() {
  Show(m_Revealer, false);
}

void AccountRegisterUIController::BtnClick_Close() {
  // The form goes too, so that the next opening shows it anew, emptied.
  Show(m_RegisterPanel, false);
  Show(m_Revealer, false);
}

// Leads back to the form with the window still open, so the player can try again.
void AccountRegisterUIController::BtnClick_FailOK() {
  Show(m_RegisterPanel, true);
  Show(m_RegisterFailPanel, false);
  Show(m_RegisterSuccessPanel, false);
}

// Typing hides this input's message alone; the other two stay until their own input changes or the
// next Confirm judges them afresh.
void AccountRegisterUIController::InputFieldValueChanged_EmailInput(const std::string&) {
  AccountManagerUtility::ShowInputMessage(m_EmailErrorMessage.Get(), "");
}

void AccountRegisterUIController::InputFieldValueChanged_Password(const std::string&) {
  AccountManagerUtility::ShowInputMessage(m_PasswordErrorMessage.Get(), "");
}

void AccountRegisterUIController::InputFieldValueChanged_Password2(const std::string&) {
  AccountManagerUtility::ShowInputMessage(m_ConfirmPasswordErrorMessage.Get(), "");
}
