// Placement input: which touches it refuses, where a mouse drag leaves a building, and what the end of a drag
// leaves.

#include <gtest/gtest.h>

#include <cmath>

#include "app/modes/Bootstrap.h"
#include "battle/agents/SovoAILibOstraAgent.h"
#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/InputSubcontroller_PlaceBuilding.h"
#include "city/buildings/PlaceableBuilding.h"
#include "city/scene/RegionManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "foundation/SovoLayerManager.h"
#include "input/InputController.h"
#include "input/TorvCamController.h"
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

// The city with a ground, a camera looking down on the open region and the input router, for drags made
// with the mouse as a player makes them.
class PlacementMouse : public BuildingFixture {
 protected:
  PlacementMouse() {
    NetworkEngine::instance().ResetForTests();
    RegionManager::Instance()->SetUnlockInfo({12});
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetWindowPixels(960, 640);
    engine::Screen::SetResolution(960, 640, false);
    engine::Screen::SetDpi(160);
    InputController::ResetModes();
    InputController::SetNextControlMode(eControlMode::eBuilding);
    engine::SceneObject& ground = m_Scene.Create("Ground");
    ground.SetLayer(SovoLayerManager::Instance().CityLayer());
    auto& box = ground.AddComponent<engine::BoxCollider>();
    box.SetCenter({30, -0.5f, 30});
    box.SetSize({1000, 1, 1000});
    engine::SceneObject& eye = m_Scene.Create("Main Camera");
    m_Camera = &eye.AddComponent<engine::Camera>();
    m_Camera->SetMain(true);
    Bootstrap::sCurrentMode = eGameMode::Battle;  // no entry flight: the camera stays where it is put
    m_Controller = &eye.AddComponent<TorvCamController>();
    m_Controller->CamTransform().SetPosition({30, 30, 0});
    m_Controller->CamTransform().LookAt({30, 0, 30});
    m_Scene.Create("City").AddComponent<InputController>();
    Frame();
    Bootstrap::sCurrentMode = eGameMode::Building;
  }
  ~PlacementMouse() override {
    InputSubcontroller_PlaceBuilding::instance().SetIsDragging(false);
    engine::Input::Reset();
    engine::EventSystem::Reset();
    InputController::ResetModes();
    NetworkEngine::instance().ResetForTests();
  }
  void Frame() {
    engine::Input::BeginFrame();
    m_Scene.Frame(1.0f / 30);
  }
  engine::Vec2 ScreenOf(engine::Vec3 world) const {
    const engine::Vec3 at = m_Camera->WorldToScreenPoint(world);
    return {at.x, at.y};
  }
  // The model's own collider comes with its template; a box of the given size stands in for it here.
  BuildingHandler& MakeWithBody(int uid, int x, int z, engine::Vec3 bodySize,
                                eBuildingID id = eBuildingID::House) {
    BuildingHandler& house = Make(Record(uid, id, 1, x, z));
    engine::SceneObject& body = m_Scene.Create("Body");
    body.SetParent(&house.Object(), false);
    body.SetLayer(SovoLayerManager::Instance().BuildingLayer());
    body.AddComponent<engine::BoxCollider>().SetSize(bodySize);
    return house;
  }
  // Presses on the house, drags it in three frames toward `to` and lets go; with `lastMoveOnRelease` the
  // last move comes in the frame of the release. Gives how far the house stays from the ground point that
  // the whole drag leads to, measured along the ground.
  float DragHouseShortBy(engine::Vec2 to, bool lastMoveOnRelease) {
    BuildingHandler& house = MakeWithBody(4, 26, 26, {2, 1, 2});
    Registry().SetSelectedBuilding(&house);
    const engine::Vec3 start = house.Object().LocalPosition();
    const engine::Vec2 from = ScreenOf(house.Object().Position());
    engine::Input::Feed(engine::input::PointerDown{-1, {from.x, from.y}, 0});
    Frame();
    EXPECT_TRUE(InputSubcontroller_PlaceBuilding::instance().IsDragging()) << "the press takes the house";
    constexpr int kSteps = 3;
    for (int i = 1; i <= kSteps; ++i) {
      const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / kSteps);
      engine::Input::Feed(engine::input::PointerMove{-1, {at.x, at.y}});
      if (i == kSteps && lastMoveOnRelease) break;
      Frame();
    }
    // The building follows the ground point a quarter inch above the pointer.
    const engine::Vec2 lift{0, engine::Screen::Dpi() * 0.25f};
    engine::Vec3 down, up;
    EXPECT_TRUE(m_Controller->GetWorldPosFromScreenPos(from + lift, down));
    EXPECT_TRUE(m_Controller->GetWorldPosFromScreenPos(to + lift, up));
    engine::Input::Feed(engine::input::PointerUp{-1, {to.x, to.y}, 0});
    Frame();
    EXPECT_FALSE(InputSubcontroller_PlaceBuilding::instance().IsDragging());
    const engine::Vec3 at = house.Object().LocalPosition();
    EXPECT_NE(at, start) << "the drag moved the house";
    Registry().SetSelectedBuilding(nullptr);
    const float dx = at.x - (start.x + up.x - down.x), dz = at.z - (start.z + up.z - down.z);
    return std::sqrt(dx * dx + dz * dz);
  }
  // The screen point whose lifted ground point lies `cells` from the lifted ground point of `from`.
  engine::Vec2 LiftedBy(engine::Vec2 from, engine::Vec3 cells) const {
    const engine::Vec2 lift{0, engine::Screen::Dpi() * 0.25f};
    engine::Vec3 ground;
    EXPECT_TRUE(m_Controller->GetWorldPosFromScreenPos(from + lift, ground));
    return ScreenOf(ground + cells) - lift;
  }
  void MoveFinger(engine::Vec2 to) {
    engine::Input::Feed(engine::input::PointerMove{-1, {to.x, to.y}});
    Frame();
  }
  engine::Camera* m_Camera = nullptr;
  TorvCamController* m_Controller = nullptr;
};

