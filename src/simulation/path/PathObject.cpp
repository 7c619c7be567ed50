/*
 * Configures a finder for walking, runs it and turns the resulting nodes into points the caller
 * owns.
 */
#include "simulation/path/PathObject.h"

#include "simulation/core/SovoDebug.h"

namespace AILib {

const std::vector<PathFinderNode>* PathObject::FindWalkPath(IPathFinder& finder, int32_t startX,
                                                            int32_t startY, int32_t endX, int32_t endY) {
  // Each setting is written on every call, because the finder keeps what an earlier caller set.
  finder.Formula(HeuristicFormula::Manhattan);
  finder.Diagonals(true);
  finder.HeavyDiagonals(true);
  finder.HeuristicEstimate(kWalkHeuristicEstimate);
  finder.PunishChangeDirection(false);
  finder.TieBreaker(false);
  finder.SearchLimit(kWalkSearchLimit);
  return finder.FindPath(Point{startX, startY}, Point{endX, endY});
}

std::optional<std::vector<Point>> PathObject::CaculatePath(IPathFinder& finder, int32_t startX,
                                                           int32_t startY, int32_t endX, int32_t endY) {
  const std::vector<PathFinderNode>* nodes = FindWalkPath(finder, startX, startY, endX, endY);
  // Null also comes back when the open cells run out before the end is reached.
  if (!nodes) {
    SovoDebug::LogError("Path finding out limit");
    return std::nullopt;
  }
  // Copied, since the finder's next search overwrites its list.
  std::vector<Point> points;
  points.reserve(nodes->size());
  for (const PathFinderNode& node : *nodes)
    points.push_back(Point{node.X, node.Y});
  return points;
}

}  // namespace AILib
