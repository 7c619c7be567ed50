#pragma once

#include <vector>

#include "engine/scene/Math.h"

// Samples the Bezier curve whose control points are the given points, so that a path of jittery finger
// positions becomes a smooth one.
class Curver {
 public:
  // points.size() times round(max(smoothness, 1)) samples from the first point to the last, in order.
  static std::vector<engine::Vec3> MakeSmoothCurve(const std::vector<engine::Vec3>& points, float smoothness);
};
