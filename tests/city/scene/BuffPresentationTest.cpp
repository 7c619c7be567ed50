/*
 * Checks the arithmetic behind the city's buff display on plain values, with no scene. The
 * AoeBuffManager tests fill a local grid and read back which cells an area covers, while the
 * BuffEffectManager and RegionManager tests call static functions for colours, line points and
 * region numbers. Nothing is carried from one test to the next. Most expected values follow from
 * two conventions: an area is given by its centre, and the city is 50 by 50 cells.
 */
#include <gtest/gtest.h>

#include "city/scene/AoeBuffManager.h"
#include "city/scene/BuffEffectManager.h"
#include "city/scene/RegionManager.h"

namespace {

// Scans x in the outer loop and z in the inner one, so the cells come out sorted by x and then z,
// and front() and back() are the lowest and highest corners of an area. A uid listed twice in one
// cell would show up twice.
std::vector<std::pair<int, int>> Covered(const AoeBuffManager& grids, eBuildingAoeType type, int32_t uid) {
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < 50; ++x) {
    for (int z = 0; z < 50; ++z) {
      for (int32_t id : grids.GeneratorsAt(type, x, z)) {
        if (id == uid) cells.emplace_back(x, z);
      }
    }
  }
  return cells;
}

TEST(AoeBuffManager, AnAreaCoversItsCellsAndNeverTheLastRowOrColumn) {
  AoeBuffManager grids;
  grids.AddGenerator(1, eBuildingAoeType::Safety, {2, 0, 2}, {4, 4});
  // Size 4 around 2 covers 0 to 3 on each axis, 16 cells. Around 49 it would cover 47 to 50, but
  // the grid ends before 49, so 47 and 48 remain: 4 cells.
  grids.AddGenerator(2, eBuildingAoeType::Safety, {49, 0, 49}, {4, 4});
  std::vector<std::pair<int, int>> first = Covered(grids, eBuildingAoeType::Safety, 1);
  EXPECT_EQ(first.size(), 16u);
  EXPECT_EQ(first.front(), std::make_pair(0, 0));
  EXPECT_EQ(first.back(), std::make_pair(3, 3));
  EXPECT_EQ(Covered(grids, eBuildingAoeType::Safety, 2),
            (std::vector<std::pair<int, int>>{{47, 47}, {47, 48}, {48, 47}, {48, 48}}));
  grids.AddGenerator(1, eBuildingAoeType::Safety, {2, 0, 2}, {4, 4});
  EXPECT_EQ(grids.GeneratorsAt(eBuildingAoeType::Safety, 1, 1).size(), 1u) << "no uid twice in a cell";
  grids.RemoveGenerator(1, eBuildingAoeType::Safety);
  EXPECT_TRUE(Covered(grids, eBuildingAoeType::Safety, 1).empty());
}

TEST(AoeBuffManager, TheCityWideOutlineLeavesOutTheMovedBuildingsOwnCells) {
  AoeBuffManager grids;
  EXPECT_EQ(grids.GetGlobalAoeFlags(eBuildingAoeType::Health, 0), nullptr) << "a type nobody registered";
  // Building 7 covers 0 to 3 on both axes and building 8 covers 2 to 5. Cell (0, 0) thus belongs
  // to 7 alone, (3, 3) to both and (5, 5) to 8 alone, and leaving out 7 clears just the first of
  // these.
  grids.AddGenerator(7, eBuildingAoeType::Health, {2, 0, 2}, {4, 4});
  grids.AddGenerator(8, eBuildingAoeType::Health, {4, 0, 4}, {4, 4});
  std::unique_ptr<AoeBuffManager::FlagGrid> flags = grids.GetGlobalAoeFlags(eBuildingAoeType::Health, 7);
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ((*flags)[0 * 50 + 0], 0) << "covered by the moved building alone";
  EXPECT_EQ((*flags)[3 * 50 + 3], 1) << "covered by it and another";
  EXPECT_EQ((*flags)[5 * 50 + 5], 1);
}

