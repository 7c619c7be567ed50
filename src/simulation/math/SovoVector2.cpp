/*
 * Scales fixed-point vectors to unit length, divides them by whole numbers and formats them as
 * text.
 */
#include "simulation/math/SovoVector2.h"

#include "simulation/core/SovoDebug.h"

namespace AILib {

SovoVector2 SovoVector2::normalized() const {
  const SovoFloat m = magnitude();
  if (m == SovoFloat::ZERO) {
    SovoDebug::LogError("SovoVector2 Normalize Error x:" + std::to_string(x.v) +
                        "  z:" + std::to_string(z.v));
    return *this;
  }
  // Raw (12000, 16000) has magnitude 20000, so it becomes (2400, 3200).
  return {x / m, z / m};
}

SovoVector2 SovoVector2::DivideByInt(SovoVector2 a, int32_t n) {
  SovoDebug::Assert(n != 0, "SovoVector2 divide by zero");
  const float divisor = static_cast<float>(n);
  // Each quotient truncates toward zero: raw -7 divided by 2 gives -3.
  return {a.x / divisor, a.z / divisor};
}

std::string SovoVector2::ToString() const {
  return "(" + x.ToString() + "," + z.ToString() + ")";
}

}  // namespace AILib
