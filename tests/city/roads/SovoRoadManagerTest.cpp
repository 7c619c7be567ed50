/*
 * Checks how the road manager keeps its views of one road in step: the grid of join flags, the
 * tiles in the scene, the simulation's map and the city-object records. Roads enter one by one
 * through Load or in bulk from direction flags, and ReConstructAll then gives changed tiles their
 * models and passes the grid to the path finder. Demolishing and upgrading first work on a
 * temporary copy of the flags, which ApplyChangesToSelRoads carries over to the live grid. Roads
 * made in bulk hold temporary uids until the server's reply, and further changes are refused until
 * then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/modes/Bootstrap.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "battle/host/data/SovoPlatform.h"
#include "city/roads/RoadGridFixture.h"
#include "city/roads/SimplePFManager.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/CityObjManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "simulation/facade/SovoAILibInterface.h"
#include "support/battle/ContentBattle.h"

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
struct SovoRoadManagerTest : roadtest::RoadGridFixture {};

TEST_F(SovoRoadManagerTest, InitMakesAGridOfCellsThatKnowTheirPlace) {
  EXPECT_EQ(roads.GetRoadFlagsSize(), (std::pair<int32_t, int32_t>{50, 50}));
  EXPECT_EQ(roads.GetRoadFlags().At(49, 7).X(), 49);
  EXPECT_EQ(roads.GetRoadFlags().At(49, 7).Y(), 7);
  EXPECT_EQ(roads.GetRoadNum(), 0);
  // A side of zero leaves the grid without cells, and a lookup then has to return null and not
  // read past the end.
  roads.Init(0, 5);
  EXPECT_TRUE(roads.GetRoadFlags().Empty());
  EXPECT_EQ(roads.GetRoadByGridPos(0, 0), nullptr);
}

TEST_F(SovoRoadManagerTest, ATileStandsOnItsCellUnderTheRoadRoot) {
  SovoRoad& road = Load(7, 3, 4, "0101");
  EXPECT_EQ(road.Object().Name(), "road_7");
  ASSERT_NE(roads.RoadRoot(), nullptr);
  EXPECT_EQ(roads.RoadRoot()->Name(), "roads");
  EXPECT_EQ(road.Object().Parent(), roads.RoadRoot());
  const engine::Vec3 at = road.Object().LocalPosition();
  // The tile stands at the centre of cell (3, 4), with the grid's y used as the scene's z.
  EXPECT_FLOAT_EQ(at.x, 3.5f);
  EXPECT_FLOAT_EQ(at.y, 0.01f);
  EXPECT_FLOAT_EQ(at.z, 4.5f);
  EXPECT_EQ(roads.GetRoadFlags().At(3, 4).UId(), 7);
  EXPECT_EQ(roads.GetRoadFlags().At(3, 4).RoadType(), eRoadType::Straight);
  // The tile is already listed, so the call must neither list it again nor mark (9, 9) as a road.
  roads.CreateRoadInstance(road, 9, 9, "1111", 0);
  EXPECT_EQ(roads.AllRoads().size(), 1u) << "a listed tile is not registered twice";
  EXPECT_EQ(roads.GetRoadFlags().At(9, 9).RoadType(), eRoadType::None);
  EXPECT_EQ(objects.MaxCityObjUId(), 7);
}

// The server's road records reached the grid unchecked; a bad one is now logged and skipped.
TEST_F(SovoRoadManagerTest, ABadRoadRecordIsSkipped) {
  // On a grid 50 wide, 50 is one past the last column. The other records have a negative column, a
  // text that is too short, and a text of the right length with a character that is no digit.
  for (const auto& [x, y, text] : std::vector<std::tuple<int32_t, int32_t, std::string>>{
           {50, 3, "0101"}, {-1, 3, "0101"}, {3, 3, "01"}, {3, 3, "0x01"}}) {
    EXPECT_EQ(roads.CreateRoad(5, 1, x, y, 1, 1, text), nullptr) << x << "," << y << " " << text;
  }
  EXPECT_TRUE(roads.AllRoads().empty());
  EXPECT_EQ(roads.GetRoadNum(), 0);

  // A loaded city skips a record without a road text before it marks the simulation's map, where it would be
  // a road that no tile shows and that keeps buildings off its cell.
  AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObj();
  // A one-cell lot left of the cell, facing right onto it.
  auto mapRoad = [context](int32_t x, int32_t y) {
    return AILib::SovoAILibInterface::Instance().IsFacingRoad(context, 1, x - 1, y, 1, 1, 1);
  };
  // Only the text differs in kind between the two records: uid 23 carries the bad one and uid 24
  // the good one.
  for (const auto& [x, text] : std::vector<std::pair<int32_t, std::string>>{{3, "0x01"}, {4, "0101"}}) {
    CityObjData record;
    record.UId = 20 + x;
    record.BId = SovoRoadManager::kRoadBuildingId;
    record.Pos = Dimension2D(x, 3);
    record.Var = text;
    objects.CreateRoadByData(record);
  }
  EXPECT_FALSE(mapRoad(3, 3)) << "the bad record left the map alone";
  EXPECT_TRUE(mapRoad(4, 3)) << "the good one is a road on the map";
  EXPECT_NE(roads.GetRoadByGridPos(4, 3), nullptr);
}

TEST_F(SovoRoadManagerTest, EachCellShowsThePieceAndTurnOfItsJoins) {
  // The number of joins and their layout choose the piece, the digits choose the level, and digits
  // that differ choose the "mix" model: "0202" is road_straight_2, but "0102" is
  // road_straight_mix. Angles are turns from the authored pose, in which a straight runs left to
  // right, a turn joins down and right, and an end joins right.
  const std::tuple<const char*, const char*, float> cases[] = {
      {"0101", "road_straight_1", 0}, {"1010", "road_straight_1", 90}, {"0111", "road_T_1", -270},
      {"1212", "road_cross_mix", 0},  {"0011", "road_turn_1", 0},      {"1001", "road_turn_1", -90},
      {"1100", "road_turn_1", -180},  {"0110", "road_turn_1", -270},   {"0001", "road_end_1", 0},
      {"2000", "road_end_2", -90},    {"1101", "road_T_1", -90},       {"3330", "road_T_3", -180},
      {"0202", "road_straight_2", 0}, {"0102", "road_straight_mix", 0}};
  for (const auto& [text, name, angle] : cases) {
    RoadFlag flag;
    flag.Parse(text);
    const SovoRoad::Look look = SovoRoad::LookOf(flag);
    EXPECT_EQ(look.name, name) << text;
    EXPECT_FLOAT_EQ(look.angle, angle) << text;
  }
  RoadFlag end;
  // Down has level 1 and right has level 2, so a turn mixes levels in the same way as a straight.
  end.Parse("0012");
  EXPECT_EQ(SovoRoad::LookOf(end).name, "road_turn_mix");
}

TEST_F(SovoRoadManagerTest, ReConstructAllBuildsChangedTilesOnly) {
  SovoRoad& road = Load(7, 3, 4, "0101");
  EXPECT_TRUE(road.Changed);
  roads.ReConstructAll(true);
  EXPECT_FALSE(road.Changed);
  ASSERT_NE(road.CurrentModel(), nullptr);
  EXPECT_EQ(road.CurrentModel()->Name(), "road_straight_1");
  EXPECT_EQ(road.CurrentModel()->Parent(), &road.Object());
  // Kept to compare identity: a rebuild that arrives at the same piece must reuse this object,
  // even though the tile was marked as changed.
  engine::SceneObject* model = road.CurrentModel();
  road.Changed = true;
  roads.ReConstructAll(false);
  EXPECT_EQ(road.CurrentModel(), model) << "the same piece keeps its model";

  // The flags are written straight into the grid here, so the test marks the tile as changed
  // itself; the rebuild passes over unmarked tiles.
  roads.GetRoadFlags().At(3, 4).Parse("0111");
  road.Changed = true;
  roads.ReConstructAll(false);
  EXPECT_EQ(road.CurrentModelName(), "road_T_1");
  // The T is authored joining up, right and down: turned by -270 about y its missing side faces up.
  const engine::Vec3 open = road.CurrentModel()->Rotation() * engine::Vec3{-1, 0, 0};
  EXPECT_NEAR(open.z, 1.f, 1e-4f);
}

TEST_F(SovoRoadManagerTest, DestroyRoadInstanceFreesTheCellAndTheMap) {
  SovoRoad& road = Load(7, 3, 4, "0101");
  // Counts the cells of the simulation's map that carry the road marker, so the test sees the map
  // itself and not the manager's own lists.
  auto markers = [] {
    const std::vector<int32_t>& cells =
        AILib::SovoAILibInterface::Instance().GetMapInfo(SovoOstraLibInterface::Instance().ContextObj());
    return std::count(cells.begin(), cells.end(), CityObjManager::kRoadMarker);
  };
  EXPECT_EQ(markers(), 1) << "the road marker is on the map";
  SovoRoad& other = Load(8, 5, 5, "0001");
  roads.DestroyRoadInstance(road);
  EXPECT_EQ(roads.AllRoads(), (std::vector<SovoRoad*>{&other}));
  EXPECT_EQ(roads.GetRoadFlags().At(3, 4).UId(), 0);
  // The marker left belongs to the tile at (5, 5); the one for (3, 4) went with its tile.
  EXPECT_EQ(markers(), 1);
  roads.DestroyRoadInstance(road);
  EXPECT_EQ(roads.AllRoads().size(), 1u) << "a tile no longer listed changes nothing";
}

TEST_F(SovoRoadManagerTest, TheRangeSpansTheTiles) {
  Load(1, 10, 12, "0001");
  Load(2, 14, 12, "0100");
  Load(3, 12, 20, "0010");
  // The bounds are taken for each axis on its own: the largest x comes from the tile at (14, 12)
  // and the largest y from the one at (12, 20). The middle is then (10 + 14) / 2 = 12 and (12 +
  // 20) / 2 = 16.
  EXPECT_EQ(roads.RangeMinPoint().x, 10);
  EXPECT_EQ(roads.RangeMinPoint().y, 12);
  EXPECT_EQ(roads.RangeMaxPoint().x, 14);
  EXPECT_EQ(roads.RangeMaxPoint().y, 20);
  EXPECT_EQ(roads.MiddlePoint().x, 12);
  EXPECT_EQ(roads.MiddlePoint().y, 16);
}

TEST_F(SovoRoadManagerTest, ReConstructAllHandsTheGridToThePathFinder) {
  Load(1, 5, 5, "0001");
  Load(2, 6, 5, "0101");
  Load(3, 7, 5, "0100");
  // The finder works on the grid it was last given, so the rebuild has to come before the search.
  roads.ReConstructAll(false);
  EXPECT_EQ(SimplePFManager::Instance().PathFind(Point{5, 5}, Point{7, 5}).size(), 3u);
}

// A straight run between two T junctions, demolished from its middle.
TEST_F(SovoRoadManagerTest, ADemolishClearsTheRunAndCutsBothJunctionsByOneArm) {
  SovoRoad& left = Load(1, 10, 10, "1011");
  Load(2, 11, 10, "0101");
  SovoRoad& middle = Load(3, 12, 10, "0101");
  Load(4, 13, 10, "0101");
  Load(5, 14, 10, "1110");
  roads.ReConstructAll(false);
  // The selection holds the three straight tiles and the junction at each end, five in all, with
  // the tapped tile first.
  const std::vector<SovoRoad*> selection = roads.SelRemoveRoadsInLine(middle.Object(), {0.3f, 0.1f});
  ASSERT_EQ(selection.size(), 5u);
  EXPECT_EQ(selection.front(), &middle);
  EXPECT_EQ(roads.SelRoadsLevel(), 1);
  const RoadGrid& temp = *roads.RoadFlagsTemp();
  // Each junction loses only the arm facing the run: the left one its right arm, the right one its
  // left arm. Both become vertical straights.
  EXPECT_EQ(temp.At(10, 10).ToString(), "1010");
  EXPECT_EQ(temp.At(12, 10).ToString(), "0000");
  EXPECT_EQ(temp.At(14, 10).ToString(), "1010");
  EXPECT_EQ(roads.GetRoadFlags().At(12, 10).ToString(), "0101") << "the live grid waits for the confirmation";

  roads.ApplyChangesToSelRoads();
  // The three inner tiles have no joins left and are removed; the two junctions stay and get new
  // models.
  EXPECT_EQ(roads.AllRoads().size(), 2u);
  EXPECT_EQ(roads.GetRoadFlags().At(10, 10).RoadType(), eRoadType::Straight);
  EXPECT_EQ(roads.GetRoadFlags().At(12, 10).RoadType(), eRoadType::None);
  EXPECT_EQ(objects.GetCityObjData(3), nullptr) << "a road left without joins loses its record";
  EXPECT_EQ(left.CurrentModelName(), "road_straight_1");
}

TEST_F(SovoRoadManagerTest, AnUpgradeRaisesTheRunAndTheEndsArmsTowardIt) {
  Load(1, 10, 10, "1011");
  SovoRoad& middle = Load(2, 11, 10, "0101");
  Load(3, 12, 10, "0100");
  roads.SelUpgradeRoadsInLine(middle.Object(), {-0.3f, 0});
  // This is the level the run has now, not the one it would be raised to.
  EXPECT_EQ(roads.SelRoadsLevel(), 1);
  const RoadGrid& temp = *roads.RoadFlagsTemp();
  // Only the arm toward the run goes up. The junction's up and down arms belong to other roads and
  // stay at level 1, so its joins now have mixed levels.
  EXPECT_EQ(temp.At(10, 10).ToString(), "1012");
  EXPECT_EQ(temp.At(11, 10).ToString(), "0202");
  EXPECT_EQ(temp.At(12, 10).ToString(), "0200");
}

// The highway leaves the grid below (27, 0): a demolish there used to clear that side for good.
TEST_F(SovoRoadManagerTest, ADemolishNeverCutsTheHighway) {
  SovoRoad& gate = Load(1, 27, 0, "1010");
  Load(2, 27, 1, "1010");
  Load(3, 27, 2, "0011");
  roads.SelRemoveRoadsInLine(gate.Object(), {0, 0.3f});
  // The up arm goes with the run, but the down arm, which leads off the grid, stays. At the other
  // end, "0011" loses its down arm and keeps the one to the right.
  EXPECT_EQ(roads.RoadFlagsTemp()->At(27, 0).ToString(), "0010");
  EXPECT_EQ(roads.RoadFlagsTemp()->At(27, 2).ToString(), "0001");

  // The first selection was never applied, so this one starts from the live flags again, now from
  // the far end.
  roads.SelRemoveRoadsInLine(roads.GetRoadByGridPos(27, 2)->Object(), {0, -0.3f});
  EXPECT_EQ(roads.RoadFlagsTemp()->At(27, 0).ToString(), "0010") << "a walk down stops at the gate";
}

// Re-keying one road at a time dropped a record whose new uid was another new road's temporary one.
TEST_F(SovoRoadManagerTest, TheServersUidsReplaceTheTemporaryOnesTogether) {
  // Uid 39 is the highest in use, so the two roads made below get 40 and 41 as their temporary
  // uids.
  Load(39, 4, 7, "0001");
  SovoRoadManager::DirFlags flags(50, std::vector<uint8_t>(50, 0));
  // The flags are indexed by x, then y. Cell (5, 7) joins the loaded road on its left and the
  // other new cell on its right.
  flags[5][7] = RoadFlag::MASK_LEFT | RoadFlag::MASK_RIGHT;
  flags[6][7] = RoadFlag::MASK_LEFT;
  roads.CreateRoadsFromDirFlags(flags);
  ASSERT_NE(roads.GetRoadByGridPos(5, 7), nullptr);
  EXPECT_EQ(roads.GetRoadByGridPos(5, 7)->uniqueId(), 40);
  EXPECT_EQ(roads.GetRoadByGridPos(6, 7)->uniqueId(), 41);
  EXPECT_TRUE(roads.AwaitingUIds());

  SovoRoadManager::DirFlags more(50, std::vector<uint8_t>(50, 0));
  more[6][7] = RoadFlag::MASK_RIGHT;
  more[7][7] = RoadFlag::MASK_LEFT;
  roads.CreateRoadsFromDirFlags(more);
  EXPECT_EQ(roads.GetRoadByGridPos(7, 7), nullptr) << "no change goes out under temporary uids";
  // Selecting is still possible while uids are awaited; it is the applying that is refused, and
  // the temporary flags are dropped with it.
  roads.SelRemoveRoadsInLine(roads.GetRoadByGridPos(5, 7)->Object(), {0.3f, 0});
  roads.ApplyChangesToSelRoads();
  EXPECT_EQ(roads.GetRoadFlags().At(5, 7).ToString(), "0101") << "nor is a demolish applied";
  EXPECT_FALSE(roads.RoadFlagsTemp()) << "the refused selection is dropped";

  // An entry reads x|y|uid. The first gives (5, 7) the uid 41, which (6, 7) still holds as its
  // temporary one, so both must change in one step. The malformed entry and the one outside the
  // grid are skipped.
  roads.AssignUIdFromServer({"5|7|41", "6|7|812", "bad", "99|7|900"});
  EXPECT_FALSE(roads.AwaitingUIds());
  EXPECT_EQ(roads.GetRoadByGridPos(5, 7)->uniqueId(), 41);
  EXPECT_EQ(roads.GetRoadByGridPos(6, 7)->uniqueId(), 812);
  EXPECT_EQ(roads.GetRoadFlags().At(6, 7).UId(), 812);
  ASSERT_NE(objects.GetCityObjData(41), nullptr);
  EXPECT_EQ(objects.GetCityObjData(41)->Pos, Dimension2D(5, 7));
  ASSERT_NE(objects.GetCityObjData(812), nullptr);
  EXPECT_EQ(objects.GetCityObjData(812)->Pos, Dimension2D(6, 7));
  EXPECT_EQ(objects.GetCityObjData(40), nullptr);
  // New uids have to stay above the highest one the server assigned to a road here, 812, or a
  // later object could take over a road's record.
  EXPECT_GE(objects.NextCityObjUId(), 813);
}

}  // namespace
