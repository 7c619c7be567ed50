#pragma once

#include "simulation/math/SovoFloat.h"

// Table numbers enter the simulation as value x 4000 in single precision; integers become floats first.
inline AILib::SovoFloat FromTable(float value) {
  return AILib::SovoFloat(value);
}
inline AILib::SovoFloat FromTable(int value) {
  return AILib::SovoFloat(static_cast<float>(value));
}
