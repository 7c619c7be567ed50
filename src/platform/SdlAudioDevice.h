#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace platform {

// The speakers through SDL's mixer: effects and music are all decoded whole into memory and played on
// mixing channels. `Open` gives null (and one line in the log) when the system has no audio device, and the
// game then plays in silence.
class SdlAudioDevice final : public engine::AudioDevice {
 public:
  static constexpr int kChannels = 32;

  static std::unique_ptr<SdlAudioDevice> Open();
  ~SdlAudioDevice() override;

  std::shared_ptr<engine::AudioClip> Decode(const std::string& name, std::span<const uint8_t> bytes) override;
  uint64_t Play(const engine::AudioClip& clip, float volume, bool loop) override;
  void SetVolume(uint64_t voice, float volume) override;
  void Pause(uint64_t voice) override;
  void Resume(uint64_t voice) override;
  void Stop(uint64_t voice) override;

 private:
  SdlAudioDevice() = default;
  // The channel of a voice that still plays what it was given, or -1.
  int ChannelOf(uint64_t voice) const;

  int m_Frequency = 0;
  int m_BytesPerFrame = 0;
  std::vector<uint32_t> m_Generation = std::vector<uint32_t>(kChannels, 0);
};

// Installs the device as the engine's current one for as long as it lives.
class ScopedAudio {
 public:
  ScopedAudio();
  ~ScopedAudio();
  ScopedAudio(const ScopedAudio&) = delete;
  ScopedAudio& operator=(const ScopedAudio&) = delete;
  bool HasDevice() const { return m_Device != nullptr; }

 private:
  std::unique_ptr<SdlAudioDevice> m_Device;
};

}  // namespace platform
