#pragma once

#include <array>
#include <cstdint>

#include "simulation/math/SovoFloat.h"

namespace AILib {

// Whole-degree trigonometry from fixed tables of five-decimal values, so that every device computes the same
// directions. No platform sine is called anywhere in the simulation.
class SovoMath {
 public:
  static const std::array<float, 91> s_sinTable;
  static const std::array<float, 91> s_cosTable;

  static SovoFloat Cos(int32_t _angle);
  // The fraction of the angle is dropped.
  static SovoFloat Cos(SovoFloat _angle);
  static float Sin(float _angle);
  static constexpr int32_t Clamp(int32_t c, int32_t min, int32_t max) {
    if (c < min) return min;
    if (c > max) return max;
    return c;
  }
};

}  // namespace AILib
