/*
 * Enciphers and deciphers table data with XTEA, working on little-endian 32-bit words. The vector
 * forms of encode and decode walk the input in 8-byte steps through EachBlock, which reads two
 * words, hands them with the current key words to the matching block form, and writes the two
 * results back. The key words are process-wide state: the first use fills them from the default
 * key, and SetKey replaces them for the passes that follow.
 */
#include "datatables/format/Tea.h"

namespace ConfigLib {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;
// Wraps modulo 2^32 to 0xC6EF3720, the sum encode has reached after its 32 cycles and so the one
// decode must start from.
constexpr std::uint32_t kStartSum = kDelta * kCycles;

std::array<std::uint32_t, TEA::kKeyWords> MakeWords(const TEA::Key& key) {
  std::array<std::uint32_t, TEA::kKeyWords> words{};
  for (int i = 0; i < 4; ++i) {
    // The first byte is the lowest: 01 02 03 04 gives 0x04030201.
    words[i] = std::uint32_t(key[4 * i]) | std::uint32_t(key[4 * i + 1]) << 8 |
               std::uint32_t(key[4 * i + 2]) << 16 | std::uint32_t(key[4 * i + 3]) << 24;
  }
  return words;
}

std::array<std::uint32_t, TEA::kKeyWords>& Words() {
  static std::array<std::uint32_t, TEA::kKeyWords> s_Words = MakeWords(TEA::DefaultKey());
  return s_Words;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

template <class Block>
std::vector<std::uint8_t> EachBlock(const std::vector<std::uint8_t>& input, Block block) {
  std::vector<std::uint8_t> output(input.size());
  const auto& k = TEA::KP();
  // Ten bytes take two steps; the second block holds bytes 8 and 9 plus six zeros, and only two of
  // its eight result bytes are kept.
  for (std::size_t i = 0; i < input.size(); i += 8) {
    std::uint32_t y = 0;
    std::uint32_t z = 0;
    block(TEA::byteToUint(input, i), TEA::byteToUint(input, i + 4), k, y, z);
    TEA::uintToByte(y, output, i);
    TEA::uintToByte(z, output, i + 4);
  }
  return output;
}

}  // namespace

const TEA::Key& TEA::DefaultKey() {
  static const Key s_Default{0xe1, 0xc4, 0x7b, 0x09, 0xa2, 0x5f, 0x6d, 0x38,
                             0xc0, 0xb7, 0xe9, 0x14, 0x2f, 0xd5, 0x8a, 0x6b};
  return s_Default;
}

void TEA::SetKey(const Key& key) {
  Words() = MakeWords(key);
}

const std::array<std::uint32_t, TEA::kKeyWords>& TEA::KP() {
  return Words();
}

std::optional<TEA::Key> TEA::ParseKey(std::string_view hex) {
  if (hex.size() != 32) return std::nullopt;
  Key key{};
  for (std::size_t i = 0; i < key.size(); ++i) {
    int high = HexDigit(hex[2 * i]);
    int low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    key[i] = std::uint8_t(high << 4 | low);
  }
  return key;
}

std::vector<std::uint8_t> TEA::decode(const std::vector<std::uint8_t>& input) {
  return EachBlock(input, [](auto y, auto z, const auto& k, auto& o1, auto& o2) { decode(y, z, k, o1, o2); });
}

std::vector<std::uint8_t> TEA::encode(const std::vector<std::uint8_t>& input) {
  return EachBlock(input, [](auto y, auto z, const auto& k, auto& o1, auto& o2) { encode(y, z, k, o1, o2); });
}

void TEA::decode(std::uint32_t y, std::uint32_t z, const std::array<std::uint32_t, kKeyWords>& k,
                 std::uint32_t& o1, std::uint32_t& o2) {
  std::uint32_t sum = kStartSum;
  for (int n = 0; n < kCycles; ++n) {
    // Undoes encode's cycle backwards: z first, with the sum it was made with, then the sum steps
    // down, then y. The mask already limits the index to 0 to 3, so the remainder changes nothing.
    z -= (((y << 4) ^ (y >> 5)) + y) ^ (sum + k[((sum >> 11) & 3) % k.size()]);
    sum -= kDelta;
    y -= (((z << 4) ^ (z >> 5)) + z) ^ (sum + k[(sum & 3) % k.size()]);
  }
  o1 = y;
  o2 = z;
}

void TEA::encode(std::uint32_t y, std::uint32_t z, const std::array<std::uint32_t, kKeyWords>& k,
                 std::uint32_t& o1, std::uint32_t& o2) {
  std::uint32_t sum = 0;
  for (int n = 0; n < kCycles; ++n) {
    // In the first cycle the sum is 0, so y is mixed with word 0 before the sum moves.
    y += (((z << 4) ^ (z >> 5)) + z) ^ (sum + k[(sum & 3) % k.size()]);
    sum += kDelta;
    z += (((y << 4) ^ (y >> 5)) + y) ^ (sum + k[((sum >> 11) & 3) % k.size()]);
  }
  o1 = y;
  o2 = z;
}

std::uint32_t TEA::byteToUint(const std::vector<std::uint8_t>& input, std::size_t index) {
  std::uint32_t word = 0;
  for (std::size_t b = 0; b < 4; ++b) {
    if (index + b < input.size()) word |= std::uint32_t(input[index + b]) << (8 * b);
  }
  return word;
}

void TEA::uintToByte(std::uint32_t input, std::vector<std::uint8_t>& output, std::size_t index) {
  for (std::size_t b = 0; b < 4; ++b) {
    if (index + b < output.size()) output[index + b] = std::uint8_t(input >> (8 * b));
  }
}

}  // namespace ConfigLib
