// Placement input: which touches it refuses, and what the end of a drag leaves.

#include <gtest/gtest.h>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/InputSubcontroller_PlaceBuilding.h"
#include "city/buildings/PlaceableBuilding.h"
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

TEST_F(PlacementInput, APlaceableBuildingIsOneWrapperAnObjectAndStandsOnWholeOrHalfCells) {
  BuildingHandler& factory = Make(Record(5, eBuildingID::Factory, 1, 10, 10));  // 2 x 3 cells
  PlaceableBuilding& placed = PlaceableBuilding::GetInstanceForBuildingObj(factory.Object());
  EXPECT_EQ(&PlaceableBuilding::GetInstanceForBuildingObj(factory.Object()), &placed);
  ASSERT_EQ(placed.AIAgent(), factory.Object().GetComponent<SovoAILibOstraAgent>());
  const engine::Vec3 size = placed.Size();
  EXPECT_EQ(size.x, float(placed.AIAgent()->AIParam().m_Info.m_InputParam.m_SizeX));
  EXPECT_EQ(size.z, float(placed.AIAgent()->AIParam().m_Info.m_InputParam.m_SizeZ));
  ASSERT_NE(int(size.x) % 2, int(size.z) % 2) << "one side odd, one even";

  placed.SetStagePos({12.8f, 0.4f, 7.3f});
  EXPECT_EQ(placed.StagePos(), (engine::Vec3{12.8f, 0.4f, 7.3f})) << "the spot is kept as given";
  const engine::Vec3 at = factory.Object().LocalPosition();
  EXPECT_EQ(at.x, int(size.x) % 2 ? 12.5f : 12.0f);
  EXPECT_EQ(at.y, 0.0f);
  EXPECT_EQ(at.z, int(size.z) % 2 ? 7.5f : 7.0f);

  SovoAILibOstraAgent* agent = placed.AIAgent();
  placed.Destroy();
  EXPECT_EQ(placed.AIAgent(), nullptr) << "a destroyed wrapper lets go of the agent";
  PlaceableBuilding::DestroyInstanceForBuildingObj(factory.Object());
  EXPECT_EQ(PlaceableBuilding::GetInstanceForBuildingObj(factory.Object()).AIAgent(), agent)
      << "a new wrapper for the same object";
  PlaceableBuilding::DestroyInstanceForBuildingObj(factory.Object());
  PlaceableBuilding::DestroyInstanceForBuildingObj(factory.Object());  // none left: nothing happens
}

}  // namespace
}  // namespace buildingtest
