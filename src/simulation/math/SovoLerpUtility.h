#pragma once

#include "simulation/math/SovoVector2.h"

namespace AILib {

// Interpolation on the ground plane; the same raw results as SovoVector2::Lerp.
class SovoLerpUtility {
 public:
  static constexpr SovoVector2 Lerp(SovoVector2 start, SovoVector2 end, SovoFloat t) {
    return start + (end - start) * t;
  }
};

}  // namespace AILib
