/*
 * Takes the title screen from the opening of its main panel to its close. It first tries a login
 * with stored credentials, falls back to the login buttons, and turns a press on Start into a
 * device id check followed by a login. Replies come through callbacks, and those that touch the
 * screen hold a Ref and test it first. AccountManager's StateFlag has to be 0 for Start and
 * Existing user to act, and a record user id of 1 or more means that a login worked. The launch
 * side writes the progress and download widgets, and a finished progress raises a flag that the
 * next update turns into a close.
 */
#include "net/accounts/ScreenHandler_TitleUI.h"

#include "app/shell/ShellScreens.h"
#include "app/shell/WebView.h"
#include "app/sound/SovoSound.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Config.h"
#include "engine/services/Device.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/ClientUtils.h"
#include "foundation/Constants.h"
#include "net/accounts/AccountManagerUtility.h"
#include "net/accounts/FacebookManager.h"
#include "net/accounts/NewGameWarningController.h"
#include "net/accounts/SignInController.h"
#include "textidx/StartScreen.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ScreenHandler_TitleUI);
TORV_SCREEN(ScreenHandler_TitleUI, "TitleUI");

namespace {

constexpr float kProgressDone = 1.0f;

}  // namespace

void ScreenHandler_TitleUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_MainPanel", m_MainPanel)
      .Add("SldProgress", SldProgress)
      .Add("m_StartBtn", m_StartBtn)
      .Add("m_ExistingUserBtn", m_ExistingUserBtn)
      .Add("m_FacebookLoginBtn", m_FacebookLoginBtn)
      .Add("m_BtnFacebookContact", m_BtnFacebookContact)
      .Add("AccountStatusText", AccountStatusText)
      .Add("TxtVersion", TxtVersion)
      .Add("TxtDownloading", TxtDownloading)
      .Add("m_SigninController", m_SigninController)
      .Add("m_NewGameWarningController", m_NewGameWarningController);
}

void ScreenHandler_TitleUI::OnScreenInit() {
  // A missing panel is logged and the setup goes on. Without it PanelOpenStart_Main is not hooked,
  // so neither the automatic login nor its fallback to the buttons starts from there.
  if (!m_MainPanel) engine::LogError("Main panel missing. Please set in editor.");
  // The title stays up while the launcher loads the scenes that come after it.
  Object().SetParent(nullptr);
  Object().SetPersistent();
  SetPrimaryRevealer(m_MainPanel.Get());
  // The widgets are optional: a layout without one loses that widget's action and keeps the rest.
  if (m_StartBtn) m_StartBtn->OnClick.Add(this, &ScreenHandler_TitleUI::BtnClick_OnStart);
  if (m_FacebookLoginBtn)
    m_FacebookLoginBtn->OnClick.Add(this, &ScreenHandler_TitleUI::BtnClick_OnFacebookLogin);
  if (m_ExistingUserBtn) m_ExistingUserBtn->OnClick.Add(this, &ScreenHandler_TitleUI::BtnClick_ExistingUser);
  if (m_BtnFacebookContact) {
    m_BtnFacebookContact->OnClick.Add(this, &ScreenHandler_TitleUI::BtnClick_FacebookContact);
    // Without a page to go to, the button would lead nowhere.
    const engine::Config* config = engine::Services::Installed().config;
    m_BtnFacebookContact->Object().SetActive(config && !config->GetString(kSocialPageKey).empty());
  }
  if (m_MainPanel) m_MainPanel->OnOpenStart.Add(this, &ScreenHandler_TitleUI::PanelOpenStart_Main);
  // The sign-in panel needs this link back: it calls CreateNewAccount and ShowButtons through it.
  if (m_SigninController) m_SigninController->m_TitleUI = this;
  SovoSound::Instance().PlayMenuBGMFromLocalResources();
  if (AccountStatusText) AccountStatusText->Object().SetActive(false);
  if (TxtVersion) TxtVersion->SetText(std::string(Constants::EXE_VERSION_STR));
  SetDownloading(false);
}

void ScreenHandler_TitleUI::OnDestroy() {
  if (m_StartBtn) m_StartBtn->OnClick.Clear();
  ScreenHandlerUI5::OnDestroy();
}

void ScreenHandler_TitleUI::OnUpdate() {
  // The close waits for an update, so the caller of SetProgress gets control back while the screen
  // still exists.
  if (m_ToBeClosed) MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_TitleUI>();
}

void ScreenHandler_TitleUI::PanelOpenStart_Main(CanvasGroupRevealer&) {
  engine::Ref<ScreenHandler_TitleUI> self(this);
  // The return value says whether a request went out. With none there will be no reply to wait
  // for, so the buttons appear at once; otherwise OnLoginReply decides.
  bool sent = AccountManager::instance().AutoLogin([self](int32_t statusOrUid) {
    if (self) self->OnLoginReply(statusOrUid);
  });
  if (!sent) ShowButtons(true);
}

