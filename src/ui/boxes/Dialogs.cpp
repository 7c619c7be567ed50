/*
 * Runs four small screens: a yes/no question, a floating toast, a question about spending
 * diamonds, and a one-button message. The three with buttons work alike: a caller hands over words
 * and callbacks, and a click runs the matching callback and closes the screen through its menu
 * registry. The diamond question closes before it answers, while the other two answer before they
 * close. The toast is driven by tweens instead: Show leads to Keep, Keep to Hide and Hide to
 * OnTweenEnd, and each stage's tweens carry a tag of their own so that a later stage can stop
 * them.
 */
#include "ui/boxes/Dialogs.h"

#include <algorithm>
#include <array>

#include "base/Format.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScreenHandler_ConfirmBox);
TORV_COMPONENT(PopUI);
TORV_COMPONENT(ScreenHandler_RespawnDialogue);
TORV_COMPONENT(SimpleMsgUI);
TORV_SCREEN(ScreenHandler_ConfirmBox, "ConfirmBoxUI");
TORV_SCREEN(PopUI, "PopUI");
TORV_SCREEN(ScreenHandler_RespawnDialogue, "resurgence");
TORV_SCREEN(SimpleMsgUI, "Common/General frame");

namespace {

// Closes with no delay through the registry the screen is attached to, or through the global one
// when it has none. The registry closes by type, so T has to be the class of the screen passed in.
template <class T>
void CloseNow(ScreenHandlerUI5& screen) {
  MenuManagerBase* registry = screen.m_MenuManager ? screen.m_MenuManager : MenuManagerTorv::Instance();
  registry->CloseMenu<T>(0);
}

// Calling an empty std::function throws, so this test is what lets callers leave an answer out.
void Run(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

// --- ScreenHandler_ConfirmBox ------------------------------------------------------------------------------

void ScreenHandler_ConfirmBox::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_ConfirmPanel", m_ConfirmPanel).Add("m_Message", m_Message);
  fields.Add("m_YesBtn", m_YesBtn).Add("m_NoBtn", m_NoBtn);
}

// A template may lack either button; the handlers added here are the ones OnDestroy takes off
// again.
void ScreenHandler_ConfirmBox::OnScreenInit() {
  if (m_YesBtn) m_YesBtn->OnClick.Add(this, &ScreenHandler_ConfirmBox::OnYesBtnClicked);
  if (m_NoBtn) m_NoBtn->OnClick.Add(this, &ScreenHandler_ConfirmBox::OnNoBtnClicked);
  SetPrimaryRevealer(m_ConfirmPanel.Get());
}

// The handlers are removed with the same object and method pairs they were added with, and the
// base teardown comes last.
void ScreenHandler_ConfirmBox::OnDestroy() {
  if (m_YesBtn) m_YesBtn->OnClick.Remove(this, &ScreenHandler_ConfirmBox::OnYesBtnClicked);
  if (m_NoBtn) m_NoBtn->OnClick.Remove(this, &ScreenHandler_ConfirmBox::OnNoBtnClicked);
  ScreenHandlerUI5::OnDestroy();
}

// Going back counts as no answer: both events are emptied before the close, so neither callback
// runs.
bool ScreenHandler_ConfirmBox::HandleDeviceBack() {
  OnYesClicked.Clear();
  OnNoClicked.Clear();
  CloseNow<ScreenHandler_ConfirmBox>(*this);
  return true;
}

void ScreenHandler_ConfirmBox::SetMessage(const std::string& message, std::function<void()> onYesClicked,
                                          std::function<void()> onNoClicked) {
  ShowText(m_Message.Get(), message);
  // Both events are emptied even when the new callbacks are null, so a button without an answer
  // just closes the box instead of running one from an earlier question.
  OnYesClicked.Clear();
  OnNoClicked.Clear();
  if (onYesClicked) OnYesClicked.Add(this, std::move(onYesClicked));
  if (onNoClicked) OnNoClicked.Add(this, std::move(onNoClicked));
}

// The argument is one of the two member events, so it is moved into a local before both members
// are cleared. The callback then runs from the local: it may call SetMessage, which clears the
// members, without destroying the function being executed, and a second click during the answer
// finds nothing left to raise.
void ScreenHandler_ConfirmBox::Answer(ConfirmBoxEventHandler& event) {
  ConfirmBoxEventHandler answer = std::move(event);
  OnYesClicked.Clear();
  OnNoClicked.Clear();
  if (!answer.Empty()) answer.Raise();
  CloseNow<ScreenHandler_ConfirmBox>(*this);
}

void ScreenHandler_ConfirmBox::OnYesBtnClicked() {
  Answer(OnYesClicked);
}

void ScreenHandler_ConfirmBox::OnNoBtnClicked() {
  Answer(OnNoClicked);
}

// --- PopUI -------------------------------------------------------------------------------------------------

void PopUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PopPanel", m_PopPanel).Add("m_Back", m_Back).Add("LocalYStartValue", LocalYStartValue);
  fields.Add("LocalYEndValue", LocalYEndValue)
      .Add("popStartTime", popStartTime)
      .Add("popEndTime", popEndTime);
}

