// Placement input: which touches it refuses, and what the end of a drag leaves.

#include <gtest/gtest.h>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/InputSubcontroller_PlaceBuilding.h"
#include "engine/scene/SceneObject.h"
#include "net/transport/NetworkEngine.h"

namespace buildingtest {
namespace {

using PlacementInput = BuildingFixture;

TEST_F(PlacementInput, AVisitOrAClosedEstablishModeTakesNoTouch) {
  InputSubcontroller_PlaceBuilding& input = InputSubcontroller_PlaceBuilding::instance();
  Bootstrap::sCurrentMode = eGameMode::Visit;
  EXPECT_FALSE(input.CheckForInputStateBegan());
  Bootstrap::sCurrentMode = eGameMode::Building;
  Registry().IsEstablishMode = false;
  EXPECT_FALSE(input.CheckForInputStateBegan());
  Registry().IsEstablishMode = true;
  EXPECT_FALSE(input.IsDragging());
}

TEST_F(PlacementInput, TheEndOfADragEndsTheBuildingsMoveAndForgetsIt) {
  BuildingHandler& house = Make(Record(4, eBuildingID::House, 1, 26, 26));
  Registry().SetSelectedBuilding(&house);
  InputSubcontroller_PlaceBuilding& input = InputSubcontroller_PlaceBuilding::instance();
  input.SetTouchedBuilding(&house);
  input.SetIsDragging(true);
  house.StartMove(house.Object().LocalPosition());
  ASSERT_EQ(house.BuildingState(), eBuildingState::Moving);
  input.SetIsDragging(false);
  EXPECT_FALSE(input.IsDragging());
  EXPECT_EQ(input.TouchedBuilding(), nullptr);
  EXPECT_EQ(house.BuildingState(), eBuildingState::Normal) << "the move ended and gave the state back";
  NetworkEngine::instance().ResetForTests();
}

}  // namespace
}  // namespace buildingtest
