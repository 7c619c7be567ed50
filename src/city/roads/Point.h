#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A cell of the city grid: road cells, building fronts and the cells of a route along the roads.
struct Point {
  int32_t mPosX = 0;
  int32_t mPosY = 0;

  int32_t X() const { return mPosX; }
  void SetX(int32_t x) { mPosX = x; }
  int32_t Y() const { return mPosY; }
  void SetY(int32_t y) { mPosY = y; }

  bool operator==(const Point&) const = default;
  // "x:27 y:19".
  std::string ToString() const { return "x:" + std::to_string(mPosX) + " y:" + std::to_string(mPosY); }
};

struct PointHash {
  size_t operator()(const Point& point) const { return static_cast<size_t>(point.mPosX + point.mPosY); }
};
