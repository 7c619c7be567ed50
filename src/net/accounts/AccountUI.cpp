/*
 * Drives the side menu's account page and the tutorial's name entry. AccountUI routes back presses
 * to the left menu, while AccountUIController fills the page from AccountManager's record when the
 * page starts to open and again when the registration window starts to close. It also compares the
 * social id in that record with the player signed in to the games service to choose what to warn
 * about. NameChangeHandler stands apart: it checks its two inputs every frame, and on confirm it
 * writes the names to the record, the server requests and the main screen before destroying its
 * own object.
 */
#include "net/accounts/AccountUI.h"

#include <stdexcept>
#include <vector>

#include "app/modes/Bootstrap.h"
#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "base/Strings.h"
#include "base/Utf.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "engine/templates/Fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "net/accounts/AccountManager.h"
#include "net/accounts/AccountManagerUtility.h"
#include "net/accounts/AccountRegisterUIController.h"
#include "net/accounts/FacebookManager.h"
#include "net/facade/NetworkGame.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/Shown.h"
#include "ui/UIText.h"

TORV_COMPONENT(AccountUI);
TORV_COMPONENT(AccountUIController);
TORV_COMPONENT(NameChangeHandler);
TORV_SCREEN(AccountUI, "LeftMenuUI/AccountUI");

namespace {

// Text id for the e-mail line when the record holds no e-mail or an empty one; it is drawn in
// kUnregisteredColor.
constexpr int kUnregisteredText = 817;
constexpr std::string_view kRegisterWindow = "AccountRegister";
const engine::Color kUnregisteredColor{0.7f, 0.7f, 0.7f, 1};

// Shows or hides a button through its CanvasGroupRevealer when it has one, and by plain activation
// otherwise. An unbound button is ignored, so callers need not check.
void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (!button) return;
  if (auto* panel = button->Object().GetComponent<CanvasGroupRevealer>()) {
    if (shown) {
      // The object may be inactive at this point, so it is activated before its panel is asked to
      // show. The hiding branch leaves the object's active flag to the panel.
      button->Object().SetActive(true);
      panel->ShowPanel(true);
    } else {
      panel->HidePanel(true);
    }
  } else {
    button->Object().SetActive(shown);
  }
}

// Returns a reference, so the "no id" case needs the static empty string to refer to; a temporary
// would dangle. When an id exists the reference points into the account record itself, so it
// should be used at once rather than kept across a change of that record.
const std::string& SocialId() {
  static const std::string none;
  const auto& id = AccountManager::instance().AccountInfo().mSocialId;
  return id ? *id : none;
}

// The games service, when this build has one.
engine::GamesService* Games() {
  return engine::Services::Installed().games;
}

}  // namespace

// --- AccountUI ---------------------------------------------------------------------------------------------

void AccountUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_AccountPanel", m_AccountPanel).Add("m_AccountBackBtn", m_AccountBackBtn);
  fields.Action("OnBackBtnClicked", this, &AccountUI::OnBackBtnClicked);
}

void AccountUI::OnScreenInit() {
  if (m_AccountPanel) SetPrimaryRevealer(m_AccountPanel.Get());
  if (m_AccountBackBtn) m_AccountBackBtn->OnClick.Add(this, &AccountUI::OnBackBtnClicked);
}

// Leaving the page is the left menu's job, because its submenu controller decides what replaces
// the page. Without that menu or controller the press does nothing.
void AccountUI::OnBackBtnClicked() {
  if (auto* menu = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_LeftMenuUI>()) {
    if (menu->m_LeftSubmenuController) menu->m_LeftSubmenuController->OnAccountBackClicked();
  }
}

// The device's back key takes the same path as the on-screen button, and the result is true even
// when no left menu was found.
bool AccountUI::HandleDeviceBack() {
  OnBackBtnClicked();
  return true;
}

// --- AccountUIController -----------------------------------------------------------------------------------

