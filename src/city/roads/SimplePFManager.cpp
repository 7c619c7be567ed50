/*
 * Finds a route along joined road cells with an A* search. SetNodesMap must run before PathFind,
 * and again after the roads change, because it copies the joins of each cell into nodes of its
 * own. The open and closed lists hold pointers into that node map and are shared by all callers of
 * the single instance, so only one search can run at a time.
 */
#include "city/roads/SimplePFManager.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/DebugUtils.h"

namespace {

// The neighbour offsets in the order of PNode::Dir, and the index of the opposite side.
constexpr int32_t kOffsets[4][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
// Up (0) faces down (3) and left (1) faces right (2).
constexpr int kOpposite[4] = {3, 2, 1, 0};

}  // namespace

int PNode::CompareTo(const PNode& other) const {
  if (other.F < F) return 1;
  if (F < other.F) return -1;
  return 0;
}

SimplePFManager& SimplePFManager::Instance() {
  static SimplePFManager manager;
  return manager;
}

void SimplePFManager::SetNodesMap(const RoadGrid& roadFlags) {
  // The lists point into the node map, so they are emptied before the map is replaced.
  m_Open.clear();
  m_Close.clear();
  m_Width = roadFlags.Width();
  m_Height = roadFlags.Height();
  m_NodesMap.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), PNode{});
  for (int32_t x = 0; x < m_Width; ++x) {
    for (int32_t y = 0; y < m_Height; ++y) {
      const RoadFlag& flag = roadFlags.At(x, y);
      PNode& node = *NodeAt(x, y);
      node.X = x;
      node.Y = y;
      // Right comes before down here, unlike in a road text; the order must match kOffsets.
      node.Dir = {flag.DirUp(), flag.DirLeft(), flag.DirRight(), flag.DirDown()};
    }
  }
}

PNode* SimplePFManager::NodeAt(int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return nullptr;
  return &m_NodesMap[static_cast<size_t>(x) * static_cast<size_t>(m_Height) + static_cast<size_t>(y)];
}

PNode* SimplePFManager::GetMinFNodeFromOpen() {
  if (m_Open.empty()) return nullptr;
  // Sorts the list itself, so the node returned is also the first element, which PathFind then
  // erases. Nodes with equal F keep their order.
  std::stable_sort(m_Open.begin(), m_Open.end(),
                   [](const PNode* a, const PNode* b) { return a->CompareTo(*b) < 0; });
  return m_Open.front();
}

std::vector<PNode*> SimplePFManager::GetSurroundNodes(const PNode& node) {
  std::vector<PNode*> around;
  for (int side = 0; side < 4; ++side) {
    PNode* next = NodeAt(node.X + kOffsets[side][0], node.Y + kOffsets[side][1]);
    // A step needs the join on both cells; a road that points at a neighbour without a join back
    // is not passable.
    if (next && node.Dir[side] && next->Dir[kOpposite[side]]) around.push_back(next);
  }
  return around;
}

std::vector<Point> SimplePFManager::PathFind(std::optional<Point> start, std::optional<Point> end) {
  if (!start || !end) {
    DebugUtils::Error("SimplePF PathFind null point");
    return {};
  }
  PNode* first = NodeAt(start->mPosX, start->mPosY);
  PNode* goal = NodeAt(end->mPosX, end->mPosY);
  m_Open.clear();
  m_Close.clear();
  if (!first || !goal) {
    DebugUtils::Error("SimplePF PathFind outside the map: " + start->ToString() + " to " + end->ToString());
    return {};
  }
  first->Parent = nullptr;
  m_Open.push_back(first);
  auto contains = [](const std::vector<PNode*>& list, const PNode* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
  };
  while (!m_Open.empty()) {
    // Stops as soon as the goal is in the open list. With start and end on the same cell this
    // holds at once, and the route is that single cell.
    if (contains(m_Open, goal)) {
      m_Close.push_back(goal);
      std::vector<Point> route;
      // A node's parent always lies nearer the start, so the walk back ends at the start.
      for (const PNode* node = goal; node && node != first; node = node->Parent)
        route.push_back(Point{node->X, node->Y});
      route.push_back(Point{first->X, first->Y});
      std::reverse(route.begin(), route.end());
      return route;
    }
    PNode* node = GetMinFNodeFromOpen();
    m_Open.erase(m_Open.begin());
    m_Close.push_back(node);
    for (PNode* next : GetSurroundNodes(*node)) {
      if (contains(m_Close, next)) continue;
      const int32_t g = node->G + kStepCost;
      const bool open = contains(m_Open, next);
      // An open node keeps its parent unless the new way is strictly cheaper.
      if (open && g >= next->G) continue;
      next->Parent = node;
      next->G = g;
      // Counts the steps without obstacles: a goal 3 cells across and 2 up is 5 steps away. Moves
      // go to the four sides only, so this never exceeds the real remaining cost.
      next->H = kStepCost * (std::abs(goal->X - next->X) + std::abs(goal->Y - next->Y));
      next->F = next->G + next->H;
      if (!open) m_Open.push_back(next);
    }
  }
  // The open list ran out, so no chain of joins links the two cells; the caller gets an empty
  // route, as it does for bad points.
  DebugUtils::Log("[Simple PF Result]: No path found!!!");
  return {};
}