// The label is searched for on first use and then cached; while none is found, each call searches
// again. Callers have to cope with null.
engine::Label* PopUI::Text() {
  if (!m_Text) m_Text = ClientUtils::FindInChild<engine::Label>(&Object(), kTextPath);
  return m_Text.Get();
}

engine::SceneObject* PopUI::Body() {
  if (m_PopPanel) return &m_PopPanel->Object();
  engine::Label* text = Text();
  return text ? &text->Object() : nullptr;
}

// The group is looked for on the body itself. Without one, Alpha and SetAlpha fall back to the
// opacity of the words' colour.
engine::CanvasGroup* PopUI::Group() {
  engine::SceneObject* body = Body();
  return body ? body->GetComponent<engine::CanvasGroup>() : nullptr;
}

float PopUI::Alpha() {
  if (engine::CanvasGroup* group = Group()) return group->Alpha();
  engine::Label* text = Text();
  return text ? text->GetColor().a : 0;
}

// Must choose its target in the same order as Alpha, because FadeBody reads through one and writes
// through the other.
void PopUI::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = Group())
    group->SetAlpha(alpha);
  else if (engine::Label* text = Text())
    text->SetColor(text->GetColor().WithAlpha(alpha));
}

std::string PopUI::Tag(TWEEN_STATE state) const {
  // Tags are per toast, so two toasts never stop each other's tweens.
  return fmt::format("PopUI{}:{}", static_cast<const void*>(this), static_cast<int>(state));
}

// Stops only this toast's tweens of the given stage, so a tween has to be tagged with Tag(state)
// to be reached from here.
void PopUI::Kill(TWEEN_STATE state) {
  GetScene().Tweens().KillTag(Tag(state));
}

// Fades from whatever opacity the toast has now, so a fade out that interrupts a fade in carries
// on without a jump. The caller adds the completion callback and the tag to the returned tween.
std::shared_ptr<engine::ValueTween<float>> PopUI::FadeBody(float alpha, float duration) {
  // The lambdas hold a Ref and test it, because the tween may outlive the toast; a raw this could
  // dangle.
  engine::Ref<PopUI> self(this);
  auto fade = std::make_shared<engine::ValueTween<float>>([self] { return self ? self->Alpha() : 0.0f; },
                                                          [self](float a) {
                                                            if (self) self->SetAlpha(a);
                                                          },
                                                          alpha, duration);
  fade->SetTarget(engine::Ref<engine::Trackable>(this));
  engine::LaunchFor(*this, fade);
  return fade;
}

// Puts the body where the entry movement begins and makes it transparent, so nothing shows before
// Show starts its tweens.
void PopUI::OnFirstFrame() {
  if (engine::SceneObject* body = Body()) body->SetLocalPosition({0, LocalYStartValue, 0});
  SetAlpha(0);
}

