#include "simulation/path/SovoPathManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "simulation/core/SovoDebug.h"
#include "simulation/path/PathFinderFast.h"
#include "simulation/path/PathObject.h"
#include "simulation/path/PriorityQueueB.h"

namespace AILib {
namespace {

struct Errors {
  Errors() {
    SovoDebug::LogErrorHandler([this](const std::string& text) { lines.push_back(text); });
  }
  ~Errors() { SovoDebug::LogErrorHandler(nullptr); }
  std::vector<std::string> lines;
};

// A map of free cells.
SovoPathManager& Empty(SovoPathManager& map, int32_t size = 64) {
  map.Init(size, size);
  return map;
}

int StepCost(Point from, Point to) {
  return from.mPosX != to.mPosX && from.mPosY != to.mPosY ? 4 : 3;
}

TEST(PriorityQueueB, EqualKeysLeaveInTheOrderOfTheHeapLayout) {
  // Keys by item: a 1, b 1, c 0, d 1. A sorted or library heap would give c, a, b, d or c, b, a, d.
  const std::vector<int32_t> keys = {1, 1, 0, 1};
  PriorityQueueB<int32_t, ComparePFNodeMatrix> queue{ComparePFNodeMatrix(keys)};
  EXPECT_EQ(queue.Push(0), 0);
  EXPECT_EQ(queue.Push(1), 1);
  EXPECT_EQ(queue.Push(2), 0);
  EXPECT_EQ(queue.Push(3), 3);
  std::vector<int32_t> order;
  while (queue.Count() > 0)
    order.push_back(queue.Pop());
  EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 0, 1}));
  EXPECT_THROW(queue.Pop(), std::out_of_range);
}

TEST(SovoPathManager, PathOnAnEmptyMapComesEndCellFirst) {
  SovoPathManager map;
  Empty(map);
  const auto path = map.CalculatePath(10, 10, 17, 13);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->front(), (Point{17, 13}));
  EXPECT_EQ(path->back(), (Point{10, 10}));
  // Seven steps, each to a neighbour: the shortest path under the 8-neighbourhood.
  ASSERT_EQ(path->size(), 8u);
  for (size_t i = 1; i < path->size(); ++i) {
    EXPECT_LE(std::abs((*path)[i].mPosX - (*path)[i - 1].mPosX), 1);
    EXPECT_LE(std::abs((*path)[i].mPosY - (*path)[i - 1].mPosY), 1);
  }

  const auto same = map.CalculatePath(5, 5, 5, 5);
  ASSERT_TRUE(same);
  EXPECT_EQ(*same, std::vector<Point>{(Point{5, 5})});
  EXPECT_EQ(Point(3, 4).ToString(), "x:3 y:4");
}

TEST(PathFinderFast, NodesCarryTheCostsOfStraightAndDiagonalSteps) {
  SovoPathManager map;
  Empty(map, 16);
  PathFinderFast finder(&map.GetMapInfo(), 16, 16);
  const std::vector<PathFinderNode>* nodes = PathObject::FindWalkPath(finder, 2, 2, 6, 4);
  ASSERT_NE(nodes, nullptr);
  int total = 0;
  for (size_t i = nodes->size() - 1; i > 0; --i) {
    const PathFinderNode& to = (*nodes)[i - 1];
    EXPECT_EQ(to.PX, (*nodes)[i].X);
    EXPECT_EQ(to.PY, (*nodes)[i].Y);
    total += StepCost({to.PX, to.PY}, {to.X, to.Y});
    EXPECT_EQ(to.G, total);
    EXPECT_EQ(to.H, 0);
  }
  EXPECT_EQ(nodes->front().G, 14);  // two diagonal and two straight steps
  EXPECT_EQ(nodes->back().G, 0);
  EXPECT_EQ(nodes->back().PX, 2);  // the start is its own parent
  EXPECT_EQ(finder.OpenNodeValue(), 3);
  EXPECT_EQ(finder.CloseNodeValue(), 4);
}

TEST(SovoPathManager, ClosedCellsAreWalkedAroundAndAWalledEndHasNoPath) {
  SovoPathManager map;
  Empty(map, 16);
  // A closed column from z 0 to 12 between the two cells.
  for (int z = 0; z <= 12; ++z)
    map.GetMapInfo()[8 * 16 + z] = 0;
  const auto path = map.CalculatePath(4, 4, 12, 4);
  ASSERT_TRUE(path);
  bool aroundTheEnd = false;
  for (const Point& p : *path) {
    EXPECT_FALSE(p.mPosX == 8 && p.mPosY <= 12) << p.ToString();
    aroundTheEnd |= p.mPosX == 8 && p.mPosY == 13;
  }
  EXPECT_TRUE(aroundTheEnd);

  for (int z = 13; z < 16; ++z)
    map.GetMapInfo()[8 * 16 + z] = 0;
  Errors errors;
  EXPECT_FALSE(map.CalculatePath(4, 4, 12, 4));
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Path finding out limit"});
  EXPECT_THROW(map.CalculatePath(4, 4, 16, 4), SovoAssertException);
}

