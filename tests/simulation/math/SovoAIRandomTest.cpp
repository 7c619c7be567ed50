/*
 * Checks the random generator against fixed sequences for its default and its seeded state, then
 * against the rules for its ranges: the lower bound is included, the upper one is not, and an
 * empty range costs no draw. Each test builds its own generator, so draws in one test cannot shift
 * the numbers of another.
 */
#include "simulation/math/SovoAIRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace AILib {
namespace {

// Takes the generator by reference, so the caller's own state moves on with the draws.
std::vector<int32_t> FirstDraws(SovoAIRandom& random, int count) {
  std::vector<int32_t> draws;
  for (int i = 0; i < count; ++i)
    draws.push_back(random.Int(0, 100));
  return draws;
}

TEST(SovoAIRandom, DrawsTheKnownSequences) {
  SovoAIRandom fresh;
  EXPECT_EQ(FirstDraws(fresh, 5), (std::vector<int32_t>{12, 90, 32, 47, 15}));
  SovoAIRandom seeded;
  seeded.seed(12345);
  EXPECT_EQ(FirstDraws(seeded, 5), (std::vector<int32_t>{56, 46, 13, 70, 67}));
  // The same seed again restarts the sequence.
  seeded.seed(12345);
  EXPECT_EQ(seeded.Int(0, 100), 56);
}

TEST(SovoAIRandom, SeedZeroLeavesOnlyTheHighHalf) {
  SovoAIRandom random;
  random.seed(0);
  for (int i = 0; i < 50; ++i) {
    // The remainder by 65536 is the low 16 bits, which must stay zero together with W.
    EXPECT_EQ(random.random() % 65536u, 0u);
    EXPECT_EQ(random.W(), 0u);
  }
}

TEST(SovoAIRandom, EmptyRangesDrawNothing) {
  SovoAIRandom random;
  EXPECT_EQ(random.Int(5, 5), 5);
  // A reversed range counts as empty too and gives its first argument.
  EXPECT_EQ(random.Int(7, 3), 7);
  EXPECT_EQ(random.Float(SovoFloat(2.0f), SovoFloat(2.0f)), SovoFloat(2.0f));
  EXPECT_EQ(random.W(), SovoAIRandom::DEFAULT_W);
  EXPECT_EQ(random.Z(), SovoAIRandom::DEFAULT_Z);
}

TEST(SovoAIRandom, StaysInsideItsBounds) {
  SovoAIRandom random;
  bool sawLowest = false, sawHighest = false;
  for (int i = 0; i < 2000; ++i) {
    const int32_t value = random.Int(-10, 10);
    ASSERT_GE(value, -10);
    ASSERT_LT(value, 10);
    sawLowest |= value == -10;
    sawHighest |= value == 9;
    const SovoFloat f = random.Float(SovoFloat::ZERO, SovoFloat(30.0f));
    ASSERT_GE(f.v, 0);
    // 30.0 is 30 * 4000 = 120000 raw, itself excluded.
    ASSERT_LT(f.v, 120000);
    // Bounds that no caller uses must still hold.
    ASSERT_LT(random.Int(INT32_MIN, INT32_MAX), INT32_MAX);
    const int64_t wide = random.Long(int64_t{1} << 31, (int64_t{1} << 31) + 5);
    ASSERT_GE(wide, int64_t{1} << 31);
    ASSERT_LT(wide, (int64_t{1} << 31) + 5);
    const int64_t huge = random.Long(-(int64_t{1} << 40), int64_t{1} << 41);
    ASSERT_GE(huge, -(int64_t{1} << 40));
    ASSERT_LT(huge, int64_t{1} << 41);
  }
  EXPECT_TRUE(sawLowest && sawHighest);
}

}  // namespace
}  // namespace AILib