// Red is the default colour. The Show overload that takes a colour sets its own afterwards.
void PopUI::OnScreenShow() {
  SetColor(engine::Color(1, 0, 0, 1));
}

void PopUI::OnScreenHide() {
  SetAlpha(0);
}

// Fades the body in and moves it to LocalYEndValue, both over popStartTime. It may be called while
// an earlier message is still up, so what it does first depends on the stage that message has
// reached.
void PopUI::Show(const std::string& strText) {
  if (!IsVisible()) ScreenHandlerUI5::SetVisible(true);
  if (m_TWEEN_STATE == TWEEN_STATE::END) {
    // The toast is on its way out: its fade and sink are stopped, otherwise they would pull
    // against the new tweens and end by hiding the screen.
    Kill(TWEEN_STATE::END);
  } else if (m_TWEEN_STATE == TWEEN_STATE::KEEP) {
    Kill(TWEEN_STATE::KEEP);
    Keep();
  }
  m_TWEEN_STATE = TWEEN_STATE::START;
  SetText(strText);
  engine::SceneObject* body = Body();
  if (!body) return;
  engine::Ref<PopUI> self(this);
  // Both tweens lead to Keep, and Keep begins by killing the START tag, so whichever finishes
  // first also stops the other.
  auto keep = [self] {
    if (self) self->Keep();
  };
  auto fade = FadeBody(1, popStartTime);
  fade->OnComplete(keep);
  // The target is a copy of the present position with only y replaced, so x and z stay as they
  // are.
  engine::Vec3 risen = body->LocalPosition();
  risen.y = LocalYEndValue;
  auto rise = engine::LocalMoveTo(*body, risen, popStartTime);
  rise->OnComplete(keep);
  // Without these tags Keep, Hide and OnTweenEnd could not find the two tweens to stop them.
  fade->SetTag(Tag(TWEEN_STATE::START));
  rise->SetTag(Tag(TWEEN_STATE::START));
}

void PopUI::Show(const std::string& strText, engine::Color textColor) {
  Show(strText);
  // The colour comes after Show(strText), so that it replaces the red of OnScreenShow where
  // opening the screen has just set it.
  SetColor(textColor);
  // With the default times the toast needs 0.4 s to enter, 1 s to hold and 0.8 s to leave, 2.2 s
  // in all, so the close at 3 s comes after it has gone. Longer times in the template can make the
  // close cut the animation short.
  MenuManagerTorv::Instance()->CloseMenu<PopUI>(kCloseAfterSeconds);
}

// Ends the entry and starts the hold. The scale tween serves as the timer, and its completion is
// what calls Hide.
void PopUI::Keep() {
  Kill(TWEEN_STATE::START);
  m_TWEEN_STATE = TWEEN_STATE::KEEP;
  // A one-second hold: the toast is at full size already.
  auto hold = engine::ScaleTo(Object(), 1.0f, kHoldSeconds);
  hold->SetTag(Tag(TWEEN_STATE::KEEP));
  engine::Ref<PopUI> self(this);
  hold->OnComplete([self] {
    if (self) self->Hide();
  });
}

// Can be called at any stage. The entry and the hold are stopped first, so that no older tween
// moves the body back or calls Hide a second time.
void PopUI::Hide() {
  Kill(TWEEN_STATE::START);
  Kill(TWEEN_STATE::KEEP);
  m_TWEEN_STATE = TWEEN_STATE::END;
  engine::SceneObject* body = Body();
  if (!body) return;
  engine::Ref<PopUI> self(this);
  auto fade = FadeBody(0, popEndTime);
  // Only the fade carries the completion. The sink runs for the same popEndTime, and OnTweenEnd
  // kills the END tag in case it is still going.
  fade->OnComplete([self] {
    if (self) self->OnTweenEnd();
  });
  engine::Vec3 sunk = body->LocalPosition();
  sunk.y = LocalYStartValue;
  auto sink = engine::LocalMoveTo(*body, sunk, popEndTime);
  fade->SetTag(Tag(TWEEN_STATE::END));
  sink->SetTag(Tag(TWEEN_STATE::END));
}

