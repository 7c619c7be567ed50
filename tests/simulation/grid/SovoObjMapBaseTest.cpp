/*
 * Checks the rules of a grid of ids through two small subclasses, one with 32-bit cells that are
 * free at 0 and one with 16-bit cells that are free at 3. Objects are placed, moved and removed,
 * and the cells are then read back with GetMapId to see whether a call took effect or was refused.
 * The later cases follow the search for a free footprint, from its first steps to the limit of its
 * reach.
 */
#include "simulation/grid/SovoObjMapBase.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace AILib {
namespace {

// A plain grid with no rules of its own beyond the base.
class PlainGrid : public SovoObjMapBase<int32_t> {
 public:
  // The conversions return empty values because no test here calls them.
  SovoMapPoint GetMapPointFromPosition(SovoVector2, int32_t, int32_t) const override { return {}; }
  SovoVector2 GetPositionFromMapPoint(int32_t, int32_t, int32_t, int32_t) const override { return {}; }
};

// A 16-bit grid whose free cells hold 3, like the battle's path costs.
class CostGrid : public SovoObjMapBase<int16_t> {
 public:
  SovoMapPoint GetMapPointFromPosition(SovoVector2, int32_t, int32_t) const override { return {}; }
  SovoVector2 GetPositionFromMapPoint(int32_t, int32_t, int32_t, int32_t) const override { return {}; }
  // A cell counts as free when it holds this value, so occupancy must be judged against it and not
  // against zero.
  int16_t GetDefaultMapValue() const override { return 3; }
};

PlainGrid Grid(int size) {
  PlainGrid grid;
  grid.Init(size, size);
  return grid;
}

TEST(SovoObjMapBase, BoundsCountSizesBelowOneAsOne) {
  const PlainGrid grid = Grid(50);
  // Width 2 at (49, 49) would reach column 50 and fails, while -5 and 0 act as 1 and pass. In the
  // last case 2147483647 + 1 does not fit an int, so a bounds check that adds position and size
  // must not overflow.
  const struct {
    int x, z, sx, sz;
    bool inBounds;
  } cases[] = {{49, 49, 1, 1, true}, {49, 49, 2, 1, false}, {0, 0, 0, 0, true},
               {-1, 0, 1, 1, false}, {49, 49, -5, 0, true}, {2147483647, 0, 1, 1, false}};
  for (const auto& c : cases)
    EXPECT_EQ(grid.IsInBounds(c.x, c.z, c.sx, c.sz), c.inBounds) << c.x << "," << c.z;
  // Reading outside the grid gives the default value instead of failing.
  EXPECT_EQ(grid.GetMapId(-1, 5), 0);
  EXPECT_EQ(grid.GetMapId(50, 0), 0);
}

TEST(SovoObjMapBase, PlacingRemovingAndMoving) {
  PlainGrid grid = Grid(50);
  grid.AddObjOnMap(7, 10, 10, 2, 2);
  EXPECT_EQ(grid.GetMapId(11, 11), 7);
  EXPECT_TRUE(grid.IsMapEmptyArea(7, 10, 10, 2, 2));  // its own place counts as free
  EXPECT_FALSE(grid.IsMapEmptyArea(8, 11, 11, 2, 2));
  grid.AddObjOnMap(8, 11, 11, 2, 2);  // refused: overlaps 7
  // Nothing is written when part of the footprint is taken, not even in the cells that were free.
  EXPECT_EQ(grid.GetMapId(12, 12), 0);
  grid.AddObjOnMap(8, 49, 49, 2, 2);  // refused: leaves the grid
  EXPECT_EQ(grid.GetMapId(49, 49), 0);

  grid.AddObjOnMap(8, 20, 20, 1, 1);
  // The target covers 19 to 20 on both axes and meets object 8 at (20, 20), so the move fails and
  // object 7 keeps its old cells.
  EXPECT_FALSE(grid.MoveObjOnMap(7, 10, 10, 2, 2, 19, 19, 2, 2));
  EXPECT_EQ(grid.GetMapId(10, 10), 7);
  EXPECT_TRUE(grid.MoveObjOnMap(7, 10, 10, 2, 2, 11, 10, 2, 2));  // onto part of its own place
  // Columns 10 and 11 become 11 and 12: the column left behind is cleared and the new one filled.
  EXPECT_EQ(grid.GetMapId(10, 10), 0);
  EXPECT_EQ(grid.GetMapId(12, 11), 7);

  grid.RemoveObjOnMap(5, 30, 30, 1, 1);  // writes the value it is given
  grid.RemoveObjOnMap(5, 0, 0, 2, 1);
  EXPECT_EQ(grid.GetMapId(30, 30), 5);
  // Clears by value over the whole grid, so both separate patches of 5 go at once.
  grid.RemoveObjOnMapWithId(5);
  EXPECT_EQ(grid.GetMapId(30, 30), 0);
  EXPECT_EQ(grid.GetMapId(1, 0), 0);
  // This overload takes no value and writes the default.
  grid.RemoveObjOnMap(11, 10, 2, 2);
  EXPECT_EQ(grid.GetMapId(12, 11), 0);
}

TEST(SovoObjMapBase, SizesOfZeroFailTheirAssertion) {
  PlainGrid grid = Grid(10);
  // Unlike IsInBounds, which counts a size of 0 as 1, these calls reject it.
  EXPECT_THROW(grid.IsMapEmptyArea(1, 0, 0, 0, 1), SovoAssertException);
  EXPECT_THROW(grid.GetFreeMapPoint(0, 0, 1, 0, 1), SovoAssertException);
  EXPECT_THROW(grid.AddObjOnMap(1, 0, 0, 0, 0), SovoAssertException);
}

TEST(SovoObjMapBase, NegativeSizesGiveAnEmptyGrid) {
  PlainGrid grid;
  grid.Init(-4, 10);
  EXPECT_EQ(grid.MapSizeX(), 0);
  EXPECT_TRUE(grid.GetMapInfo().empty());
  // A grid without cells gives an empty result rather than a point.
  EXPECT_FALSE(grid.GetFreeMapPoint(0, 0, 1, 1, -1000).has_value());
}

TEST(SovoObjMapBase, FreePointSpiralsOutFromTheStart) {
  PlainGrid grid = Grid(50);
  // No object carries the id -1000, so all occupied cells block the search.
  EXPECT_EQ(grid.GetFreeMapPoint(10, 10, 2, 2, -1000), (SovoMapPoint{10, 10}));
  grid.AddObjOnMap(1, 10, 10, 1, 1);
  // With (10, 10) taken, the next corner tried is one step along x; once that is taken too, the
  // search turns along z to (11, 11).
  EXPECT_EQ(grid.GetFreeMapPoint(10, 10, 1, 1, -1000), (SovoMapPoint{11, 10}));
  grid.AddObjOnMap(2, 11, 10, 1, 1);
  EXPECT_EQ(grid.GetFreeMapPoint(10, 10, 1, 1, -1000), (SovoMapPoint{11, 11}));
  // A footprint 4 cells across steps by 2: the second corner tested is two cells on.
  EXPECT_EQ(grid.GetFreeMapPoint(10, 10, 4, 2, -1000), (SovoMapPoint{12, 10}));
  // The object's own cells do not block it.
  EXPECT_EQ(grid.GetFreeMapPoint(10, 10, 1, 1, 1), (SovoMapPoint{10, 10}));
}

TEST(SovoObjMapBase, FreePointSearchReachesFortyNineBackAndFiftyOn) {
  for (const auto& [freeX, freeZ, found] : {std::tuple{0, 99, true}, std::tuple{99, 0, true},
                                            std::tuple{100, 49, false}, std::tuple{49, 100, false}}) {
    // Size 101 keeps coordinate 100 on the grid, so a miss there comes from the reach of the
    // search: 49 - 49 = 0 and 49 + 50 = 99 are the outermost corners tried.
    PlainGrid grid = Grid(101);
    grid.AddObjOnMap(9, 0, 0, 101, 101);
    // Leaves exactly one free cell, so a point that is found can be no other.
    grid.RemoveObjOnMap(freeX, freeZ, 1, 1);
    const std::optional<SovoMapPoint> point = grid.GetFreeMapPoint(49, 49, 1, 1, -1000);
    EXPECT_EQ(point.has_value(), found) << freeX << "," << freeZ;
    // An empty optional must not be dereferenced; the check above has already recorded that
    // failure.
    if (found && point) {
      EXPECT_EQ(*point, (SovoMapPoint{freeX, freeZ}));
    }
  }
}

TEST(SovoObjMapBase, CostGridUsesItsOwnDefaultAndCannotHoldRoads) {
  CostGrid grid;
  grid.Init(8, 8);
  EXPECT_EQ(grid.GetMapId(3, 3), 3);
  EXPECT_EQ(grid.GetMapId(-1, 3), 3);
  // The placement succeeds over cells holding 3, which shows that they count as free.
  grid.AddObjOnMap(120, 2, 2, 2, 2);
  EXPECT_EQ(grid.GetMapId(3, 3), 120);
  grid.RemoveObjOnMap(2, 2, 1, 1);
  EXPECT_EQ(grid.GetMapId(2, 2), 3);
  EXPECT_FALSE(grid.IsRoadCoverd(0, 0, 8, 8));
}

}  // namespace
}  // namespace AILib
