#include "city/roads/Curver.h"

#include <algorithm>
#include <cmath>

std::vector<engine::Vec3> Curver::MakeSmoothCurve(const std::vector<engine::Vec3>& points, float smoothness) {
  std::vector<engine::Vec3> samples;
  if (points.empty()) return samples;
  // nearbyint rounds a half to the even neighbour under the default rounding mode.
  const size_t perPoint = size_t(std::nearbyint(std::max(smoothness, 1.0f)));
  const size_t n = points.size() * perPoint;
  samples.reserve(n);
  std::vector<engine::Vec3> copy;
  for (size_t i = 0; i < n; ++i) {
    const float t = n == 1 ? 0.0f : float(i) / float(n - 1);
    copy = points;
    // de Casteljau: each level blends neighbours until one point is left.
    for (size_t level = points.size() - 1; level >= 1; --level) {
      for (size_t j = 0; j < level; ++j)
        copy[j] = copy[j] * (1 - t) + copy[j + 1] * t;
    }
    samples.push_back(copy[0]);
  }
  return samples;
}
