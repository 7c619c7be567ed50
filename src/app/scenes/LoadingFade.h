#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class UIImage;
}  // namespace engine

// The full-screen fade image around scene loads: it fades in from black to clear, or out from clear to
// black, and then switches its image off, runs its callback and, when asked, destroys its object.
class LoadingFade : public engine::Component {
 public:
  static constexpr float kFadeInDoneAlpha = 0.05f;
  static constexpr float kFadeOutDoneAlpha = 0.95f;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

  void FadeIn(bool immediately, bool autoDestroy, std::function<void()> callback);
  void FadeOut(bool immediately, bool autoDestroy, std::function<void()> callback);
  void FadeOutBGM(engine::AudioSource* audioSource);

  engine::Ref<engine::UIImage> FadeImage;
  bool fadeIn = true;
  float FADEOUT_TIME = 1.5f;
  float FADEIN_TIME = 5.0f;
  float m_Timer = 0;
  bool m_AutoDestroy = false;
  std::function<void()> m_FadeInCallback;
  std::function<void()> m_FadeOutCallback;
  engine::Ref<engine::AudioSource> audio;

 private:
  void Finish(engine::UIImage& image, bool fadedIn);
};
