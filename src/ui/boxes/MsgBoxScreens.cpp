/*
 * Drives the dialogs the player answers or reads: a plain question, one with picture and price, a
 * failure notice, a timed warning and a reward list. Setup looks up the parts and wires the
 * buttons; a content call then fills in the words, picks the buttons for the style and stores the
 * callbacks, so setup has to come first. An answer runs its stored callback, and the screen closes
 * through the menu registry, except the reward list, which only hides itself until it is refilled.
 * The plain dialog can also appear after a delay.
 */
#include "ui/boxes/MsgBoxScreens.h"

#include <typeindex>

#include "app/scenes/TransitionScreenUI.h"
#include "collection/ui/ItemSlotBase.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "foundation/UIUtility.h"
#include "protocol/records/ResourceRecords.h"
#include "ui/ButtonComponents.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/Masks.h"
#include "ui/lists/UpdateGridContent.h"

TORV_COMPONENT(ScreenHandler_MsgBoxUI);
TORV_COMPONENT(ScreenHandler_MsgBoxWithIconUI);
TORV_COMPONENT(ScreenHandler_MsgErrorUI);
TORV_COMPONENT(ScreenHandler_MsgPopupUI);
TORV_COMPONENT(CommonAwardUI);
TORV_SCREEN(ScreenHandler_MsgBoxUI, "Dialog");
TORV_SCREEN(ScreenHandler_MsgBoxWithIconUI, "Dialog_Icon");
TORV_SCREEN(ScreenHandler_MsgErrorUI, "DialogError");
TORV_SCREEN(ScreenHandler_MsgPopupUI, "WarningInfo");
TORV_SCREEN(CommonAwardUI, "Common/CommonAwardUI");

namespace {

// The sprite archive of consumable icons.
constexpr int kSpriteConsumable = 25;
// Where the theme's window and button keep their words and close button.
constexpr const char* kTitlePath = "TitleBar/Title";
constexpr const char* kClosePath = "Window/Close";
// Looked up below a button, while the two paths above start at the screen's own object.
constexpr const char* kButtonLabel = "Label";
// How long a delayed box waits before and after a transition screen.
constexpr float kTransitionMargin = 0.2f;

void Show(engine::Button* button, bool shown) {
  if (button) button->Object().SetActive(shown);
}

// Callers may pass {} for an answer they don't care about; calling an empty std::function would
// throw, so it is skipped here.
void RunCallback(const MsgBox::Callback& callback) {
  if (callback) callback();
}

// T names the screen type to close. The manager that holds the screen is asked first, and the
// global one only when the screen has none.
template <class T>
void Close(ScreenHandlerUI5& screen) {
  MenuManagerBase* registry = screen.m_MenuManager ? screen.m_MenuManager : MenuManagerTorv::Instance();
  registry->CloseMenu<T>(0);
}

// The icon of what a price is paid in: the consumable's own picture.
std::shared_ptr<engine::Sprite> CostIcon(int32_t costId) {
  // A lookup that throws is logged and ends in null, just like a missing row. The caller then
  // leaves the cost picture as it is, so bad table data does not stop the box from opening.
  try {
    const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableConsumablesData(costId);
    return row ? UIUtility::Sprite(row->m_IconSubpath, kSpriteConsumable) : nullptr;
  } catch (const std::exception& error) {
    DebugUtils::Error(fmt::format("No cost icon for consumable {}: {}", costId, error.what()));
    return nullptr;
  }
}

// T is deduced from the screen and from the method, and both must agree: a handler that is only
// inherited from a base class would not compile here. A button the layout lacks is skipped.
template <class T>
void Wire(engine::Ref<engine::Button>& button, T* screen, void (T::*method)()) {
  if (button) button->OnClick.Add(screen, method);
}

}  // namespace

// --- ScreenHandler_MsgBoxUI --------------------------------------------------------------------------------

