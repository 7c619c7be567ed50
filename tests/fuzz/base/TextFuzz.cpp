// UTF-8 and UTF-16 conversion, Base64 and number parsing agree with themselves on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Crypto.h"
#include "base/Parse.h"
#include "base/Utf.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string clean = base::SanitizeUtf8(bytes);
  Check(base::IsValidUtf8(clean));
  Check(base::IsValidUtf8(bytes) == (clean == bytes));
  Check(base::Utf8Length(bytes) == base::DecodeUtf8(bytes).size());
  // A damaged sequence has to count for as many characters as cleaning puts in its place.
  Check(base::Utf8Length(clean) == base::Utf8Length(bytes));
  Check(base::Utf16ToUtf8(base::Utf8ToUtf16(bytes)) == clean);
  Check(base::Utf8ToUtf16(bytes).size() == base::Utf16Length(bytes));
  Check(base::EncodeUtf8(base::DecodeUtf8(bytes)) == clean);
  const size_t half = base::Utf8Length(bytes) / 2;
  // The cut falls at the same character in both calls, so the pieces rejoin to the input, damaged
  // bytes included.
  Check(std::string(base::Utf8Prefix(bytes, half)) + std::string(base::Utf8Substring(bytes, half)) ==
        std::string(bytes));

  if (size % 2 == 0) {
    const std::u16string units(reinterpret_cast<const char16_t*>(data), size / 2);
    // The units may hold a lone surrogate, which still has to come out as valid UTF-8.
    Check(base::IsValidUtf8(base::Utf16ToUtf8(units)));
  }

  // Only the exact text the encoder would write may decode; a looser spelling of the same data
  // fails here.
  if (const auto decoded = base::Base64Decode(bytes)) Check(base::Base64Encode(*decoded) == bytes);
  Check(base::Base64Decode(base::Base64Encode(bytes)) == std::string(bytes));

  if (const auto number = base::ParseNumber<std::int64_t>(bytes)) {
    Check(base::ParseNumber<std::int64_t>(std::to_string(*number)) == number);
  }
  // The results are dropped: these calls just have to return.
  base::ParseNumber<std::uint8_t>(bytes);
  base::ParseNumber<float>(bytes);
  base::ParseNumber<double>(bytes);
  base::ParseBool(bytes);
  return 0;
}
