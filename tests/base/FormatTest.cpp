/*
 * Checks a formatter whose patterns name arguments by index in braces, with optional width and
 * format code, as in {0,5:F2}. Most tests are tables of expected and actual text given to one
 * comparing helper. Broken patterns and unusable codes must throw FormatError, and the machine's
 * locale must have no effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Format.h"

namespace {

TORV_ENUM(eGameMode, int, Building, Visit, Battle, Replay);
// Declared without the macro, so it has no names to look up and prints as its number.
enum class ePlain { A = 3 };

struct Money {
  std::string ToString() const { return "7 gold"; }
};

struct Case {
  std::string expected;
  std::string actual;
};

// The Format calls have all run before this is entered, since the vector is built first, so an
// unexpected throw ends the test before any row is compared. A mismatch is reported at this
// helper's location; find the row by its text.
void ExpectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, FillsPlaceholdersAlignsAndEscapesBraces) {
  // In {{{0}}} the first pair gives a literal brace, then {0} is filled, then the last pair closes
  // it. A positive width pads on the left, a negative one on the right, and longer text is not
  // cut.
  ExpectAll({
      {"Level 3 of 10", base::Format("Level {0} of {1}", 3, 10)},
      {"b a b", base::Format("{1} {0} {1}", "a", "b")},
      {"[   42]", base::Format("[{0,5}]", 42)},
      {"[42   ]", base::Format("[{0,-5}]", 42)},
      {"[ 3.50]", base::Format("[{0,5:F2}]", 3.5)},
      {"[toolong]", base::Format("[{0,3}]", "toolong")},
      {"[  é]", base::Format("[{0,3}]", "é")},  // width counts characters
      {"{0} is {x}", base::Format("{{0}} is {{{0}}}", "x")},
      {"no items", base::Format("no items")},
      {"", base::Format("")},
  });
}

TEST(Format, PrintsEachKindOfValue) {
  const std::string owned = "text";
  // A uint8_t must print as a number, not a character, and a null const char* as empty text. D
  // asks for an enum's digits even where a name exists.
  ExpectAll({
      {"True False", base::Format("{0} {1}", true, false)},
      {"x", base::Format("{0}", 'x')},
      {"text", base::Format("{0}", owned)},
      {"", base::Format("{0}", static_cast<const char*>(nullptr))},
      {"-9223372036854775808", base::Format("{0}", INT64_MIN)},
      {"18446744073709551615", base::Format("{0}", UINT64_MAX)},
      {"200", base::Format("{0}", static_cast<std::uint8_t>(200))},
      {"Battle", base::Format("{0}", eGameMode::Battle)},
      {"2", base::Format("{0:D}", eGameMode::Battle)},
      {"7", base::Format("{0}", static_cast<eGameMode>(7))},
      {"3", base::Format("{0}", ePlain::A)},
      {"7 gold", base::Format("{0}", Money{})},
      {"NaN Infinity -Infinity", base::Format("{0} {1} {2}", std::nan(""), HUGE_VAL, -HUGE_VALF)},
  });
}

TEST(Format, FloatsCarrySevenSignificantDigitsAndDoublesFifteen) {
  // Exponent form starts when the whole part needs more digits than the type carries: 1234567.8f
  // fits in seven, 12345678.0f does not. R gives enough digits to read the same value back, so 0.1
  // + 0.2 shows its error there.
  ExpectAll({
      {"0.1", base::Format("{0}", 0.1f)},
      {"0.3", base::Format("{0}", 0.1f + 0.2f)},
      {"0.3", base::Format("{0}", 0.1 + 0.2)},
      {"1234568", base::Format("{0}", 1234567.8f)},
      {"1.234568E+07", base::Format("{0}", 12345678.0f)},
      {"1E+07", base::Format("{0}", 1e7f)},
      {"123456789012", base::Format("{0}", 123456789012.0)},
      {"3.14159265358979", base::Format("{0}", 3.14159265358979323846)},
      {"1E-05", base::Format("{0}", 0.00001f)},
      {"0.0001", base::Format("{0}", 0.0001f)},
      {"-2.5", base::Format("{0}", -2.5f)},
      {"0", base::Format("{0}", -0.0f)},
      {"0.1", base::Format("{0:R}", 0.1f)},
      {"0.30000000000000004", base::Format("{0:R}", 0.1 + 0.2)},
  });
}

TEST(Format, StandardNumberFormats) {
  // 2.675 is stored slightly below its decimal value, so rounding the binary number would give
  // 2.67. Its 15-digit form is 2.675, which goes up to 2.68. A negative number that rounds to zero
  // loses its minus sign.
  ExpectAll({
      {"1,234.50", base::Format("{0:N2}", 1234.5)},
      {"1,234.6", base::Format("{0:N1}", 1234.56f)},
      {"-1,234,567", base::Format("{0:N0}", -1234567)},
      {"0.00", base::Format("{0:N2}", -0.001)},
      {"2.68", base::Format("{0:N2}", 2.675)},  // half away from zero on the 15-digit form
      {"1.01", base::Format("{0:F2}", 1.005f)},
      {"3", base::Format("{0:F0}", 2.5)},
      {"-3", base::Format("{0:F0}", -2.5)},
      {"12.0", base::Format("{0:F1}", 12)},
      {"0042", base::Format("{0:D4}", 42)},
      {"-0042", base::Format("{0:D4}", -42)},
      {"ff 00FF FFFFFFFF", base::Format("{0:x} {0:X4} {1:X}", 255, -1)},
      {"12.35 %", base::Format("{0:P}", 0.12345)},
      {"50 %", base::Format("{0:P0}", 0.5f)},
      {"1.234560E+004", base::Format("{0:E}", 12345.6)},
      {"-1.23e-004", base::Format("{0:e2}", -0.000123)},
      {"\xC2\xA4"
       "1,234.000",
       base::Format("{0:C3}", 1234)},
      {"(\xC2\xA4"
       "1.50)",
       base::Format("{0:C}", -1.5)},
      {"1.2E+03 123", base::Format("{0:G2} {1:G}", 1234.0, 123)},
  });
  EXPECT_THROW(base::Format("{0:D2}", 1.5), base::FormatError);
  EXPECT_THROW(base::Format("{0:Q}", 1), base::FormatError);
}

TEST(Format, CustomNumberFormats) {
  // A 0 prints a digit in its place even when it is not significant, a # does not, so 0.5 under
  // #.## has no leading zero. Sections after ; serve negative numbers and zero; the negative one
  // brings its own sign, so -1.5 under (0.00) has no minus.
  ExpectAll({
      {"07", base::Format("{0:00}", 7)},
      {"123", base::Format("{0:00}", 123)},
      {"05:09", base::Format("{0:00}:{1:00}", 5, 9)},
      {"2.5", base::Format("{0:0.##}", 2.5f)},
      {"2", base::Format("{0:0.##}", 2.0)},
      {"0.67", base::Format("{0:0.##}", 2.0 / 3.0)},
      {"1", base::Format("{0:0.##}", 0.999)},
      {"0", base::Format("{0:0.##}", -0.001)},
      {"-1.5", base::Format("{0:0.##}", -1.5)},
      {".5", base::Format("{0:#.##}", 0.5)},
      {"1.50", base::Format("{0:0.00}", 1.5)},
      {"1,234,567", base::Format("{0:#,##0}", 1234567)},
      {"0", base::Format("{0:#,##0}", 0)},
      {"-1,234,567.89", base::Format("{0:#,##0.00}", -1234567.891)},
      {"1,000", base::Format("{0:#,##0}", 999.5f)},
      {"1,235", base::Format("{0:#,0,}", 1234567)},  // a trailing comma divides by 1000
      {"12.5%", base::Format("{0:0.0%}", 0.125)},
      {"x5y", base::Format("{0:x0y}", 5)},
      {"#5 #;", base::Format("{0:\\#0 '#;'}", 5)},
      {"Lv.05", base::Format("{0:'Lv.'00}", 5)},
      {"(1.50)", base::Format("{0:0.00;(0.00)}", -1.5)},
      {"1.50", base::Format("{0:0.00;(0.00)}", 1.5)},
      {"none", base::Format("{0:0;-0;none}", 0)},
      {"none", base::Format("{0:0.0;-0.0;none}", 0.01)},  // rounds to zero: the zero section
      {"{5}", base::Format("{0:{{0}}}", 5)},
  });
  EXPECT_THROW(base::Format("{0:0.00E+00}", 1.0), base::FormatError);
  EXPECT_THROW(base::Format("{0:'open}", 1), base::FormatError);
}

TEST(Format, RefusesBrokenPatterns) {
  // {1} is well formed but names an argument that was not passed. A lone closing brace is refused
  // just like an open one.
  for (const char* pattern :
       {"{", "}", "{0", "{0,}", "{a}", "{1}", "{0:N2", "a } b", "{0,-}", "{99999999}"}) {
    EXPECT_THROW(base::Format(pattern, 1), base::FormatError) << pattern;
  }
}

// A German-looking locale: comma for the point, point for grouping.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The byte 3 is a group size, not a digit character: groups of three, repeated.
  std::string do_grouping() const override { return "\3"; }
};

TEST(Format, IgnoresTheMachineLocale) {
  // The locale takes ownership of the facet, so nothing here deletes it. The text is built under
  // the changed locale and compared after the old one is back.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const std::string text = base::Format("{0:N2} {1} {2:0.#}", 1234.5, 0.5f, 2.25);
  std::locale::global(previous);
  EXPECT_EQ(text, "1,234.50 0.5 2.3");
}

TEST(Format, ToStringFormatsOneValue) {
  EXPECT_EQ(base::ToString(1234.5, "N1"), "1,234.5");
  EXPECT_EQ(base::ToString(42), "42");
  EXPECT_EQ(base::ToString(true), "True");
  EXPECT_EQ(base::ToString(eGameMode::Replay), "Replay");
}

}  // namespace
