/*
 * Plays decoded clips on SDL_mixer channels and hands out voice ids that stop working once their
 * sound has ended or its channel has been reused. Play bumps the channel's generation and packs
 * both into the id; later calls unpack it through ChannelOf, which turns a stale id into a no-op.
 * ScopedAudio ties the device to the engine's current-device slot for its own lifetime.
 */
#include "platform/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Log.h"

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

// The low byte holds the channel plus one, so no id equals 0, which Play returns for failure.
// Channel 2 in generation 5 gives 5 * 256 + 3 = 1283.
uint64_t VoiceId(int channel, uint32_t generation) {
  return uint64_t(generation) << 8 | uint64_t(channel + 1);
}

// Scales 0..1 to the mixer's 0..128: 0.5 gives 64, and 1.7 is clamped to 128.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::LogInfo("No sound: {}", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
    engine::LogInfo("No sound: {}", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  Uint16 format = 0;
  int channels = 0;
  // Asks for the format actually in use, because Decode computes lengths from it.
  Mix_QuerySpec(&device->m_Frequency, &format, &channels);
  // 16-bit stereo gives 16 / 8 * 2 = 4 bytes; the minimum of 1 keeps the later division valid.
  device->m_BytesPerFrame = std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * channels);
  Mix_AllocateChannels(kChannels);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<engine::AudioClip> SdlAudioDevice::Decode(const std::string& name,
                                                          std::span<const uint8_t> bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (!chunk) return nullptr;
  std::shared_ptr<void> handle(chunk, [](void* held) { Mix_FreeChunk(static_cast<Mix_Chunk*>(held)); });
  // At 44100 Hz and 4 bytes per frame, 176400 bytes last one second.
  float length = static_cast<float>(double(chunk->alen) / m_BytesPerFrame / std::max(m_Frequency, 1));
  return std::make_shared<engine::AudioClip>(name, length, std::move(handle));
}

int SdlAudioDevice::ChannelOf(uint64_t voice) const {
  int channel = static_cast<int>(voice & 0xFF) - 1;
  // The range is tested before the channel is used as an index; voice 0 unpacks to channel -1 and
  // stops there.
  if (channel < 0 || channel >= kChannels || m_Generation[channel] != uint32_t(voice >> 8)) return -1;
  // A paused channel still counts as playing, which is what lets Resume find it.
  return Mix_Playing(channel) ? channel : -1;
}

uint64_t SdlAudioDevice::Play(const engine::AudioClip& clip, float volume, bool loop) {
  auto* chunk = static_cast<Mix_Chunk*>(clip.Handle().get());
  if (!chunk) return 0;
  // The first -1 takes any free channel; the last argument counts repeats, with -1 for endless.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: this sound is dropped
  Mix_Volume(channel, MixVolume(volume));
  return VoiceId(channel, ++m_Generation[channel]);
}

void SdlAudioDevice::SetVolume(uint64_t voice, float volume) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::Pause(uint64_t voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioDevice::Resume(uint64_t voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudioDevice::Stop(uint64_t voice) {
  if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

ScopedAudio::ScopedAudio() : m_Device(SdlAudioDevice::Open()) {
  if (m_Device) engine::AudioDevice::SetCurrent(m_Device.get());
}

ScopedAudio::~ScopedAudio() {
  // Clears the slot only if it still holds this device, and does so before m_Device is destroyed,
  // so the engine keeps no dangling pointer.
  if (m_Device && engine::AudioDevice::Current() == m_Device.get()) engine::AudioDevice::SetCurrent(nullptr);
}

}  // namespace platform
