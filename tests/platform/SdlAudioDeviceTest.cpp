/*
 * Plays a generated WAV file through SDL's dummy driver, then asks for a driver that does not
 * exist. ScopedAudio decides what AudioDevice::Current() returns: the device while it lives, null
 * after its scope ends or when none could be opened. The driver variable is therefore set before
 * each ScopedAudio is built.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/SdlAudioDevice.h"

namespace platform {
namespace {

// One second of 16-bit stereo silence at 44100 frames a second.
std::vector<uint8_t> Wave() {
  constexpr uint32_t kRate = 44100, kBytes = kRate * 4;
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(uint8_t(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk, 8 for the
  // data header, then 176400 bytes of samples.
  u32(36 + kBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  // Little-endian 16-bit pairs: format 1 is PCM, then 2 channels.
  out.insert(out.end(), {1, 0, 2, 0});
  u32(kRate);
  u32(kRate * 4);
  // 4 bytes a frame, 16 bits a sample.
  out.insert(out.end(), {4, 0, 16, 0});
  tag("data");
  u32(kBytes);
  out.resize(out.size() + kBytes, 0);
  return out;
}

TEST(SdlAudioDeviceTest, PlaysOnTheDummyDriverAndIsAbsentWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    ScopedAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    engine::AudioDevice* device = engine::AudioDevice::Current();
    std::vector<uint8_t> bytes = Wave();
    auto clip = engine::AudioClip::Load("hum", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 1, 0.01f);
    std::vector<uint8_t> junk(100, 7);
    EXPECT_EQ(device->Decode("junk", junk), nullptr);

    uint64_t voice = device->Play(*clip, 0.5f, false);
    EXPECT_NE(voice, 0u);
    device->Pause(voice);
    device->Resume(voice);
    device->Stop(voice);
    device->SetVolume(voice, 1);  // a stopped voice is ignored, whatever now plays on its channel
  }
  EXPECT_EQ(engine::AudioDevice::Current(), nullptr);

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ScopedAudio silent;
  EXPECT_FALSE(silent.HasDevice());
  EXPECT_EQ(engine::AudioDevice::Current(), nullptr);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace platform