void ScreenHandler_TitleUI::OnLoginReply(int32_t) {
  // With a user id of 1 or more nothing is left to do here: the buttons stay hidden and the
  // progress goes on. Below 1 the player gets the dialog and the buttons for another try.
  if (AccountManager::instance().AccountInfo().mUId() < 1) {
    AccountManagerUtility::OpenLoginFailedDialog();
    ShowButtons(true);
  }
}

// Looks on the button itself first, then on its parent. A Start button placed directly under the
// main panel, without a revealer of its own, gives null, and so ShowButtons skips it; handing out
// the main panel would make hiding Start hide the whole title.
CanvasGroupRevealer* ScreenHandler_TitleUI::PanelOf(engine::Button* button) const {
  if (!button) return nullptr;
  if (auto* own = button->GetComponent<CanvasGroupRevealer>()) return own;
  // A button's panel wraps it; the screen's own main panel is none of the buttons'.
  engine::SceneObject* parent = button->Object().Parent();
  auto* wrapper = parent ? parent->GetComponent<CanvasGroupRevealer>() : nullptr;
  return wrapper == m_MainPanel.Get() ? nullptr : wrapper;
}

void ScreenHandler_TitleUI::ShowButtons(bool show) {
  // A button missing from the layout is passed as null, for which PanelOf returns null. The
  // contact button is not in the list, so it keeps the state that OnScreenInit gave it.
  for (engine::Button* button : {m_StartBtn.Get(), m_ExistingUserBtn.Get(), m_FacebookLoginBtn.Get()}) {
    CanvasGroupRevealer* panel = PanelOf(button);
    if (!panel) continue;
    if (show)
      panel->ShowPanel();
    else
      panel->HidePanel();
  }
  if (SldProgress) SldProgress->Object().SetActive(!show);
}

void ScreenHandler_TitleUI::BtnClick_OnStart() {
  // A press during a running request is dropped, not queued.
  if (AccountManager::instance().StateFlag() == 0) Login_ByDeviceId();
}

void ScreenHandler_TitleUI::BtnClick_OnFacebookLogin() {
  FacebookManager* social = FacebookManager::Instance();
  if (!social) return;
  engine::Ref<ScreenHandler_TitleUI> self(this);
  social->Login([self](bool success) {
    if (self) self->onFacebookLogin(success);
  });
}

void ScreenHandler_TitleUI::onFacebookLogin(bool success) {
  // Success continues as if Start had been pressed, including its StateFlag test; a failure leaves
  // the title as it was.
  if (success) BtnClick_OnStart();
}

void ScreenHandler_TitleUI::BtnClick_ExistingUser() {
  if (AccountManager::instance().StateFlag() != 0) return;
  if (m_SigninController) m_SigninController->ShowPanel();
}

void ScreenHandler_TitleUI::BtnClick_FacebookContact() {
  const engine::Config* config = engine::Services::Installed().config;
  std::string page = config ? config->GetString(kSocialPageKey) : std::string();
  if (!page.empty()) engine::Services::Pages().OpenPage(page);
}

// Asks the server about the device before logging in. With uid 0 there is no game to lose, and
// login(false) follows at once. With uid 42 and an empty nickname the warning shows NAME_GUEST
// followed by 42, and the login waits for the player's choice.
void ScreenHandler_TitleUI::Login_ByDeviceId() {
  // One id serves as the saved and the current one, so the login sends no renewed id.
  std::string deviceId = Utils::GetUniqueIdentifier();
  engine::Ref<ScreenHandler_TitleUI> self(this);
  // Captured by value, the id and the Ref outlive this method, and both choices of the warning can
  // hold a copy.
  auto login = [self, deviceId](bool forceCreate) {
    // The warning stays up after a choice until the title closes: a second choice, once a login is on its
    // way or has given the record a user id, would log in again, and a new game would then take the
    // commands of the game that is already loading.
    if (AccountManager::instance().StateFlag() != 0 || AccountManager::instance().AccountInfo().mUId() > 0)
      return;
    AccountManager::instance().Request_DeviceIdLogin(deviceId, deviceId, forceCreate, [self](int32_t) {
      if (!self) return;
      // After a failure the record still has no user id, so the guard above lets a new choice
      // through once StateFlag is back to 0.
      if (AccountManager::instance().AccountInfo().mUId() < 1)
        AccountManagerUtility::OpenLoginFailedDialog();
      else
        self->ShowButtons(false);
    });
  };
  AccountManager::instance().Request_DeviceIdCheck(
      deviceId, [self, login](int32_t uid, const std::string& nickName, const std::string& avatar,
                              const std::string& googlePlay, const std::string&, const std::string&) {
        if (!self) return;
        if (uid == 0) {
          login(false);
          return;
        }
        std::string shown =
            nickName.empty() ? std::string(AccountManager::NAME_GUEST) + std::to_string(uid) : nickName;
        // Without the warning nobody can choose between continuing and starting over, so no login
        // is sent.
        if (!self->m_NewGameWarningController) {
          engine::LogError("The title screen has no new-game warning");
          return;
        }
        // Display takes the new-game callback first and the old-game one second; swapping them
        // would swap the forceCreate values as well.
        self->m_NewGameWarningController->Display(
            shown, avatar, googlePlay, [login] { login(true); }, [login] { login(false); });
      });
}

