/*
 * Makes clips from sound bytes. With a current device, Load leaves everything to its decoder;
 * without one it measures the length itself, through WaveLength for wave files, and gives a clip
 * that has a length but no handle. WaveLength walks the file's chunks and divides the data size by
 * the byte rate found earlier.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/scene/Log.h"

namespace engine {
namespace {

// Little-endian, as RIFF stores its numbers; the caller must have checked that four bytes are
// there.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
  return uint16_t(bytes[at] | bytes[at + 1] << 8);
}
bool Tag(std::span<const uint8_t> bytes, size_t at, const char* tag) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

float AudioClip::WaveLength(std::span<const uint8_t> bytes) {
  if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return -1;
  uint32_t bytesPerSecond = 0;
  // The first chunk follows the 12-byte RIFF header, and each needs 8 bytes for its tag and size.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size = ReadU32(bytes, at + 4);
    size_t body = at + 8;
    if (Tag(bytes, at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) {
      bytesPerSecond = ReadU32(bytes, body + 8);
      if (ReadU16(bytes, body + 2) == 0) return -1;  // no channels
    } else if (Tag(bytes, at, "data")) {
      if (bytesPerSecond == 0) return -1;
      size_t present = std::min<size_t>(size, bytes.size() - body);  // a cut file plays what it has
      // For example, 44100 bytes at 88200 bytes a second last 0.5 seconds.
      return static_cast<float>(static_cast<double>(present) / bytesPerSecond);
    }
    // Chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at 26.
    at = body + size + (size & 1);
    if (at < body) break;  // a size that wraps
  }
  return -1;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name, std::span<const uint8_t> bytes) {
  if (AudioDevice* device = AudioDevice::Current()) {
    auto clip = device->Decode(name, bytes);
    if (!clip) LogWarning("Sound {} could not be decoded", name);
    return clip;
  }
  float length = WaveLength(bytes);
  if (length < 0) {
    // Compressed music cannot be measured without a decoder: it counts as ended at once.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
      length = 0;
    else {
      LogWarning("Sound {} is neither a wave nor an Ogg file", name);
      return nullptr;
    }
  }
  return std::make_shared<AudioClip>(name, length);
}

}  // namespace engine
