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

// `count` bytes from the system's secure random source; throws when it has none.
std::string RandomBytes(size_t count);

// The scrypt key of `secret` under `salt`: `length` bytes. `costLog2` is the log2 of N; r and p as
// scrypt defines them. Throws when the cost is out of reach.
struct ScryptCost {
  int CostLog2 = 14;
  int BlockSize = 8;
  int Parallel = 1;
};
std::string Scrypt(std::string_view secret, std::string_view salt, const ScryptCost& cost,
                   size_t length = 32);

// Equal sizes and equal bytes, in a time that depends only on the size.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

// Standard Base64 with '+', '/' and '=' padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Absent unless the text is canonical padded Base64 (a length of four, only the alphabet, padding at the
// end).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace base
