/*
 * Opens and closes the shared message displays for the rest of the program: plain, icon, reward
 * and error boxes, a popup line, a waiting hint and a news ticker. The boxes and the popup are
 * screens from the menu registry; they are filled, lifted above whatever is shown and then
 * displayed. The hint and the ticker are bare templates placed at the top of the scene, with
 * handles kept here to find and destroy them. The button and delay setters act on the plain box
 * alone, so they have to follow OpenMsgBox.
 */
#include "ui/boxes/MsgBox.h"

#include <map>
#include <typeindex>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "foundation/DebugUtils.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/records/ResourceRecords.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"
#include "ui/boxes/MessageWidgets.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

MenuManagerTorv& Registry() {
  return *MenuManagerTorv::Instance();
}

// A template made at the top of the scene (not under the screens' root), or null when it cannot be.
engine::SceneObject* MakeAtTop(const char* name) {
  if (!engine::Scene::HasCurrent()) return nullptr;
  // A template that fails to load is logged and becomes null, so a missing hint or ticker does not
  // stop the caller.
  try {
    return &engine::Scene::Current().Instantiate(name);
  } catch (const std::exception& error) {
    DebugUtils::Error(fmt::format("Template {} cannot be loaded: {}", name, error.what()));
    return nullptr;
  }
}

// The boxes' own orders lie above every screen's own, up to the tutorial's mask; a feature may still lift a
// screen over the others at run time (the shop, at 200 to 400 over the screen that opened it). A box opened
// then is lifted as far, keeping its place among the boxes, so nothing hides it.
constexpr int kHighestOwnOrder = 100;

// With an own order of 60, a highest shown order of 300 gives 360, while a highest of 80 is within
// the usual range and leaves 60.
void ShowOverLiftedScreens(ScreenHandlerUI5& box) {
  auto* canvas = box.Object().GetComponent<engine::Canvas>();
  if (!canvas) return;
  static std::map<std::type_index, int> s_OwnOrders;  // each box's order as its template gives it
  // try_emplace stores the order only the first time a box type comes by. Later calls may find the
  // canvas still lifted, and reading it again would add one lift on top of another.
  const int own = s_OwnOrders.try_emplace(std::type_index(typeid(box)), canvas->SortOrder()).first->second;
  // The box itself is passed along so that its own order can be left out of the comparison.
  const int highest = Registry().HighestShownOrder(&box);
  canvas->SetSortOrder(highest > kHighestOwnOrder ? own + highest : own);
}

}  // namespace

MsgBox& MsgBox::Instance() {
  static MsgBox* instance = new MsgBox();  // lives for the whole run
  return *instance;
}

ScreenHandler_MsgBoxUI* MsgBox::OpenPlainBox() const {
  return m_MsgBoxHandler.Get();
}

// Returns false when no box could be created; the callbacks are then dropped without being run.
bool MsgBox::OpenMsgBox(eMsgStyle style, const std::string& title, const std::string& txt,
                        Callback yesCallback, Callback noCallback) {
  auto* box = Registry().CreateMenu<ScreenHandler_MsgBoxUI>(true);
  // Stored before the null test, so a failed creation also clears the handle of an earlier box and
  // the style setters do nothing.
  m_MsgBoxHandler = box;
  if (!box) return false;
  box->SetMsgBox(style, title, txt, std::move(yesCallback), std::move(noCallback));
  ShowOverLiftedScreens(*box);
  box->ShowScreen(false);
  return true;
}

void MsgBox::CloseMsgBox() {
  if (m_MsgBoxHandler) Registry().CloseMenu<ScreenHandler_MsgBoxUI>(0);
  m_MsgBoxHandler = nullptr;
}

// The box is not remembered in m_MsgBoxHandler, so CloseMsgBox and the button setters do not reach
// it.
bool MsgBox::OpenMsgBoxWithIcon(eMsgStyle style, const std::string& icon, const std::string& title,
                                const std::string& txt, Callback yesCallback, Callback noCallback,
                                int32_t costId, int32_t price) {
  auto* box = Registry().CreateMenu<ScreenHandler_MsgBoxWithIconUI>(true);
  if (!box) return false;
  box->SetMsgBox(style, icon, title, txt, std::move(yesCallback), std::move(noCallback), costId, price);
  ShowOverLiftedScreens(*box);
  box->ShowScreen(false);
  return true;
}

bool MsgBox::OpenMsgBoxWithRewards(const std::vector<TorvProtocol::GeneralCardData>& rewards,
                                   const std::string& title, const std::string& txt, Callback okCallback) {
  auto* box = Registry().CreateMenu<CommonAwardUI>(true);
  if (!box) return false;
  ShowOverLiftedScreens(*box);
  box->RefreshUI(rewards, title, txt, std::move(okCallback));
  return true;
}

