/*
 * Checks the hashing, key derivation, comparison, random and Base64 helpers against fixed expected
 * values or against each other. The tests share no state. Byte strings with a zero inside are
 * built with an explicit length, since a plain literal would end at the first one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "base/Crypto.h"

namespace {

TEST(Crypto, Md5MatchesKnownDigests) {
  EXPECT_EQ(base::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(base::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(base::Md5Hex(std::string("a\0b", 3)), base::Md5Hex(std::string("a\0b", 3)));
  EXPECT_NE(base::Md5Hex(std::string("a\0b", 3)), base::Md5Hex("a"));
  // Md5 gives raw bytes. Their type has to be unsigned here: a signed char would hold 0x90 as -112
  // and compare unequal.
  EXPECT_EQ(base::Md5("abc")[0], 0x90);
  EXPECT_EQ(base::HexLower(std::string("\x00\xff\x10", 3)), "00ff10");
}

TEST(Crypto, ScryptMatchesKnownKeysAndComparesBySize) {
  // The published test vectors: N 16 r 1 p 1 with empty inputs, and N 1024 r 8 p 16.
  EXPECT_EQ(base::HexLower(base::Scrypt("", "", {.CostLog2 = 4, .BlockSize = 1, .Parallel = 1}, 64)),
            "77d6576238657b203b19ca42c18a0497f16b4844e3074ae8dfdffa3fede21442"
            "fcd0069ded0948f8326a753a0fc81f17e8d3e0fb2e0d3628cf35e20c38d18906");
  EXPECT_EQ(
      base::HexLower(base::Scrypt("password", "NaCl", {.CostLog2 = 10, .BlockSize = 8, .Parallel = 16}, 64)),
      "fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b373162"
      "2eaf30d92e22a3886ff109279d9830dac727afb94a83ee6d8360cbdfa2cc0640");
  // CostLog2 is the exponent of N, so 4 means 16 and 10 means 1024. Zero would give N = 1, which
  // scrypt does not allow.
  EXPECT_THROW(base::Scrypt("x", "y", {.CostLog2 = 0}), std::runtime_error);

  EXPECT_TRUE(base::ConstantTimeEquals("", ""));
  EXPECT_TRUE(base::ConstantTimeEquals("seal", "seal"));
  EXPECT_FALSE(base::ConstantTimeEquals("seal", "seat"));
  EXPECT_FALSE(base::ConstantTimeEquals("seal", "sea"));
  EXPECT_EQ(base::RandomBytes(16).size(), 16u);
  EXPECT_NE(base::RandomBytes(16), base::RandomBytes(16));
}

TEST(Crypto, Base64RoundTripsAnyBytes) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff\xfe", 3), "AP/+"}};
  for (const auto& c : cases) {
    EXPECT_EQ(base::Base64Encode(c.bytes), c.text);
    EXPECT_EQ(base::Base64Decode(c.text), c.bytes);
  }
  std::string all;
  // As 7 is odd, the first 256 steps hit every byte value once. 1000 leaves a remainder of 1 after
  // groups of three, so padding is covered too.
  for (int i = 0; i < 1000; ++i)
    all.push_back(static_cast<char>(i * 7));
  EXPECT_EQ(base::Base64Decode(base::Base64Encode(all)), all);
}

TEST(Crypto, Base64RefusesWhatIsNotCanonical) {
  // Zh== would decode to the same f as Zg==. Its h is 33 (100001), and the low four bits belong to
  // no byte, so they must be zero.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm 9v", " Zm9v", "Zm9v\n", "Zm9-", "=Zm9", "Zm=v",
                          "Zh==", "Zm9=", "44V="}) {
    EXPECT_EQ(base::Base64Decode(bad), std::nullopt) << bad;
  }
}

}  // namespace
