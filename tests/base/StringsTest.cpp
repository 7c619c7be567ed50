/*
 * Checks small text helpers for splitting, trimming, ASCII case and a loose e-mail shape. Case
 * handling works on bytes: only the letters A to Z are folded, and the bytes of other characters
 * stay as they are.
 */
#include <gtest/gtest.h>

#include "base/Strings.h"

namespace {

TEST(Strings, SplitKeepsEmptyPieces) {
  EXPECT_EQ(base::Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
  // There is one piece more than there are separators, so empty text gives one empty piece, not an
  // empty list.
  EXPECT_EQ(base::Split("", ','), (std::vector<std::string>{""}));
  EXPECT_EQ(base::Split("x,", ','), (std::vector<std::string>{"x", ""}));
}

TEST(Strings, TrimDropsWhiteSpaceAtBothEnds) {
  EXPECT_EQ(base::Trim("  a b \t\n"), "a b");
  EXPECT_EQ(base::Trim(" \t "), "");
  EXPECT_EQ(base::Trim("x"), "x");
}

}  // namespace

TEST(Strings, ToLowerAsciiLeavesOtherBytesAlone) {
  EXPECT_EQ(base::ToLowerAscii("SpriteMonsterSplash"), "spritemonstersplash");
  EXPECT_EQ(base::ToLowerAscii("\xC3\x89t\xC3\xA9 A-Z_9"), "\xC3\x89t\xC3\xA9 a-z_9");
  EXPECT_EQ(base::ToLowerAscii(""), "");
}

TEST(Strings, EqualsIgnoringCaseAsciiFoldsOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  // The characters @ and ` differ only in bit 0x20, the one that separates A from a, so folding
  // must test for a letter before changing that bit.
  for (const Case& c : {Case{"None", "none", true}, Case{"NONE", "none", true}, Case{"", "", true},
                        Case{"none", "non", false}, Case{"nonE ", "none", false}, Case{"n@ne", "n`ne", false},
                        Case{"\xC3\x89", "\xC3\xA9", false}, Case{"[Z]", "[z]", true}})
    EXPECT_EQ(base::EqualsIgnoringCaseAscii(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(Strings, LooksLikeEmailWantsSomethingAtSomethingDotSomethingOnOneLine) {
  struct Case {
    const char* text;
    bool looks;
  };
  for (const Case& c : {Case{"a@b.c", true}, Case{"first.last@mail.example.org", true}, Case{"@b.c", false},
                        Case{"a@.c", false}, Case{"a@b.", false}, Case{"a@bc", false}, Case{"ab.c", false},
                        Case{"", false}, Case{"a@@b.c", true}, Case{"@a@b.c", true}, Case{"a.b@c", false},
                        Case{"x\na@b.c", true}, Case{"a@b.c\n", true}, Case{"a@b\n.c", false},
                        Case{"a\r@b.c", false}, Case{"a@b.\rc", false}, Case{" @ . ", true}})
    EXPECT_EQ(base::LooksLikeEmail(c.text), c.looks) << c.text;
}
