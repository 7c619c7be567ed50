#pragma once

#include <cmath>
#include <cstdint>

#include "simulation/math/SovoFloat.h"

namespace AILib {

// A whole number (of cells, of HP) as a fixed-point value.
constexpr SovoFloat SovoWhole(int32_t cells) {
  return SovoFloat::FromRaw(static_cast<int64_t>(cells) * SovoFloat::INT_SCALE);
}

// The whole cell of a fixed-point coordinate: its single-precision value truncated toward zero. Far outside
// any map it saturates, so no coordinate from outside makes the conversion undefined.
inline int64_t SovoCellOf(SovoFloat value) {
  const float cell = std::trunc(value.floatValue());
  constexpr float kLimit = 4.0e18f;
  if (!(cell > -kLimit)) return static_cast<int64_t>(-kLimit);
  if (!(cell < kLimit)) return static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(cell);
}

}  // namespace AILib
