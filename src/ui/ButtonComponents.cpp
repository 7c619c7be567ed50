/*
 * Gives UI buttons their click sound, press scaling, highlight frame, click hook and
 * screen-closing links, each as a separate component. UISound and SimpleButtonClick listen to the
 * engine button's OnClick, while ButtonScale listens to the press and release events of a UI_Event
 * hub. A sound passes from the click through the optional delay to the settings check before it
 * reaches SovoSound. GotoLink gathers screens beforehand and closes them through the menu manager
 * when it is triggered.
 */
#include "ui/ButtonComponents.h"

#include <algorithm>
#include <typeindex>

#include "app/shell/OptionsPanel.h"
#include "app/sound/SovoSound.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Selectable.h"
#include "foundation/DebugUtils.h"
#include "foundation/PrefsManager.h"
#include "ui/MenuManager.h"
#include "ui/UI_Event.h"

TORV_COMPONENT(UISound);
TORV_COMPONENT(ButtonScale);
TORV_COMPONENT(ButtonBorder);
TORV_COMPONENT(SimpleButtonClick);
TORV_COMPONENT(GotoLink);
TORV_COMPONENT(TriggerAnimEvent);

namespace {

// The stored sound switches read 2 for on.
constexpr int kSwitchedOn = 2;

}  // namespace

// --- UISound -----------------------------------------------------------------------------------------------

void UISound::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("UseSound", UseSound)
      .Add("m_SoundID", m_SoundID)
      .Add("isBGM", isBGM)
      .Add("PlayDelay", PlayDelay);
}

void UISound::OnFirstFrame() {
  // Decides whether to listen at all, so turning UseSound on after the first frame adds no
  // listener. Turning it off later does work, because PlaySoundDelay tests it again on each click.
  if (!UseSound) return;
  if (auto* button = Object().GetComponent<engine::Button>())
    button->OnClick.Add(this, &UISound::PlaySoundDelay);
}

engine::Task UISound::PlaySound(float wait) {
  co_await engine::Seconds(wait);
  // The settings are tested after the wait, so a switch changed during the delay still counts.
  PlaySound();
}

void UISound::PlaySound() {
  if (m_SoundID == kNoSound) return;
  // The options panel's switch, while it exists, counts as well as the stored one.
  const char* setting = isBGM ? "isMusic" : "isSFX";
  const OptionsPanel* options = OptionsPanel::Instance();
  const bool panelOn = options && (isBGM ? options->isMusic : options->isSFX);
  // With no panel the stored value alone decides: 2 goes on, any other value ends the call here.
  if (!panelOn && PrefsManager::getInst()->GetInt(setting) != kSwitchedOn) return;
  ++m_Played;
  SovoSound& sound = SovoSound::Instance();
  if (sound.EffectsOn())
    sound.PlaySound(static_cast<int>(m_SoundID), sound.LoadUIAudioSource(), SovoSound::SoundType::UI, 0);
}

void UISound::PlaySoundDelay() {
  if (!UseSound) return;
  if (PlayDelay > 0) {
    StartTask(PlaySound(PlayDelay));
  } else {
    PlaySound();
  }
}

// --- ButtonScale -------------------------------------------------------------------------------------------

void ButtonScale::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("ScaleFrom", ScaleFrom).Add("ScaleTo", ScaleTo).Add("m_trans", m_trans).Add("m_Time", m_Time);
}

void ButtonScale::OnFirstFrame() {
  if (!m_trans) m_trans = &Object();
  UI_Event& hub = UI_Event::Get(Object(), false);
  hub.onDown.Add(this, &ButtonScale::OnPressIn);
  hub.onUp.Add(this, &ButtonScale::OnPressOut);
}

void ButtonScale::OnPressIn(engine::PointerEventData&, UI_Event&) {
  // The engine:: prefix is needed, because inside this class plain ScaleTo names the target scale
  // field, which hides the tween function.
  if (m_trans) engine::ScaleTo(*m_trans, ScaleTo, m_Time);
  DebugUtils::Log("OnPressIn");
}

void ButtonScale::OnPressOut(engine::PointerEventData&, UI_Event&) {
  // Release goes to the configured ScaleFrom, not to the scale the object had before the press, so
  // an object that rests at 1.2 needs ScaleFrom set to 1.2.
  if (m_trans) engine::ScaleTo(*m_trans, ScaleFrom, m_Time);
  DebugUtils::Log("OnPressOut");
}

// --- ButtonBorder ------------------------------------------------------------------------------------------

void ButtonBorder::MoveTo(engine::SceneObject& button) {
  engine::SceneObject& border = Object();
  if (border.Parent() != &button) border.SetParent(&button, false);
  // Sibling order, position and scale are relative to the parent, so they are set after the frame
  // has joined its new button.
  border.SetAsFirstSibling();
  border.SetLocalPosition({0, 0, 0});
  border.SetLocalScale({1, 1, 1});
  border.SetActive(true);
}

// --- SimpleButtonClick -------------------------------------------------------------------------------------

void SimpleButtonClick::Init() {
  m_Button = Object().GetComponent<engine::Button>();
  if (!m_Button) {
    DebugUtils::Error("SimpleButtonClicker expects a Button component. Please fix in editor.");
    return;
  }
  // Removing before adding keeps one registration when Init runs again, so one click gives one
  // OnButtonClick.
  m_Button->OnClick.Remove(this, &SimpleButtonClick::OnButtonClick);
  m_Button->OnClick.Add(this, &SimpleButtonClick::OnButtonClick);
}

// --- GotoLink ----------------------------------------------------------------------------------------------

void GotoLink::AddScreenHandlerToCloseOnGoto(ScreenHandlerUI5* screen) {
  if (!screen) return;
  engine::Ref<ScreenHandlerUI5> ref(screen);
  if (std::find(m_Screens2Close.begin(), m_Screens2Close.end(), ref) == m_Screens2Close.end()) {
    m_Screens2Close.push_back(ref);
  }
}

void GotoLink::OnTriggerGoto() {
  for (auto& screen : m_Screens2Close) {
    if (!screen) continue;
    const auto& open = *screen;
    // Menus are closed by class. typeid on a reference to a polymorphic object yields its run-time
    // type, so the concrete screen is named, not ScreenHandlerUI5.
    MenuManagerTorv::Instance()->CloseMenu(std::type_index(typeid(open)));
  }
  m_Screens2Close.clear();
}

// --- TriggerAnimEvent --------------------------------------------------------------------------------------

void TriggerAnimEvent::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("myOstraEvent", myOstraEvent);
}

void TriggerAnimEvent::DoTriggerAnimEvent() {
  for (const engine::Action& listener : myOstraEvent)
    listener.Invoke();
}
