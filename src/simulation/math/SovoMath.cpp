#include "simulation/math/SovoMath.h"

#include <cmath>

namespace AILib {
namespace {

constexpr int32_t kFullTurn = 360;
constexpr int64_t kFullTurnRaw = 360 * SovoFloat::INT_SCALE;
// Below this many turns the sine adds whole turns one by one, as it always has; further out the same
// reduction is done in one step so that no angle can keep the loop going.
constexpr float kStepwiseTurnLimit = -360.0f * 100000.0f;

// An angle in whole degrees, reduced to 0 .. 359 (negative angles wrap around).
int32_t ReduceDegrees(int64_t angle) {
  const int64_t reduced = angle % kFullTurn;
  return static_cast<int32_t>(reduced < 0 ? reduced + kFullTurn : reduced);
}

int32_t TruncateDegrees(float angle) {
  if (std::isnan(angle)) return 0;
  if (angle >= 2147483648.0f) return 2147483647;
  return static_cast<int32_t>(angle);
}

}  // namespace

const std::array<float, 91> SovoMath::s_sinTable = {
    0.00000f, 0.01745f, 0.03490f, 0.05234f, 0.06976f, 0.08716f, 0.10453f, 0.12187f, 0.13917f, 0.15643f,
    0.17365f, 0.19081f, 0.20791f, 0.22495f, 0.24192f, 0.25882f, 0.27564f, 0.29237f, 0.30902f, 0.32557f,
    0.34202f, 0.35837f, 0.37461f, 0.39073f, 0.40674f, 0.42262f, 0.43837f, 0.45399f, 0.46947f, 0.48481f,
    0.50000f, 0.51504f, 0.52992f, 0.54464f, 0.55919f, 0.57358f, 0.58779f, 0.60182f, 0.61566f, 0.62932f,
    0.64279f, 0.65606f, 0.66913f, 0.68200f, 0.69466f, 0.70711f, 0.71934f, 0.73135f, 0.74314f, 0.75471f,
    0.76604f, 0.77715f, 0.78801f, 0.79864f, 0.80902f, 0.81915f, 0.82904f, 0.83867f, 0.84805f, 0.85717f,
    0.86603f, 0.87462f, 0.88295f, 0.89101f, 0.89879f, 0.90631f, 0.91355f, 0.92050f, 0.92718f, 0.93358f,
    0.93969f, 0.94552f, 0.95106f, 0.95630f, 0.96126f, 0.96593f, 0.97030f, 0.97437f, 0.97815f, 0.98163f,
    0.98481f, 0.98769f, 0.99027f, 0.99255f, 0.99452f, 0.99619f, 0.99756f, 0.99863f, 0.99939f, 0.99985f,
    1.00000f};

const std::array<float, 91> SovoMath::s_cosTable = [] {
  std::array<float, 91> table{};
  for (size_t d = 0; d < table.size(); ++d)
    table[d] = s_sinTable[90 - d];
  return table;
}();

SovoFloat SovoMath::Cos(int32_t _angle) {
  const int32_t a = ReduceDegrees(_angle);
  float value;
  if (a < 90) {
    value = s_cosTable[a];
  } else if (a < 180) {
    value = -s_cosTable[180 - a];
  } else if (a < 270) {
    value = -s_cosTable[a - 180];
  } else {
    value = s_cosTable[360 - a];
  }
  return SovoFloat(value);
}

SovoFloat SovoMath::Cos(SovoFloat _angle) {
  // Only a negative angle is brought into the first turn; a positive one goes through single precision as it
  // is.
  int64_t raw = _angle.v;
  if (raw < 0) {
    raw %= kFullTurnRaw;
    if (raw < 0) raw += kFullTurnRaw;
  }
  const int32_t degrees = TruncateDegrees(static_cast<float>(raw) / SovoFloat::FLOAT_SCALE);
  return Cos(degrees % kFullTurn);
}

float SovoMath::Sin(float _angle) {
  if (!std::isfinite(_angle)) _angle = 0.0f;
  if (_angle < kStepwiseTurnLimit) _angle = std::fmod(_angle, 360.0f);
  while (_angle < 0.0f)
    _angle += 360.0f;
  const int32_t a = TruncateDegrees(_angle) % kFullTurn;
  if (a < 90) return s_sinTable[a];
  if (a < 180) return s_sinTable[180 - a];
  if (a < 270) return -s_sinTable[a - 180];
  return -s_sinTable[360 - a];
}

}  // namespace AILib
