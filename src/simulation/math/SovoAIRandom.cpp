#include "simulation/math/SovoAIRandom.h"

#include <cstdint>

namespace AILib {
namespace {

bool FitsInt32(int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}

}  // namespace

int32_t SovoAIRandom::Int(int32_t min, int32_t max) {
  if (min >= max) return min;
  // The magnitude of the signed reading; the one word read as -2^31 counts as 2^31.
  const int32_t signedWord = static_cast<int32_t>(random());
  const uint32_t magnitude =
      signedWord < 0 ? 0u - static_cast<uint32_t>(signedWord) : static_cast<uint32_t>(signedWord);
  // The range in 32 bits, as the generator has always taken it; a range too wide for that is taken whole.
  const int64_t wide = static_cast<int64_t>(max) - min;
  const uint32_t range = static_cast<uint32_t>(wide);
  return static_cast<int32_t>(static_cast<int64_t>(min) + magnitude % range);
}

int64_t SovoAIRandom::Long(int64_t min, int64_t max) {
  if (min >= max) return min;
  // Every caller's bounds lie in 32 bits: one draw.
  if (FitsInt32(min) && FitsInt32(max)) return Int(static_cast<int32_t>(min), static_cast<int32_t>(max));
  // Wider bounds: the high half from the bounds' high halves, then a fresh word for the low half, folded
  // back into [min, max) when the two halves fall outside it.
  const int32_t high = Int(static_cast<int32_t>(min >> 32), static_cast<int32_t>(max >> 32));
  const uint32_t low = random();
  const int64_t candidate =
      static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low);
  if (candidate < min || candidate >= max) {
    const uint64_t span = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    return static_cast<int64_t>(static_cast<uint64_t>(min) + static_cast<uint64_t>(candidate) % span);
  }
  return candidate;
}

}  // namespace AILib
