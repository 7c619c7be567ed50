// The title screen played as a person would, against a real sandbox over HTTP: the first start by device,
// the next start on its own, and a device that already has a game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/play/Player.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAtlas.h"
#include "net/accounts/AccountRegisterUIController.h"
#include "net/accounts/NewGameWarningController.h"
#include "net/accounts/ScreenHandler_TitleUI.h"
#include "net/accounts/ScreensFixture.h"
#include "net/accounts/SignInController.h"
#include "platform/ImageCodec.h"
#include "protocol/session/AccountCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using namespace TorvProtocol;
using Json = nlohmann::ordered_json;

// Drives the title screen by taps and checks the traffic through the client's own log. GoogleTest
// builds a new fixture for each test, so each starts its own sandbox and what one test registers
// is not there for the next.
class TitleLogin : public account_test::ScreensFixture {
 protected:
  // The body runs once the members are built, so the sandbox can already give its address.
  TitleLogin() { UseGateway(sandbox.Url()); }

  // The launcher's first steps with the title: buttons hidden, a little progress, shown.
  ScreenHandler_TitleUI& OpenTitle() {
    // Removing the title first lets a test call this again after Reboot() as a second start. A
    // frame runs between the removal and the new screen.
    MenuManagerTorv::Instance()->RemoveMenu<ScreenHandler_TitleUI>();  // the last start's, if it is up
    player.RunFrames(1);
    ScreenHandler_TitleUI* title = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_TitleUI>(true);
    // GoogleTest's ASSERT macros need a function that returns void. This one returns a reference,
    // so it throws instead.
    if (!title) throw std::runtime_error("no title screen");
    title->ShowButtons(false);
    title->SetProgress(0.05f);
    title->ShowScreen();
    player.RunFrames(20);
    return *title;
  }
  // A user id above zero counts as logged in; before a login it is not positive.
  bool LoggedIn() const { return AccountManager::instance().AccountInfo().mUId() > 0; }
  // The batches posted so far, as the log shows them (secrets blanked), bug reports left out.
  std::vector<Json> Batches() const {
    std::vector<Json> batches;
    for (const auto& line : log.Lines()) {
      size_t at = line.text.find("requestStringData=");
      // Lines without the marker are not posts, and a line that contains "260001" is dropped as a
      // bug report.
      if (at == std::string::npos || line.text.find("\"260001\"") != std::string::npos) continue;
      // The marker "requestStringData=" is 18 characters long, so the JSON starts at at + 18 and
      // is expected to run to the end of the line. Anything else there makes the parse throw and
      // the test fail.
      batches.push_back(Json::parse(line.text.substr(at + 18)));
    }
    return batches;
  }
  // The commands of every batch in order, as (command id, user id of the batch, request).
  struct Sent {
    std::string cmd;
    // The user id belongs to the batch, so commands sent together repeat the same one.
    int uid;
    Json params;
  };
  // The log is read and parsed again on each call, so a list taken earlier does not grow with
  // later posts.
  std::vector<Sent> SentCommands() const {
    std::vector<Sent> sent;
    for (const Json& batch : Batches()) {
      for (const Json& command : batch["d"])
        sent.push_back({command["c"].get<std::string>(), batch["u"].get<int>(), command["p"]});
    }
    return sent;
  }
  // The count covers the whole test, including the time before a Reboot(). Tests with earlier
  // logins therefore take a count first and compare against it.
  int CountSent(const std::string& cmd) const {
    int count = 0;
    for (const Sent& s : SentCommands())
      count += s.cmd == cmd ? 1 : 0;
    return count;
  }
  // A reinstalled client on a device the server knows: no stored login, and Start opens the warning.
  NewGameWarningController* StartOnAKnownDevice() {
    // The four keys are erased before the restart. A login left behind would be used by the next
    // start on its own, and Start would not be there to tap.
    for (const char* key : {"account_email", "account_pwd", "account_social_id", "account_device_id"})
      credentials.Erase(key);
    Reboot();
    ScreenHandler_TitleUI& title = OpenTitle();
    player.Tap("StartPanel/Start");
    NewGameWarningController* warning = title.m_NewGameWarningController.Get();
    // A warning that does not open in time is returned as null, which callers must check before
    // using the pointer.
    if (!player.WaitUntil([&] { return warning->m_MainPanel->IsFullyShown(); })) return nullptr;
    return warning;
  }

