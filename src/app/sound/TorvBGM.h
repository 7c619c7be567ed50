#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

// Keeps the volume of the music source it sits on at what the player chose in the options.
class TorvBGM : public engine::Component {
 public:
  void OnCreate() override;
  void OnFirstFrame() override;

  // Repairs the stored music switch and volume: never set means on at half volume, off means volume 0, and
  // a volume of 0 with the music on goes back to half.
  static void CheckAudioPrefs();
  // Sets the source's volume; a negative value takes the stored music volume.
  void UpdateVolume(float volume);

 private:
  engine::Ref<engine::AudioSource> m_AudioSource;
};