TEST(SovoPathManager, TheHundredAndTwentySeventhSearchSeesUntouchedCellsAsClosed) {
  SovoPathManager map;
  Empty(map);
  for (int search = 1; search <= 126; ++search)
    ASSERT_TRUE(map.CalculatePath(0, 0, 1, 0));
  {
    Errors errors;
    EXPECT_FALSE(map.CalculatePath(0, 0, 40, 40));  // closed marker 0: every untouched work node
  }
  EXPECT_TRUE(map.CalculatePath(0, 0, 40, 40));  // markers 1 and 2 again
  map.Init(64, 64);                              // a new finder starts at 3 and 4
  for (int search = 1; search <= 126; ++search)
    ASSERT_TRUE(map.CalculatePath(0, 0, 1, 0));
  EXPECT_TRUE(map.CalculatePath(0, 0, 1, 1));  // through the touched cells only
}

// A wall across a large map, open only at its far end, between two cells side by side: the search floods
// the near half before it finds the way round, which takes more closings than the walk's limit allows.
TEST(PathFinderFast, TheWalkStopsOnceMoreThanItsLimitOfNodesHaveBeenClosed) {
  constexpr int32_t kSide = 512, kWall = kSide / 2;
  SovoPathManager map;
  Empty(map, kSide);
  for (int z = 0; z < kSide - 1; ++z)
    map.GetMapInfo()[kWall * kSide + z] = 0;
  PathFinderFast finder(&map.GetMapInfo(), kSide, kSide);
  EXPECT_EQ(PathObject::FindWalkPath(finder, kWall - 1, 0, kWall + 1, 0), nullptr);
  EXPECT_EQ(finder.CloseNodeCounter(), PathObject::kWalkSearchLimit + 1);
  EXPECT_TRUE(finder.Stopped());
  EXPECT_FALSE(finder.Found());

  // The same search with room for it goes round the wall's end.
  finder.SearchLimit(kSide * kSide * 2);
  const std::vector<PathFinderNode>* nodes = finder.FindPath(Point{kWall - 1, 0}, Point{kWall + 1, 0});
  ASSERT_NE(nodes, nullptr);
  EXPECT_GT(finder.CloseNodeCounter(), PathObject::kWalkSearchLimit);
  EXPECT_TRUE(std::any_of(nodes->begin(), nodes->end(),
                          [](const PathFinderNode& n) { return n.X == kWall && n.Y == kSide - 1; }));
}

// Many searches on one finder over random costs with closed cells: every path found is a chain of open
// neighbour cells from the end back to the start whose costs add up, and a search refused by the marker wrap
// or a closed end is only ever a null result.
TEST(SovoPathManager, PathsOverRandomCostsAreWalkableChains) {
  SovoPathManager map;
  Empty(map, 32);
  std::mt19937 random(7);
  std::vector<int16_t>& cells = map.GetMapInfo();
  for (int16_t& cell : cells) {
    const int roll = static_cast<int>(random() % 10);
    cell = roll == 0 ? 0 : static_cast<int16_t>(3 + roll * 40);
  }
  Errors errors;
  int found = 0;
  for (int search = 0; search < 300; ++search) {
    const Point start{static_cast<int32_t>(random() % 32), static_cast<int32_t>(random() % 32)};
    const Point end{static_cast<int32_t>(random() % 32), static_cast<int32_t>(random() % 32)};
    const auto path = map.CalculatePath(start.mPosX, start.mPosY, end.mPosX, end.mPosY);
    if (!path) continue;
    ++found;
    ASSERT_EQ(path->front(), end);
    ASSERT_EQ(path->back(), start);
    for (size_t i = 1; i < path->size(); ++i) {
      const Point a = (*path)[i - 1], b = (*path)[i];
      ASSERT_LE(std::abs(a.mPosX - b.mPosX), 1);
      ASSERT_LE(std::abs(a.mPosY - b.mPosY), 1);
      ASSERT_FALSE(a == b);
      ASSERT_NE(map.GetMapId(a.mPosX, a.mPosY), 0) << a.ToString();
    }
  }
  EXPECT_GT(found, 200);
}