  sandbox_test::SandboxProcess sandbox;
  // One step of the player opens the input frame, runs the fixture's frame and then the scene's.
  // The player holds a reference to the scene and the lambda uses this, so neither may outlive the
  // fixture.
  engine::Player player{scene, [this] {
                          engine::Input::BeginFrame();
                          Frame();
                          scene.Frame(kFrame);
                        }};
};

TEST_F(TitleLogin, AFreshProfileStartsByDeviceAndTheNextStartLogsInByItself) {
  ScreenHandler_TitleUI& title = OpenTitle();
  EXPECT_TRUE(player.IsVisible("StartPanel/Start"));
  EXPECT_FALSE(player.IsVisible("Main/Progress"));
  EXPECT_TRUE(SentCommands().empty()) << "nothing goes out before the player asks";

  player.Tap("StartPanel/Start");
  ASSERT_TRUE(player.WaitUntil([&] { return LoggedIn(); }));
  const AccountInfo& info = AccountManager::instance().AccountInfo();
  std::vector<Sent> sent = SentCommands();
  // The device check goes first and the login second. For an unknown device the login follows
  // without a further tap, and ForceCreate stays 0 although a new game is made.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].cmd, "370008");
  EXPECT_EQ(sent[1].cmd, "370001");
  EXPECT_EQ(sent[0].uid, 0) << "the plain form, before any session";
  EXPECT_EQ(sent[1].uid, 0);
  EXPECT_EQ(sent[1].params["ForceCreate"], 0);
  EXPECT_EQ(sent[1].params["Device_id_renew"], "");
  // The buttons go away some frames after the login itself, so this is waited for and not checked
  // at once.
  ASSERT_TRUE(player.WaitUntil([&] { return !player.IsVisible("StartPanel/Start"); }));
  EXPECT_TRUE(player.IsVisible("Main/Progress"));

  // Later posts are scrambled with the session: the sandbox answers a logged-in command only then.
  auto resources = std::make_shared<R_GetBasicResources>();
  // A first command after the login shows that the session works; ResultFlag 0 and sRes true are
  // the good answer.
  engine.AddGameRequest(resources, true);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(resources->ResultFlag, 0);
  EXPECT_TRUE(resources->sRes);
  // The newest batch now carries the player's id where the two login batches had 0.
  EXPECT_EQ(SentCommands().back().uid, info.mUId());

  EXPECT_FALSE(Leaks(info.SessionId()));
  EXPECT_FALSE(Leaks(device.m_Id));
  // The sandbox's own copy of the bug reports is searched as well, because Batches() leaves those
  // reports out.
  for (const Json& report : sandbox.Control("bugs")) {
    EXPECT_EQ(report.dump().find(info.SessionId()), std::string::npos);
    EXPECT_EQ(report.dump().find(device.m_Id), std::string::npos);
  }

  // The next start: the stored device logs in without a tap, and Start never shows.
  int32_t uid = info.mUId();
  (void)title;
  // The id was copied to uid beforehand. info is a reference, so after the restart it cannot be
  // relied on to hold the first login's id.
  Reboot();
  OpenTitle();
  ASSERT_TRUE(player.WaitUntil([&] { return LoggedIn(); }));
  EXPECT_EQ(AccountManager::instance().AccountInfo().mUId(), uid);
  EXPECT_EQ(SentCommands().back().cmd, "370001");
  // The count includes the first start, so 1 means that the second start added none.
  EXPECT_EQ(CountSent("370008"), 1) << "no device check on the second start";
  EXPECT_FALSE(player.IsVisible("StartPanel/Start"));
}

