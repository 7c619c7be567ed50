/*
 * Exercises a cell map from placement to queries: which cells accept objects and roads, which road
 * a dragged building turns to, and how cells convert to positions and back. Most map cases start
 * from a 120 by 120 grid without region locks, while a 50 by 50 grid refuses objects until the
 * region under them is unlocked. The tests see a refused placement through GetMapId, which still
 * gives the old cell value. Separate cases check region indexes by themselves and the record of
 * building footprints kept by cell.
 */
#include "simulation/grid/SovoMapManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "simulation/grid/SovoLocationManager.h"

namespace AILib {
namespace {

// Hands each caller its own map by value, so nothing placed in one test shows up in another.
SovoMapManager OpenMap() {
  SovoMapManager map;
  map.Init(120, 120);  // no region locks
  return map;
}

TEST(SovoMapManager, LockedRegionsRefusePlacement) {
  SovoMapManager map;
  map.Init(50, 50);
  map.AddObjOnMap(5, 8, 8, 2, 2);
  // The placement above raised no error, yet nothing was written: region 0 is still locked, so the
  // cell keeps the free value 0.
  EXPECT_EQ(map.GetMapId(8, 8), 0);
  EXPECT_FALSE(map.IsMapEmptyArea(5, 0, 0, 1, 1));
  map.SovoRegionManagerInstance().UnlockRegion(0);
  EXPECT_TRUE(map.IsMapEmptyArea(5, 8, 8, 2, 2));
  // Cells 9 to 10 cross from region 0 into its neighbours, which are still locked; one locked cell
  // is enough to refuse the whole footprint.
  EXPECT_FALSE(map.IsMapEmptyArea(5, 9, 9, 2, 2));
  map.AddObjOnMap(5, 9, 9, 2, 2);
  EXPECT_EQ(map.GetMapId(9, 9), 0);
  map.AddObjOnMap(5, 8, 8, 2, 2);
  EXPECT_EQ(map.GetMapId(9, 9), 5);

  SovoMapManager wide = OpenMap();
  wide.AddObjOnMap(6, 100, 100, 3, 3);
  EXPECT_EQ(wide.GetMapId(102, 102), 6);
}

TEST(SovoRegionManager, IndexesAndUnlockRules) {
  // Regions are ten cells a side, five to a row: x 25 is column 2 and z 13 is row 1, so the index
  // is 1 * 5 + 2 = 7. Position 50 would be column 5 and gets -1. Position -5 still gives 0,
  // because -5 / 10 truncates toward zero.
  EXPECT_EQ(SovoRegionManager::GetRegionIdx(25.0f, 13.0f), 7);
  EXPECT_EQ(SovoRegionManager::GetRegionIdx(50.0f, 0.0f), -1);
  EXPECT_EQ(SovoRegionManager::GetRegionIdx(-5.0f, 0.0f), 0);
  SovoRegionManager regions;
  regions.SetInitUnlockInfo({0, 1});
  // Region 2 borders unlocked region 1 and answers 0; region 1 is unlocked already and answers 2;
  // region 24, in the far corner, borders neither unlocked region and answers 1.
  EXPECT_EQ(regions.IsUnlockAllowed(2), 0);
  EXPECT_EQ(regions.IsUnlockAllowed(1), 2);
  EXPECT_EQ(regions.IsUnlockAllowed(24), 1);
  EXPECT_EQ(regions.GetUnlockedRegionNum(), 2);
  // Valid indexes run from 0 to 24, and both ends of that range are enforced by an exception.
  EXPECT_THROW(regions.UnlockRegion(25), std::out_of_range);
  EXPECT_THROW(regions.UnlockRegion(-1), std::out_of_range);
  EXPECT_THROW(regions.IsUnlockAllowed(-3), std::out_of_range);
  // A second call replaces the earlier set, so the count drops from 2 to 1. Column 4, row 4 is
  // region 4 * 5 + 4 = 24.
  regions.SetInitUnlockInfo({24});
  EXPECT_EQ(regions.GetUnlockedRegionNum(), 1);
  EXPECT_TRUE(regions.IsUnlocked(4, 4));
  // Cells from -9 fall in region 0; beyond the five regions everything is locked.
  regions.SetInitUnlockInfo({0});
  EXPECT_FALSE(regions.InLockRegion(-9, -9, 10, 10));
  EXPECT_TRUE(regions.InLockRegion(-10, 0, 1, 1));
  EXPECT_FALSE(regions.InLockRegion(3, 3, 0, 5));
}

TEST(SovoMapManager, RoadsOverwriteWhateverTheCellsHeld) {
  SovoMapManager map = OpenMap();
  map.AddObjOnMap(9, 10, 10, 2, 2);
  // The road fills column 11, rows 10 to 14, and takes two of object 9's four cells without being
  // refused.
  map.AddRoadOnMap(11, 10, 1, 5);
  EXPECT_EQ(map.GetMapId(11, 11), SOVO_ROAD_MARKER);
  EXPECT_EQ(map.GetMapId(10, 10), 9);
  EXPECT_FALSE(map.IsMapEmptyArea(9, 10, 10, 2, 2));  // a road is neither free nor the object
  // The area ends at x 11 and z 10, so a single road cell, (11, 10), makes the answer true.
  EXPECT_TRUE(map.IsRoadCoverd(0, 0, 12, 11));
  // Removal clears the rectangle whatever it holds: (10, 10) belonged to object 9, not to a road.
  map.RemoveRoadOnMap(10, 10, 2, 1);
  EXPECT_EQ(map.GetMapId(10, 10), 0);
  EXPECT_EQ(map.GetMapId(11, 10), 0);
  map.AddRoadOnMap(119, 0, 2, 1);  // leaves the map: nothing
  EXPECT_EQ(map.GetMapId(119, 0), 0);
}

TEST(SovoMapManager, FacingRoads) {
  SovoMapManager map = OpenMap();
  map.AddRoadOnMap(12, 10, 1, 2);
  // The road cells (12, 10) and (12, 11) touch the +x side of the footprint, which is facing 1.
  // Two cells of road satisfy a last argument of 2 but not one of 3.
  EXPECT_EQ(map.FindBesideRoad(10, 10, 2, 2, 2), std::vector<int32_t>{1});
  EXPECT_EQ(map.FindBesideRoad(10, 10, 2, 2, 3), std::vector<int32_t>{});
  EXPECT_TRUE(map.IsFacingRoad(7, 10, 10, 2, 2, 2));
  // A last argument of 0 asks for no road cells, so the -z side passes although no road lies
  // there.
  EXPECT_TRUE(map.IsFacingRoad(2, 10, 10, 2, 2, 0));
  EXPECT_FALSE(map.IsFacingRoad(3, 0, 0, 2, 2, 1));  // the side lies outside the map
}

TEST(SovoMapManager, DraggedBuildingTurnsToTheNearestRoad) {
  SovoMapManager map = OpenMap();
  map.AddRoadOnMap(12, 0, 1, 50);
  const SovoMapManager::MovePos pos = map.GetObjMovePos(0, 10.5f, 10.5f, 2, 2);
  EXPECT_TRUE(pos.result);
  EXPECT_TRUE(pos.useData);
  EXPECT_EQ(pos.facing, 1);
  // Columns 10 and 11 end right against the road in column 12.
  EXPECT_EQ(pos.cornerX, 10);
  EXPECT_EQ(pos.cornerZ, 10);

  // A road below: the building turns its -z side to it.
  SovoMapManager below = OpenMap();
  below.AddRoadOnMap(0, 8, 50, 1);
  const SovoMapManager::MovePos turned = below.GetObjMovePos(0, 10.5f, 9.5f, 2, 2);
  EXPECT_EQ(turned.facing, 2);
  // Rows 9 and 10 rest directly on the road in row 8.
  EXPECT_EQ(turned.cornerZ, 9);

  // No road about: the first candidate.
  const SovoMapManager::MovePos plain = OpenMap().GetObjMovePos(0, 20.5f, 20.5f, 3, 2);
  EXPECT_TRUE(plain.useData);
  EXPECT_EQ(plain.facing, 1);
  // Three columns centred on 20.5 start at 20.5 - 1.5 = 19.
  EXPECT_EQ(plain.cornerX, 19);
  EXPECT_EQ(plain.cornerZ, 20);
}

TEST(SovoMapManager, DraggingOntoARoadOrOffTheMap) {
  SovoMapManager map = OpenMap();
  map.AddRoadOnMap(5, 5, 1, 1);
  const SovoMapManager::MovePos onRoad = map.GetObjMovePos(0, 5.5f, 5.5f, 2, 2);
  EXPECT_FALSE(onRoad.result);
  EXPECT_FALSE(onRoad.useData);
  // Off the map, result stays true while useData is false, so useData must be read before the
  // corner is used.
  const SovoMapManager::MovePos outside = map.GetObjMovePos(0, -3.0f, 5.0f, 2, 2);
  EXPECT_TRUE(outside.result);
  EXPECT_FALSE(outside.useData);
  EXPECT_EQ(outside.cornerX, -1);
  EXPECT_EQ(outside.cornerZ, -1);
  // Every candidate would cover the road: nothing to propose.
  SovoMapManager ringed = OpenMap();
  // Clearing the centre of a 3 by 3 road block leaves one free cell, and a 2 by 2 footprint over
  // it must also cover road.
  ringed.AddRoadOnMap(9, 9, 3, 3);
  ringed.RemoveRoadOnMap(10, 10, 1, 1);
  EXPECT_FALSE(ringed.GetObjMovePos(0, 10.5f, 10.5f, 2, 2).result);
}

TEST(SovoMapManager, BuildingIdsInAreaSkipRoadsRepeatsAndTheLastRowAndColumn) {
  SovoMapManager map;
  map.Init(120, 120);
  map.AddObjOnMap(3, 0, 0, 2, 2);
  map.AddObjOnMap(4, 2, 0, 1, 1);
  // Objects 5 and 6 stand in the last row and the last column. The two empty answers below come
  // from their place, not from the filter, since any accepts every id.
  map.AddObjOnMap(5, 118, 119, 1, 1);
  map.AddObjOnMap(6, 119, 0, 1, 1);
  map.AddRoadOnMap(0, 2, 3, 1);
  const auto any = [](int32_t) { return true; };
  // Object 3 fills four of the searched cells but is listed once, and the road in row 2 adds no
  // id.
  EXPECT_EQ(map.GetBuildingIdsInArea(0, 0, 4, 4, any), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(map.GetBuildingIdsInArea(0, 0, 4, 4, [](int32_t id) { return id == 4; }),
            std::vector<int32_t>{4});
  EXPECT_EQ(map.GetBuildingIdsInArea(100, 100, 50, 50, any), std::vector<int32_t>{});
  EXPECT_EQ(map.GetBuildingIdsInArea(110, 0, 50, 5, any), std::vector<int32_t>{});
  // The area covers -5 to 0 on both axes; the cells below 0 are passed over and (0, 0) still
  // yields object 3.
  EXPECT_EQ(map.GetBuildingIdsInArea(-5, -5, 6, 6, any), std::vector<int32_t>{3});
  EXPECT_THROW(map.GetBuildingIdsInArea(0, 0, 0, 4, any), SovoAssertException);
}

TEST(SovoMapManager, PositionsAndCornersConvertBothWays) {
  const SovoMapManager map = OpenMap();
  // A position is the corner plus half the size: 10 + 1.5 = 11.5 and 4 + 1 = 5. The way back
  // subtracts the same halves.
  EXPECT_EQ(map.GetPositionFromMapPoint(10, 4, 3, 2), SovoVector2(11.5f, 5.0f));
  EXPECT_EQ(map.GetMapPointFromPosition(SovoVector2(11.5f, 5.0f), 3, 2), (SovoMapPoint{10, 4}));
  // A half rounds toward zero.
  EXPECT_EQ(map.GetMapPointFromPosition(SovoVector2(3.0f, 3.0f), 1, 1), (SovoMapPoint{2, 2}));
}

TEST(SovoLocationManager, RecordsFootprintsByCell) {
  SovoLocationManager locations;
  EXPECT_EQ(locations.GetBuilding(5, 5), nullptr);
  // No brain lives at these addresses. They serve as identities, so the test holds only while the
  // manager stores the pointers without following them.
  auto* small = reinterpret_cast<SovoAIBrain*>(0x10);
  auto* large = reinterpret_cast<SovoAIBrain*>(0x20);
  // The bounds are inclusive: 5.5 - 0.5 = 5 and 5.5 + 0.5 = 6, so a 1 by 1 building is recorded in
  // four cells.
  locations.AddBuilding(small, SovoVector2(5.5f, 5.5f), 1, 1);
  for (const auto& [x, z] : {std::pair{5, 5}, std::pair{5, 6}, std::pair{6, 5}, std::pair{6, 6}}) {
    ASSERT_NE(locations.GetBuilding(x, z), nullptr) << x << "," << z;
    EXPECT_EQ(*locations.GetBuilding(x, z), std::vector<SovoAIBrain*>{small});
  }
  EXPECT_EQ(locations.GetBuilding(7, 5), nullptr);
  // From 6 - 1 = 5 to 6 + 1 = 7 on both axes. Cells shared with the first building list both, in
  // the order they were added.
  locations.AddBuilding(large, SovoVector2(6.0f, 6.0f), 2, 2);
  EXPECT_EQ(*locations.GetBuilding(SovoVector2(6.25f, 5.75f)), (std::vector<SovoAIBrain*>{small, large}));
  EXPECT_NE(locations.GetBuilding(7, 7), nullptr);
  EXPECT_EQ(locations.GetBuilding(8, 6), nullptr);
  // The key is x * 10000 + z.
  EXPECT_EQ(SovoLocationManager::GetKey(3, 7), 30007);
}

}  // namespace
}  // namespace AILib