bool MsgBox::OpenPopupMsg(const std::string& txt) {
  ScreenHandler_MsgPopupUI* popup = m_MsgPopupHandler.Get();
  // The popup is reused between messages, and a new one is made only when the old is gone or being
  // destroyed.
  if (!popup || popup->IsDestroying()) {
    popup = Registry().CreateMenu<ScreenHandler_MsgPopupUI>(true);
    m_MsgPopupHandler = popup;
  }
  if (!popup) return false;
  // A popup that is still up is hidden before its text changes, so each message starts its showing
  // afresh.
  popup->HideScreen(true);
  popup->SetMsg(txt);
  ShowOverLiftedScreens(*popup);
  popup->ShowScreen(true);
  return true;
}

bool MsgBox::OpenErrorMsgBox(const std::string& title, const std::string& txt, Callback yesCallback,
                             bool stopHeartBeat) {
  auto* box = Registry().CreateMenu<ScreenHandler_MsgErrorUI>(true);
  if (!box) return false;
  box->SetContent(title, txt, std::move(yesCallback));
  ShowOverLiftedScreens(*box);
  box->ShowScreen(false);
  // Reached only once the box exists: if it cannot be created, the heartbeat goes on.
  if (stopHeartBeat) NetworkEngine::instance().StopHeartBeat();
  return true;
}

// Opening is not counted: a second call reuses the same hint, and a single CloseWaitingHint
// removes it.
void MsgBox::OpenWaitingHint() {
  if (!m_WaitingHint || m_WaitingHint->IsDestroying()) m_WaitingHint = MakeAtTop(kWaitingHintTemplate);
  if (m_WaitingHint) m_WaitingHint->SetActive(true);
}

void MsgBox::CloseWaitingHint() {
  if (m_WaitingHint) engine::Destroy(*m_WaitingHint);
  m_WaitingHint = nullptr;
}

void MsgBox::OpenRollingText(const std::string& txt) {
  if (!m_RollingTxtCtrl || m_RollingTxtCtrl->IsDestroying()) {
    m_RollingTxtCtrl = nullptr;
    if (engine::SceneObject* ticker = MakeAtTop(kTickerTemplate)) {
      m_RollingTxtCtrl = ticker->GetComponentInChildren<RollingTextController>(true);
      if (!m_RollingTxtCtrl) {
        DebugUtils::Error(fmt::format("Template {} carries no RollingTextController", kTickerTemplate));
        // Without a controller no handle to this object would be kept, and CloseRollingText could
        // never remove it, so it is destroyed here.
        engine::DestroyImmediate(*ticker);
      }
    }
  }
  if (m_RollingTxtCtrl) m_RollingTxtCtrl->SetContent(txt);
}

void MsgBox::CloseRollingText() {
  // The controller may sit deep inside the template, so the whole tree is destroyed from its root.
  if (m_RollingTxtCtrl) engine::Destroy(m_RollingTxtCtrl->Object().Root());
  m_RollingTxtCtrl = nullptr;
}

// Does nothing when no plain box is open, as do the two setters after it.
void MsgBox::SetYesBtnStyle(const std::string& btnText, int btnColor) {
  if (ScreenHandler_MsgBoxUI* box = OpenPlainBox()) {
    ShowText(box->TextBtnYes.Get(), btnText);
    box->SetYesBtnImg(btnColor);
  }
}

void MsgBox::SetNoBtnStyle(const std::string& btnText, int btnColor) {
  if (ScreenHandler_MsgBoxUI* box = OpenPlainBox()) {
    ShowText(box->TextBtnNo.Get(), btnText);
    box->SetNoBtnImg(btnColor);
  }
}

void MsgBox::SetOkBtnStyle(const std::string& btnText, int btnColor) {
  if (ScreenHandler_MsgBoxUI* box = OpenPlainBox()) {
    ShowText(box->TextBtnOk.Get(), btnText);
    box->SetOkBtnImg(btnColor);
  }
}

void MsgBox::SetDelayShow(float delay, bool canClick) {
  // Zero means no delay was asked for and leaves the box untouched, canClick included.
  if (delay == 0) return;
  if (ScreenHandler_MsgBoxUI* box = OpenPlainBox()) box->SetDelay(delay, canClick);
}

// Tells whether a hint object is held, not whether it is active.
bool MsgBox::IsWaitingHintShown() const {
  return static_cast<bool>(m_WaitingHint);
}
