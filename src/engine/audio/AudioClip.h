#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A decoded sound: effects from wave files, music from compressed ones. What the sound device made of the
// bytes stays behind `Handle`; with no device a clip still knows its length (read from a wave file's
// header), so sources play their silent course and report playing for as long as a heard one would.
class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds, std::shared_ptr<void> handle = nullptr)
      : m_Name(std::move(name)), m_Length(lengthSeconds), m_Handle(std::move(handle)) {}

  const std::string& Name() const { return m_Name; }
  float Length() const { return m_Length; }
  const std::shared_ptr<void>& Handle() const { return m_Handle; }

  // Decodes through the current device, or only reads the length when there is none. Null (and a warning)
  // for bytes that are no sound.
  static std::shared_ptr<AudioClip> Load(const std::string& name, std::span<const uint8_t> bytes);
  // The playing time of a RIFF wave file, or a negative number when the bytes are not one.
  static float WaveLength(std::span<const uint8_t> bytes);

 private:
  std::string m_Name;
  float m_Length;
  std::shared_ptr<void> m_Handle;
};

// The speakers. The platform installs one when the system has an audio device; without one every source
// plays in silence and nothing fails. A voice is one clip playing once or looping.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Null when the bytes cannot be decoded.
  virtual std::shared_ptr<AudioClip> Decode(const std::string& name, std::span<const uint8_t> bytes) = 0;
  // A voice id (0 when no voice is free), starting at the given volume from 0 to 1.
  virtual uint64_t Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  virtual void Pause(uint64_t voice) = 0;
  virtual void Resume(uint64_t voice) = 0;
  virtual void Stop(uint64_t voice) = 0;

  static AudioDevice* Current() { return s_Current; }
  static void SetCurrent(AudioDevice* device) { s_Current = device; }

 private:
  static inline AudioDevice* s_Current = nullptr;
};

}  // namespace engine
