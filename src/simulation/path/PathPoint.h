#pragma once

#include <cstdint>
#include <string>

namespace AILib {

// A cell of the path grid: x across, y for the grid's z.
struct Point {
  int32_t mPosX = 0;
  int32_t mPosY = 0;

  // "x:<x> y:<y>".
  std::string ToString() const;
  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace AILib
