#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/Crypto.h"

namespace {

TEST(Crypto, Md5MatchesKnownDigests) {
  EXPECT_EQ(base::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(base::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(base::Md5Hex(std::string("a\0b", 3)), base::Md5Hex(std::string("a\0b", 3)));
  EXPECT_NE(base::Md5Hex(std::string("a\0b", 3)), base::Md5Hex("a"));
  EXPECT_EQ(base::Md5("abc")[0], 0x90);
  EXPECT_EQ(base::HexLower(std::string("\x00\xff\x10", 3)), "00ff10");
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
  for (int i = 0; i < 1000; ++i)
    all.push_back(static_cast<char>(i * 7));
  EXPECT_EQ(base::Base64Decode(base::Base64Encode(all)), all);
}

TEST(Crypto, Base64RefusesWhatIsNotCanonical) {
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm 9v", " Zm9v", "Zm9v\n", "Zm9-", "=Zm9", "Zm=v",
                          "Zh==", "Zm9=", "44V="}) {
    EXPECT_EQ(base::Base64Decode(bad), std::nullopt) << bad;
  }
}

}  // namespace
