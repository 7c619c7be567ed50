// Moving and turning a building: where a drag leaves it, what deselection commits or undoes and sends,
// and the facings beside a road.

#include <gtest/gtest.h>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/RegionManager.h"
#include "engine/scene/SceneObject.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/city/CityCommands.h"

namespace buildingtest {
namespace {

using namespace TorvProtocol;

// Region 12 open (the cells from (25, 25) on) with road cells the test lays.
class BuildingMove : public BuildingFixture {
 protected:
  // The network engine and the region manager are shared by the whole process. Clearing the queue
  // here and in the destructor keeps requests of other tests out of the counts.
  BuildingMove() {
    NetworkEngine::instance().ResetForTests();
    RegionManager::Instance()->SetUnlockInfo({12});
  }
  ~BuildingMove() override { NetworkEngine::instance().ResetForTests(); }

  // The pointers refer to requests held by the engine, so read them before the next ResetForTests.
  // Requests of other types are passed over by the cast.
  std::vector<R_MoveBuilding*> Moves() {
    std::vector<R_MoveBuilding*> found;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto* command = dynamic_cast<R_MoveBuilding*>(request.get())) found.push_back(command);
    return found;
  }

  // One drag of the selected building to the point `to`, as placement input makes it.
  static void Drag(BuildingHandler& building, engine::Vec3 to) {
    // The drag starts at the object's present position, and the offset leaves height out: from
    // (27, 0, 27) to (28.2, 0, 28.2) it is (1.2, 0, 1.2).
    const engine::Vec3 from = building.Object().LocalPosition();
    building.StartMove(from);
    building.MoveTo(from, to, engine::Vec3{to.x - from.x, 0, to.z - from.z});
    building.EndMove();
  }
};

TEST_F(BuildingMove, TheFootprintTurnsWithTheFacing) {
  BuildingHandler& factory = Make(Record(3, eBuildingID::Factory, 1, 26, 26));
  // The factory's row size is 2 x 3. East and West use it as it is, while South and North swap the
  // two sides.
  EXPECT_EQ(factory.RotSize(eFacing::East), Dimension2D(2, 3));
  EXPECT_EQ(factory.RotSize(eFacing::South), Dimension2D(3, 2));
  EXPECT_EQ(factory.RotSize(eFacing::West), Dimension2D(2, 3));
  EXPECT_EQ(factory.RotSize(eFacing::North), Dimension2D(3, 2));
}

TEST_F(BuildingMove, ADragToAFreePlaceIsSentOnceAtDeselectionAndADragBackSendsNothing) {
  BuildingHandler& house = Make(Record(4, eBuildingID::House, 1, 26, 26));
  Registry().SetSelectedBuilding(&house);
  Drag(house, {28.2f, 0, 28.2f});
  EXPECT_TRUE(house.IsValidPos());
  EXPECT_EQ(house.BuildingState(), eBuildingState::Normal) << "the drag end gives the state back";
  EXPECT_TRUE(Moves().empty()) << "nothing is sent while the building stays selected";
  // The corner is read back from the building, not worked out from 28.2, so the checks below hold
  // whichever cell the drag snaps to, as long as it left (26, 26).
  const Dimension2D corner = house.CurCorner();
  EXPECT_NE(corner, Dimension2D(26, 26));
  // Clearing the selection is what commits the move: it sends the corner and writes it to the
  // stored position.
  Registry().SetSelectedBuilding(nullptr);
  ASSERT_EQ(Moves().size(), 1u);
  EXPECT_EQ(Moves().front()->cPosX, corner.x);
  EXPECT_EQ(Moves().front()->cPosY, corner.y);
  EXPECT_EQ(house.Pos(), corner);

  // Drops the first move so that the next count starts from zero. The place just committed is now
  // the one the building is compared with.
  NetworkEngine::instance().ResetForTests();
  Registry().SetSelectedBuilding(&house);
  const engine::Vec3 stored = house.Object().LocalPosition();
  // Two drags within one selection: at deselection the final place counts, not the stops on the
  // way.
  Drag(house, {29.5f, 0, 27.5f});
  Drag(house, stored);
  Registry().SetSelectedBuilding(nullptr);
  EXPECT_TRUE(Moves().empty()) << "back where it was: nothing moved";
}

TEST_F(BuildingMove, AnOccupiedPlaceIsUndoneWithTheStoredPlacesRoadConnection) {
  // The 2 x 2 house at (26, 26) covers x 26 to 27, so its east front looks onto x 28, where these
  // two cells lie.
  Road(28, 26);
  Road(28, 27);
  BuildingHandler& house = Make(Record(4, eBuildingID::House, 1, 26, 26));
  Make(Record(5, eBuildingID::House, 1, 32, 26));
  ASSERT_TRUE(house.ConnectToRoad()) << "its front faces the two road cells";
  Registry().SetSelectedBuilding(&house);
  // The centre of the second house: its corner (32, 26) plus half of 2 x 2 gives (33, 27), so the
  // two footprints coincide.
  Drag(house, {33, 0, 27});
  Registry().SetSelectedBuilding(nullptr);
  EXPECT_TRUE(Moves().empty());
  EXPECT_EQ(house.Pos(), Dimension2D(26, 26));
  EXPECT_EQ(house.CurCorner(), Dimension2D(26, 26));
  EXPECT_EQ(house.CurOri(), eFacing::East);
  EXPECT_TRUE(house.ConnectToRoad());
  // The connection has to be that of the restored place, not one left over from the drag.
  EXPECT_EQ(house.FrontRoadGridPos(), (Point{28, 27}));
}

TEST_F(BuildingMove, RotateStepsThroughTheFacingsBesideARoadAndKeepsTheCorner) {
  // Road along the whole east side (x 28) and north side (z 28) of a 2 x 2 house at (26, 26).
  for (int32_t z = 26; z <= 27; ++z)
    Road(28, z);
  for (int32_t x = 26; x <= 27; ++x)
    Road(x, 28);
  BuildingHandler& house = Make(Record(4, eBuildingID::House, 1, 26, 26));
  Registry().SetSelectedBuilding(&house);
  // South and West have no road and are skipped, so the turns run East, North, East, North.
  // Deselecting then sends one request with the last facing, not one for each turn.
  house.Rotate();
  EXPECT_EQ(house.CurOri(), eFacing::North);
  EXPECT_EQ(house.CurCorner(), Dimension2D(26, 26));
  house.Rotate();
  EXPECT_EQ(house.CurOri(), eFacing::East);
  house.Rotate();
  Registry().SetSelectedBuilding(nullptr);
  ASSERT_EQ(Moves().size(), 1u);
  EXPECT_EQ(Moves().front()->cRot, static_cast<int32_t>(eFacing::North));

  // A 2 x 3 factory turned from East to South keeps its corner and becomes 3 x 2.
  Road(34, 26);
  Road(34, 27);
  Road(34, 28);
  // Facing East the factory covers x 32 to 33 and looks onto x 34. Facing South it is three cells
  // wide, x 32 to 34, and looks onto the row at z 25, laid here.
  for (int32_t x = 32; x <= 34; ++x)
    Road(x, 25);
  BuildingHandler& factory = Make(Record(6, eBuildingID::Factory, 1, 32, 26));
  factory.Rotate();
  EXPECT_EQ(factory.CurOri(), eFacing::South);
  EXPECT_EQ(factory.CurSize(), Dimension2D(3, 2));
  EXPECT_EQ(factory.CurCorner(), Dimension2D(32, 26));
}

TEST_F(BuildingMove, WithRoadAlongOneSideOnlyRotateDoesNothing) {
  Road(28, 26);
  Road(28, 27);
  BuildingHandler& house = Make(Record(4, eBuildingID::House, 1, 26, 26));
  // The position is compared too, because a turn that is refused must not shift the building
  // either.
  const engine::Vec3 at = house.Object().LocalPosition();
  house.Rotate();
  EXPECT_EQ(house.CurOri(), eFacing::East);
  EXPECT_EQ(house.Object().LocalPosition(), at);
}

}  // namespace
}  // namespace buildingtest
