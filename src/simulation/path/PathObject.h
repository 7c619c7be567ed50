#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "simulation/path/PathFinderFast.h"

namespace AILib {

// The one way the battle searches for a walking path.
class PathObject {
 public:
  static constexpr int32_t kWalkHeuristicEstimate = 3;
  static constexpr int32_t kWalkSearchLimit = 30000;

  // Configures the finder for walking (Manhattan estimate 3 a cell, diagonals that cost one more, at most
  // 30000 closed nodes) and searches; the path runs from the end cell back to the start cell.
  static const std::vector<PathFinderNode>* FindWalkPath(IPathFinder& finder, int32_t startX, int32_t startY,
                                                         int32_t endX, int32_t endY);
  // The cells of the walk path, end first; none, with the error logged, when there is no path.
  static std::optional<std::vector<Point>> CaculatePath(IPathFinder& finder, int32_t startX, int32_t startY,
                                                        int32_t endX, int32_t endY);
};

}  // namespace AILib
