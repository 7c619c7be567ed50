// Patterns and number formats from anywhere either format or throw FormatError; nothing else happens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Format.h"
#include "base/Utf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    base::Format(text, 1234.5678, -42, 0.1f, true, "name", 9'007'199'254'740'993LL, -0.0);
  } catch (const base::FormatError&) {
  }
  // The same text as one number format, for each kind of number.
  const base::FormatArg values[] = {0,     -1,      2147483647, 18446744073709551615ull,
                                    1e300, -1e-300, 0.5f,       3.4e38f};
  for (const base::FormatArg& value : values) {
    try {
      if (!base::IsValidUtf8(text)) continue;
      base::ToString(value, text);
    } catch (const base::FormatError&) {
    }
  }
  return 0;
}
