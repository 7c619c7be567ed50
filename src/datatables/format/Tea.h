#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ConfigLib {

// The block cipher of the table files: XTEA with 32 cycles over 8-byte blocks, each block on its own.
// The key is a setting of the library: the client and the sandbox install the one they were configured
// with before the first table is read; until then the shipped default is in force.
class TEA {
 public:
  using Key = std::array<std::uint8_t, 16>;

  // Only words 0 to 3 are ever addressed; the rest stay 0.
  static constexpr int kKeyWords = 18;

  static const Key& DefaultKey();
  static void SetKey(const Key& key);
  static const std::array<std::uint32_t, kKeyWords>& KP();

  // 32 hex digits, in stored byte order; nothing else is accepted.
  static std::optional<Key> ParseKey(std::string_view hex);

  // Deciphers a whole file: the output has the input's length, a last partial block is read as
  // zero-filled and written only as far as the input reaches.
  static std::vector<std::uint8_t> decode(const std::vector<std::uint8_t>& input);
  static void decode(std::uint32_t y, std::uint32_t z, const std::array<std::uint32_t, kKeyWords>& k,
                     std::uint32_t& o1, std::uint32_t& o2);

  // The inverse, for the tools that write table files. The input is enciphered as it stands; callers pad
  // it to whole blocks first, since a partial last block could not be deciphered back.
  static std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& input);
  static void encode(std::uint32_t y, std::uint32_t z, const std::array<std::uint32_t, kKeyWords>& k,
                     std::uint32_t& o1, std::uint32_t& o2);

  static std::uint32_t byteToUint(const std::vector<std::uint8_t>& input, std::size_t index);
  static void uintToByte(std::uint32_t input, std::vector<std::uint8_t>& output, std::size_t index);
};

}  // namespace ConfigLib
