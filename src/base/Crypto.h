#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Digests and encodings over OpenSSL. Bytes travel in std::string.

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest Md5(std::string_view bytes);
// The digest as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

std::string HexLower(std::string_view bytes);

// Standard Base64 with '+', '/' and '=' padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Absent unless the text is canonical padded Base64 (a length of four, only the alphabet, padding at the
// end).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace base
