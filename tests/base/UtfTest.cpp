#include <gtest/gtest.h>

#include <string>

#include "base/Utf.h"

namespace {

// "a", "é" (2 bytes), "€" (3 bytes), "😀" (4 bytes, two UTF-16 units)
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

TEST(Utf, ConvertsBetweenUtf8AndUtf16BothWays) {
  const std::u16string wide = base::Utf8ToUtf16(kMixed);
  EXPECT_EQ(wide, (std::u16string{u'a', u'\u00E9', u'\u20AC', 0xD83D, 0xDE00}));
  EXPECT_EQ(base::Utf16ToUtf8(wide), kMixed);
  EXPECT_EQ(base::DecodeUtf8(kMixed), (std::u32string{U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}));
  EXPECT_EQ(base::EncodeUtf8(base::DecodeUtf8(kMixed)), kMixed);
  // A lone surrogate cannot be written as UTF-8.
  EXPECT_EQ(base::Utf16ToUtf8(std::u16string{u'x', 0xD800, u'y'}), "x\xEF\xBF\xBDy");
  EXPECT_EQ(base::Utf16ToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
}

TEST(Utf, CountsCharactersAndUtf16Units) {
  EXPECT_EQ(base::Utf8Length(kMixed), 4u);
  EXPECT_EQ(base::Utf16Length(kMixed), 5u);
  EXPECT_EQ(base::Utf8Length(""), 0u);
  EXPECT_EQ(base::Utf8Prefix(kMixed, 2), "a\xC3\xA9");
  EXPECT_EQ(base::Utf8Prefix(kMixed, 10), kMixed);
  EXPECT_EQ(base::Utf8Substring(kMixed, 2, 1), "\xE2\x82\xAC");
  EXPECT_EQ(base::Utf8Substring(kMixed, 3), "\xF0\x9F\x98\x80");
  EXPECT_EQ(base::Utf8Substring(kMixed, 9, 2), "");
}

TEST(Utf, MalformedBytesReadAsReplacementCharacters) {
  struct Case {
    std::string bytes;
    size_t characters;
  };
  const Case cases[] = {
      {"\x80", 1},              // a stray continuation byte
      {"\xC3", 1},              // a truncated tail
      {"\xC0\xAF", 2},          // an overlong '/'
      {"\xE0\x80\xAF", 3},      // an overlong three-byte form
      {"\xED\xA0\x80", 3},      // a surrogate
      {"\xF4\x90\x80\x80", 4},  // past U+10FFFF
      {"\xE2\x82x", 2},         // a sequence cut short by an ASCII byte, which survives
      {"\xFF\xFE", 2},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(base::IsValidUtf8(c.bytes)) << c.bytes;
    EXPECT_EQ(base::Utf8Length(c.bytes), c.characters) << c.bytes;
    const std::string clean = base::SanitizeUtf8(c.bytes);
    EXPECT_TRUE(base::IsValidUtf8(clean));
    EXPECT_EQ(base::Utf8Length(clean), c.characters);
  }
  EXPECT_EQ(base::SanitizeUtf8("\xE2\x82x"), "\xEF\xBF\xBDx");
  EXPECT_TRUE(base::IsValidUtf8(kMixed));
  EXPECT_TRUE(base::IsValidUtf8("\xEF\xBF\xBD"));  // a real replacement character is fine
  std::string out;
  base::AppendUtf8(out, 0x110000);
  base::AppendUtf8(out, 0xD800);
  EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
