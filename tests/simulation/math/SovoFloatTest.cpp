/*
 * Pins the arithmetic of a fixed-point number that counts in steps of 1/4000, so that 1.0 is raw
 * 4000. Many tests build values straight from raw counts and compare raw results, so that a result
 * one step off fails. Division by zero throws, while bad float conversions and roots of negative
 * values log an error and still give a result. ErrorLog captures the logged lines for the tests
 * that count them.
 */
#include "simulation/math/SovoFloat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "simulation/core/SovoDebug.h"

namespace AILib {
namespace {

SovoFloat Raw(int64_t raw) {
  return SovoFloat::FromRaw(raw);
}

// Collects what the library logs as errors, for the length of one test.
class ErrorLog {
 public:
  ErrorLog() {
    SovoDebug::LogErrorHandler([this](const std::string& text) { m_Lines.push_back(text); });
  }
  // The handler holds this object's address, so it must be dropped before the lines are destroyed.
  ~ErrorLog() { SovoDebug::LogErrorHandler(nullptr); }
  const std::vector<std::string>& Lines() const { return m_Lines; }

 private:
  std::vector<std::string> m_Lines;
};

TEST(SovoFloat, ConvertsFromSinglePrecisionRoundingTwice) {
  // 0.7f lies just below 0.7: its exact product with 4000 is about 2799.99995, which would
  // truncate to 2799. Rounded to single precision the product is 2800, the raw value expected
  // here.
  const struct {
    float value;
    int64_t raw;
  } cases[] = {{0.02f, 80},  {0.7f, 2800},  {-0.7f, -2800}, {2.675f, 10700},
               {0.0001f, 0}, {0.00025f, 1}, {1.0f, 4000}};
  for (const auto& c : cases)
    EXPECT_EQ(SovoFloat(c.value).v, c.raw) << c.value;
}

TEST(SovoFloat, ProductNeverTruncatesToZero) {
  // The raw product is a * b / 4000, truncated, but a nonzero product that would become 0 becomes
  // 1 or -1 instead. 2 * 1999 = 3998 gives 1, while 5 * -801 = -4005 gives -1 by plain truncation.
  const struct {
    int64_t a, b, product;
  } cases[] = {{1, 1, 1},     {-1, 1, -1},        {0, 12345, 0},        {2, 1999, 1},
               {5, -801, -1}, {6000, 6000, 9000}, {-6000, 6000, -9000}, {4000, 7, 7}};
  for (const auto& c : cases)
    EXPECT_EQ((Raw(c.a) * Raw(c.b)).v, c.product) << c.a << " x " << c.b;
}

TEST(SovoFloat, QuotientTruncatesTowardZero) {
  // 4000 * 4000 / 3000 is 5333.3, so the negative case tells truncation (-5333) from flooring
  // (-5334).
  EXPECT_EQ((SovoFloat(1.0f) / SovoFloat(0.75f)).v, 5333);
  EXPECT_EQ((SovoFloat(-1.0f) / SovoFloat(0.75f)).v, -5333);
  // Unlike a product, a quotient may become zero: 4000 / 8001 is below one step.
  EXPECT_EQ((Raw(1) / Raw(8001)).v, 0);
  EXPECT_EQ((Raw(1000) / 3.0f).v, 333);
  EXPECT_EQ((Raw(1000) * 0.5f).v, 500);
  // 2^58 scaled by 4000 wraps to the most negative raw value; dividing that by -1 wraps instead of trapping.
  EXPECT_EQ((Raw(int64_t{1} << 58) / Raw(-1)).v, std::numeric_limits<int64_t>::min());
}

TEST(SovoFloat, DivisionByZeroFailsAnAssertion) {
  ErrorLog log;
  EXPECT_THROW(SovoFloat(1.0f) / SovoFloat::ZERO, SovoAssertException);
  EXPECT_THROW(SovoFloat(1.0f) / 0.0f, SovoAssertException);
  // A failed assertion logs a line as well as throwing, hence one line for each division.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(SovoFloat, ConversionsOutOfRangeAreSafe) {
  ErrorLog log;
  EXPECT_EQ(SovoFloat(std::numeric_limits<float>::quiet_NaN()).v, 0);
  EXPECT_EQ(SovoFloat(std::numeric_limits<float>::infinity()).v, std::numeric_limits<int64_t>::max());
  // The product, about 3.7e19, is past the 64-bit limit of about 9.2e18 and is held at the
  // maximum.
  EXPECT_EQ((Raw(std::numeric_limits<int64_t>::max()) * 4.0f).v, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(SovoFloat, RoundsHalfTowardZeroAndRoundsUpToCeiling) {
  // Raw 10000 is 2.5: the whole part 2 leaves a rest of 2000, and only a rest above 2000 moves
  // Round on, so 10001 is the first to give 3. RoundUp adds one for any rest above zero, so 10000
  // gives 3, but -10000 gives -2, the ceiling of -2.5.
  const struct {
    int64_t raw;
    int32_t round, roundUp;
  } cases[] = {{10000, 2, 3}, {-10000, -2, -2}, {10001, 3, 3}, {2000, 0, 1}, {-2001, -1, 0},  {-3000, -1, 0},
               {1, 0, 1},     {-1, 0, 0},       {4000, 1, 1},  {4001, 1, 2}, {-6000, -1, -1}, {8000, 2, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(SovoFloat::Round(Raw(c.raw)), c.round) << c.raw;
    EXPECT_EQ(SovoFloat::RoundUp(Raw(c.raw)), c.roundUp) << c.raw;
  }
}

// Rounding takes an integer shortcut below 2^24 raw; it must give what the single-precision steps give,
// there and across the bound.
TEST(SovoFloat, RoundingMatchesTheSinglePrecisionStepsAcrossTheExactRange) {
  const auto singlePrecision = [](int64_t raw, bool up) {
    const float q = static_cast<float>(raw) / 4000.0f;
    const int64_t whole = static_cast<int64_t>(q);
    const int64_t rest = raw - static_cast<int64_t>(static_cast<float>(whole) * 4000.0f);
    // Truncation has already moved a negative value up to its ceiling, so only a positive rest
    // adds one.
    if (up) return rest > 0 ? whole + 1 : whole;
    return rest > 2000 ? whole + 1 : rest < -2000 ? whole - 1 : whole;
  };
  // A float holds every integer up to 2^24 = 16777216 exactly; beyond that, odd values get
  // rounded. The extra 40,000 raw steps on each side cover the change.
  constexpr int64_t kBound = int64_t{1} << 24;
  int mismatches = 0;
  for (int64_t raw = -kBound - 40'000; raw <= kBound + 40'000; ++raw) {
    if (SovoFloat::Round(Raw(raw)) != singlePrecision(raw, false) ||
        SovoFloat::RoundUp(Raw(raw)) != singlePrecision(raw, true)) {
      // The loop covers over 33 million values, so only the first four mismatches are printed.
      if (++mismatches < 5) ADD_FAILURE() << raw;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SovoFloat, SquareRootIsTheLargestRawWhoseSquareFits) {
  // A raw value r stands for r / 4000, so the raw root is the whole square root of r * 4000. For
  // 8000 that is the root of 32,000,000, about 5656.85, cut to 5656.
  const struct {
    int64_t raw, root;
  } cases[] = {{8000, 5656}, {4001, 4000}, {1, 63}, {16000, 8000}, {16000001, 252982}, {0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(Raw(c.raw).Sqrt().v, c.root) << c.raw;
  // Against the exact floor over a spread of magnitudes.
  for (int64_t raw = 3; raw < 1'000'000'000'000'000; raw = raw * 7 + 5) {
    const int64_t root = Raw(raw).Sqrt().v;
    const __int128 target = static_cast<__int128>(raw) * 4000;
    EXPECT_LE(static_cast<__int128>(root) * root, target) << raw;
    // With the check above, this leaves exactly one root that passes.
    EXPECT_GT(static_cast<__int128>(root + 1) * (root + 1), target) << raw;
  }
}

TEST(SovoFloat, SquareRootIsTheWholeRootAcrossTheShortcutsRangeAndItsEnd) {
  // Up to 4000.0 the root is worked out from a double and corrected; beyond, by the search. Both must give
  // the whole square root of raw * 4000: small values, every value where the root steps, and both sides of
  // the end of the shortcut.
  auto check = [](int64_t raw) {
    const int64_t root = Raw(raw).Sqrt().v;
    const __int128 target = static_cast<__int128>(raw) * 4000;
    ASSERT_LE(static_cast<__int128>(root) * root, target) << raw;
    ASSERT_GT(static_cast<__int128>(root + 1) * (root + 1), target) << raw;
  };
  for (int64_t raw = 1; raw <= 100'000; ++raw)
    check(raw);
  // Starts where the loop above ends, as 20,000 squared / 4000 is 100,000, and samples every 37th
  // root. Around each step the root changes: raw 99,999 gives 19,999 and raw 100,000 gives 20,000.
  for (int64_t root = 20'000; root <= 252'982; root += 37) {
    const int64_t step = root * root / 4000;
    for (int64_t raw = step - 1; raw <= step + 1; ++raw)
      check(raw);
  }
  for (int64_t raw = 16'000'000 - 2'000; raw <= 16'000'000 + 2'000; ++raw)
    check(raw);
}

TEST(SovoFloat, SquareRootOfNegativeLogsAndGivesZero) {
  ErrorLog log;
  EXPECT_EQ(Raw(-4000).Sqrt().v, 0);
  EXPECT_EQ(SovoFloat::ZERO.Sqrt().v, 0);
  // The root of zero logs nothing. The assertion also stops the test before it reads a line that
  // is not there.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "SovoFloat Sqrt Error");
}

TEST(SovoFloat, SquareRootEndsForEveryHugeInput) {
  // Each pass takes off about one percent. For the largest values raw * 4000 no longer fits 64
  // bits, so the test asks only that the root returns and is not negative.
  for (int64_t raw = std::numeric_limits<int64_t>::max(); raw > 1'000'000'000'000'000; raw -= raw / 97)
    EXPECT_GE(Raw(raw).Sqrt().v, 0);
}

TEST(SovoFloat, ClampTestsTheLowerBoundFirst) {
  const SovoFloat ten(10.0f), zero;
  // The bounds are reversed on purpose: 5 is below the first bound and gives 10 at once, where
  // testing the upper bound first would give 0.
  EXPECT_EQ(SovoFloat::Clamp(SovoFloat(5.0f), ten, zero), ten);
  EXPECT_EQ(SovoFloat::Clamp(SovoFloat(15.0f), ten, zero), zero);
  EXPECT_EQ(SovoFloat::Clamp(SovoFloat(5.0f), zero, ten), SovoFloat(5.0f));
}

TEST(SovoFloat, LerpEndsExactly) {
  const SovoFloat start = Raw(12345), end = Raw(-678);
  EXPECT_EQ(SovoFloat::Lerp(start, end, SovoFloat::ZERO), start);
  EXPECT_EQ(SovoFloat::Lerp(start, end, SovoFloat(1.0f)), end);
  EXPECT_EQ(SovoFloat::Lerp(Raw(0), Raw(4000), SovoFloat(0.5f)).v, 2000);
}

TEST(SovoFloat, ComparesWithNumbersAsConverted) {
  EXPECT_TRUE(Raw(12000) == 3);
  EXPECT_TRUE(Raw(12001) != 3);
  EXPECT_TRUE(Raw(2000) <= 0.5f);
  EXPECT_FALSE(Raw(2000) < 0.5f);
  EXPECT_TRUE(Raw(1999) < 0.5f);
  EXPECT_TRUE(Raw(80) >= 0.02f);
  const int64_t lowest = std::numeric_limits<int64_t>::min();
  // The lowest value has no positive counterpart in 64 bits, so Abs gives it back still negative.
  EXPECT_EQ(SovoFloat::Abs(Raw(lowest)).v, lowest);
  EXPECT_EQ(SovoFloat::Abs(Raw(-5)).v, 5);
}

TEST(SovoFloat, WritesItsSinglePrecisionValue) {
  EXPECT_EQ(SovoFloat(1.5f).ToString(), "1.5");
  EXPECT_EQ(SovoFloat(-2.0f).ToString(), "-2");
  EXPECT_EQ(Raw(1).ToString(), "0.00025");
  EXPECT_EQ(Raw(80).floatValue(), 0.02f);
}

}  // namespace
}  // namespace AILib

namespace AILib {
namespace {

// Raw values reach the library from other players' replay texts, so every operation must be defined for
// any raw value: run them all over the edges and a spread of words (the sanitizer build traps any overflow
// or bad conversion) and check what must hold whatever the input.
TEST(SovoFloat, EveryOperationIsDefinedForAnyRawValue) {
  std::vector<int64_t> raws = {
      0,    1,     -1,        3999,      -3999,         4000,          -4000,
      2000, -2000, INT64_MAX, INT64_MIN, INT64_MAX - 1, INT64_MIN + 1, int64_t{1} << 58};
  // The start must not be zero, because the shifts and xors below would then yield zero forever.
  uint64_t word = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 200; ++i) {
    word ^= word << 13, word ^= word >> 7, word ^= word << 17;
    // The shift keeps the sign and cuts up to 59 bits, which mixes huge values with tiny ones.
    raws.push_back(static_cast<int64_t>(word) >> (i % 60));
  }
  ErrorLog log;
  for (const int64_t a : raws) {
    const SovoFloat x = Raw(a);
    const SovoFloat root = x.Sqrt();
    EXPECT_GE(root.v, 0) << a;
    if (a > 0 && a < 1'000'000'000'000'000) {
      EXPECT_LE(static_cast<__int128>(root.v) * root.v, static_cast<__int128>(a) * 4000) << a;
    }
    const int32_t rounded = SovoFloat::Round(x), ceiling = SovoFloat::RoundUp(x);
    if (a > -536'868'000 && a < 536'868'000) {
      EXPECT_LE(ceiling - rounded, 1) << a;
      EXPECT_GE(static_cast<int64_t>(ceiling) * 4000, a) << a;
    }
    (void)(x * 0.37f), (void)(x / -3.5f), (void)(x + 1e30f), (void)(x - 0.5f), (void)SovoFloat::Abs(x);
    (void)x.ToString();
    for (const int64_t b : {int64_t{1}, int64_t{-1}, int64_t{7}, int64_t{4000}, INT64_MIN, INT64_MAX, a}) {
      const SovoFloat y = Raw(b);
      const SovoFloat product = x * y;
      // The 128-bit product cannot overflow, so it shows whether the 64-bit one wraps.
      const __int128 exact = static_cast<__int128>(a) * b;
      if (exact != 0 && exact >= INT64_MIN && exact <= INT64_MAX) {
        EXPECT_NE(product.v, 0) << a << " x " << b;  // a product that does not wrap never becomes zero
      }
      (void)(x + y), (void)(x - y), (void)SovoFloat::Lerp(x, y, Raw(2000)), (void)SovoFloat::Clamp(x, y, x);
      // b is zero only when it is a itself, and that division would throw.
      if (b != 0) (void)(x / y);
    }
  }
}

}  // namespace
}  // namespace AILib
