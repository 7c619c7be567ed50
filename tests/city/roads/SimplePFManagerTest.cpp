/*
 * Checks route finding on hand-written grids, without a city or a scene. GridOf parses short texts
 * into cells, SetNodesMap hands the grid to the finder, and PathFind returns the cells walked,
 * both ends included, or an empty list when there is no route. The finder is a singleton that
 * keeps its map between tests, so each test sets its own map first.
 */
#include <gtest/gtest.h>

#include "city/roads/RoadGrid.h"
#include "city/roads/SimplePFManager.h"

namespace {

// A grid whose cells take the given texts; every other cell is empty.
RoadGrid GridOf(int32_t w, int32_t h,
                std::initializer_list<std::tuple<int32_t, int32_t, const char*>> cells) {
  // Cells not listed keep the state the RoadGrid constructor gave them.
  RoadGrid grid(w, h);
  for (const auto& [x, y, text] : cells)
    grid.At(x, y).Parse(text);
  return grid;
}

// An L from (0, 0) up to (0, 3) and right to (3, 3).
RoadGrid LShape() {
  // The four digits stand for the joins up, left, down and right, in that order. The corner "0011"
  // at (0, 3) therefore joins (0, 2) below and (1, 3) to the right.
  return GridOf(5, 5,
                {{0, 0, "1000"},
                 {0, 1, "1010"},
                 {0, 2, "1010"},
                 {0, 3, "0011"},
                 {1, 3, "0101"},
                 {2, 3, "0101"},
                 {3, 3, "0100"}});
}

TEST(SimplePFManager, FollowsTheRoadInWalkingOrder) {
  SimplePFManager& finder = SimplePFManager::Instance();
  finder.SetNodesMap(LShape());
  const std::vector<Point> route = finder.PathFind(Point{0, 0}, Point{3, 3});
  EXPECT_EQ(route, (std::vector<Point>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}));
  EXPECT_EQ(finder.PathFind(Point{3, 3}, Point{0, 0}).size(), 7u) << "a second search over the same nodes";
  EXPECT_EQ(finder.PathFind(Point{2, 3}, Point{2, 3}), (std::vector<Point>{{2, 3}}));
}

TEST(SimplePFManager, ASideJoinedOnlyFromOneEndIsNoStep) {
  SimplePFManager& finder = SimplePFManager::Instance();
  // (0, 0) joins right, but (1, 0) does not join left; a step needs both sides.
  finder.SetNodesMap(GridOf(3, 3, {{0, 0, "0001"}, {1, 0, "0000"}}));
  EXPECT_TRUE(finder.PathFind(Point{0, 0}, Point{1, 0}).empty());

  finder.SetNodesMap(LShape());
  EXPECT_TRUE(finder.PathFind(Point{4, 4}, Point{0, 0}).empty()) << "a start without roads";
  EXPECT_TRUE(finder.PathFind(std::nullopt, Point{0, 0}).empty());
  EXPECT_TRUE(finder.PathFind(Point{0, 0}, Point{9, 9}).empty()) << "a cell outside the map";
}

TEST(SimplePFManager, TakesAShortestRouteAroundALoop) {
  // A ring of 3 x 3 cells round (1, 1) with a spur: from (0, 0) to (2, 2) both ways take four steps.
  SimplePFManager& finder = SimplePFManager::Instance();
  finder.SetNodesMap(GridOf(4, 4,
                            {{0, 0, "1001"},
                             {1, 0, "0101"},
                             {2, 0, "1100"},
                             {0, 1, "1010"},
                             {2, 1, "1010"},
                             {0, 2, "0011"},
                             {1, 2, "0101"},
                             {2, 2, "0111"},
                             {3, 2, "0100"}}));
  // Right then up and up then right tie at five cells, so only the length is checked, not the
  // cells. The spur to (3, 2) adds one more.
  EXPECT_EQ(finder.PathFind(Point{0, 0}, Point{2, 2}).size(), 5u);
  EXPECT_EQ(finder.PathFind(Point{0, 0}, Point{3, 2}).size(), 6u);
}

}  // namespace
