#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace AILib {

// The one number type of the simulation: a fixed-point value with 1.0 = raw 4000. Battles and the city grid
// are computed on raw integers only, so that the same inputs give bit-identical results on every device and
// in replays. The rounding of every operation here is part of that contract: change none of it.
//
// Raw arithmetic wraps on overflow (two's complement). Plain numbers enter only as 32-bit floats, scaled by
// 4000 in single precision and truncated toward zero; doubles and integers are refused at compile time
// (except the integer equality test).
class SovoFloat {
 public:
  static constexpr int64_t INT_SCALE = 4000;
  static constexpr float FLOAT_SCALE = 4000.0f;
  static const SovoFloat ZERO;

  constexpr SovoFloat() = default;
  template <std::same_as<float> F>
  explicit SovoFloat(F f) : v(FromFloatRaw(f)) {}

  static constexpr SovoFloat FromRaw(int64_t raw) {
    SovoFloat result;
    result.v = raw;
    return result;
  }
  constexpr void ScaledSet(int64_t raw) { v = raw; }
  constexpr int64_t i() const { return v; }
  float floatValue() const { return static_cast<float>(v) / FLOAT_SCALE; }
  std::string ToString() const;
  constexpr bool Equals(SovoFloat other) const { return v == other.v; }
  constexpr int32_t GetHashCode() const {
    return static_cast<int32_t>(static_cast<uint32_t>(v) ^
                                static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
  }

  // The fixed-point square root: the largest raw value whose square does not exceed this one. A negative
  // value logs an error and gives zero.
  SovoFloat Sqrt() const;

  // truncate(single(f * 4000)): the conversion of every plain number. NaN and values beyond the raw range
  // log an error and give the nearest representable raw value (0 for NaN).
  template <std::same_as<float> F>
  static int64_t FromFloatRaw(F f) {
    const float scaled = f * FLOAT_SCALE;
    if (scaled > -kRawLimit && scaled < kRawLimit) return static_cast<int64_t>(scaled);
    return OutOfRangeRaw(scaled);
  }

  // --- arithmetic -----------------------------------------------------------------------------------------
  friend constexpr SovoFloat operator+(SovoFloat a, SovoFloat b) { return FromRaw(WrapAdd(a.v, b.v)); }
  friend constexpr SovoFloat operator-(SovoFloat a, SovoFloat b) { return FromRaw(WrapSub(a.v, b.v)); }
  friend constexpr SovoFloat operator-(SovoFloat a) { return FromRaw(WrapSub(0, a.v)); }
  template <std::same_as<float> F>
  friend SovoFloat operator+(SovoFloat a, F f) {
    return FromRaw(WrapAdd(a.v, FromFloatRaw(f)));
  }
  template <std::same_as<float> F>
  friend SovoFloat operator-(SovoFloat a, F f) {
    return FromRaw(WrapSub(a.v, FromFloatRaw(f)));
  }

  // The fixed-point product; a non-zero product never truncates to zero but becomes raw 1 or -1.
  friend constexpr SovoFloat operator*(SovoFloat a, SovoFloat b) {
    const int64_t p = WrapMul(a.v, b.v);
    if (p == 0) return ZERO;
    if (p > -INT_SCALE && p < INT_SCALE) return FromRaw(p > 0 ? 1 : -1);
    return FromRaw(p / INT_SCALE);
  }
  // Multiplies the raw value by the plain number, with no scaling: truncate(single(single(raw) * f)).
  template <std::same_as<float> F>
  friend SovoFloat operator*(SovoFloat a, F f) {
    return FromRaw(TruncateToRaw(static_cast<float>(a.v) * f));
  }
  // truncate((a.raw * 4000) / b.raw); dividing by zero fails an assertion.
  friend SovoFloat operator/(SovoFloat a, SovoFloat b) {
    if (b.v == 0) DivideByZero();
    return FromRaw(WrapDiv(WrapMul(a.v, INT_SCALE), b.v));
  }
  template <std::same_as<float> F>
  friend SovoFloat operator/(SovoFloat a, F f) {
    if (f == 0.0f) DivideByZero();
    return FromRaw(TruncateToRaw(static_cast<float>(a.v) / f));
  }

  constexpr SovoFloat& operator+=(SovoFloat b) { return *this = *this + b; }
  constexpr SovoFloat& operator-=(SovoFloat b) { return *this = *this - b; }
  constexpr SovoFloat& operator*=(SovoFloat b) { return *this = *this * b; }
  SovoFloat& operator/=(SovoFloat b) { return *this = *this / b; }
  template <std::same_as<float> F>
  SovoFloat& operator+=(F f) {
    return *this = *this + f;
  }
  template <std::same_as<float> F>
  SovoFloat& operator-=(F f) {
    return *this = *this - f;
  }
  template <std::same_as<float> F>
  SovoFloat& operator*=(F f) {
    return *this = *this * f;
  }
  template <std::same_as<float> F>
  SovoFloat& operator/=(F f) {
    return *this = *this / f;
  }

  // --- comparison -----------------------------------------------------------------------------------------
  friend constexpr bool operator==(SovoFloat a, SovoFloat b) = default;
  friend constexpr std::strong_ordering operator<=>(SovoFloat a, SovoFloat b) = default;
  // Against a plain number, converted as creation converts it. There is no equality with a float.
  template <std::same_as<float> F>
  friend std::strong_ordering operator<=>(SovoFloat a, F f) {
    return a.v <=> FromFloatRaw(f);
  }
  // Equality with a whole number n compares with n * 4000.
  template <std::same_as<int32_t> N>
  friend constexpr bool operator==(SovoFloat a, N n) {
    return a.v == static_cast<int64_t>(n) * INT_SCALE;
  }

  // --- helpers --------------------------------------------------------------------------------------------
  static constexpr SovoFloat Abs(SovoFloat a) { return a.v < 0 ? -a : a; }
  static constexpr SovoFloat Min(SovoFloat c1, SovoFloat c2) { return c1.v < c2.v ? c1 : c2; }
  static constexpr SovoFloat Max(SovoFloat c1, SovoFloat c2) { return c1.v > c2.v ? c1 : c2; }
  // The lower bound is tested first: with min > max the result is min below min and max otherwise.
  static constexpr SovoFloat Clamp(SovoFloat c, SovoFloat min, SovoFloat max) {
    if (c < min) return min;
    if (c > max) return max;
    return c;
  }
  static constexpr SovoFloat Lerp(SovoFloat start, SovoFloat end, SovoFloat t) {
    return start + (end - start) * t;
  }
  // Nearest whole number, an exact half toward zero.
  static int32_t Round(SovoFloat a);
  // The smallest whole number not below the value.
  static int32_t RoundUp(SovoFloat a);

  int64_t v = 0;

 private:
  // Floats of magnitude 2^63 or more do not fit the raw value.
  static constexpr float kRawLimit = 9223372036854775808.0f;

  static constexpr int64_t WrapAdd(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
  }
  static constexpr int64_t WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
  }
  static constexpr int64_t WrapMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
  }
  // Quotient toward zero; the one overflowing case, the most negative value divided by -1, wraps to itself.
  static constexpr int64_t WrapDiv(int64_t a, int64_t b) { return b == -1 ? WrapSub(0, a) : a / b; }

  static int64_t TruncateToRaw(float f) {
    if (f > -kRawLimit && f < kRawLimit) return static_cast<int64_t>(f);
    return OutOfRangeRaw(f);
  }
  static int64_t OutOfRangeRaw(float f);
  // The whole part as single precision gives it, and the raw rest beyond it.
  struct WholeAndRest {
    int32_t whole;
    int64_t rest;
  };
  static WholeAndRest SplitWhole(SovoFloat a);
  [[noreturn]] static void DivideByZero();
};

inline constexpr SovoFloat SovoFloat::ZERO{};

}  // namespace AILib

template <>
struct std::hash<AILib::SovoFloat> {
  size_t operator()(AILib::SovoFloat f) const noexcept { return std::hash<int64_t>()(f.v); }
};
