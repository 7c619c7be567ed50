#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

// Keeps an agent's own sound source at the stored sound-effects volume; the options screen calls
// UpdateVolume on every agent's source when the player moves the effects slider.
class AgentAudioSourceController : public engine::Component {
 public:
  // Brings the effects switch ("isSFX": 0 never set, 1 off, 2 on) and "sfxVolume" into agreement.
  static void CheckAudioPrefs();
  // The source's volume: `v` when it is 0 or more, else the stored "sfxVolume".
  void UpdateVolume(float v);

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  engine::Ref<engine::AudioSource> audioSource;
};