void ScreenHandler_MsgBoxUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("MainPanel", MainPanel).Add("TxtTitle", TxtTitle).Add("TxtContent", TxtContent);
  fields.Add("BtnClose", BtnClose).Add("BtnYes", BtnYes).Add("BtnNo", BtnNo).Add("BtnOk", BtnOk);
  fields.Add("TextBtnYes", TextBtnYes).Add("TextBtnNo", TextBtnNo).Add("TextBtnOk", TextBtnOk);
  fields.Add("BtnSprites", BtnSprites).Add("delayTime", delayTime).Add("canClickInDelay", canClickInDelay);
}

void ScreenHandler_MsgBoxUI::OnScreenInit() {
  FindPart(TxtTitle, Object(), kTitlePath);
  FindPart(BtnClose, Object(), kClosePath);
  // The button labels are searched for below their buttons, so a button that is not set has no
  // label to find.
  if (BtnYes) FindPart(TextBtnYes, BtnYes->Object(), kButtonLabel);
  if (BtnNo) FindPart(TextBtnNo, BtnNo->Object(), kButtonLabel);
  if (BtnOk) FindPart(TextBtnOk, BtnOk->Object(), kButtonLabel);
  // Wiring follows the lookups because BtnClose may be filled in only by FindPart above.
  Wire(BtnClose, this, &ScreenHandler_MsgBoxUI::onClickClose);
  Wire(BtnNo, this, &ScreenHandler_MsgBoxUI::onClickNo);
  Wire(BtnYes, this, &ScreenHandler_MsgBoxUI::onClickConfirm);
  // Yes and OK share one handler and one stored callback; no style shows both buttons.
  Wire(BtnOk, this, &ScreenHandler_MsgBoxUI::onClickConfirm);
  SetPrimaryRevealer(MainPanel.Get());
}

bool ScreenHandler_MsgBoxUI::HandleDeviceBack() {
  Close();
  return true;
}

// Both callbacks are cleared before the style is looked at, because the box is reused. An OK box
// opened after a yes/no question sets only m_cbOnYes, and without the reset the old "no" answer
// would still be held.
void ScreenHandler_MsgBoxUI::SetMsgBox(eMsgStyle style, const std::string& title, const std::string& txt,
                                       MsgBox::Callback yesCallback, MsgBox::Callback noCallback) {
  ShowText(TxtTitle.Get(), title);
  ShowText(TxtContent.Get(), txt);
  m_cbOnYes = nullptr;
  m_cbOnNo = nullptr;
  switch (style) {
    case eMsgStyle::YesNo:
      Show(BtnClose.Get(), true), Show(BtnYes.Get(), true), Show(BtnNo.Get(), true), Show(BtnOk.Get(), false);
      m_cbOnYes = std::move(yesCallback);
      m_cbOnNo = std::move(noCallback);
      break;
    // An OK box has a single answer, so noCallback is dropped. The close button stays and
    // dismisses the box without running yesCallback.
    case eMsgStyle::OK:
      Show(BtnClose.Get(), true), Show(BtnYes.Get(), false), Show(BtnNo.Get(), false),
          Show(BtnOk.Get(), true);
      m_cbOnYes = std::move(yesCallback);
      break;
    // With the close button hidden too, the player can dismiss this box only with the back key;
    // otherwise code has to close it.
    case eMsgStyle::NoButton:
      Show(BtnClose.Get(), false), Show(BtnYes.Get(), false), Show(BtnNo.Get(), false),
          Show(BtnOk.Get(), false);
      break;
    default:
      break;  // the price style belongs to the icon box
  }
}

void ScreenHandler_MsgBoxUI::UpdateText(const std::string& txt) {
  ShowText(TxtContent.Get(), txt);
}