TEST_F(TitleLogin, StartPressedTwiceAsksTheServerOnce) {
  OpenTitle();
  player.Tap("StartPanel/Start");
  // The second tap is aimed at a point on the screen and lands on whatever stands there by then,
  // as a quick double tap would.
  player.TapAt(*player.Reachable("StartPanel/Start").point);
  ASSERT_TRUE(player.WaitUntil([&] { return LoggedIn(); }));
  EXPECT_EQ(CountSent("370008"), 1);
  EXPECT_EQ(CountSent("370001"), 1);
}

TEST_F(TitleLogin, ADeviceThatAlreadyPlaysContinuesItsGameOrStartsANewOne) {
  int32_t first = -1;
  // Registers the device with the server directly, without the title, so that the starts below
  // find an existing game. The -1 in first would show that no answer had come.
  AccountManager::instance().Request_DeviceIdLogin(device.m_Id, device.m_Id, false,
                                                   [&](int32_t uid) { first = uid; });
  ASSERT_TRUE(PumpUntilIdle());
  ASSERT_GT(first, 0);

  // Reinstalled: the device is known to the server, the stored login is gone.
  struct Choice {
    const char* name;
    std::vector<const char*> taps;
    bool sameGame;
  };
  // The order matters: "continue" has to meet the game made above, and "new game" then replaces
  // it. The first must log in with the same id and ForceCreate 0, the second with another id and
  // ForceCreate 1.
  for (const Choice& choice :
       {Choice{"continue", {"OldGame"}, true},
        Choice{"new game", {"NewGame", "Confirm/Window/Body/Column/Row/Yes"}, false}}) {
    SCOPED_TRACE(choice.name);
    NewGameWarningController* warning = StartOnAKnownDevice();
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->NickName().empty());
    EXPECT_FALSE(LoggedIn());
    for (const char* tap : choice.taps) {
      player.Tap(tap);
      // Frames run between the taps so that the confirmation opened by NewGame can come up before
      // its Yes is tapped.
      player.RunFrames(12);
    }
    ASSERT_TRUE(player.WaitUntil([&] { return LoggedIn(); }));
    int32_t uid = AccountManager::instance().AccountInfo().mUId();
    EXPECT_EQ(uid == first, choice.sameGame);
    EXPECT_EQ(SentCommands().back().params["ForceCreate"], choice.sameGame ? 0 : 1);
    // The next choice is compared with the game this one ended in.
    first = uid;
  }
}

// The warning stays on screen after "continue" until the title closes; a later choice must not log in again,
// least of all as a new account while the continued game is loading.
TEST_F(TitleLogin, AChoiceOnTheWarningAfterTheFirstSendsNoSecondLogin) {
  int32_t first = -1;
  AccountManager::instance().Request_DeviceIdLogin(device.m_Id, device.m_Id, false,
                                                   [&](int32_t uid) { first = uid; });
  ASSERT_TRUE(PumpUntilIdle());
  ASSERT_GT(first, 0);
  NewGameWarningController* warning = StartOnAKnownDevice();
  ASSERT_NE(warning, nullptr);
  // The request above already sent a login, so the count is taken here and later checks allow
  // exactly one more.
  const int logins = CountSent("370001");
  player.Tap("OldGame");
  player.TapAt(*player.Reachable("OldGame").point);  // again while the login is on its way
  ASSERT_TRUE(player.WaitUntil([&] { return LoggedIn(); }));
  // Waits until nothing is on its way, so a second login sent by the double tap would be in the
  // log before the count.
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(CountSent("370001"), logins + 1);
  ASSERT_TRUE(player.IsVisible("OldGame")) << "the warning stays until the title closes";
  player.Tap("OldGame");
  // The whole way to a new game is walked after the login, confirmation included. The count and
  // the player id must both stay as they were.
  player.Tap("NewGame");
  player.RunFrames(12);
  player.Tap("Confirm/Window/Body/Column/Row/Yes");
  player.RunFrames(12);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(CountSent("370001"), logins + 1);
  EXPECT_EQ(AccountManager::instance().AccountInfo().mUId(), first);
}

