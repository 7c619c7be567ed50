/*
 * Checks how a layout of roads and buildings becomes a road state for each building. Parsing
 * labels joined road cells, loads house population onto cells just past the first front cell and
 * turns cells above 3,000 into the negated uid of their road. A building then holds 1 when
 * connected, 0 when not, a negated road uid when jammed, or -1 when not evaluated. Layouts must be
 * complete before parsing, since loads of different houses add up. The last test restores the same
 * states from stored buff records instead.
 */
#include "EconomyFixture.h"

namespace economy_test {
namespace {

using RoadMaps = EconomyTest;
using RoadReach = EconomyTest;

// A label is x x 64 + z + 1 of the network's first cell: 10 x 64 + 5 + 1 = 646 and 3 x 64 + 40 + 1
// = 233. The added 1 keeps cell (0, 0) apart from 0, which marks road without a label, and -1
// stands for no road.
TEST_F(RoadMaps, NetworksTakeTheLabelOfTheirFirstCell) {
  AddRoadLine(1, 10, 5, 10, 9);
  AddRoad(6, 3, 40);
  E::ParseRoad(m_Context);
  for (int32_t z = 5; z <= 9; ++z)
    EXPECT_EQ(E::GetRoadConnectivityMapItem(m_Context, 10, z), 646);
  EXPECT_EQ(E::GetRoadConnectivityMapItem(m_Context, 3, 40), 233);
  EXPECT_EQ(E::GetRoadConnectivityMapItem(m_Context, 10, 10), -1);
}

TEST_F(RoadMaps, FloodFillCoversAWholeMapOfRoad) {
  E::CreateRoadConnectivityMapList(m_Context);
  for (int32_t x = 0; x < 64; ++x) {
    for (int32_t z = 0; z < 64; ++z)
      E::SetRoadConnectivityMapItem(m_Context, x, z, 0);
  }
  // The wall leaves (5, 63) as the one way to the far side, so label 1 at (63, 0) proves that the
  // fill went through it. The whole map also makes this the longest fill possible on 64 x 64
  // cells.
  E::SetRoadConnectivityMapItemWithSize(m_Context, 5, 0, 1, 63, -1);  // A wall with a gap at z = 63.
  E::SetRoadConnectivity(m_Context);
  EXPECT_EQ(E::GetRoadConnectivityMapItem(m_Context, 63, 0), 1);
  EXPECT_EQ(E::GetRoadConnectivityMapItem(m_Context, 5, 63), 1);
  EXPECT_EQ(E::GetRoadConnectivityMapItem(m_Context, 5, 62), -1);
}

TEST_F(RoadMaps, FrontSideAndPopulationRun) {
  AddRoadLine(1, 10, 5, 10, 9);
  AddRoadLine(10, 20, 22, 22, 22);
  E::ParseRoad(m_Context);

  // The building covers x 8 and 9, so its east front is x = 10 with z 6 and 7. The returned
  // position is the first of these cells.
  EXPECT_EQ(E::GetBuildingConnectedRoadPos(m_Context, 8, 6, 2, 2, EAST), (E::IntVector2{10, 6}));
  EXPECT_EQ(E::GetConnectedByRoad(m_Context, 8, 6, 2, 2, EAST), 1);
  E::SetPopulationSupportedByConnectedRoad(m_Context, 45, 8, 6, 2, 2, EAST);
  // The load skips the first front cell and goes in full onto the next two, so it reaches one cell
  // beyond the front.
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 10, 6), 0);
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 10, 7), 45);
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 10, 8), 45);

  EXPECT_EQ(E::GetBuildingConnectedRoadPos(m_Context, 20, 20, 2, 2, NORTH), (E::IntVector2{20, 22}));
  E::SetPopulationSupportedByConnectedRoad(m_Context, 280, 20, 20, 2, 2, NORTH);
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 20, 22), 0);
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 21, 22), 280);
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 22, 22), 280);

  // West and south fronts.
  EXPECT_EQ(E::GetBuildingConnectedRoadPos(m_Context, 11, 5, 2, 2, WEST), (E::IntVector2{10, 5}));
  EXPECT_EQ(E::GetConnectedByRoad(m_Context, 11, 5, 2, 2, WEST), 1);
  // A south front lies at z - 1 and is as wide as the building: x 20 to 22 at z = 22. Every front
  // cell has to be road, so one more column loses the connection.
  EXPECT_EQ(E::GetBuildingConnectedRoadPos(m_Context, 20, 23, 3, 2, SOUTH), (E::IntVector2{20, 22}));
  EXPECT_EQ(E::GetConnectedByRoad(m_Context, 20, 23, 3, 2, SOUTH), 1);
  EXPECT_EQ(E::GetConnectedByRoad(m_Context, 20, 23, 4, 2, SOUTH), 0);  // (23, 22) is no road.

  // Off the map: not connected, nothing routed, no error.
  EXPECT_EQ(E::GetBuildingRoadConnectivity(m_Context, 0, 0, 2, 2, SOUTH), 0);
  EXPECT_EQ(E::GetConnectedByRoad(m_Context, 0, 0, 2, 2, SOUTH), 0);
  E::SetPopulationSupportedByConnectedRoad(m_Context, 45, 0, 0, 2, 2, SOUTH);
  EXPECT_EQ(E::GetConnectedByFunctionalRoad(m_Context, 0, 0, 2, 2, SOUTH), 0);
  EXPECT_EQ(E::GetError(m_Context), 0);

  // Rotations outside the four directions are a caller error, unlike a front off the map. The four
  // functions report different codes, which tells which one was called wrongly.
  EXPECT_EQ(E::GetBuildingConnectedRoadPos(m_Context, 8, 6, 2, 2, 0), (E::IntVector2{-1, -1}));
  EXPECT_EQ(E::GetError(m_Context), 170);
  EXPECT_EQ(E::GetConnectedByRoad(m_Context, 8, 6, 2, 2, 5), 0);
  EXPECT_EQ(E::GetError(m_Context), 190);
  E::SetPopulationSupportedByConnectedRoad(m_Context, 45, 8, 6, 2, 2, 9);
  EXPECT_EQ(E::GetError(m_Context), 180);
  EXPECT_EQ(E::GetConnectedByFunctionalRoad(m_Context, 8, 6, 2, 2, -1), 0);
  EXPECT_EQ(E::GetError(m_Context), 200);
}