void ScreenHandler_MsgBoxUI::SetBtnImg(engine::Button* button, int i) {
  // An index outside the list leaves the button's face alone. With five sprites, 0 to 4 are
  // accepted, while -1 and 5 do nothing.
  if (!button || i < 0 || i >= static_cast<int>(BtnSprites.size())) return;
  if (auto* image = button->Object().GetComponent<engine::UIImage>()) image->SetSprite(BtnSprites[i]);
}

void ScreenHandler_MsgBoxUI::SetYesBtnImg(int i) {
  SetBtnImg(BtnYes.Get(), i);
}

void ScreenHandler_MsgBoxUI::SetNoBtnImg(int i) {
  SetBtnImg(BtnNo.Get(), i);
}

void ScreenHandler_MsgBoxUI::SetOkBtnImg(int i) {
  SetBtnImg(BtnOk.Get(), i);
}

void ScreenHandler_MsgBoxUI::Close() {
  ::Close<ScreenHandler_MsgBoxUI>(*this);
}

void ScreenHandler_MsgBoxUI::onClickConfirm() {
  MsgBox::Callback answer = m_cbOnYes;  // the answer may open the next box, which replaces it
  RunCallback(answer);
  Close();
}

void ScreenHandler_MsgBoxUI::onClickNo() {
  // Run from a local copy, as in onClickConfirm: the callback may call SetMsgBox, which assigns
  // m_cbOnNo, and that would destroy the function object while it is still executing.
  MsgBox::Callback answer = m_cbOnNo;
  RunCallback(answer);
  Close();
}

void ScreenHandler_MsgBoxUI::onClickClose() {
  Close();
}

// Hides the panel while the screen itself stays open, and blocks clicks with the mask unless
// canClick is set. Call it after the box has been opened, since reopening cancels a pending delay
// and shows the panel at once.
void ScreenHandler_MsgBoxUI::SetDelay(float delay, bool canClick) {
  if (MainPanel) MainPanel->Object().SetActive(false);
  delayTime = delay;
  canClickInDelay = canClick;
  if (!canClick) ClickMaskUI::Load();
  // Set before the task starts, so that the reset in EndDelay, which the task reaches at its end,
  // is the later write.
  m_DelayPending = true;
  m_DelayTask = StartTask(ShowAfterDelay(delay));
}

engine::Task ScreenHandler_MsgBoxUI::ShowAfterDelay(float delay) {
  // Zero takes the same path as a negative delay. A delay of 1.5 waits 1.5 s; 0 or -1 waits 0.2 s,
  // then for as long as a transition screen exists, then another 0.2 s, so at least 0.4 s in all.
  if (delay > 0) {
    co_await engine::Seconds(delay);
  } else {
    // Gives a transition that is just starting time to create its screen; checked at once, the
    // loop below could find none and end too early.
    co_await engine::Seconds(kTransitionMargin);
    while (TransitionScreenUI::Instance())
      co_await engine::NextFrame();
    co_await engine::Seconds(kTransitionMargin);
  }
  EndDelay();
}

// The common end of a delay, reached when the wait runs out and when it is cancelled. It brings
// the panel back and resets the delay fields for the next use.
void ScreenHandler_MsgBoxUI::EndDelay() {
  m_DelayPending = false;
  if (MainPanel) MainPanel->Object().SetActive(true);
  ClickMaskUI::UnLoad();
  delayTime = 0;
  canClickInDelay = false;
}

void ScreenHandler_MsgBoxUI::CancelPendingTasks() {
  // Read before the base call, which cancels the tasks; afterwards IsRunning could no longer tell
  // that a delay was under way.
  bool wasDelayed = m_DelayPending && IsRunning(m_DelayTask);
  ScreenHandlerUI5::CancelPendingTasks();
  // A cancelled task never reaches its own EndDelay, so without this call the panel would stay
  // hidden and the click mask would stay up.
  if (wasDelayed) EndDelay();
}

// --- ScreenHandler_MsgBoxWithIconUI ------------------------------------------------------------------------