TEST_F(TitleLogin, GoingBackFromANewGameSendsNothingAndLeavesStartUsable) {
  AccountManager::instance().Request_DeviceIdLogin(device.m_Id, device.m_Id, false, [](int32_t) {});
  ASSERT_TRUE(PumpUntilIdle());
  NewGameWarningController* found = StartOnAKnownDevice();
  ASSERT_NE(found, nullptr);
  NewGameWarningController& warning = *found;
  // The check that opened the warning is already in the log, so the size taken here measures only
  // what going back sends.
  size_t before = SentCommands().size();
  player.Tap("NewGame");
  // The confirmation fades in, so its No is tapped once the panel is fully shown.
  ASSERT_TRUE(player.WaitUntil([&] { return warning.m_ConfirmPanel->IsFullyShown(); }));
  player.Tap("Confirm/Window/Body/Column/Row/No");
  // No closes the whole warning and not just the confirmation, which brings the player back to the
  // title.
  ASSERT_TRUE(player.WaitUntil([&] { return warning.m_MainPanel->IsFullyHidden(); }));
  EXPECT_EQ(SentCommands().size(), before);
  // The flag must be back at 0, or the account manager would still count as busy when Start is
  // tapped again.
  EXPECT_EQ(AccountManager::instance().StateFlag(), 0);
  player.Tap("StartPanel/Start");  // throws if covered or hidden
  // Start runs its course a second time and the warning opens again, so going back left nothing
  // half done.
  ASSERT_TRUE(player.WaitUntil([&] { return warning.m_MainPanel->IsFullyShown(); }));
}

}  // namespace

namespace {

TEST_F(TitleLogin, AStoredLoginThatFailsBringsBackTheButtons) {
  // The sandbox starts without this account, so the stored e-mail and hash are well formed but get
  // refused.
  AccountManager::SaveAccountInfo("nobody@harbour.example", "0d537d90b7a3a5c6583217fc1dbc3f53", "", "");
  OpenTitle();
  ASSERT_TRUE(player.WaitUntil([&] { return player.IsVisible("StartPanel/Start"); }));
  EXPECT_FALSE(LoggedIn());
  // The first command is the e-mail login, tried before the player touches anything; at(0) throws
  // if nothing was sent.
  EXPECT_EQ(SentCommands().at(0).cmd, "370003");
  EXPECT_TRUE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_MsgBoxUI>()) << "the login-failed box";
}

bool MsgBoxUp() {
  return MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_MsgBoxUI>();
}

