#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "simulation/math/SovoFloat.h"

namespace AILib {

// A fixed-point vector on the ground plane: x across, z in depth (there is no height). Every operation is
// built from the operations of SovoFloat, so positions, distances and area tests are as exact as the numbers.
struct SovoVector2 {
  constexpr SovoVector2() = default;
  constexpr SovoVector2(SovoFloat x_, SovoFloat z_) : x(x_), z(z_) {}
  template <std::same_as<float> F>
  SovoVector2(F x_, F z_) : x(x_), z(z_) {}

  static constexpr SovoVector2 FromRaw(int64_t rawX, int64_t rawZ) {
    return {SovoFloat::FromRaw(rawX), SovoFloat::FromRaw(rawZ)};
  }

  friend constexpr SovoVector2 operator+(SovoVector2 a, SovoVector2 b) { return {a.x + b.x, a.z + b.z}; }
  friend constexpr SovoVector2 operator-(SovoVector2 a, SovoVector2 b) { return {a.x - b.x, a.z - b.z}; }
  friend constexpr SovoVector2 operator-(SovoVector2 a) { return {-a.x, -a.z}; }
  friend constexpr SovoVector2 operator*(SovoVector2 a, SovoFloat s) { return {a.x * s, a.z * s}; }
  friend SovoVector2 operator/(SovoVector2 a, SovoFloat s) { return {a.x / s, a.z / s}; }
  // Each raw component becomes truncate(single(single(raw) / single(n))); dividing by 0 fails an assertion.
  template <std::same_as<int32_t> N>
  friend SovoVector2 operator/(SovoVector2 a, N n) {
    return DivideByInt(a, n);
  }
  friend constexpr bool operator==(SovoVector2 a, SovoVector2 b) = default;

  constexpr SovoVector2& operator+=(SovoVector2 b) { return *this = *this + b; }
  constexpr SovoVector2& operator-=(SovoVector2 b) { return *this = *this - b; }

  constexpr SovoFloat sqrMagnitude() const { return x * x + z * z; }
  SovoFloat magnitude() const { return sqrMagnitude().Sqrt(); }
  // A zero-length vector logs an error and stays zero.
  SovoVector2 normalized() const;
  void Normalize() { *this = normalized(); }

  static constexpr SovoFloat Dot(SovoVector2 v1, SovoVector2 v2) { return v1.x * v2.x + v1.z * v2.z; }
  static constexpr SovoFloat Cross(SovoVector2 v1, SovoVector2 v2) { return v1.x * v2.z - v1.z * v2.x; }
  // The vector turned a quarter turn.
  static constexpr SovoVector2 Perpendicular(SovoVector2 v) { return {-v.z, v.x}; }
  static SovoFloat Distance(SovoVector2 c1, SovoVector2 c2) { return (c1 - c2).magnitude(); }
  static constexpr SovoVector2 Lerp(SovoVector2 start, SovoVector2 end, SovoFloat t) {
    return {SovoFloat::Lerp(start.x, end.x, t), SovoFloat::Lerp(start.z, end.z, t)};
  }

  // "(x,z)" with each component as SovoFloat writes it.
  std::string ToString() const;
  constexpr bool Equals(SovoVector2 other) const { return *this == other; }
  constexpr int32_t GetHashCode() const { return x.GetHashCode() ^ (z.GetHashCode() << 2); }

  SovoFloat x;
  SovoFloat z;

 private:
  static SovoVector2 DivideByInt(SovoVector2 a, int32_t n);
};

}  // namespace AILib
