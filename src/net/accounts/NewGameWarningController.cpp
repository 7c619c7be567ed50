/*
 * Asks the player to choose between continuing an old game and starting a new one. Display stores
 * the names and the two callbacks, fills the labels and opens the main panel. The old game is
 * taken with one press, while a new game passes through a question about the linked social
 * account, when there is one, and then a confirmation panel before its callback runs. The label
 * texts are rebuilt through TextLocUpdateCallback, which reads the stored nickname.
 */
#include "net/accounts/NewGameWarningController.h"

#include "datatables/texts/TextLoc.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/StringFormatter.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/boxes/MsgBox.h"

TORV_COMPONENT(NewGameWarningController);

namespace {

// The games service names no account, or the account "0".
bool HasSocialAccount(const std::string& name) {
  return !name.empty() && name != "0";
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the marker is not
  // expanded again and the loop ends. With "Hi <1>!" and the name "a<1>", the match at 3 gives "Hi
  // a<1>!" and the next search starts at 7, past the name.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

void Show(engine::Ref<CanvasGroupRevealer>& panel) {
  if (panel) panel->ShowPanel();
}

void Hide(engine::Ref<CanvasGroupRevealer>& panel) {
  if (panel) panel->HidePanel();
}

}  // namespace

void NewGameWarningController::Describe(engine::Fields& fields) {
  fields.Add("m_SignInWithNewGameBtn", m_SignInWithNewGameBtn)
      .Add("m_SignInWithOldGameBtn", m_SignInWithOldGameBtn)
      .Add("m_ConfirmNewGameYesBtn", m_ConfirmNewGameYesBtn)
      .Add("m_ConfirmNewGameNoBtn", m_ConfirmNewGameNoBtn)
      .Add("m_MainPanel", m_MainPanel)
      .Add("m_ConfirmPanel", m_ConfirmPanel)
      .Add("m_WarningPanel", m_WarningPanel)
      .Add("m_WarningText1", m_WarningText1)
      .Add("m_WarningText2", m_WarningText2)
      .Add("m_SignInWithOldGameText", m_SignInWithOldGameText);
}

void NewGameWarningController::OnCreate() {
  // The old game's button names the player on its own word.
  if (!m_SignInWithOldGameText && m_SignInWithOldGameBtn) {
    if (engine::SceneObject* label = m_SignInWithOldGameBtn->Object().Find("Label"))
      m_SignInWithOldGameText = label->GetComponent<TextLoc>();
  }
  // The name comes from the server: it is shown as words, never read as markup.
  for (engine::Ref<TextLoc>* text : {&m_WarningText1, &m_WarningText2, &m_SignInWithOldGameText}) {
    // Each label is optional, and the markup setting applies only where the text object also
    // carries a Label.
    if (*text) {
      if (auto* label = (*text)->GetComponent<engine::Label>()) label->SetRichText(false);
    }
  }
  if (m_SignInWithNewGameBtn)
    m_SignInWithNewGameBtn->OnClick.Add(this, &NewGameWarningController::BtnClick_SignInWithNewGame);
  if (m_SignInWithOldGameBtn)
    m_SignInWithOldGameBtn->OnClick.Add(this, &NewGameWarningController::BtnClick_SignInWithOldGame);
  if (m_ConfirmNewGameYesBtn)
    m_ConfirmNewGameYesBtn->OnClick.Add(this, &NewGameWarningController::BtnClick_ConfirmNewGameYes);
  if (m_ConfirmNewGameNoBtn)
    m_ConfirmNewGameNoBtn->OnClick.Add(this, &NewGameWarningController::BtnClick_ConfirmNewGameNo);
}

void NewGameWarningController::Display(const std::string& nickName, const std::string& avatar,
                                       const std::string& socialName, std::function<void()> newGameCallback,
                                       std::function<void()> oldGameCallback) {
  // The names are stored before any label is touched, because the update callback reads m_NickName
  // whenever a label rebuilds its text.
  m_NickName = nickName;
  m_Avatar = avatar;
  m_SocialName = socialName;
  m_NewGameCallback = std::move(newGameCallback);
  m_OldGameCallback = std::move(oldGameCallback);
  for (engine::Ref<TextLoc>* label : {&m_WarningText1, &m_WarningText2, &m_SignInWithOldGameText}) {
    if (*label)
      (*label)->OnUpdateText([this](const std::string& text) { return TextLocUpdateCallback(text); }, this);
  }
  Show(m_MainPanel);
  // The confirmation panel may still be open from an earlier display, so it is closed to start
  // again from the first choice.
  Hide(m_ConfirmPanel);
  // The name may have changed since the callback was installed: show the current one.
  for (engine::Ref<TextLoc>* label : {&m_WarningText1, &m_WarningText2, &m_SignInWithOldGameText}) {
    if (*label) (*label)->OnRefresh();
  }
}

std::string NewGameWarningController::TextLocUpdateCallback(const std::string& text) const {
  // Another player's name is only ever put into the text, never read as markup or a format.
  return ReplaceAll(text, "<1>", m_NickName);
}

// Nothing is started here. An empty social name or "0" leaves no account to ask about, so the
// confirmation panel opens at once; any other name first gets a yes/no question that includes it.
void NewGameWarningController::BtnClick_SignInWithNewGame() {
  if (!HasSocialAccount(m_SocialName)) {
    Show(m_ConfirmPanel);
    return;
  }
  std::string question = StringFormatter::Format(
      TextManager::GetInstance().GetText("StartScreen_MSG_DisconnectGP"), m_SocialName);
  // The message box holds these handlers and may answer after this component is gone, so they test
  // a Ref instead of capturing a bare pointer.
  engine::Ref<NewGameWarningController> self(this);
  MsgBox::Instance().OpenMsgBox(
      eMsgStyle::YesNo, "", question,
      [self] {
        if (self) self->cbOnConfirmYes();
      },
      [self] {
        if (self) self->cbOnConfirmNo();
      });
}

// Agreeing to the question only leads to the confirmation panel; the new game still waits for its
// Yes button.
void NewGameWarningController::cbOnConfirmYes() {
  Show(m_ConfirmPanel);
}

// Runs the caller's choice with no confirmation step and leaves both panels as they are.
void NewGameWarningController::BtnClick_SignInWithOldGame() {
  if (m_OldGameCallback) m_OldGameCallback();
}

// The end of the new-game path: the callback runs first, then both panels close, even if no
// callback was given.
void NewGameWarningController::BtnClick_ConfirmNewGameYes() {
  if (m_NewGameCallback) m_NewGameCallback();
  Hide(m_MainPanel);
  Hide(m_ConfirmPanel);
}

// Closes the main panel as well as the confirmation, and runs neither callback.
void NewGameWarningController::BtnClick_ConfirmNewGameNo() {
  Hide(m_MainPanel);
  Hide(m_ConfirmPanel);
}