void ScreenHandler_MsgBoxWithIconUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("MainPanel", MainPanel).Add("ImgIcon", ImgIcon).Add("TxtTitle", TxtTitle);
  fields.Add("TxtContent", TxtContent).Add("BtnClose", BtnClose).Add("BtnYes", BtnYes).Add("BtnNo", BtnNo);
  fields.Add("BtnOk", BtnOk).Add("BtnYesWithPrice", BtnYesWithPrice).Add("ImgCost", ImgCost);
  fields.Add("TxtPrice", TxtPrice);
  // OnScreenInit adds no click handler to BtnClose in this class; closing is published as an
  // action under this name instead.
  fields.Action("ClickCloseButton", this, &ScreenHandler_MsgBoxWithIconUI::ClickCloseButton);
}

void ScreenHandler_MsgBoxWithIconUI::OnScreenInit() {
  FindPart(TxtTitle, Object(), kTitlePath);
  FindPart(BtnClose, Object(), kClosePath);
  // The cost picture and the amount sit inside the price button, so they are looked up only when
  // that button exists.
  if (BtnYesWithPrice) FindPart(ImgCost, BtnYesWithPrice->Object(), "Cost/Icon");
  if (BtnYesWithPrice) FindPart(TxtPrice, BtnYesWithPrice->Object(), "Cost/Amount");
  // The answers are wired once and read what the latest opening stored.
  Wire(BtnYes, this, &ScreenHandler_MsgBoxWithIconUI::OnClickYes);
  Wire(BtnYesWithPrice, this, &ScreenHandler_MsgBoxWithIconUI::OnClickYes);
  Wire(BtnOk, this, &ScreenHandler_MsgBoxWithIconUI::OnClickYes);
  Wire(BtnNo, this, &ScreenHandler_MsgBoxWithIconUI::OnClickNo);
  SetPrimaryRevealer(MainPanel.Get());
}

bool ScreenHandler_MsgBoxWithIconUI::HandleDeviceBack() {
  ClickCloseButton();
  return true;
}

void ScreenHandler_MsgBoxWithIconUI::SetMsgBox(eMsgStyle style, const std::string& icon,
                                               const std::string& title, const std::string& txt,
                                               MsgBox::Callback yesCallback, MsgBox::Callback noCallback,
                                               int32_t costId, int32_t price) {
  // An empty name or a sprite that cannot be found keeps the picture the box already has, rather
  // than clearing it.
  if (auto picture = icon.empty() ? nullptr : UIUtility::Sprite(icon, kSpriteConsumable); ImgIcon && picture)
    ImgIcon->SetSprite(picture);
  ShowText(TxtTitle.Get(), title);
  ShowText(TxtContent.Get(), txt);
  m_OnYes = nullptr;
  m_OnNo = nullptr;
  switch (style) {
    case eMsgStyle::YesNo:
      Show(BtnClose.Get(), true), Show(BtnYes.Get(), true), Show(BtnNo.Get(), true);
      Show(BtnOk.Get(), false), Show(BtnYesWithPrice.Get(), false);
      m_OnYes = std::move(yesCallback);
      m_OnNo = std::move(noCallback);
      break;
    // The price button takes the place of the plain yes button and runs the same callback. costId
    // and price matter only in this style; a price of 250 is shown as the plain digits "250". The
    // box does not compare the price with what the player owns, so that is up to yesCallback.
    case eMsgStyle::YesNoWithPrice: {
      Show(BtnClose.Get(), true), Show(BtnNo.Get(), true), Show(BtnYes.Get(), false);
      Show(BtnOk.Get(), false), Show(BtnYesWithPrice.Get(), true);
      if (auto icon = CostIcon(costId); ImgCost && icon) ImgCost->SetSprite(icon);
      ShowText(TxtPrice.Get(), std::to_string(price));
      m_OnYes = std::move(yesCallback);
      m_OnNo = std::move(noCallback);
      break;
    }
    // Only yesCallback is kept, since there is no button that could run the other one.
    case eMsgStyle::OK:
      Show(BtnClose.Get(), true), Show(BtnYes.Get(), false), Show(BtnNo.Get(), false),
          Show(BtnOk.Get(), true);
      m_OnYes = std::move(yesCallback);
      break;
    case eMsgStyle::NoButton:
      Show(BtnClose.Get(), false), Show(BtnYes.Get(), false), Show(BtnNo.Get(), false),
          Show(BtnOk.Get(), false);
      break;
  }
}