// Returns the stage to START, so the next Show finds nothing to interrupt, and drops what is left
// under all three tags before the screen is made invisible.
void PopUI::OnTweenEnd() {
  m_TWEEN_STATE = TWEEN_STATE::START;
  Kill(TWEEN_STATE::START);
  Kill(TWEEN_STATE::KEEP);
  Kill(TWEEN_STATE::END);
  ScreenHandlerUI5::SetVisible(false);
}

void PopUI::SetColor(engine::Color textColor) {
  // On its pill the toast's colour is the pill's, and the words stay white, so that they read whatever the
  // colour; a toast without a pill colours its words.
  if (m_Back) {
    // The pill's own colour stays opaque, because fading is the work of the body's opacity and not
    // of this colour.
    m_Back->SetColor(textColor.WithAlpha(1));
  } else if (engine::Label* text = Text()) {
    text->SetColor(textColor);
  }
}

void PopUI::SetText(const std::string& text) {
  engine::Label* label = Text();
  ShowText(label, text);
  if (!label || !m_Back) return;
  // The pill fits its words, between a short note's width and the screen's.
  auto* pill = m_Back->Object().GetComponent<engine::RectTransform>();
  auto* words = label->Object().GetComponent<engine::RectTransform>();
  // Measured after ShowText, so it is the size the new words want; without a measurement the pill
  // keeps its width.
  const std::optional<engine::Vec2> needed = label->PreferredSize();
  if (!pill || !words || !needed) return;
  // The margin is what the pill has beyond its words. With a pill of 400 and words of 340 it is
  // 60: words that need 500 give a pill of 560, words that need 100 give 160, raised to 320, and
  // words that need 1000 give 1060, cut to 900. It stays the same from call to call only if the
  // words' rect stretches with the pill.
  const float margin = pill->SizeDelta().x - words->GetRect().Size().x;
  const float width = std::clamp(needed->x + margin, kPillMinWidth, kPillMaxWidth);
  pill->SetSizeDelta({width, pill->SizeDelta().y});
}

// --- ScreenHandler_RespawnDialogue -------------------------------------------------------------------------

void ScreenHandler_RespawnDialogue::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_ButtonYes", m_ButtonYes).Add("m_ButtonNo", m_ButtonNo);
  fields.Add("m_TextDiamondHave", m_TextDiamondHave).Add("m_TextDiamondCost", m_TextDiamondCost);
  fields.Add("m_TextChancesRemaining", m_TextChancesRemaining).Add("m_TextMainQuestion", m_TextMainQuestion);
  fields.Add("m_TextTitle", m_TextTitle).Add("m_RemainingText", m_RemainingText);
}

void ScreenHandler_RespawnDialogue::OnScreenInit() {
  // These labels are found by their path below the screen's object, so renaming a part in the
  // template means changing the path here.
  FindPart(m_TextTitle, Object(), "TitleBar/Title");
  FindPart(m_TextDiamondCost, Object(), "Yes/Cost/Amount");
  FindPart(m_TextChancesRemaining, Object(), "Chances/Amount");
  FindPart(m_TextDiamondHave, Object(), "Diamonds/Amount");
  if (m_ButtonYes) m_ButtonYes->OnClick.Add(this, &ScreenHandler_RespawnDialogue::OnClickYes);
  if (m_ButtonNo) m_ButtonNo->OnClick.Add(this, &ScreenHandler_RespawnDialogue::OnClickNo);
}

// Replaces both answers at once; either may be empty. A click copies its answer and leaves it
// stored, so it stays in force until the next call.
void ScreenHandler_RespawnDialogue::RegisterButtonCallback(std::function<void()> yesCallback,
                                                           std::function<void()> noCallback) {
  m_OnYes = std::move(yesCallback);
  m_OnNo = std::move(noCallback);
}