TEST_F(RoadMaps, SharedNetworksAndFunctionalRoads) {
  AddRoadLine(1, 10, 5, 10, 9);
  AddRoad(6, 30, 30);
  E::ParseRoad(m_Context);
  EXPECT_EQ(E::IsConnectedByRoad(m_Context, 8, 6, 2, 2, EAST, 11, 8, 2, 2, WEST), 1);
  EXPECT_EQ(E::IsConnectedByRoad(m_Context, 8, 6, 2, 2, EAST, 28, 30, 2, 2, EAST), 0);
  // Two buildings without a road have equal "no road" results, so comparing them is not enough: a
  // real network is needed for a 1.
  EXPECT_EQ(E::IsConnectedByRoad(m_Context, 8, 6, 2, 2, WEST, 6, 6, 2, 2, WEST), 0);  // Neither on a road.

  // 2900 is below the capacity and passes. The negative entry in the second cell of the run is a
  // jammed road's uid and is returned as it is.
  E::SetRoadPopulationMapItem(m_Context, 10, 7, 2900);
  E::SetRoadPopulationMapItem(m_Context, 10, 8, -17);
  EXPECT_EQ(E::GetConnectedByFunctionalRoad(m_Context, 8, 6, 2, 2, EAST), -17);
  E::SetRoadPopulationMapItem(m_Context, 10, 8, 0);
  EXPECT_EQ(E::GetConnectedByFunctionalRoad(m_Context, 8, 6, 2, 2, EAST), 1);
}

