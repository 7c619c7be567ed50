#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class AudioMixer;

// The ears: sources far from the active listener (usually on the main camera) sound quieter.
class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // The listener heard by every source: the one enabled last that is still live, or null.
  static AudioListener* Current();
};

// A sound source on an object. It plays one clip of its own (started now or after a delay, paused, looped)
// and any number of one-shots over it; its volume, its distance to the listener and the volume of its mixer
// group make what is heard. Playing runs on unscaled time, so pausing the game does not bend the sound, and
// it runs the same with or without a sound device.
class AudioSource : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
  // Changing the clip stops what the source's own voice played.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float Volume() const { return m_Volume; }
  void SetVolume(float volume);  // clamped to 0..1
  bool Loop() const { return m_Loop; }
  void SetLoop(bool loop) { m_Loop = loop; }
  bool Mute() const { return m_Mute; }
  void SetMute(bool mute) { m_Mute = mute; }

  // 0 plays the same everywhere; 1 fades with the distance to the listener. In between blends the two.
  float SpatialBlend() const { return m_SpatialBlend; }
  void SetSpatialBlend(float blend);
  // Full volume up to the minimum distance, then falling as minimum / distance, and no lower than at the
  // maximum distance.
  float MinDistance() const { return m_MinDistance; }
  void SetMinDistance(float distance);
  float MaxDistance() const { return m_MaxDistance; }
  void SetMaxDistance(float distance);

  // The mixer group it sends to, as "Mixer/Group" or "Mixer" for its master group; empty for none.
  const std::string& Output() const { return m_Output; }
  void SetOutput(std::string output) { m_Output = std::move(output); }
  // The mixer named by the output, if it is registered.
  AudioMixer* OutputMixer() const;

  // Starts the clip from its beginning (a clip already playing restarts).
  void Play();
  // Starts it after this many seconds.
  void PlayDelayed(float seconds);
  // Plays a clip once over whatever the source plays, at a share of the source's volume; changing the
  // source's own clip or pausing it does not touch it, Stop ends it too.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  // Stops the own clip and every one-shot.
  void Stop();
  // Holds the own clip where it is; UnPause goes on from there.
  void Pause();
  void UnPause();

  // The own clip or a one-shot is sounding (or waiting out its delay); false while paused.
  bool IsPlaying() const;
  bool IsPaused() const { return m_Paused; }
  // Seconds into the own clip.
  float PlayTime() const { return m_Main.elapsed; }
  // What the listener hears of a voice at full scale: volume, distance and mixer together, 0 to 1.
  float HeardVolume() const;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float scale = 1;
    float delay = 0;    // seconds before it starts
    float elapsed = 0;  // seconds played
    uint64_t deviceVoice = 0;
    bool active = false;
    int64_t startFrame = -1;  // a voice started during a frame plays none of that frame's time
  };
  void Advance(Voice& voice, float seconds, bool loop);
  void Silence(Voice& voice);
  void Push(Voice& voice, float heard, bool loop);
  float DistanceGain() const;

  std::shared_ptr<AudioClip> m_Clip;
  float m_Volume = 1;
  bool m_Loop = false;
  bool m_Mute = false;
  bool m_Paused = false;
  float m_SpatialBlend = 0;
  float m_MinDistance = 1;
  float m_MaxDistance = 500;
  std::string m_Output;
  float m_LastNow = -1;
  Voice m_Main;
  std::vector<Voice> m_OneShots;
};

}  // namespace engine
