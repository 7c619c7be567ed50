#include "simulation/math/SovoFloat.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "simulation/core/SovoDebug.h"

namespace AILib {
namespace {

constexpr float kInt32Limit = 2147483648.0f;

// Truncation toward zero into 32 bits, saturating where the value does not fit (NaN gives 0).
int32_t Truncate32(float f) {
  if (f > -kInt32Limit && f < kInt32Limit) return static_cast<int32_t>(f);
  if (std::isnan(f)) return 0;
  return f < 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

int32_t Wrap32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

int64_t SovoFloat::OutOfRangeRaw(float f) {
  SovoDebug::LogError("SovoFloat conversion out of range");
  if (std::isnan(f)) return 0;
  return f < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

void SovoFloat::DivideByZero() {
  SovoDebug::Fail("SovoFloat divide by zero");
}

std::string SovoFloat::ToString() const {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, floatValue(), std::chars_format::general, 7);
  return std::string(buffer, result.ptr);
}

// Both roundings go through single precision first and then correct with the exact remainder. Below 2^24
// raw the single-precision steps are exact integer arithmetic: the raw value converts exactly, a quotient
// m / 4000 that is no whole number lies at least 1/4000 from one while half a float step there is at most
// 2^-12, so the truncated quotient is the integer one, and that times 4000 again converts exactly. Positions
// and distances are far below that bound, and rounding runs in the simulation's inner loops.
SovoFloat::WholeAndRest SovoFloat::SplitWhole(SovoFloat a) {
  constexpr int64_t kExactLimit = int64_t{1} << 24;
  if (a.v > -kExactLimit && a.v < kExactLimit)
    return {static_cast<int32_t>(a.v / INT_SCALE), a.v % INT_SCALE};
  const int32_t whole = Truncate32(static_cast<float>(a.v) / FLOAT_SCALE);
  return {whole, WrapSub(a.v, TruncateToRaw(static_cast<float>(whole) * FLOAT_SCALE))};
}

int32_t SovoFloat::Round(SovoFloat a) {
  const auto [b, d] = SplitWhole(a);
  if (d > INT_SCALE / 2) return Wrap32(static_cast<int64_t>(b) + 1);
  if (d < -INT_SCALE / 2) return Wrap32(static_cast<int64_t>(b) - 1);
  return b;
}

int32_t SovoFloat::RoundUp(SovoFloat a) {
  const auto [b, d] = SplitWhole(a);
  return d > 0 ? Wrap32(static_cast<int64_t>(b) + 1) : b;
}

SovoFloat SovoFloat::Sqrt() const {
  constexpr int64_t kWideMid = 2147483647;  // from here on mid * mid would overflow
  const int64_t r = v;
  if (r < 0) {
    SovoDebug::LogError("SovoFloat Sqrt Error");
    return ZERO;
  }
  if (r == 0) return ZERO;
  if (r <= INT_SCALE * INT_SCALE) {
    // Up to here the search below ends at the whole square root of r * INT_SCALE: its bounds hold it (lo
    // squared at most, hi squared above the target) and every mid it tries squares without overflow. That
    // root is taken from the double's, which is near it (the target, under 2^36, is exact in a double), and
    // corrected to the exact integer.
    const int64_t target = r * INT_SCALE;
    auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(target)));
    while (root * root > target)
      --root;
    while ((root + 1) * (root + 1) <= target)
      ++root;
    return FromRaw(root);
  }

  int64_t lo = 0;
  int64_t hi = INT_SCALE;
  if (r >= INT_SCALE) {
    lo = INT_SCALE;
    if (r <= INT_SCALE * INT_SCALE) {
      hi = r;
    } else {
      // Grows by tens until (hi / 4000) * hi covers r. For the very largest inputs the product wraps; hi
      // itself wraps to zero after some sixty steps, which ends the growth instead of looping for ever.
      do {
        hi = WrapMul(hi, 10);
      } while (hi != 0 && WrapMul(hi / INT_SCALE, hi) < r);
    }
  }
  const int64_t scaled = WrapMul(r, INT_SCALE);
  while (WrapSub(hi, lo) > 1) {
    const int64_t mid = WrapAdd(lo, hi) / 2;
    const bool above = mid < kWideMid ? WrapMul(mid, mid) > scaled : WrapMul(mid / INT_SCALE, mid) > r;
    if (above) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return FromRaw(lo);
}

}  // namespace AILib