TEST_F(RoadMaps, HousePopulationWithBuffs) {
  E::BuildingInfo house = E::CreateBuildingInfo();
  house.m_UId = 3;
  house.m_Level = 1;
  EXPECT_EQ(E::GetHousePopulation(m_Context, house), 45);
  // The result is 45 + 3: the second population item with 5 is not added, whereas SumBuffValue
  // adds up items of one type. The item of type 2 has no influence here.
  house.m_OldBuffIndex = AppendOld({1, 1, 3, 3, 1234, 20, 16, 3, 21, 16, 5, 8, 2, 0});
  EXPECT_EQ(E::GetHousePopulation(m_Context, house), 48);
  house.m_Level = 11;
  EXPECT_EQ(E::GetHousePopulation(m_Context, house), 0);
  house.m_Level = 1;
  house.m_OldBuffIndex = AppendOld({1, 1, 3, -1, 1234});
  EXPECT_EQ(E::GetHousePopulation(m_Context, house), 45);
}

// The capacity itself still passes and jamming starts one above it. The load is then lost, because
// the cell holds the negated uid of its road, here 50.
TEST_F(RoadReach, ALoadAboveTheRoadCapacityJams) {
  AddRoad(50, 10, 7);
  AddRoad(51, 10, 8);
  E::ParseRoad(m_Context);
  const struct {
    int16_t load;
    bool jammed;
  } loads[] = {{3000, false}, {3001, true}, {0, false}};
  for (const auto& l : loads) {
    E::SetRoadPopulationMapItem(m_Context, 10, 7, l.load);
    E::MarkJammedRoads(m_Context);
    EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 10, 7), l.jammed ? -50 : l.load) << l.load;
  }
}

TEST_F(RoadReach, ConnectionsAndJamsFromTheLayout) {
  AddRoadLine(50, 10, 0, 10, 12);                                // Uids 50 to 62 along z.
  const int32_t connected = Add(1, E::HOUSE_BID, 6, 8, 0);       // 2498 onto (10, 1), (10, 2).
  const int32_t offRoad = Add(2, E::HOUSE_BID, 1, 9, 12);        // Front (11, 12), (11, 13): no road.
  const int32_t jammedA = Add(3, E::HOUSE_BID, 5, 8, 5);         // 1798 onto (10, 6), (10, 7).
  const int32_t jammedB = Add(4, E::HOUSE_BID, 5, 11, 6, WEST);  // 1798 onto (10, 7), (10, 8).
  const int32_t factory = Add(5, E::FACTORY_BID, 1, 8, 9);       // 2 x 3 facing east: (10, 9..11).
  const int32_t faceAway = Add(6, E::HOUSE_BID, 1, 11, 0);       // Faces east, away from the road.
  // One parse after the last Add judges the total load. That is why jammedA, added before jammedB,
  // still sees the jam that the two cause together.
  E::ParseRoad(m_Context);

  EXPECT_EQ(At(connected).m_ConnectToRoad, 1);
  EXPECT_EQ(At(offRoad).m_ConnectToRoad, 0);
  // Uids start at 50 for z = 0, so (10, 7) belongs to road 57. Neither house alone would pass the
  // limit with its 1798.
  EXPECT_EQ(At(jammedA).m_ConnectToRoad, -57);  // (10, 7) carries 3596 > 3000.
  EXPECT_EQ(At(jammedB).m_ConnectToRoad, -57);
  EXPECT_EQ(At(factory).m_ConnectToRoad, 1);
  EXPECT_EQ(At(faceAway).m_ConnectToRoad, 0);
  EXPECT_EQ(At(0).m_ConnectToRoad, -1);  // Roads are not evaluated.
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 10, 6), 1798);
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 10, 8), 1798);
}

