// Inflating any bytes gives the stream's data within the bound, or ZlibError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Zlib.h"

namespace {

void Inflate(std::string_view bytes) {
  constexpr size_t kBound = 1 << 16;
  try {
    const std::string out = base::ZlibInflate(bytes, kBound);
    if (out.size() > kBound) std::abort();
    if (base::ZlibInflate(base::ZlibCompress(out)) != out) std::abort();
  } catch (const base::ZlibError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Inflate(bytes);
  // Behind a valid header, so that the bytes reach the deflate decoder.
  Inflate(std::string("\x78\x9c") + std::string(bytes));
  return 0;
}