TEST(AoeBuffManager, ARectangleReachesBeyondTheCityInsideItsBorder) {
  AoeBuffManager grids;
  // The bordered grid is 70 wide, the city's 50 with 10 more on each side, so a city coordinate is
  // shifted by 10. Eight tiles from x = -5 become 5 to 12, which makes 4 and 13 the first tiles
  // outside.
  AoeBuffManager::AreaFlags area = grids.GetAoeFlags(-5, 0, 8, 2, 2);
  auto at = [&](int x, int z) { return area.flags.at(static_cast<size_t>(x * 70 + z)); };
  EXPECT_EQ(at(4, 10), 0);
  EXPECT_EQ(at(5, 10), 1) << "x = -5 is bordered tile 5";
  EXPECT_EQ(at(12, 11), 1);
  EXPECT_EQ(at(13, 10), 0);
  // Coordinates beyond the border are clamped: -20 + 10 gives -10 and becomes 0, 75 + 10 gives 85
  // and becomes 69.
  EXPECT_EQ(AoeBuffManager::ToAoeCoord(-20), 0);
  EXPECT_EQ(AoeBuffManager::ToAoeCoord(75), 69);
}

TEST(BuffEffectManager, OutlineColoursByType) {
  EXPECT_EQ(BuffEffectManager::GetAoeColor(eBuildingAoeType::Safety),
            engine::Color(56 / 255.0f, 168 / 255.0f, 1, 0.5f));
  EXPECT_EQ(BuffEffectManager::GetAoeColor(eBuildingAoeType::Lab),
            BuffEffectManager::GetAoeColor(eBuildingAoeType::ProductionFaith));
  for (eBuildingAoeType other :
       {eBuildingAoeType::Water, eBuildingAoeType::Electricity, eBuildingAoeType::TrafficJam})
    EXPECT_EQ(BuffEffectManager::GetAoeColor(other), engine::Color(0, 1, 0, 1));
}

TEST(BuffEffectManager, ASupplyLineTurnsAtTheRoutesCornersAndAtTheFronts) {
  const std::vector<Dimension2D> route = {{5, 2}, {5, 3}, {5, 4}, {6, 4}, {7, 4}};
  // Just the two ends and the corner at (5, 4) remain, each moved by half a cell to the tile's
  // centre. The tiles (5, 3) and (6, 4) lie within straight runs and drop out.
  EXPECT_EQ(BuffEffectManager::GetPathKeyPoints(route),
            (std::vector<engine::Vec3>{{5.5f, 0, 2.5f}, {5.5f, 0, 4.5f}, {7.5f, 0, 4.5f}}));
  // The generator's front lies inside the first straight run, so the line turns there.
  BuffEffectManager::Ends ends{{4, 0, 3}, {5.5f, 0, 3}, {8, 0, 6}, {7.5f, 0, 5}};
  // The first key point, z = 2.5, is dropped because the front at z = 3 already lies further along
  // that run. The house's front at (7.5, 5) is off the last run, so the key point (7.5, 4.5) stays
  // as a corner.
  EXPECT_EQ(BuffEffectManager::GetDrawPoints(ends, route),
            (std::vector<engine::Vec3>{
                {4, 0, 3}, {5.5f, 0, 3}, {5.5f, 0, 4.5f}, {7.5f, 0, 4.5f}, {7.5f, 0, 5}, {8, 0, 6}}));
  EXPECT_TRUE(BuffEffectManager::GetDrawPoints(ends, {}).empty());
  ends.houseFront = ends.generatorFront;
  EXPECT_EQ(BuffEffectManager::GetDrawPoints(ends, {{5, 3}}).size(), 3u) << "one shared front";
  // The third point does lie midway between the other two, but on a diagonal, and that does not
  // count as a straight run.
  EXPECT_FALSE(BuffEffectManager::DiscardPoint({0, 0, 0}, {1, 0, 1}, {0.5f, 0, 0.5f})) << "not straight";
}

TEST(RegionManager, RegionsOfCellsTheirCentresAndAHallsNewRegions) {
  // Regions are 10 by 10 cells, five to a row, numbered along x first: cell (27, 0) gives 2 + 5 *
  // 0 = 2, and (49, 49) gives 4 + 5 * 4 = 24.
  EXPECT_EQ(RegionManager::RegionOfCell(27, 0), 2);
  EXPECT_EQ(RegionManager::RegionOfCell(49, 49), 24);
  EXPECT_EQ(RegionManager::RegionCentre(12), engine::Vec3(25, 0, 25));
  EXPECT_EQ(RegionManager::ParseUnlockRegions(R"([3, "4"])"), (std::vector<int32_t>{3, 4}));
  EXPECT_TRUE(RegionManager::ParseUnlockRegions("[[").empty()) << "a broken text opens nothing";
  // The point is the mean of the regions' centres: (35, 5) for region 3 and (45, 5) for region 4
  // give (40, 5).
  EXPECT_EQ(RegionManager::LookAtPoint({3, 4}), engine::Vec3(40, 0, 5));
}

}  // namespace