void ScreenHandler_MsgBoxWithIconUI::ClickCloseButton() {
  Close<ScreenHandler_MsgBoxWithIconUI>(*this);
}

void ScreenHandler_MsgBoxWithIconUI::OnClickYes() {
  // Copied first so that the function stays alive while it runs, even if it leads to m_OnYes being
  // replaced.
  MsgBox::Callback answer = m_OnYes;
  RunCallback(answer);
  ClickCloseButton();
}

void ScreenHandler_MsgBoxWithIconUI::OnClickNo() {
  MsgBox::Callback answer = m_OnNo;
  RunCallback(answer);
  ClickCloseButton();
}

// --- ScreenHandler_MsgErrorUI ------------------------------------------------------------------------------

void ScreenHandler_MsgErrorUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("MainPanel", MainPanel).Add("TxtTitle", TxtTitle).Add("TxtContent", TxtContent);
  fields.Add("BtnDialog", BtnDialog);
}

void ScreenHandler_MsgErrorUI::OnScreenInit() {
  FindPart(TxtTitle, Object(), kTitlePath);
  Wire(BtnDialog, this, &ScreenHandler_MsgErrorUI::OnClickDialog);
  SetPrimaryRevealer(MainPanel.Get());
}

// The box's one answer is what the failure needs (a reboot): the back key gives it too, so the client is
// never left with its heartbeat off and nothing to bring it back.
bool ScreenHandler_MsgErrorUI::HandleDeviceBack() {
  OnClickDialog();
  return true;
}

void ScreenHandler_MsgErrorUI::SetContent(const std::string& title, const std::string& txt,
                                          MsgBox::Callback yesCallback) {
  ShowText(TxtTitle.Get(), title);
  ShowText(TxtContent.Get(), txt);
  m_OnYes = std::move(yesCallback);
}

void ScreenHandler_MsgErrorUI::OnClickDialog() {
  // The answer is taken out before it runs, so it can run only once per SetContent: a second
  // press, or the back key after a click, finds nothing stored and just closes the box. The
  // explicit null is needed because a moved-from std::function is left in an unspecified state.
  MsgBox::Callback answer = std::move(m_OnYes);
  m_OnYes = nullptr;
  RunCallback(answer);
  ClickCloseButton();
}

void ScreenHandler_MsgErrorUI::ClickCloseButton() {
  Close<ScreenHandler_MsgErrorUI>(*this);
}

// --- ScreenHandler_MsgPopupUI ------------------------------------------------------------------------------

void ScreenHandler_MsgPopupUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("TxtContent", TxtContent).Add("m_Animator", m_Animator);
}

void ScreenHandler_MsgPopupUI::OnScreenInit() {
  FindPart(TxtContent, Object(), "Note/Text");
  // An animator already set in the field wins; the search through the children is only the
  // fallback.
  if (!m_Animator) m_Animator = Object().GetComponentInChildren<engine::Animator>(true);
}

// Starts the animation and the clock over. A warning shown again after 3 s therefore stays for a
// full 3.5 s more, not for the remaining half second.
void ScreenHandler_MsgPopupUI::OnScreenShow() {
  if (m_Animator) m_Animator->Play(kAnimState);
  m_CurTime = 0;
  m_Show = true;
}

