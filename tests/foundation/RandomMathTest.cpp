/*
 * Checks random draws, rounded statistics, trigonometry by whole degrees and easing curves. Random
 * results are checked by their bounds over many draws, or made repeatable by a seed or by passing
 * the uniform number in. SovoRandom is one shared instance, so a test that turns it off has to
 * turn it on again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/RandomMath.h"

namespace {

// Lets the tests pick a curve by number, including 9, which is not among the curves in the table
// below.
AILib::eSovoEaseType EaseType(int value) {
  return static_cast<AILib::eSovoEaseType>(value);
}

TEST(SovoRandomTest, OffGivesTheLowerBoundAndIntsExcludeTheUpper) {
  SovoRandom& random = SovoRandom::instance();
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(random.Int(5, 6), 5);
  random.random(false);
  EXPECT_EQ(random.Int(3, 9), 3);
  EXPECT_EQ(random.Float(3, 9), 3.0f);
  // Turned on again because later draws from the shared instance would otherwise give their lower
  // bound.
  random.random(true);
  for (int i = 0; i < 200; ++i) {
    float f = random.Float(3, 9);
    EXPECT_TRUE(f >= 3 && f <= 9) << f;
  }
  uint8_t bytes[7] = {};
  random.seed(1);
  random.Bytes(bytes);
  uint8_t again[7] = {};
  random.seed(1);
  random.Bytes(again);
  EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), std::begin(again)));
}

TEST(RandomUtilTest, GaussStaysInItsBoundsAndLeansAsDescribed) {
  for (int i = 0; i < 2000; ++i) {
    double d = RandomUtil::GaussNext(0.0, 60.0);
    ASSERT_TRUE(d >= 0 && d <= 60) << d;
    int n = RandomUtil::GaussNext(0, 60);
    ASSERT_TRUE(n >= 0 && n <= 60) << n;
  }
  EXPECT_DOUBLE_EQ(RandomUtil::GaussAt(0.0, 0, 60), 60) << "u = 0 lands far above the centre and is clamped";
  // The draw leans to both sides of the centre 30: u = 0.5 lands above 37.8, and u = 0.99 between
  // 21.6 and 30.
  EXPECT_GT(RandomUtil::GaussAt(0.5, 0, 60), 30 + 0.13 * 60);
  EXPECT_LT(RandomUtil::GaussAt(0.99, 0, 60), 30);
  EXPECT_GT(RandomUtil::GaussAt(0.99, 0, 60), 30 - 0.14 * 60);
}

TEST(NormalDistributionTest, StatisticsAndTheExponentialDraw) {
  EXPECT_DOUBLE_EQ(NormalDistribution::average({1, 2}), 1.5);
  EXPECT_DOUBLE_EQ(NormalDistribution::average({0.125, 0.125}), 0.12) << "halves go to even";
  // The sum of squares 1 + 1 is divided by n - 1 = 1, and the root of 2 is rounded to two
  // decimals. Dividing by n would give 1.
  EXPECT_DOUBLE_EQ(NormalDistribution::stdev({1, 3}), 1.41);
  EXPECT_THROW(NormalDistribution::RandExp(0), std::logic_error);
  EXPECT_THROW(NormalDistribution::RandExp(-1), std::logic_error) << "would otherwise never end";
  EXPECT_GE(NormalDistribution::RandExp(0.5), 0);
  for (int i = 0; i < 100; ++i) {
    double a = NormalDistribution::AverageRandom(1, 2);
    ASSERT_TRUE(a >= 1 && a < 2);
    double x = NormalDistribution::Random_Normal(0.5, 0.3, 1, 3);
    ASSERT_TRUE(x >= 1 && x < 3);
  }
}

TEST(SovoMathTest, TablesByWholeDegrees) {
  // Angles wrap by full turns: -90 reads the entry of 270, and 450 that of 90.
  EXPECT_FLOAT_EQ(SovoMath::Cos(-90), 0);
  EXPECT_FLOAT_EQ(SovoMath::Cos(270), 0);
  EXPECT_FLOAT_EQ(SovoMath::Sin(450), 1);
  EXPECT_FLOAT_EQ(SovoMath::Cos(180), -1);
  EXPECT_FLOAT_EQ(SovoMath::Sin(210), -0.5f);
  // The fraction is dropped, not rounded: 330.7 reads the entry of 330.
  EXPECT_FLOAT_EQ(SovoMath::Sin(330.7f), -0.5f);
  EXPECT_FLOAT_EQ(SovoMath::Cos(120), -0.5f);
  EXPECT_EQ(SovoMath::Cos(89.9f), SovoMath::Cos(89));
  EXPECT_FLOAT_EQ(SovoMath::Tan(45), 1);
  // Table entries hold five decimals, so sin 1° is 0.01745 and not 0.0174524.
  EXPECT_FLOAT_EQ(SovoMath::s_sinTable[1], 0.01745f);

  engine::Vec3 up(0, 1, 0);
  EXPECT_NEAR(SovoMath::SignedAngleBetween({1, 0, 0}, {0, 0, 1}, up), -90, 1e-4);
  EXPECT_NEAR(SovoMath::SignedAngleBetween({0, 0, 1}, {1, 0, 0}, up), 90, 1e-4);
  EXPECT_NEAR(SovoMath::SignedAngleBetween({1, 0, 0}, {-1, 0, 0}, up), 180, 1e-3);
}

TEST(EasingTest, CurvesSelectorsAndRangeTest) {
  EXPECT_FLOAT_EQ(SovoLerpUtility::Ease(0, 10, 0.5f, EaseType(3)), 5);
  EXPECT_FLOAT_EQ(SovoLerpUtility::Ease(0, 10, 0.5f, EaseType(9)), 5);
  // The fraction is not clamped here: 1.5 runs past the end to 15.
  EXPECT_FLOAT_EQ(SovoLerpUtility::Ease(0, 10, 1.5f, EaseType(0)), 15);
  // Worked at t = 0.25 over a range of 10: type 1 is t² = 0.0625, type 2 is 1 - 0.75² = 0.4375,
  // type 3 is 2t² = 0.125, type 4 is t³, type 5 is 1 - 0.75³ and type 6 is 4t³ = 0.0625. Types 1
  // and 6 happen to meet at this point.
  struct Case {
    int type;
    float at25;
  } cases[] = {{1, 0.625f}, {2, 4.375f}, {3, 1.25f}, {4, 0.15625f}, {5, 5.78125f}, {6, 0.625f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SovoLerpUtility::Ease(0, 10, 0.25f, EaseType(c.type)), c.at25) << c.type;
    EXPECT_FLOAT_EQ(SovoLerpUtility::Ease(2, 12, 1, EaseType(c.type)), 12) << c.type;
  }
  SovoMisc& misc = SovoMisc::instance();
  EXPECT_FLOAT_EQ(misc.easeInOutCubic(0, 10, 0.75f), SovoLerpUtility::EaseInOutCubic(0, 10, 0.75f));
  EXPECT_FLOAT_EQ(misc.easeInOutCubic(0, 10, 0.75f), 9.375f);
  // A distance equal to the range 3 still counts as inside; 3 on both axes gives 9 + 9 = 18, more
  // than the squared range 9.
  EXPECT_TRUE(misc.FastCheckInRange(3, 0, 0, 0, 3, 9));
  EXPECT_FALSE(misc.FastCheckInRange(3, 3, 0, 0, 3, 9));
  EXPECT_FALSE(misc.FastCheckInRange(-4, 0, 0, 0, 3, 9));
}

}  // namespace