TEST_F(RoadReach, APartlyConnectedHouseStillLoadsAndJamsOthers) {
  AddRoad(70, 10, 7);
  AddRoad(71, 10, 8);
  const int32_t partial = Add(1, E::HOUSE_BID, 7, 8, 6);  // Front (10, 6) no road, (10, 7) road.
  const int32_t victim =
      Add(2, E::HOUSE_BID, 1, 11, 7, WEST);  // Front (10, 7), (10, 8); run (10, 8), (10, 9).
  E::ParseRoad(m_Context);
  EXPECT_EQ(At(partial).m_ConnectToRoad, 0);  // Not connected, so never tested for jams...
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 10, 7), -70);  // ...yet its 3250 jams both cells it loads.
  EXPECT_EQ(E::GetRoadPopulationMapItem(m_Context, 10, 8), -71);
  // The jam test looks at the run, not the front: the front starts at the jammed road 70, but the
  // run starts at 71.
  EXPECT_EQ(At(victim).m_ConnectToRoad, -71);
}

// A signed 16-bit value ends at 32,767, so -40001 would turn into 25,535 and no longer look like a
// jam. Loads fit in 16 bits, but these uids need more.
TEST_F(RoadReach, JammedRoadUIdsAboveSixteenBitsSurvive) {
  AddRoad(40000, 10, 7);
  AddRoad(40001, 10, 8);
  const int32_t house = Add(1, E::HOUSE_BID, 7, 8, 7);
  E::ParseRoad(m_Context);
  // The run (10, 8), (10, 9) meets the jam at (10, 8) first.
  EXPECT_EQ(At(house).m_ConnectToRoad, -40001);
}

// All buildings stand at (0, 0) with no road placed, so the results can come from the records
// alone. A count of -1 means no road, 0 or more means connected, an item of type 1024 names the
// jamming road as its generator, and a building without a record stays at -1.
TEST_F(RoadReach, StoredBuffRecordsRestoreTheRoadState) {
  const int32_t unconnected = Add(1, E::HOUSE_BID, 1, 0, 0);
  const int32_t bare = Add(2, E::HOUSE_BID, 1, 0, 0);
  const int32_t jammed = Add(3, E::HOUSE_BID, 1, 0, 0);
  const int32_t factory = Add(4, E::FACTORY_BID, 1, 0, 0);
  const int32_t never = Add(5, E::HOUSE_BID, 1, 0, 0);
  const int32_t oddVersion = Add(6, E::HOUSE_BID, 1, 0, 0);
  const int32_t indexes[] = {
      AppendOld({1, 1, 1, -1, 1234}),
      AppendOld({1, 1, 2, 0, 1234}),
      AppendOld({1, 1, 3, 2, 1234, 57, 1024, 0, 9, 8, 0}),
      AppendOld({1, 1, 4, 1, 1234, 21, 64, 10}),
      -1,
      AppendOld({1, 2, 6, 1, 1234, 57, 1024, 0}),
  };
  for (int32_t i = 0; i < 6; ++i) {
    // The record index is set on a copy, so Put has to write it back before the parse. The loop
    // counts on the six buildings having indexes 0 to 5 in the order they were added.
    E::BuildingInfo info = At(i);
    info.m_OldBuffIndex = indexes[i];
    Put(i, info);
  }
  E::ParseRoadByOldBuff(m_Context);
  EXPECT_EQ(At(unconnected).m_ConnectToRoad, 0);
  EXPECT_EQ(At(bare).m_ConnectToRoad, 1);
  EXPECT_EQ(At(jammed).m_ConnectToRoad, -57);
  EXPECT_EQ(At(factory).m_ConnectToRoad, 1);
  EXPECT_EQ(At(never).m_ConnectToRoad, -1);
  EXPECT_EQ(At(oddVersion).m_ConnectToRoad, 1);  // Its items cannot be read: only the count counts.
  EXPECT_EQ(E::GetError(m_Context), 30);
}

}  // namespace
}  // namespace economy_test