TEST(SovoPathManager, SizesArePowersOfTwo) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 2},   {1, 2},   {2, 2},        {3, 4},
                                                          {33, 64}, {64, 64}, {65536, 65536}};
  for (const auto& [size, power] : cases)
    EXPECT_EQ(SovoPathManager::GetPathMapSizePowerOf2(size), power) << size;
  Errors errors;
  EXPECT_EQ(SovoPathManager::GetPathMapSizePowerOf2(65537), 1024);
  EXPECT_EQ(errors.lines.back(), "GetPathMapSizePowerOf2: Should not reach here");

  SovoPathManager map;
  try {
    map.Init(33, 64);
    ADD_FAILURE() << "a size of 33 was taken";
  } catch (const SovoAssertException& e) {
    EXPECT_STREQ(e.what(), "power of 2 33   64");
  }
  map.Init(32, 32);
  EXPECT_EQ(map.MapSizeX(), 32);
  EXPECT_EQ(map.GetMapId(31, 31), 3);

  std::vector<int16_t> cells(8 * 4, 3);
  EXPECT_THROW(PathFinderFast(nullptr, 8, 8), std::invalid_argument);
  EXPECT_THROW(PathFinderFast(&cells, 8, 3), std::invalid_argument);
  EXPECT_THROW(PathFinderFast(&cells, 8, 4), std::invalid_argument);  // the work nodes need a square
}

TEST(SovoPathManager, FootprintsAddCostToBothEndsAndAreCutAtTheEdges) {
  SovoPathManager map;
  Empty(map);
  map.AddObjOnMap(120, 10, 10, 2, 2);
  int raised = 0;
  for (int x = 0; x < 64; ++x) {
    for (int z = 0; z < 64; ++z)
      raised += map.GetMapId(x, z) == 123;
  }
  EXPECT_EQ(raised, 9);
  EXPECT_EQ(map.GetMapId(12, 12), 123);
  EXPECT_EQ(map.GetMapId(13, 12), 3);
  map.RemoveObjOnMap(120, 10, 10, 2, 2);
  EXPECT_EQ(map.GetMapId(12, 12), 3);

  map.AddObjOnMap(125, 62, -3, 4, 4);  // x 62..63, z 0..1
  EXPECT_EQ(map.GetMapId(63, 0), 128);
  EXPECT_EQ(map.GetMapId(63, 1), 128);
  EXPECT_EQ(map.GetMapId(63, 2), 3);
  EXPECT_EQ(map.GetMapId(61, 0), 3);

  EXPECT_THROW(map.RemoveObjOnMap(3, 20, 20, 0, 0), SovoAssertException);  // "id > 0"
  map.AddObjOnMap(9000, 30, 30, 0, 0);
  EXPECT_THROW(map.AddObjOnMap(1000, 30, 30, 0, 0), SovoAssertException);  // "id < 10000"
  // A cost that wraps the 16-bit cell (10000 now) below zero still fails.
  EXPECT_THROW(map.AddObjOnMap(30000, 30, 30, 0, 0), SovoAssertException);
}

// A lifted footprint is held back, but every way of reading the cells sees it gone, and putting the same
// one back leaves the cells as they were; a different addition applies the lift first.
TEST(SovoPathManager, LiftedFootprintsAreGoneForEveryReaderUntilPutBack) {
  SovoPathManager map;
  Empty(map);
  map.AddObjOnMap(120, 10, 10, 2, 2);
  const std::vector<int16_t> stamped = map.GetMapInfo();
  map.LiftObjOnMap(120, 10, 10, 2, 2);
  map.AddObjOnMap(120, 10, 10, 2, 2);
  EXPECT_EQ(map.GetMapInfo(), stamped);

  map.LiftObjOnMap(120, 10, 10, 2, 2);
  EXPECT_EQ(map.GetMapId(11, 11), 3);
  map.AddObjOnMap(120, 10, 10, 2, 2);
  EXPECT_EQ(map.GetMapId(11, 11), 123);

  // A search sees the lift: a wall of footprints across the map, one of them lifted, is crossed there.
  for (int z = 0; z < 64; z += 3)
    map.AddObjOnMap(1000, 20, z, 0, 2);
  map.LiftObjOnMap(1000, 20, 30, 0, 2);
  const auto path = map.CalculatePath(15, 20, 25, 20);
  ASSERT_TRUE(path);
  const auto crossing = std::find_if(path->begin(), path->end(), [](Point p) { return p.mPosX == 20; });
  ASSERT_NE(crossing, path->end());
  EXPECT_GE(crossing->mPosY, 30);
  EXPECT_LE(crossing->mPosY, 32);
  map.AddObjOnMap(1000, 20, 30, 0, 2);

  // Lifted, then added one cell over: the old cells are free, the new ones raised.
  map.LiftObjOnMap(120, 10, 10, 2, 2);
  map.AddObjOnMap(120, 11, 10, 2, 2);
  EXPECT_EQ(map.GetMapId(10, 10), 3);
  EXPECT_EQ(map.GetMapId(13, 12), 123);
  EXPECT_EQ(map.GetMapId(12, 12), 123);

  // A lift that a corrupted map cannot take fails when it is applied, at the next read.
  map.LiftObjOnMap(3, 40, 40, 0, 0);
  EXPECT_THROW((void)map.GetMapId(0, 0), SovoAssertException);
  EXPECT_EQ(map.GetMapId(0, 0), 3);
}