void AccountUIController::Describe(engine::Fields& fields) {
  fields.Add("m_AccountRegisterUIController", m_AccountRegisterUIController);
  fields.Add("m_UidText", m_UidText).Add("m_EmailText", m_EmailText).Add("RegisterBtn", RegisterBtn);
  fields.Add("ChangePasswordBtn", ChangePasswordBtn).Add("LogoutBtn", LogoutBtn).Add("m_BacKBtn", m_BacKBtn);
  fields.Add("m_RegisterForm", m_RegisterForm).Add("m_RegisterFail", m_RegisterFail);
  fields.Add("TxtGameCenterName", TxtGameCenterName)
      .Add("m_GameCenterGooglePlayNickNameText", m_GameCenterGooglePlayNickNameText);
  fields.Add("platformAccountName", platformAccountName)
      .Add("platformAccountWarning", platformAccountWarning);
  fields.Add("platformAccountProfilePicture", platformAccountProfilePicture);
  fields.Add("m_AccountRoot", m_AccountRoot).Add("m_AccountTipRoot", m_AccountTipRoot);
  fields.Add("m_TextAccountTip", m_TextAccountTip).Add("m_GameCenterIcon", m_GameCenterIcon);
  fields.Add("m_GooglePlayIcon", m_GooglePlayIcon)
      .Add("BtnFBLogin", BtnFBLogin)
      .Add("BtnFBLogout", BtnFBLogout);
  // OnCreate attaches no listener to the two Facebook buttons, unlike the others; their handlers
  // are offered here by name instead.
  fields.Action("OnClickFBLogin", this, &AccountUIController::OnClickFBLogin);
  fields.Action("OnClickFBLogout", this, &AccountUIController::OnClickFBLogout);
}

// Wires the page once: listeners first, then the parts that do not depend on the account record.
// The e-mail, user id and Register or Change password choice wait for PanelOpenStart_MySelf.
void AccountUIController::OnCreate() {
  MonoSingleton<AccountUIController>::OnCreate();
  m_Revealer = Object().GetComponent<CanvasGroupRevealer>();
  if (m_Revealer) m_Revealer->OnOpenStart.Add(this, &AccountUIController::PanelOpenStart_MySelf);
  if (!m_AccountRegisterUIController) {
    // The window covers the whole screen, so it goes under the screen's root rather than the page.
    engine::SceneObject* parent = Object().Parent() ? Object().Parent() : &Object();
    m_AccountRegisterUIController =
        GetScene().Instantiate(kRegisterWindow, parent).GetComponent<AccountRegisterUIController>();
  }
  // The window may have just bound an e-mail, so the start of its closing refills the page;
  // otherwise Register would stay on show after a successful registration. The handler ignores its
  // panel argument, which lets both events share it.
  if (m_AccountRegisterUIController && m_AccountRegisterUIController->m_Revealer)
    m_AccountRegisterUIController->m_Revealer->OnCloseStart.Add(this,
                                                                &AccountUIController::PanelOpenStart_MySelf);
  if (m_BacKBtn) m_BacKBtn->OnClick.Add(this, &AccountUIController::BtnClicked_Back);
  if (RegisterBtn) RegisterBtn->OnClick.Add(this, &AccountUIController::BtnClick_RegisterOrvane);
  if (ChangePasswordBtn) ChangePasswordBtn->OnClick.Add(this, &AccountUIController::BtnClick_ChangePassword);
  if (LogoutBtn) LogoutBtn->OnClick.Add(this, &AccountUIController::OnLogout);

  ShowSignedInName();
  // This build signs in with the Google Play games service.
  SetShown(m_GameCenterIcon, false);
  SetShown(m_GooglePlayIcon, false);
  // The tip starts hidden. RefreshUIForSocial turns it on when the games-service player is not the
  // one bound to the account.
  SetShown(m_AccountTipRoot, false);
  SetShown(m_AccountRoot, false);
  SetShown(m_GooglePlayIcon, true);
  if (m_TextAccountTip)
    ShowText(m_TextAccountTip.Get(), TextManager::GetInstance().GetText("Options_Label_GooglePlayWarning"));
  SetShown(m_AccountRoot, true);
  RefreshUIForFB();
}

// Takes back the two revealer listeners added in OnCreate, under the same checks. The registration
// window hangs under the parent object when there is one, so its revealer can outlive this page
// and must not keep calling it.
void AccountUIController::OnDestroy() {
  if (m_Revealer) m_Revealer->OnOpenStart.Remove(this, &AccountUIController::PanelOpenStart_MySelf);
  if (m_AccountRegisterUIController && m_AccountRegisterUIController->m_Revealer)
    m_AccountRegisterUIController->m_Revealer->OnCloseStart.Remove(
        this, &AccountUIController::PanelOpenStart_MySelf);
}

