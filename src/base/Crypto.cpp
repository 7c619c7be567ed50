#include "base/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace base {

Md5Digest Md5(std::string_view bytes) {
  Md5Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
      length != digest.size()) {
    throw std::runtime_error("MD5 is not available");
  }
  return digest;
}

std::string HexLower(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

std::string Md5Hex(std::string_view bytes) {
  const Md5Digest digest = Md5(bytes);
  return HexLower(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    throw std::runtime_error("no secure random bytes");
  return bytes;
}

std::string Scrypt(std::string_view secret, std::string_view salt, const ScryptCost& cost, size_t length) {
  if (cost.CostLog2 < 1 || cost.CostLog2 > 24 || cost.BlockSize < 1 || cost.Parallel < 1)
    throw std::runtime_error("scrypt cost out of range");
  const uint64_t n = uint64_t(1) << cost.CostLog2;
  // The memory scrypt needs (128 r N per lane, and some), with room to spare.
  const uint64_t memory = 256 * uint64_t(cost.BlockSize) * n * uint64_t(cost.Parallel) + (1u << 20);
  std::string key(length, '\0');
  if (EVP_PBE_scrypt(secret.data(), secret.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                     salt.size(), n, uint64_t(cost.BlockSize), uint64_t(cost.Parallel), memory,
                     reinterpret_cast<unsigned char*>(key.data()), key.size()) != 1) {
    throw std::runtime_error("scrypt failed");
  }
  return key;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Base64Encode(std::string_view bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return text;
  // EVP_EncodeBlock takes an int length, so long inputs go in slices of whole three-byte groups.
  constexpr size_t kSlice = 3u << 20;
  size_t written = 0;
  for (size_t start = 0; start < bytes.size(); start += kSlice) {
    const size_t length = std::min(kSlice, bytes.size() - start);
    written += static_cast<size_t>(EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(text.data() + written),
        reinterpret_cast<const unsigned char*>(bytes.data() + start), static_cast<int>(length)));
  }
  text.resize(written);
  return text;
}

namespace {

// The letter's six bits, or -1.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  for (size_t i = 0; i < text.size() - padding; ++i) {
    if (Base64Value(text[i]) < 0) return std::nullopt;
  }
  // The bits that padding leaves over must be zero, or two texts would decode to the same bytes.
  if (padding > 0) {
    const int last = Base64Value(text[text.size() - padding - 1]);
    if ((last & (padding == 1 ? 0x03 : 0x0F)) != 0) return std::nullopt;
  }
  std::string bytes(text.size() / 4 * 3, '\0');
  constexpr size_t kSlice = 4u << 20;
  size_t written = 0;
  for (size_t start = 0; start < text.size(); start += kSlice) {
    const size_t length = std::min(kSlice, text.size() - start);
    const int count = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data() + written),
                                      reinterpret_cast<const unsigned char*>(text.data() + start),
                                      static_cast<int>(length));
    if (count < 0) return std::nullopt;
    written += static_cast<size_t>(count);
  }
  // EVP_DecodeBlock counts the padding as zero bytes.
  bytes.resize(written - padding);
  return bytes;
}

}  // namespace base