TEST(SovoPathManager, PositionsAndCornerCells) {
  SovoPathManager empty;
  const SovoPathManager& map = Empty(empty);
  struct Case {
    float x, z;
    int32_t sizeX, sizeZ;
    SovoMapPoint corner;
  };
  const Case cases[] = {{10.5f, 10.5f, 0, 0, {10, 10}},
                        {10.501f, 9.499f, 0, 0, {11, 9}},
                        {10.5f, 10.5f, 1, 1, {10, 10}},
                        {-0.5f, 3.0f, 0, 2, {0, 2}}};
  for (const Case& c : cases)
    EXPECT_EQ(map.GetMapPointFromPosition(SovoVector2(c.x, c.z), c.sizeX, c.sizeZ), c.corner) << c.x;
  EXPECT_EQ(map.GetPositionFromMapPoint(10, 4, 3, 0), SovoVector2(11.5f, 4.0f));
}

}  // namespace
}  // namespace AILib

namespace AILib {
namespace {

uint64_t Fold(uint64_t hash, int64_t value) {
  return (hash ^ static_cast<uint64_t>(value)) * 1099511628211ull;
}

// The queue's exact pop order under many equal keys and keys lowered while their items wait, as the finder
// lowers F values of nodes still queued. Any change of its layout or tie order moves the checksum.
TEST(PriorityQueueB, PopOrderUnderTiesAndLoweredKeysIsPinned) {
  std::vector<int32_t> keys(512);
  PriorityQueueB<int32_t, ComparePFNodeMatrix> queue{ComparePFNodeMatrix(keys)};
  std::mt19937 random(11);
  uint64_t hash = 14695981039346656037ull;
  for (int round = 0; round < 20000; ++round) {
    const uint32_t roll = random() % 8;
    if (roll < 4 || queue.Count() == 0) {
      const int32_t item = static_cast<int32_t>(random() % keys.size());
      keys[item] = static_cast<int32_t>(random() % 24);
      hash = Fold(hash, queue.Push(item));
    } else if (roll == 4) {
      keys[random() % keys.size()] -= static_cast<int32_t>(random() % 5);  // maybe while queued
    } else {
      hash = Fold(hash, queue.Pop());
    }
  }
  while (queue.Count() > 0)
    hash = Fold(hash, queue.Pop());
  EXPECT_EQ(hash, 7770764724682037691u);
}

// The exact paths of many searches on one finder over a battle-like map: free cells, footprints of extra
// cost, a few closed cells, more than 128 searches so that the markers wrap. Which of several equal paths
// comes out is part of every recorded battle; any change to the search or its queue moves the checksum. The
// battle's own side and one smaller and one larger, since the finder may search maps of some sides by a
// way of its own.
TEST(SovoPathManager, PathsOfManySearchesArePinned) {
  struct Case {
    int32_t side;
    uint64_t hash;
  };
  for (const Case& c :
       {Case{64, 7132193359368318387u}, Case{32, 6306929814873000513u}, Case{128, 635280938617670508u}}) {
    SCOPED_TRACE(c.side);
    SovoPathManager map;
    Empty(map, c.side);
    std::mt19937 random(5);
    // Draws in a fixed order: the order in which call arguments are evaluated is the compiler's.
    const auto draw = [&random](int32_t below) {
      return static_cast<int32_t>(random() % static_cast<uint32_t>(below));
    };
    for (int unit = 0; unit < 60; ++unit) {
      const int16_t cost = static_cast<int16_t>(20 + draw(200));
      const int32_t x = draw(c.side), z = draw(c.side), sizeX = draw(4), sizeZ = draw(4);
      map.AddObjOnMap(cost, x, z, sizeX, sizeZ);
    }
    for (int closed = 0; closed < 40; ++closed)
      map.GetMapInfo()[random() % map.GetMapInfo().size()] = 0;
    Errors errors;
    uint64_t hash = 14695981039346656037ull;
    int found = 0;
    for (int search = 0; search < 300; ++search) {
      const int32_t startX = draw(c.side), startY = draw(c.side), endX = draw(c.side), endY = draw(c.side);
      const auto path = map.CalculatePath(startX, startY, endX, endY);
      found += path ? 1 : 0;
      hash = Fold(hash, path ? static_cast<int64_t>(path->size()) : -1);
      if (path)
        for (const Point& p : *path)
          hash = Fold(hash, p.mPosX * c.side + p.mPosY);
    }
    EXPECT_GT(found, 250);
    EXPECT_EQ(hash, c.hash);
  }
}

}  // namespace
}  // namespace AILib