void AccountUIController::PanelOpenStart_MySelf(CanvasGroupRevealer& panel) {
  (void)panel;
  const AccountInfo& account = AccountManager::instance().AccountInfo();
  // A missing e-mail and an empty one are treated alike from here on: both mean unregistered.
  const std::string email = account.mEmail.value_or("");
  if (m_EmailText) {
    if (email.empty()) {
      ShowText(m_EmailText.Get(), TextManager::GetInstance().GetText(kUnregisteredText));
      m_EmailText->SetColor(kUnregisteredColor);
    } else {
      ShowText(m_EmailText.Get(), email);
      // The colour is set in both branches because the label is reused; without this line an
      // address shown after registering would keep the grey of the unregistered text.
      m_EmailText->SetColor(engine::Color::White());
    }
  }
  if (m_UidText) ShowText(m_UidText.Get(), std::to_string(account.mUId()));
  // Exactly one of the two buttons is asked to show: Register without an e-mail, Change password
  // with one.
  ShowButton(RegisterBtn, email.empty());
  ShowButton(ChangePasswordBtn, !email.empty());
  RefreshUIForSocial();
}

void AccountUIController::ShowSignedInName() {
  if (!TxtGameCenterName) return;
  engine::GamesService* games = Games();
  // The tests run left to right, so a null service is never called, and UserName is read only for
  // an authenticated user.
  const bool signedIn = games && games->HasLocalUser() && games->IsAuthenticated();
  ShowText(TxtGameCenterName.Get(), signedIn ? games->UserName() : std::string("--"));
}

// Handles two ids: the one bound to the game account and the one signed in on the device. Either
// may be absent, and they may differ when the player has switched games accounts.
void AccountUIController::RefreshUIForSocial() {
  // The sign-in may end while the page lives: its player's name follows, as the rest of the block does.
  ShowSignedInName();
  const std::string& socialId = SocialId();
  engine::GamesService* games = Games();
  if (!socialId.empty()) {
    if (m_GameCenterGooglePlayNickNameText)
      ShowText(m_GameCenterGooglePlayNickNameText.Get(), AccountManagerUtility::GetSocialNickName(socialId));
    if (games && games->HasLocalUser()) {
      if (games->UserId() == socialId) {
        SetShown(m_AccountTipRoot, false);
        // The picture is decoded once per page. The flag is set only after SetSprite has
        // succeeded, so an empty or unreadable picture is tried again at the next refresh.
        if (!m_SocialSpriteCreated && platformAccountProfilePicture) {
          const std::string picture = games->UserPicture();
          if (!picture.empty()) {
            try {
              // The whole picture, pivot at its centre, 100 pixels per unit (the sprite's defaults).
              platformAccountProfilePicture->SetSprite(
                  engine::SpriteLibrary::FromBytes("socialPicture", picture));
              platformAccountProfilePicture->SetColor({1, 1, 1, 1});  // the player's own colours, untinted
              m_SocialSpriteCreated = true;
            } catch (const std::invalid_argument&) {
              // A picture the decoder can't read leaves the frame as it is.
            }
          }
        }
      } else {
        SetShown(m_AccountTipRoot, true);
      }
    }
  }
  // An empty id stands for no service, no local user or an unfinished sign-in, so the comparison
  // below needs just one test for all three.
  const std::string signedInId =
      games && games->HasLocalUser() && games->IsAuthenticated() ? games->UserId() : std::string();
  // The warning needs both ids present and different. Bound "A1" with signed-in "B2" shows it;
  // bound "A1" with nobody signed in does not, as there is nothing to compare.
  SetShown(platformAccountWarning, !socialId.empty() && !signedInId.empty() && signedInId != socialId);
  SetShown(platformAccountName, !socialId.empty());
}

// Shows one of the login and logout buttons. With no FacebookManager the player counts as logged
// out. FacebookManager::LoginCallback calls this as well, since a login completes later than the
// click.
void AccountUIController::RefreshUIForFB() {
  const FacebookManager* social = FacebookManager::Instance();
  const bool loggedIn = social && social->IsLogined();
  if (BtnFBLogin) BtnFBLogin->Object().SetActive(!loggedIn);
  if (BtnFBLogout) BtnFBLogout->Object().SetActive(loggedIn);
}

void AccountUIController::OnClickFBLogin() {
  // No callback is passed because LoginCallback finds this page through Instance() and refreshes
  // it.
  if (FacebookManager* social = FacebookManager::Instance()) social->Login(nullptr);
}

void AccountUIController::OnClickFBLogout() {
  if (FacebookManager* social = FacebookManager::Instance()) social->Logout();
  // Logout takes no completion callback, so the buttons are refreshed straight after the call.
  RefreshUIForFB();
}

void AccountUIController::BtnClick_RegisterOrvane() {
  OpenRegisterWindow(AccountRegisterUIController::eMode::Register);
}

void AccountUIController::BtnClick_ChangePassword() {
  OpenRegisterWindow(AccountRegisterUIController::eMode::ChangePassword);
}