// The amount can sit in a switched-off branch of the template, so its parent and grandparent are
// activated before the number is set.
void ScreenHandler_RespawnDialogue::ShowOwnedDiamonds() {
  if (!m_TextDiamondHave) return;
  // The amount sits in its price (the icon and the number together), inside the row with its label.
  if (engine::SceneObject* price = m_TextDiamondHave->Object().Parent()) {
    price->SetActive(true);
    if (engine::SceneObject* row = price->Parent()) row->SetActive(true);
  }
  m_TextDiamondHave->SetText(base::Format("{0:N0}", CurrencyManager::Instance()->Diamonds()));
}

void ScreenHandler_RespawnDialogue::SetToRespawnMode(int32_t diamondCost, int32_t chancesRemaining,
                                                     int32_t respawnCount) {
  (void)chancesRemaining;  // callers pass the revives still left as respawnCount
  const TextManager& texts = TextManager::GetInstance();
  ShowText(m_TextTitle.Get(), texts.GetText(kTitleText));
  if (m_RemainingText) m_RemainingText->SetActive(true);
  ShowText(m_TextDiamondCost.Get(), std::to_string(diamondCost));
  ShowText(m_TextChancesRemaining.Get(), std::to_string(respawnCount));
  // The cost appears twice, on the yes button and inside the question, whose text receives it as a
  // format argument.
  ShowText(m_TextMainQuestion.Get(), base::Format(texts.GetText(kQuestionText), diamondCost));
  ShowOwnedDiamonds();
}

// Leaves the chances label unwritten and switches m_RemainingText off; SetToRespawnMode switches
// it on again, so the same screen can serve both uses in turn.
void ScreenHandler_RespawnDialogue::SetToNormalMode(int32_t diamondCost, const std::string& title,
                                                    const std::string& content) {
  ShowText(m_TextTitle.Get(), title);
  if (m_RemainingText) m_RemainingText->SetActive(false);
  ShowText(m_TextDiamondCost.Get(), std::to_string(diamondCost));
  ShowText(m_TextMainQuestion.Get(), content);
  ShowOwnedDiamonds();
}

void ScreenHandler_RespawnDialogue::CloseScreen() {
  CloseNow<ScreenHandler_RespawnDialogue>(*this);
}

void ScreenHandler_RespawnDialogue::OnClickYes() {
  // The answer is copied out before the close, since closing may destroy this screen and its
  // members with it. Nothing after CloseScreen may touch a member.
  std::function<void()> answer = m_OnYes;
  CloseScreen();
  Run(answer);
}

void ScreenHandler_RespawnDialogue::OnClickNo() {
  std::function<void()> answer = m_OnNo;
  CloseScreen();
  Run(answer);
}

// --- SimpleMsgUI -------------------------------------------------------------------------------------------

void SimpleMsgUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("TextDes", TextDes).Add("BtnConfrim", BtnConfrim);
}

void SimpleMsgUI::OnScreenInit() {
  if (BtnConfrim) BtnConfrim->OnClick.Add(this, &SimpleMsgUI::OnClickConfirm);
}

void SimpleMsgUI::RefreshUI(const std::string& des, std::function<void()> onYes) {
  ShowText(TextDes.Get(), des);
  m_OnYes = std::move(onYes);
}

void SimpleMsgUI::OnClickConfirm() {
  // The answer is taken out and the member reset before it runs, so it runs once per RefreshUI and
  // may itself set a new one. The explicit null is needed because a moved-from std::function is
  // left in an unspecified state.
  std::function<void()> answer = std::move(m_OnYes);
  m_OnYes = nullptr;
  Run(answer);
  OnClickOK();
}

// Closes without running the stored answer; OnClickConfirm is the way that answers.
void SimpleMsgUI::OnClickOK() {
  CloseNow<SimpleMsgUI>(*this);
}