class PlacementDrag : public PlacementMouse, public ::testing::WithParamInterface<bool> {};

// The house snaps to whole cells, so it may stay up to a cell's diagonal from the exact point; a dropped last
// move leaves it a third of the drag, over two cells, short.
TEST_P(PlacementDrag, TheLastMoveCountsAlsoWhenItComesWithTheRelease) {
  EXPECT_LT(DragHouseShortBy(ScreenOf({36, 0, 33}), GetParam()), 1.5f);
}
INSTANTIATE_TEST_SUITE_P(MoveAndRelease, PlacementDrag, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "InOneFrame" : "InTwoFrames";
                         });

// A placed 2 x 3 factory beside the road on its east, grabbed again: the snap takes its point as the finger's
// cell, so the drag hands it the factory's own place. A finger back where it went down leaves the factory
// on its corner, a cell's move takes it one cell, and a move along the road's other side of the footprint
// keeps it against the road.
TEST_F(PlacementMouse, ABuildingGrabbedAgainStaysPutAndMovesCellForCell) {
  for (int32_t z = 22; z <= 32; ++z)
    Road(28, z);
  BuildingHandler& factory = MakeWithBody(5, 26, 26, {2, 1, 3}, eBuildingID::Factory);
  ASSERT_EQ(factory.CurSize(), Dimension2D(2, 3));
  ASSERT_TRUE(factory.ConnectToRoad());
  Registry().SetSelectedBuilding(&factory);
  InputSubcontroller_PlaceBuilding& input = InputSubcontroller_PlaceBuilding::instance();
  const engine::Vec2 from = ScreenOf(factory.Object().Position());
  engine::Input::Feed(engine::input::PointerDown{-1, {from.x, from.y}, 0});
  Frame();
  ASSERT_TRUE(input.IsDragging());
  MoveFinger(LiftedBy(from, {0, 0, 0.8f}));  // past a third of the shorter side: the move starts
  ASSERT_EQ(factory.BuildingState(), eBuildingState::Moving);

  struct Case {
    engine::Vec3 fingerMoved;  // in cells, from where the finger went down
    Dimension2D corner;
  };
  const Case cases[] = {
      {{0, 0, 0}, {26, 26}}, {{0, 0, 1}, {26, 27}},  {{0, 0, -1}, {26, 25}},
      {{0, 0, 2}, {26, 28}}, {{-1, 0, 0}, {26, 26}},  // the snap keeps it beside the road
  };
  for (const Case& c : cases) {
    MoveFinger(LiftedBy(from, c.fingerMoved));
    EXPECT_EQ(factory.CurCorner().ToString(), c.corner.ToString())
        << "finger moved by " << c.fingerMoved.x << ", " << c.fingerMoved.z;
    EXPECT_EQ(factory.CurOri(), eFacing::East);
  }
  MoveFinger(from);
  engine::Input::Feed(engine::input::PointerUp{-1, {from.x, from.y}, 0});
  Frame();
  EXPECT_FALSE(input.IsDragging());
  Registry().SetSelectedBuilding(nullptr);
  EXPECT_EQ(factory.Pos(), Dimension2D(26, 26)) << "let go where it was grabbed: nothing moved";
}

// A building dropped half over another, which stands nearer the camera, is still the one a press on the two
// takes; a tap there still goes to the nearer one.
TEST_F(PlacementMouse, APressOverAnotherBuildingTakesTheOneBeingMoved) {
  BuildingHandler& front = MakeWithBody(5, 26, 25, {2, 6, 2});
  BuildingHandler& moved = MakeWithBody(4, 26, 26, {2, 1, 2});
  Registry().SetSelectedBuilding(&moved);
  InputSubcontroller_PlaceBuilding& input = InputSubcontroller_PlaceBuilding::instance();
  const engine::Vec2 at = ScreenOf(moved.Object().Position());
  ASSERT_TRUE(input.CheckTouchBuildings(at));
  ASSERT_EQ(input.TouchedBuilding(), &front) << "the taller one in front is nearer along the ray";

  engine::Input::Feed(engine::input::PointerDown{-1, {at.x, at.y}, 0});
  Frame();
  EXPECT_TRUE(input.IsDragging());
  EXPECT_EQ(input.TouchedBuilding(), &moved);
  engine::Input::Feed(engine::input::PointerUp{-1, {at.x, at.y}, 0});
  Frame();
  Registry().SetSelectedBuilding(nullptr);
}

}  // namespace
}  // namespace buildingtest