// Both account buttons share one window, so the mode is set before the panel is shown; otherwise
// it could open in the mode of its last use.
void AccountUIController::OpenRegisterWindow(AccountRegisterUIController::eMode mode) {
  if (!m_AccountRegisterUIController || !m_AccountRegisterUIController->m_Revealer) return;
  m_AccountRegisterUIController->SetMode(mode);
  m_AccountRegisterUIController->m_Revealer->ShowPanel();
}

void AccountUIController::OnLogout() {
  AccountManager::instance().Logout();
  if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->ReBootFor("Logout");
  engine::GamesService* games = Games();
  // The games-service sign-in is separate from the game account, so it is ended on its own, and
  // only when a user is authenticated.
  if (games && games->HasLocalUser() && games->IsAuthenticated()) games->SignOut();
}

// Returns from the failure panel to the registration form; either panel may be unbound.
void AccountUIController::BtnClicked_Back() {
  if (m_RegisterForm) m_RegisterForm->ShowPanel();
  if (m_RegisterFail) m_RegisterFail->HidePanel();
}

void AccountUIController::OnFrame() {
  // Unscaled time keeps the refresh going while the time scale is 0, as FacebookManager sets it
  // when the service covers the game.
  m_Timer += GetScene().GetTime().UnscaledDeltaTime();
  // The limit itself does not trigger: with frames of 0.5 s the sum passes 0.5, 1.0 and 1.5
  // without effect, and the nickname is read at 2.0. The timer then restarts from 0 and the excess
  // is dropped.
  if (m_Timer <= kNicknameRefreshSeconds) return;
  const std::string& socialId = SocialId();
  if (!socialId.empty() && m_GameCenterGooglePlayNickNameText)
    ShowText(m_GameCenterGooglePlayNickNameText.Get(), AccountManagerUtility::GetSocialNickName(socialId));
  m_Timer = 0;
}

// --- NameChangeHandler -------------------------------------------------------------------------------------

void NameChangeHandler::Describe(engine::Fields& fields) {
  fields.Add("IptCityName", IptCityName).Add("IptMayorName", IptMayorName).Add("BtnConfirm", BtnConfirm);
  fields.Action("ClickConfirm", this, &NameChangeHandler::ClickConfirm);
}

void NameChangeHandler::OnCreate() {
  if (BtnConfirm) BtnConfirm->OnClick.Add(this, &NameChangeHandler::ClickConfirm);
}

void NameChangeHandler::OnFrame() {
  if (!BtnConfirm) return;
  // An unbound input counts as too short, which keeps the button disabled. Trimming comes before
  // counting, so " Al " has length 2 and passes, while "é" is two bytes but one character and
  // fails.
  const auto shortName = [](const engine::Ref<engine::InputField>& input) {
    return !input || base::Utf8Length(base::Trim(input->Text())) < kMinNameLength;
  };
  const bool usable = !shortName(IptCityName) && !shortName(IptMayorName);
  std::vector<engine::UIImage*> images = BtnConfirm->Object().GetComponentsInChildren<engine::UIImage>(true);
  if (usable) {
    UIUtility::RestoreColor(images);
  } else {
    UIUtility::ChangeToGrey(images);
  }
  // The grey tint is only appearance; this call is what blocks or allows the press.
  BtnConfirm->SetInteractable(usable);
}

void NameChangeHandler::ClickConfirm() {
  if (!IptCityName || !IptMayorName) return;
  const std::string city(base::Trim(IptCityName->Text()));
  const std::string mayor(base::Trim(IptMayorName->Text()));
  // The lengths are checked again because this handler is also registered as an action, and the
  // button's state is only as fresh as the last frame.
  if (base::Utf8Length(city) < kMinNameLength || base::Utf8Length(mayor) < kMinNameLength) return;
  AccountInfo& account = AccountManager::instance().AccountInfo();
  // The local record takes the trimmed names at once, without waiting for the server to answer the
  // two requests below.
  account.SetCityName(city);
  account.SetNickName(mayor);
  NetworkGame::RequestSetCityName(city);
  NetworkGame::RequestSetPlayerName(mayor);
  if (auto* main = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MainUI>()) {
    if (main->TxtPlayerName) ShowText(main->TxtPlayerName.Get(), mayor);
    if (main->TxtCityName) ShowText(main->TxtCityName.Get(), city);
  }
  if (TutorialManager* tutorial = TutorialManager::Instance())
    tutorial->TriggerFinish(eTutorialFinishCond::NameInputEnd, -1);
  // Destruction comes last: the steps above use the inputs, and the tutorial step must be reported
  // while this component still exists.
  engine::Destroy(Object());
}