// Existing user opens the sign-in panel: wrong inputs show both messages and send nothing, a wrong password
// opens the login-failed box, a reset says mail went out whether or not the address has an account, and the
// right password logs in as that account and lets the launch go on.
TEST_F(TitleLogin, TheSignInPanelLogsInWithAnEmailAccount) {
  int32_t owner = -1;
  // The account is made from another device id, so the later login must find its owner by e-mail
  // and not by this device.
  AccountManager::instance().Request_DeviceIdLogin("other-phone", "other-phone", false,
                                                   [&](int32_t uid) { owner = uid; });
  ASSERT_TRUE(PumpUntilIdle());
  ASSERT_GT(owner, 0);
  // Gives the account its e-mail and password on the server. The text is form-encoded, so the at
  // sign is written as %40.
  sandbox.Control("email", "uid=" + std::to_string(owner) + "&email=ann%40harbour.example&password=secret1");
  // The device login above leaves a stored login behind. Without erasing it the next start would
  // log in by itself and the sign-in panel would not be reached.
  for (const char* key : {"account_email", "account_pwd", "account_social_id", "account_device_id"})
    credentials.Erase(key);
  Reboot();

  ScreenHandler_TitleUI& title = OpenTitle();
  SignInController* signIn = title.m_SigninController.Get();
  ASSERT_NE(signIn, nullptr);
  ASSERT_EQ(signIn->m_TitleUI.Get(), &title);
  EXPECT_EQ(signIn->m_PasswordInputField->ContentType(), engine::InputContent::ePassword);
  player.Tap("ExistingUserPanel/ExistingUser");
  ASSERT_TRUE(player.WaitUntil([&] { return signIn->m_PanelRevealer->IsFullyShown(); }));
  const size_t before = SentCommands().size();

  auto fill = [&](const std::string& email, const std::string& password) {
    signIn->m_EmailInputField->SetText(email);
    signIn->m_PasswordInputField->SetText(password);
  };
  // The text is returned only while its panel is shown, since a hidden panel may still hold the
  // last message. An empty string therefore means that the player sees no message.
  auto errorShown = [](engine::Ref<engine::Label>& text) {
    auto* panel = text->Object().Parent()->GetComponent<CanvasGroupRevealer>();
    return panel->IsShown() ? text->Text() : std::string();
  };
  // Both inputs are wrong at once: "a@b" has no dot and "123" has three characters. Both messages
  // must appear, not just the first.
  fill("a@b", "123");
  player.Tap("EmailLogin");
  player.RunFrames(10);
  EXPECT_EQ(errorShown(signIn->m_EmailErrorText), "Wrong email format");
  EXPECT_EQ(errorShown(signIn->m_PasswordErrorText), "Password must be at least 6 characters.");
  EXPECT_EQ(SentCommands().size(), before) << "nothing goes out for wrong inputs";
  // Changing one field hides that field's message and leaves the other standing.
  signIn->m_EmailInputField->SetText("ann@harbour.example");
  EXPECT_EQ(errorShown(signIn->m_EmailErrorText), "") << "a change hides its message";
  EXPECT_EQ(errorShown(signIn->m_PasswordErrorText), "Password must be at least 6 characters.");

  // "secret2" is long enough to pass the panel's own check, so this time it is the server that
  // refuses it.
  fill("ann@harbour.example", "secret2");
  player.Tap("EmailLogin");
  ASSERT_TRUE(player.WaitUntil([&] { return MsgBoxUp(); })) << "the login-failed box";
  EXPECT_EQ(CountSent("370003"), 1);
  EXPECT_FALSE(LoggedIn());
  MsgBox::Instance().CloseMsgBox();
  // The closed box gets time to go, because the loop below requires that none is up when it
  // starts.
  player.RunFrames(20);

  // A known and an unknown address must look the same to the player, so that the panel does not
  // reveal which addresses have an account.
  for (const char* email : {"ann@harbour.example", "nobody@harbour.example"}) {
    SCOPED_TRACE(email);
    fill(email, "");
    ASSERT_FALSE(MsgBoxUp());
    player.Tap("ForgetPassword");
    const int before = CountSent("370007");
    // Waits for both the box and one more reset command, so neither a box without a request nor a
    // request without a box is enough.
    ASSERT_TRUE(player.WaitUntil([&] { return MsgBoxUp() && CountSent("370007") == before + 1; }));
    MsgBox::Instance().CloseMsgBox();
    player.RunFrames(20);
  }

  fill("ann@harbour.example", "secret1");
  player.Tap("EmailLogin");
  ASSERT_TRUE(player.WaitUntil([&] { return LoggedIn(); }));
  EXPECT_EQ(AccountManager::instance().AccountInfo().mUId(), owner);
  // The panel puts itself away after the login; after that the title has to hide its buttons and
  // go on by itself.
  ASSERT_TRUE(player.WaitUntil([&] { return signIn->m_PanelRevealer->IsFullyHidden(); }));
  EXPECT_TRUE(player.WaitUntil([&] { return !player.IsVisible("StartPanel/Start"); }))
      << "the launch goes on";
  EXPECT_TRUE(player.IsVisible("Main/Progress"));
  // Both passwords typed here contain "secret", so one search through the sent parameters covers
  // the refused login as well as the good one.
  for (const Sent& sent : SentCommands())
    EXPECT_EQ(sent.params.dump().find("secret"), std::string::npos) << "only the hash leaves the panel";
}

