#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "city/roads/Point.h"
#include "city/roads/RoadGrid.h"

// One cell of the path finder's map: its joins, copied from the road cell when the map was made, and the
// costs of the current search.
struct PNode {
  int32_t X = 0;
  int32_t Y = 0;
  PNode* Parent = nullptr;
  int32_t F = 0;
  int32_t G = 0;
  int32_t H = 0;
  std::array<bool, 4> Dir{};  // up, left, right, down

  // 1 when the other's F is smaller, -1 when this F is smaller, 0 when equal.
  int CompareTo(const PNode& other) const;
};

// Finds a route along the roads between two road cells: an A* search in which a step to a neighbour is
// allowed only when both cells are joined on their shared side. Every step costs 10 and the estimate is ten
// times the Manhattan distance, so routes are shortest in steps.
class SimplePFManager {
 public:
  static constexpr int32_t kStepCost = 10;

  static SimplePFManager& Instance();

  // A new node map, one node per cell of the grid.
  void SetNodesMap(const RoadGrid& roadFlags);
  // The cells from start to end, both included, in walking order; empty when the roads do not join them.
  std::vector<Point> PathFind(std::optional<Point> start, std::optional<Point> end);
  PNode* GetMinFNodeFromOpen();
  // The neighbours of a node in the order up, left, right, down that both joins reach.
  std::vector<PNode*> GetSurroundNodes(const PNode& node);

 private:
  PNode* NodeAt(int32_t x, int32_t y);

  int32_t m_Width = 0;
  int32_t m_Height = 0;
  std::vector<PNode> m_NodesMap;  // [x * height + y]
  std::vector<PNode*> m_Open;
  std::vector<PNode*> m_Close;
};
