// A downloaded archive is an LZMA stream: its 5 property bytes, the decoded size and the coded data. Any
// bytes, decoded a slice at a time as the download does, give exactly the declared size or LzmaDecoder's
// Error; the output never runs past the declared size and the progress only grows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/archives/LzmaDecoder.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr size_t kHeaderBytes = 13;
// The archive list states each archive's size; the largest archives are a few megabytes.
constexpr uint64_t kLargestArchive = 4u << 20;
constexpr uint64_t kStepBytes = 64u << 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeaderBytes) return 0;
  uint64_t declared = 0;
  for (int i = 0; i < 8; ++i)
    declared |= static_cast<uint64_t>(data[5 + i]) << (8 * i);
  if (declared > kLargestArchive) return 0;

  LzmaDecoder coder;
  uint64_t written = 0;
  try {
    coder.SetDecoderProperties(std::span<const uint8_t>(data, 5));
    Check(coder.Lc() <= 8 && coder.Lp() <= 4 && coder.Pb() <= 4);
    coder.CodeInit(
        std::span<const uint8_t>(data + kHeaderBytes, size - kHeaderBytes),
        [&](std::span<const uint8_t> bytes) { written += bytes.size(); }, size, declared);
    float progress = 0.0f;
    while (!coder.Finished()) {
      const float now = coder.CodeUpdate(kStepBytes);
      Check(now >= progress && now <= 1.0f);
      progress = now;
      Check(written == coder.DecodedPosition() && written <= declared);
    }
    Check(written == declared);
    Check(coder.CodeUpdate(kStepBytes) == 1.0f);
    coder.CodeEnd();
  } catch (const LzmaDecoder::Error&) {
    Check(written <= declared);
  }
  return 0;
}
