#pragma once

#include <vector>

#include "simulation/math/SovoFloat.h"

namespace AILib {

// A fixed-point vector of a dimension fixed at creation, used for the AI's weight vectors.
class SovoVectorN {
 public:
  explicit SovoVectorN(int dimension);

  int Dimension() const { return static_cast<int>(m_N.size()); }
  // Indexes outside 0 .. Dimension() - 1 throw std::out_of_range.
  SovoFloat& operator[](int i) { return m_N.at(static_cast<size_t>(i)); }
  SovoFloat operator[](int i) const { return m_N.at(static_cast<size_t>(i)); }

  SovoFloat magnitude() const;
  // Divides every component by the magnitude; a zero vector logs an error and stays as it is.
  void Normalize();
  // Fails an assertion when the dimensions differ.
  static SovoFloat Dot(const SovoVectorN& v1, const SovoVectorN& v2);

 private:
  std::vector<SovoFloat> m_N;
};

}  // namespace AILib
