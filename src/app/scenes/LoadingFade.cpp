/*
 * Fades a full-screen image by a timer advanced in OnFrame. FadeIn and FadeOut set the direction,
 * timer and callback and switch the image on, and its enabled flag then marks a running fade. Both
 * directions share one timer, so a new request replaces the fade in progress.
 */
#include "app/scenes/LoadingFade.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

TORV_COMPONENT(LoadingFade);

void LoadingFade::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("FadeImage", FadeImage).Add("FADEOUT_TIME", FADEOUT_TIME).Add("FADEIN_TIME", FADEIN_TIME);
}

void LoadingFade::OnCreate() {
  // The object has to outlive a scene change for a fade to span it.
  Object().SetPersistent();
  // The image covers the whole screen whatever its size.
  if (FadeImage) {
    if (auto* rect = FadeImage->Object().GetComponent<engine::RectTransform>()) {
      rect->SetAnchors({0, 0}, {1, 1});
      rect->SetSizeDelta({0, 0});
    }
    // Nothing shows until a fade starts.
    FadeImage->SetEnabled(false);
  }
}

void LoadingFade::OnFirstFrame() {
  if (!FadeImage) engine::Destroy(Object());
}

void LoadingFade::FadeIn(bool immediately, bool autoDestroy, std::function<void()> callback) {
  fadeIn = true;
  // An immediate fade starts with its time used up, so the next OnFrame finishes it. The callback
  // runs from there, not inside this call.
  m_Timer = immediately ? FADEIN_TIME : 0;
  m_AutoDestroy = autoDestroy;
  m_FadeInCallback = std::move(callback);
  if (!FadeImage) return;
  FadeImage->SetEnabled(true);
  FadeImage->SetColor(immediately ? engine::Color::Clear() : engine::Color::Black());
}

void LoadingFade::FadeOut(bool immediately, bool autoDestroy, std::function<void()> callback) {
  fadeIn = false;
  m_Timer = immediately ? FADEOUT_TIME : 0;
  m_AutoDestroy = autoDestroy;
  m_FadeOutCallback = std::move(callback);
  if (!FadeImage) return;
  FadeImage->SetEnabled(true);
  FadeImage->SetColor(immediately ? engine::Color::Black() : engine::Color::Clear());
}

void LoadingFade::FadeOutBGM(engine::AudioSource* audioSource) {
  audio = audioSource;
}

void LoadingFade::OnFrame() {
  engine::UIImage* image = FadeImage.Get();
  if (!image || !image->Enabled()) return;
  m_Timer += GetScene().GetTime().DeltaTime();
  if (fadeIn) {
    // A time of zero or less counts as complete, which avoids dividing by zero.
    float t = FADEIN_TIME > 0 ? std::clamp(m_Timer / FADEIN_TIME, 0.0f, 1.0f) : 1.0f;
    engine::Color colour = engine::Color::Lerp(engine::Color::Black(), engine::Color::Clear(), t);
    image->SetColor(colour);
    // The fade ends slightly early: at the default 5 seconds, alpha reaches 0.05 after about 4.75.
    // Fading out ends at 0.95, about 1.43 of 1.5 seconds.
    if (colour.a <= kFadeInDoneAlpha) Finish(*image, true);
  } else {
    float t = FADEOUT_TIME > 0 ? std::clamp(m_Timer / FADEOUT_TIME, 0.0f, 1.0f) : 1.0f;
    engine::Color colour = engine::Color::Lerp(engine::Color::Clear(), engine::Color::Black(), t);
    image->SetColor(colour);
    if (colour.a >= kFadeOutDoneAlpha) Finish(*image, false);
  }
}

void LoadingFade::Finish(engine::UIImage& image, bool fadedIn) {
  image.SetColor(fadedIn ? engine::Color::Clear() : engine::Color::Black());
  // The image goes off before the callback, so a fade started by the callback can switch it on
  // again and keep running.
  image.SetEnabled(false);
  // A copy is called because the callback may start a new fade, which replaces the stored
  // function.
  std::function<void()> callback = fadedIn ? m_FadeInCallback : m_FadeOutCallback;
  if (callback) callback();
  if (m_AutoDestroy) engine::DestroyImmediate(Object());
}