// The account screen's registration window: wrong inputs show every message and send nothing; a good
// registration binds the e-mail; a password change with a wrong old password fails with its code, and a
// second Confirm while the first change is out sends nothing.
TEST_F(TitleLogin, TheRegistrationWindowBindsAnEmailAndChangesItsPassword) {
  ScreenHandler_TitleUI& title = OpenTitle();
  player.Tap("StartPanel/Start");
  ASSERT_TRUE(player.WaitUntil([&] { return LoggedIn(); }));
  // The window is made under the title, so it can be tried without building the account screen
  // around it.
  engine::SceneObject& root = scene.Instantiate("AccountRegister", &title.Object());
  auto* window = root.GetComponent<AccountRegisterUIController>();
  ASSERT_NE(window, nullptr);
  // The mode is set before the window is shown, since it decides the labels and the kind of input.
  // The wait is for the form itself, which comes up after the call.
  auto open = [&](AccountRegisterUIController::eMode mode) {
    window->SetMode(mode);
    window->m_Revealer->ShowPanel();
    return player.WaitUntil([&] { return window->m_RegisterPanel->IsFullyShown(); });
  };
  // The meaning of the fields depends on the mode. In Register they are e-mail, password and
  // repeat; in ChangePassword the e-mail field takes the old password and the other two the new
  // one.
  auto fill = [&](const char* first, const char* second, const char* third) {
    window->m_EmailInputField->SetText(first);
    window->m_PasswordInputField->SetText(second);
    window->m_Password2InputField->SetText(third);
  };
  auto message = [](engine::Ref<engine::Label>& text) {
    return text->Object().Parent()->GetComponent<CanvasGroupRevealer>()->IsShown() ? text->Text() : "";
  };
  // Stays empty until the failure panel has fully faded in, so it can serve as a condition to wait
  // for.
  auto failure = [&] {
    return window->m_RegisterFailPanel->IsFullyShown() ? window->m_RegisterFailText->Text() : std::string();
  };

  // The form's close button puts the window away with nothing sent; it opens again empty.
  ASSERT_TRUE(open(AccountRegisterUIController::eMode::Register));
  // The values are good ones, so a form that sent them on closing would show up in the count.
  fill("ann@harbour.example", "secret1", "secret1");
  player.Tap("Form/Window/Close");
  ASSERT_TRUE(player.WaitUntil([&] { return window->m_Revealer->IsFullyHidden(); }));
  EXPECT_EQ(CountSent("370002"), 0);

  ASSERT_TRUE(open(AccountRegisterUIController::eMode::Register));
  EXPECT_EQ(window->m_EmailInputField->Text(), "");
  EXPECT_EQ(window->m_EmailInputField->ContentType(), engine::InputContent::eStandard);
  EXPECT_EQ(window->m_PasswordInputField->ContentType(), engine::InputContent::ePassword);
  // Three faults in one go: no dot in the address, a password of three characters and a repeat
  // that differs. The checks must not stop at the first.
  fill("a@b", "123", "321");
  player.Tap("Form/Window/Body/Column/Buttons/Confirm");
  player.RunFrames(10);
  EXPECT_EQ(message(window->m_EmailErrorMessage), "Wrong email format");
  EXPECT_EQ(message(window->m_PasswordErrorMessage), "Password must be at least 6 characters.");
  EXPECT_EQ(message(window->m_ConfirmPasswordErrorMessage), "Passwords do not match.");
  EXPECT_EQ(CountSent("370002"), 0);
  fill("ann@harbour.example", "secret1", "secret1");
  // The server has not been asked yet; filling in the field is enough to hide the message.
  EXPECT_EQ(message(window->m_EmailErrorMessage), "") << "a change hides its message";
  player.Tap("Form/Window/Body/Column/Buttons/Confirm");
  ASSERT_TRUE(player.WaitUntil([&] { return window->m_RegisterSuccessPanel->IsFullyShown(); }));
  // The address reaches the local account record too, without a new login.
  EXPECT_EQ(AccountManager::instance().AccountInfo().mEmail.value_or(""), "ann@harbour.example");
  window->BtnClick_SuccessOK();
  ASSERT_TRUE(player.WaitUntil([&] { return window->m_Revealer->IsFullyHidden(); }));

  ASSERT_TRUE(open(AccountRegisterUIController::eMode::ChangePassword));
  EXPECT_EQ(window->m_EmailText->Text(), "Old Password");
  EXPECT_EQ(window->m_Password2Text->Text(), "Confirm New Password");
  // The same field that showed an e-mail in plain text must now hide what is typed, as it holds
  // the old password.
  EXPECT_EQ(window->m_EmailInputField->ContentType(), engine::InputContent::ePassword);
  EXPECT_EQ(window->m_EmailInputField->Text(), "") << "the form opens empty";
  fill("wrong-old", "secret2", "secret2");
  window->BtnClick_Confirm();
  // The second call comes before any frame has run, so the first must block it at once and not
  // when its answer arrives.
  window->BtnClick_Confirm();
  ASSERT_TRUE(player.WaitUntil([&] { return !failure().empty(); }));
  // The panel shows the code from the server's answer in the message, here 0.
  EXPECT_EQ(failure(), "Something went wrong with error code 0.");
  EXPECT_EQ(CountSent("370006"), 1) << "nothing more goes out while a change is out";
  window->BtnClick_FailOK();
  ASSERT_TRUE(player.WaitUntil([&] { return window->m_RegisterPanel->IsFullyShown(); }));
  EXPECT_EQ(window->m_PasswordInputField->Text(), "") << "OK after a failure returns to an empty form";
  // "secret1" is still the password, because the refused change altered nothing.
  fill("secret1", "secret2", "secret2");
  window->BtnClick_Confirm();
  ASSERT_TRUE(player.WaitUntil([&] { return window->m_RegisterSuccessPanel->IsFullyShown(); }));
  // One refused change and one good one make two; the doubled Confirm has added none.
  EXPECT_EQ(CountSent("370006"), 2);
  for (const Sent& sent : SentCommands())
    EXPECT_EQ(sent.params.dump().find("secret"), std::string::npos) << "only hashes leave the window";
}