void ScreenHandler_TitleUI::Login_BySocialId() {
  engine::GamesService* games = engine::Services::Installed().games;
  std::string socialId = games ? games->UserId() : std::string();
  engine::Ref<ScreenHandler_TitleUI> self(this);
  // A uid below 1 means there is no game to log in to under this social id, and the device id path
  // takes over.
  AccountManager::instance().Request_SocialIdCheck(
      socialId, [self, socialId](int32_t uid, const std::string&, const std::string&) {
        if (!self) return;
        if (uid < 1) {
          self->Login_ByDeviceId();
          return;
        }
        AccountManager::instance().Request_SocialAccountLogin(socialId, [](int32_t status) {
          // This reply is a status, with 1 for success, so it is tested directly and not through
          // the record.
          if (status != 1) AccountManagerUtility::OpenLoginFailedDialog();
        });
      });
}

void ScreenHandler_TitleUI::SetProgress(float progress) {
  if (SldProgress) SldProgress->SetValue(progress);
  // The flag goes up and is not lowered again: SetProgress(1) followed by SetProgress(0.5) still
  // closes the screen. SetDownloadProgress leaves it alone, so an archive that reaches 1 fills the
  // bar without ending the title.
  if (progress >= kProgressDone) m_ToBeClosed = true;
}

void ScreenHandler_TitleUI::SetDownloadProgress(float progress) {
  if (SldProgress) SldProgress->SetValue(progress);
}

float ScreenHandler_TitleUI::Progress() const {
  return SldProgress ? SldProgress->Value() : 0;
}

void ScreenHandler_TitleUI::SetDownloading(bool downloading) {
  // Stored before the label is tested, so Downloading() is right even in a layout without the
  // line.
  m_Downloading = downloading;
  if (TxtDownloading) TxtDownloading->Object().SetActive(downloading);
}

void ScreenHandler_TitleUI::SetDownloading(int32_t index, int32_t count) {
  if (!TxtDownloading || !m_Downloading) return;
  // The index counts from 0. It is widened before the 1 is added, so the largest int32_t does not
  // overflow.
  TxtDownloading->SetText(TextManager::GetInstance().GetText(TextIdx::StartScreen_Label_Downloading) + " (" +
                          std::to_string(int64_t(index) + 1) + "/" + std::to_string(count) + ")");
}

void ScreenHandler_TitleUI::SetDecompressing(bool decompressing) {
  // Unpacking shares the label with downloading, so the last call decides what it shows: switching
  // this off hides the label even while m_Downloading is true.
  m_Decompressing = decompressing;
  if (!TxtDownloading) return;
  TxtDownloading->Object().SetActive(decompressing);
  if (decompressing)
    TxtDownloading->SetText(TextManager::GetInstance().GetText(TextIdx::StartScreen_Label_Decompressing));
}

void ScreenHandler_TitleUI::SetStatusText(const std::string& text) {
  if (!AccountStatusText) return;
  // OnScreenInit hid the label; the first status brings it up, and nothing in this class hides it
  // again.
  AccountStatusText->Object().SetActive(true);
  AccountStatusText->SetText(text);
}

void ScreenHandler_TitleUI::ShowLoginFailText(const std::string& message) {
  SetStatusText(message);
}

void ScreenHandler_TitleUI::ShowLoginAccountStartText(const std::string& email) {
  // Hides Start alone; unlike ShowButtons(false), it leaves the other login buttons and the
  // progress bar as they are.
  if (CanvasGroupRevealer* panel = PanelOf(m_StartBtn.Get())) panel->HidePanel(true);
  SetStatusText("Logging in as " + email + "...");
}

void ScreenHandler_TitleUI::ShowLoginDeviceStartText() {
  if (CanvasGroupRevealer* panel = PanelOf(m_StartBtn.Get())) panel->HidePanel(true);
  SetStatusText("Logging in as guest...");
}

void ScreenHandler_TitleUI::ShowLoginDeviceStartForNewGame() {
  SetStatusText("Checking device account...");
}

void ScreenHandler_TitleUI::UnbindDeviceIDAndStartNewGame() {
  if (m_NewGameWarningController && m_NewGameWarningController->m_MainPanel)
    m_NewGameWarningController->m_MainPanel->HidePanel();
  engine::LogError(
      "UnbindDeviceIDAndStartNewGame unimplemented. Waiting for delete deviceID server function.");
}

void ScreenHandler_TitleUI::OnRestartLevel() {
  engine::Scene::Current().LoadScene(Navigator::kSceneList[0]);  // the logo scene, first of the build
}
