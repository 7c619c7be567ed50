/*
 * Checks number and boolean parsing that takes the whole text or nothing. White space at both ends
 * and one leading sign are allowed; anything left over gives an empty optional. Values outside the
 * target type are refused, not wrapped or clamped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "base/Parse.h"

namespace {

TEST(Parse, IntegersAreWholeAndInRange) {
  EXPECT_EQ(base::ParseNumber<int>("42"), 42);
  EXPECT_EQ(base::ParseNumber<int>("  -17\t"), -17);
  EXPECT_EQ(base::ParseNumber<int>("+5"), 5);
  EXPECT_EQ(base::ParseNumber<int>("2147483647"), 2147483647);
  EXPECT_EQ(base::ParseNumber<std::int64_t>("-9223372036854775808"),
            std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(base::ParseNumber<std::uint8_t>("255"), 255);
  // A minus sign is accepted for an unsigned type as long as the value fits: -0 is 0, while -1
  // below is refused.
  EXPECT_EQ(base::ParseNumber<unsigned>("-0"), 0u);
  for (const char* bad : {"", " ", "2147483648", "12abc", "1 2", "0x10", "1.5", "+-3", "--3", "+", "1e3"}) {
    EXPECT_EQ(base::ParseNumber<int>(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(base::ParseNumber<std::uint8_t>("256"), std::nullopt);
  EXPECT_EQ(base::ParseNumber<unsigned>("-1"), std::nullopt);
  EXPECT_EQ(base::ParseNumber<std::int16_t>("-32769"), std::nullopt);
  EXPECT_EQ(base::ParseNumberOr<int>("x", -1), -1);
}

TEST(Parse, FloatsReadThePointWhateverTheLocale) {
  EXPECT_EQ(base::ParseNumber<float>("1.5"), 1.5f);
  EXPECT_EQ(base::ParseNumber<double>(" -2e3 "), -2000.0);
  EXPECT_EQ(base::ParseNumber<double>(".5"), 0.5);
  EXPECT_EQ(base::ParseNumber<double>("5."), 5.0);
  EXPECT_EQ(base::ParseNumber<float>("+0.1"), 0.1f);
  EXPECT_EQ(base::ParseNumber<double>("7"), 7.0);
  // Some of these, such as inf, nan and hexadecimal, are accepted by strtod, so the grammar here
  // is narrower.
  for (const char* bad : {"", "1,5", "inf", "nan", "0x1p3", "1e", "1e999", ".", "1.2.3", "e5", "- 1"}) {
    EXPECT_EQ(base::ParseNumber<double>(bad), std::nullopt) << bad;
  }
  // The largest float is about 3.4e38, so this is refused although a double could hold it.
  EXPECT_EQ(base::ParseNumber<float>("1e39"), std::nullopt);
}

TEST(Parse, Booleans) {
  EXPECT_EQ(base::ParseBool("True"), true);
  EXPECT_EQ(base::ParseBool(" false "), false);
  EXPECT_EQ(base::ParseBool("TRUE"), true);
  EXPECT_EQ(base::ParseBool("1"), true);
  EXPECT_EQ(base::ParseBool("0"), false);
  EXPECT_EQ(base::ParseBool("yes"), std::nullopt);
  EXPECT_EQ(base::ParseBool(""), std::nullopt);
}

}  // namespace