// The rectangle an element covers on the screen, as its transform (and any fade's move and scale) has it.
struct Area {
  float left, bottom, right, top;
  // The comparisons are strict, so areas that merely touch do not overlap: one from 0 to 10 and
  // one from 10 to 20 are clear of each other.
  bool Overlaps(const Area& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
};
Area AreaOf(const engine::SceneObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) throw std::runtime_error(object.Name() + " has no rectangle");
  const std::array<engine::Vec3, 4> corners = rect->WorldCorners();
  // The bounds start from the first corner and not from zero, which would stretch the area to the
  // screen's origin. For a turned element the result is the upright box around its four corners.
  Area area{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const engine::Vec3& corner : corners) {
    area.left = std::min(area.left, corner.x), area.right = std::max(area.right, corner.x);
    area.bottom = std::min(area.bottom, corner.y), area.top = std::max(area.top, corner.y);
  }
  return area;
}

// After Start the title hides it and brings up the bar, and the line says the town is being unpacked: at
// no frame of Start's fade does it stand over either of them.
TEST_F(TitleLogin, StartFadesClearOfTheLaunchLineAndBar) {
  ScreenHandler_TitleUI& title = OpenTitle();
  // OpenTitle hides the buttons, so they are shown again and given 30 frames to finish fading in.
  // The test must start from a fully shown Start.
  title.ShowButtons(true);
  player.RunFrames(30);
  // The fade sits on the button's parent, so that whole object is measured and not the button
  // alone.
  engine::SceneObject& start = *title.m_StartBtn->Object().Parent();
  const auto* fade = start.GetComponent<CanvasGroupRevealer>();
  ASSERT_NE(fade, nullptr);
  ASSERT_TRUE(fade->IsFullyShown());
  title.ShowButtons(false);
  title.SetDecompressing(true);
  int frames = 0;
  // The limit of 60 frames ends the loop if the fade gets stuck, and the check after it then fails
  // instead of the test hanging.
  for (; !fade->IsFullyHidden() && frames < 60; ++frames) {
    // Measured anew in each pass, because the fade may move and scale the object. The first pass
    // runs before any frame, so the moment when the line and the bar appear is covered too.
    const Area button = AreaOf(start);
    EXPECT_FALSE(button.Overlaps(AreaOf(title.TxtDownloading->Object()))) << "frame " << frames;
    EXPECT_FALSE(button.Overlaps(AreaOf(title.SldProgress->Object()))) << "frame " << frames;
    player.RunFrames(1);
  }
  EXPECT_TRUE(fade->IsFullyHidden());
  // If Start vanished at once the loop would hardly run, and its overlap checks would prove
  // nothing.
  EXPECT_GT(frames, 1) << "Start fades, it does not vanish";
}

