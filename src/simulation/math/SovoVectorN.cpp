/*
 * Sizes a list of fixed-point components once, in the constructor, then computes its length, unit
 * form and dot product.
 */
#include "simulation/math/SovoVectorN.h"

#include <stdexcept>

#include "simulation/core/SovoDebug.h"

namespace AILib {

SovoVectorN::SovoVectorN(int dimension) {
  // Tested before the cast, which would turn a negative dimension into a huge size; 0 passes and
  // gives an empty vector.
  if (dimension < 0) throw std::out_of_range("SovoVectorN dimension");
  m_N.resize(static_cast<size_t>(dimension));
}

SovoFloat SovoVectorN::magnitude() const {
  SovoFloat sum;
  for (const SovoFloat c : m_N)
    sum += c * c;
  return sum.Sqrt();
}

void SovoVectorN::Normalize() {
  const SovoFloat m = magnitude();
  if (m == SovoFloat::ZERO) {
    SovoDebug::LogError("SovoVectorN Normalize Error");
    return;
  }
  for (SovoFloat& c : m_N)
    c = c / m;
}

SovoFloat SovoVectorN::Dot(const SovoVectorN& v1, const SovoVectorN& v2) {
  SovoDebug::Assert(v1.Dimension() == v2.Dimension(), "Dimension should be the same");
  SovoFloat sum;
  // Indexes v2 unchecked up to v1's size.
  for (size_t i = 0; i < v1.m_N.size(); ++i)
    sum += v1.m_N[i] * v2.m_N[i];
  return sum;
}

}  // namespace AILib