// Adds up frame times and closes on the first frame that reaches the limit: with frames of 0.5 s,
// that is the seventh.
void ScreenHandler_MsgPopupUI::OnUpdate() {
  if (!m_Show) return;
  m_CurTime += GetTime().DeltaTime();
  if (m_CurTime >= kShowSeconds) {
    // Cleared before closing, so that an update arriving afterwards does not ask for the close
    // again.
    m_Show = false;
    Close<ScreenHandler_MsgPopupUI>(*this);
  }
}

void ScreenHandler_MsgPopupUI::SetMsg(const std::string& txt) {
  ShowText(TxtContent.Get(), txt);
}

// --- CommonAwardUI -----------------------------------------------------------------------------------------

void CommonAwardUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_title", m_title).Add("m_Des", m_Des).Add("m_RewardGridLayoutGroup", m_RewardGridLayoutGroup);
  fields.Add("m_RewardSlot", m_RewardSlot).Add("Sound", Sound).Add("BtnOk", BtnOk);
  fields.Action("OnClickClose", this, &CommonAwardUI::OnClickClose);
}

void CommonAwardUI::OnScreenInit() {
  FindPart(m_title, Object(), kTitlePath);
  Wire(BtnOk, this, &CommonAwardUI::OnClickOK);
  // The sample is only copied from, so it must not show up as a reward itself.
  if (m_RewardSlot) m_RewardSlot->SetActive(false);
}

// The back key counts as closing, not as OK: the list is hidden and okCallback does not run.
bool CommonAwardUI::HandleDeviceBack() {
  OnClickClose();
  return true;
}

// Tiles already in the grid are reused before new ones are cloned. With 3 tiles and 5 rewards, the
// first three are refilled and two are added; a later list of 2 refills the first two and leaves
// the other three hidden.
void CommonAwardUI::RefreshUI(const std::vector<TorvProtocol::GeneralCardData>& rewards,
                              const std::string& title, const std::string& des, MsgBox::Callback okCallback) {
  // The previous answer only hid this screen, so a reused one has to be made visible again.
  if (!IsVisible()) ScreenHandlerUI5::SetVisible(true);
  if (Sound) Sound->PlaySoundDelay();
  ShowText(m_title.Get(), title);
  ShowText(m_Des.Get(), des);
  if (m_RewardGridLayoutGroup) {
    engine::SceneObject& grid = m_RewardGridLayoutGroup->Object();
    // Hides the tiles of the previous list first; otherwise a shorter list would still show old
    // rewards at its end.
    for (engine::SceneObject* child : grid.Children())
      child->SetActive(false);
    for (size_t i = 0; i < rewards.size(); ++i) {
      engine::SceneObject* slot = nullptr;
      // The child count is read anew on each pass because every clone adds to it.
      if (static_cast<int>(i) < grid.ChildCount()) {
        slot = &grid.Child(static_cast<int>(i));
      } else if (m_RewardSlot) {
        slot = &engine::Clone(*m_RewardSlot, &grid);
      }
      // With the tiles used up and no sample to copy, the remaining rewards are not shown.
      if (!slot) break;
      // Needed for clones as well: the sample was switched off in OnScreenInit, and its copies
      // start out the same way.
      slot->SetActive(true);
      if (auto* item = slot->GetComponent<ItemSlotBase>()) item->SetBaseData(rewards[i]);
    }
    m_RewardGridLayoutGroup->ResetPosition();
  }
  m_OnOk = std::move(okCallback);
}

void CommonAwardUI::OnClickOK() {
  // Hidden before the answer runs, because the answer may call RefreshUI with the next list;
  // hiding afterwards would make that new list vanish.
  ScreenHandlerUI5::SetVisible(false);
  // Taken out and cleared first for the same reason: RefreshUI called from the answer stores a new
  // m_OnOk, which a later reset would wipe out.
  MsgBox::Callback answer = std::move(m_OnOk);
  m_OnOk = nullptr;
  RunCallback(answer);
}

void CommonAwardUI::OnClickClose() {
  ScreenHandlerUI5::SetVisible(false);
}