TEST_F(TitleLogin, TheLaunchLinesFollowTheLauncherAndOnlyAFullBarClosesTheScreen) {
  ScreenHandler_TitleUI& title = OpenTitle();
  engine::Label& line = *title.TxtDownloading;
  EXPECT_FALSE(line.Object().ActiveSelf());
  // The call with two numbers sets the text and the call with a bool switches the line on or off.
  // While it is off the numbers are ignored.
  title.SetDownloading(0, 5);
  EXPECT_EQ(line.Text(), "") << "the line is off";
  title.SetDownloading(true);
  title.SetDownloading(0, 5);
  EXPECT_TRUE(line.Object().ActiveSelf());
  // The first number counts from zero and is shown from one: 0 of 5 reads " (1/5)". Only the end
  // is compared, so the wording before it is free.
  EXPECT_TRUE(line.Text().ends_with(" (1/5)")) << line.Text();
  title.SetDownloading(false);
  EXPECT_FALSE(line.Object().ActiveSelf());
  title.SetDecompressing(true);
  EXPECT_TRUE(line.Object().ActiveSelf());
  title.SetDecompressing(false);

  // A finished download is not a finished launch: with this at 1 and the bar at 0.99 the screen
  // must stay.
  title.SetDownloadProgress(1);
  title.SetProgress(0.99f);
  player.RunFrames(3);
  EXPECT_NE(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_TitleUI>(), nullptr);
  EXPECT_FLOAT_EQ(title.SldProgress->Value(), 0.99f);
  // At exactly 1 the screen closes within the next frames. After that title and line refer to a
  // screen that is gone and must not be used.
  title.SetProgress(1);
  player.RunFrames(3);
  EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_TitleUI>(), nullptr);
}

}  // namespace

namespace {

TEST_F(TitleLogin, TheWarningNamesANamelessPlayerAndAsksFirstWhenAGamesServiceAccountIsLinked) {
  ScreenHandler_TitleUI& title = OpenTitle();
  NewGameWarningController& warning = *title.m_NewGameWarningController;
  // "0" is how the answer says that no games-service account is linked; the other text is the name
  // of a linked one.
  for (const char* linked : {"0", "Mirela's phone"}) {
    SCOPED_TRACE(linked);
    Reboot();
    title.Login_ByDeviceId();
    // The queued check is taken and answered by hand below, so the test decides the nickname and
    // the linked account.
    auto check = Queued<R_DeviceIDCheck>();
    ASSERT_NE(check, nullptr);
    check->sUid = 42;
    // An empty nickname is replaced by "Guest" and the user id, so 42 gives "Guest42".
    check->sNickName = "";
    check->sGoogleplayAccount = linked;
    Answer(*check);
    EXPECT_EQ(warning.NickName(), "Guest42");
    player.RunFrames(12);
    warning.BtnClick_SignInWithNewGame();
    player.RunFrames(12);
    bool asked = std::string(linked) != "0";
    // With a linked account a message box comes first and the confirmation stays closed; without
    // one the confirmation opens directly. The two must not be up together.
    EXPECT_EQ(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_MsgBoxUI>(), asked);
    EXPECT_EQ(warning.m_ConfirmPanel->IsShown(), !asked);
    if (asked) MsgBox::Instance().CloseMsgBox();
    // Going back after each pass clears the warning for the next one, whichever of the two had
    // opened.
    warning.BtnClick_ConfirmNewGameNo();
    player.RunFrames(12);
  }
  // Both passes ended in No, so neither may have left a login in the queue.
  EXPECT_EQ(Queued<R_DeviceIDLogin>(), nullptr) << "nothing chosen, nothing sent";
}

}  // namespace
