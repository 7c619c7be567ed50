#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/templates/Fields.h"

namespace engine {
class Button;
struct PointerEventData;
class SceneObject;
}  // namespace engine
class ScreenHandlerUI5;
class UI_Event;

// The click sound of a button, played through the UI channel when the sound settings allow it.
class UISound : public engine::Component {
 public:
  static constexpr int32_t kNoSound = 0;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

  // Plays the sound after `wait` seconds of game time.
  engine::Task PlaySound(float wait);
  // Plays the sound now, if it has one and the effects (or, for music, the music) are switched on.
  void PlaySound();
  // What the button's click does: nothing when UseSound is off; otherwise the sound, after PlayDelay.
  void PlaySoundDelay();
  // How many times the sound went out.
  int PlayedCount() const { return m_Played; }

  bool UseSound = true;
  int32_t m_SoundID = kNoSound;  // a row of the sound table
  bool isBGM = false;
  float PlayDelay = 0;

 private:
  int m_Played = 0;
};

// A short grow while a button is held, and back on release.
class ButtonScale : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnPressIn(engine::PointerEventData& data, UI_Event& hub);
  void OnPressOut(engine::PointerEventData& data, UI_Event& hub);

  engine::Vec3 ScaleFrom{1, 1, 1};
  engine::Vec3 ScaleTo{1.05f, 1.05f, 1.05f};
  engine::Ref<engine::SceneObject> m_trans;
  float m_Time = 0.5f;
};

// A highlight frame that moves under whichever button is selected.
class ButtonBorder : public engine::Component {
 public:
  // Puts the frame under the button, drawn beneath its graphics, centred and unscaled, and shows it.
  void MoveTo(engine::SceneObject& button);
};

// The base of small behaviours of one button: it registers its click once and steps each frame.
class SimpleButtonClick : public engine::Component {
 public:
  void OnCreate() override { Init(); }
  void OnFrame() override { DoUpdate(); }

  virtual void Init();
  virtual void OnButtonClick() = 0;
  virtual void DoUpdate() = 0;

  engine::Ref<engine::Button> m_Button;
};

// A link to another place of the game that first closes the screens it was told about.
class GotoLink : public engine::Component {
 public:
  void AddScreenHandlerToCloseOnGoto(ScreenHandlerUI5* screen);
  void ClearScreenToClose() { m_Screens2Close.clear(); }
  // Closes the listed screens in order and forgets them; links that lead somewhere open it after this.
  virtual void OnTriggerGoto();

  std::vector<engine::Ref<ScreenHandlerUI5>> m_Screens2Close;
};

// Lets an animation call the listeners configured on it at a chosen moment.
class TriggerAnimEvent : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void DoTriggerAnimEvent();

  std::vector<engine::Action> myOstraEvent;
};
