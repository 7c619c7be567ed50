#pragma once

#include <cstdint>

#include "simulation/math/SovoFloat.h"

namespace AILib {

// The simulation's only source of randomness: a seeded pair of multiply-with-carry generators whose whole
// state is two 32-bit words, so a battle started with the same seed draws the same numbers on every device.
// Each context owns one, and each task owns one of its own.
class SovoAIRandom {
 public:
  static constexpr uint32_t DEFAULT_W = 1234;
  static constexpr uint32_t DEFAULT_Z = 4321;

  void seed(uint32_t s) {
    m_w = s;
    m_z = ~s;
  }

  // Advances one step and returns the next word.
  uint32_t random() {
    m_z = 36969u * (m_z & 0xFFFFu) + (m_z >> 16);
    m_w = 18000u * (m_w & 0xFFFFu) + (m_w >> 16);
    return (m_z << 16) + m_w;
  }

  // A number in [min, max); min, without drawing, when min >= max.
  int32_t Int(int32_t min, int32_t max);
  int64_t Long(int64_t min, int64_t max);
  // Uniform over the raw values of [min, max).
  SovoFloat Float(SovoFloat min, SovoFloat max) { return SovoFloat::FromRaw(Long(min.v, max.v)); }

  uint32_t W() const { return m_w; }
  uint32_t Z() const { return m_z; }

 private:
  uint32_t m_w = DEFAULT_W;
  uint32_t m_z = DEFAULT_Z;
};

}  // namespace AILib
