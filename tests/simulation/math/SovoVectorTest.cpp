/*
 * Pins the two-dimensional vector, the vector of any dimension and the integer-degree
 * trigonometry, which all give their results in steps of 1/4000. Lengths go through the
 * fixed-point product and square root, so their rounding shows up here as well. Bad input ends in
 * one of three ways: a throw, a logged error with the value kept, or a defined result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "simulation/core/SovoDebug.h"
#include "simulation/math/SovoMath.h"
#include "simulation/math/SovoVector2.h"
#include "simulation/math/SovoVectorN.h"

namespace AILib {
namespace {

SovoVector2 V(float x, float z) {
  return SovoVector2(x, z);
}

TEST(SovoVector2, LengthsAndProductsAreExact) {
  EXPECT_EQ(V(3.0f, 4.0f).magnitude(), SovoFloat(5.0f));
  EXPECT_EQ(SovoVector2::Distance(V(1.0f, 1.0f), V(4.0f, 5.0f)), SovoFloat(5.0f));
  EXPECT_EQ(SovoVector2::Dot(V(3.0f, 4.0f), V(3.0f, 4.0f)), SovoFloat(25.0f));
  EXPECT_EQ(SovoVector2::Cross(V(1.0f, 0.0f), V(0.0f, 1.0f)), SovoFloat(1.0f));
  EXPECT_EQ(SovoVector2::Cross(V(0.0f, 1.0f), V(1.0f, 0.0f)), SovoFloat(-1.0f));
  // A quarter turn takes (x, z) to (-z, x).
  EXPECT_EQ(SovoVector2::Perpendicular(V(1.0f, 0.0f)), V(0.0f, 1.0f));
  EXPECT_EQ(SovoVector2::Perpendicular(V(0.0f, 1.0f)), V(-1.0f, 0.0f));
  // A tiny vector is longer than it should be, because tiny products become raw 1.
  const SovoVector2 tiny = SovoVector2::FromRaw(1, 0);
  EXPECT_EQ(tiny.sqrMagnitude().v, 1);
  EXPECT_EQ(tiny.magnitude().v, 63);
  // 1 / 63 is 4000 / 63 = 63 raw after truncation, so the result is far shorter than a unit
  // vector.
  EXPECT_EQ(tiny.normalized(), SovoVector2::FromRaw(63, 0));
}

TEST(SovoVector2, NormalisingZeroLogsAndKeepsZero) {
  std::vector<std::string> errors;
  SovoDebug::LogErrorHandler([&](const std::string& text) { errors.push_back(text); });
  SovoVector2 zero;
  EXPECT_EQ(zero.normalized(), SovoVector2());
  zero.Normalize();
  EXPECT_EQ(zero, SovoVector2());
  // The handler refers to the local list, so it is dropped before the assertion below can leave
  // the test early.
  SovoDebug::LogErrorHandler(nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "SovoVector2 Normalize Error x:0  z:0");
  SovoVector2 v = V(0.0f, -2.0f);
  v.Normalize();
  EXPECT_EQ(v, V(0.0f, -1.0f));
}

TEST(SovoVector2, DividesAndWrites) {
  // An integer divisor acts on the raw counts and truncates toward zero: -10 / 3 gives -3.
  EXPECT_EQ(SovoVector2::FromRaw(10, -10) / 3, SovoVector2::FromRaw(3, -3));
  EXPECT_EQ(V(3.0f, -1.0f) / SovoFloat(2.0f), V(1.5f, -0.5f));
  EXPECT_THROW(V(1.0f, 1.0f) / 0, SovoAssertException);
  EXPECT_THROW(V(1.0f, 1.0f) / SovoFloat(), SovoAssertException);
  EXPECT_EQ(V(1.5f, -2.0f).ToString(), "(1.5,-2)");
  EXPECT_EQ(SovoVector2::Lerp(V(0.0f, 2.0f), V(4.0f, -2.0f), SovoFloat(0.25f)), V(1.0f, 1.0f));
}

TEST(SovoVectorN, ChecksIndexesAndDimensions) {
  SovoVectorN a(2), b(2), c(3);
  a[0] = SovoFloat(3.0f);
  a[1] = SovoFloat(4.0f);
  b[0] = SovoFloat(1.0f);
  b[1] = SovoFloat(2.0f);
  EXPECT_EQ(a.magnitude(), SovoFloat(5.0f));
  EXPECT_EQ(SovoVectorN::Dot(a, b), SovoFloat(11.0f));
  EXPECT_THROW(a[2], std::out_of_range);
  EXPECT_THROW(a[-1], std::out_of_range);
  // Mismatched dimensions fail an assertion, while a bad index throws std::out_of_range.
  EXPECT_THROW(SovoVectorN::Dot(a, c), SovoAssertException);
  a.Normalize();
  EXPECT_EQ(a[0], SovoFloat(0.6f));
  EXPECT_EQ(a[1], SovoFloat(0.8f));
}

TEST(SovoMath, CosineFromTheFiveDecimalTable) {
  // The raw cosine is the five-decimal value times 4000, truncated: for 89 degrees 0.01745 * 4000
  // = 69.8 gives 69. The lowest int leaves a remainder of -128 by 360, which is 232 degrees and
  // gives -2462.
  const struct {
    int angle;
    int64_t raw;
  } cases[] = {{0, 4000},   {1, 3999},  {30, 3464},   {45, 2828},   {60, 2000},   {89, 69},
               {90, 0},     {91, -69},  {120, -2000}, {179, -3999}, {180, -4000}, {270, 0},
               {359, 3999}, {-1, 3999}, {719, 3999},  {-90, 0},     {-450, 0},    {-2147483647 - 1, -2462}};
  for (const auto& c : cases)
    EXPECT_EQ(SovoMath::Cos(c.angle).v, c.raw) << c.angle;
  // The fraction of a degree is dropped, so this is the cosine of 59.
  EXPECT_EQ(SovoMath::Cos(SovoFloat(59.9f)).v, 2060);
  // One step below zero wraps to just under 360 degrees and so reads 359, while -1440000 is
  // exactly -360 and reads 0.
  EXPECT_EQ(SovoMath::Cos(SovoFloat::FromRaw(-1)).v, 3999);
  EXPECT_EQ(SovoMath::Cos(SovoFloat::FromRaw(-1440000)).v, 4000);
  // Angles from anywhere in the raw range stay defined.
  for (const int64_t raw : {INT64_MIN, INT64_MAX, INT64_MIN + 1, int64_t{1} << 40, -(int64_t{1} << 40)}) {
    const int64_t cosine = SovoMath::Cos(SovoFloat::FromRaw(raw)).v;
    EXPECT_GE(cosine, -4000) << raw;
    EXPECT_LE(cosine, 4000) << raw;
  }
}

TEST(SovoMath, SineByQuadrant) {
  EXPECT_EQ(SovoMath::Sin(30.0f), 0.5f);
  EXPECT_EQ(SovoMath::Sin(210.0f), -0.5f);
  EXPECT_EQ(SovoMath::Sin(270.0f), -1.0f);
  EXPECT_EQ(SovoMath::Sin(45.9f), 0.70711f);
  EXPECT_EQ(SovoMath::Sin(-30.0f), -0.5f);
  EXPECT_EQ(SovoMath::Sin(-1e30f), SovoMath::Sin(std::fmod(-1e30f, 360.0f) + 360.0f));
  EXPECT_EQ(SovoMath::Sin(std::nanf("")), 0.0f);
  EXPECT_EQ(SovoMath::Sin(-INFINITY), 0.0f);
  // 3e9 is above the largest int and is held there; 2147483647 % 360 is 127 degrees.
  EXPECT_EQ(SovoMath::Sin(3e9f), SovoMath::Sin(static_cast<float>(2147483647 % 360)));
  // As with the fixed-point Clamp, the lower bound is tested first, which only reversed bounds
  // reveal.
  EXPECT_EQ(SovoMath::Clamp(5, 10, 0), 10);
  EXPECT_EQ(SovoMath::Clamp(15, 10, 0), 0);
}

}  // namespace
}  // namespace AILib
