/*
 * Drives the road editor the way the touch input and the confirm panel do, over real tiles and
 * real prices. Drawing builds a list of preview cells, which is either dropped or committed to the
 * road grid and paid for in gold; demolishing and upgrading select a line of existing tiles, price
 * it, and wait for ApplyChangesToSelRoads. The tutorial, currency and road managers are
 * singletons, so a test or fixture that changes them has to put them back. The curve helper and
 * the grid overlay are checked here as well.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/tutorial/TutorialManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "city/roads/Curver.h"
#include "city/roads/GridManager.h"
#include "city/roads/RoadGridFixture.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadEditor.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/ColorableObject.h"
#include "city/screens/ScreenHandler_BuildCfmUI.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/ImageCodec.h"
#include "shop/currency/CurrencyManager.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

// The price is per join between two neighbouring cells, not per cell: a row of four cells costs 3
// * 20 = 60.
constexpr int32_t kSegmentPrice = 20;  // tRoad, level 1
using CellList = std::vector<std::pair<int32_t, int32_t>>;

// A fresh 50 x 50 city over the shipped road models and tables, with the road editor on a scene object and
// the tutorial finished.
struct SovoRoadEditorTest : roadtest::RoadGridFixture {
  // The base constructor has already made the grid and the simulation context, which the unlock
  // call below needs.
  SovoRoadEditorTest() {
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    // The middle region, cells 20 to 29 each way, is open to building.
    AILib::SovoAILibInterface::Instance().SetInitUnlockInfo(SovoOstraLibInterface::Instance().ContextObj(),
                                                            {12});
    editor = &scene.Create("City").AddComponent<SovoRoadEditor>();
    editor->SetIsBuildMode(true);
  }
  // The tutorial state is shared by the process, so the finished tutorial must not carry over into
  // other tests. The base destructor clears the roads afterwards.
  ~SovoRoadEditorTest() override { TutorialManager::Instance()->Reset(); }

  // The finger enters each cell in turn, as the touch input reports it.
  void Draw(const std::vector<std::pair<int32_t, int32_t>>& cells) {
    // The list must not be empty, since its first cell is read here. Starting a drawing adds no
    // cell by itself, so the loop below passes the first cell again, with no direction.
    editor->StartDrawRoad(Point{cells.front().first, cells.front().second});
    Point last{cells.front().first, cells.front().second};
    for (size_t i = 0; i < cells.size(); ++i) {
      Point cell{cells[i].first, cells[i].second};
      eDirection dir = eDirection::NONE;
      // The direction comes from the difference to the cell before: (10, 10) to (11, 10) gives
      // RIGHT. The y tests come last and would win on a diagonal step, so the paths given here
      // should move along one axis at a time.
      if (i > 0) {
        if (cell.mPosX > last.mPosX) dir = eDirection::RIGHT;
        if (cell.mPosX < last.mPosX) dir = eDirection::LEFT;
        if (cell.mPosY > last.mPosY) dir = eDirection::UP;
        if (cell.mPosY < last.mPosY) dir = eDirection::DOWN;
      }
      // Taken before the call, so the next direction is measured from the cell that was asked for,
      // whatever DrawRoad does with its argument.
      last = cell;
      editor->DrawRoad(cell, dir);
    }
  }

  // Reduces the drawing to plain coordinate pairs, in drawing order, so that a whole path can be
  // compared with a CellList at once.
  std::vector<std::pair<int32_t, int32_t>> Cells() const {
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const DrawRoadData& data : editor->DrawRoadDataList())
      cells.emplace_back(data.pos.mPosX, data.pos.mPosY);
    return cells;
  }

  // Owned by the "City" object in the scene; it is valid only as long as that object is.
  SovoRoadEditor* editor = nullptr;
};

TEST_F(SovoRoadEditorTest, ModesExcludeEachOther) {
  EXPECT_TRUE(editor->IsBuildMode());
  editor->SetIsDemolishMode(true);
  EXPECT_FALSE(editor->IsBuildMode());
  EXPECT_TRUE(editor->IsDemolishMode());
  editor->SetIsUpgradeMode(true);
  EXPECT_FALSE(editor->IsDemolishMode());
  // Build mode is already off here, because demolish mode replaced it. Switching it off again must
  // not touch the upgrade mode that is now active.
  editor->SetIsBuildMode(false);
  EXPECT_TRUE(editor->IsUpgradeMode()) << "switching one mode off leaves the others";
  editor->SetIsUpgradeMode(false);
  EXPECT_FALSE(editor->IsInActiveMode());
}

TEST_F(SovoRoadEditorTest, ACellChainGetsItsKindsJoinsAndPreviews) {
  // The path goes right, then up, so the middle cell joins LEFT to the first cell and UP to the
  // last. Those two masks together print as 12 in the ToString check below.
  Draw({{10, 10}, {11, 10}, {11, 11}});
  const std::vector<DrawRoadData>& list = editor->DrawRoadDataList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].type, DrawRoadData::kStart);
  EXPECT_EQ(list[0].dir, RoadFlag::MASK_RIGHT);
  EXPECT_EQ(list[1].type, DrawRoadData::kMiddle);
  EXPECT_EQ(list[1].dir, RoadFlag::MASK_LEFT | RoadFlag::MASK_UP);
  EXPECT_EQ(list[2].type, DrawRoadData::kEnd);
  EXPECT_EQ(list[2].dir, RoadFlag::MASK_DOWN);
  const std::pair<const char*, float> looks[] = {
      {"road_end_1", 0}, {"road_turn_1", -270}, {"road_end_1", 90}};
  for (size_t i = 0; i < list.size(); ++i) {
    ASSERT_TRUE(list[i].cObj && list[i].cObj->obj()) << i;
    const engine::SceneObject& model = *list[i].cObj->obj();
    // rfind with position 0 matches only at the start of the name, so the object may carry a
    // suffix after the model's name.
    EXPECT_EQ(model.Name().rfind(looks[i].first, 0), 0u) << model.Name();
    // Half a cell is added to reach the cell's centre, and the grid's y becomes the scene's z. The
    // height of 0.1 keeps a preview above built tiles, which lie at 0.01.
    EXPECT_FLOAT_EQ(model.LocalPosition().x, float(list[i].pos.mPosX) + 0.5f);
    EXPECT_FLOAT_EQ(model.LocalPosition().y, 0.1f);
    EXPECT_FLOAT_EQ(model.LocalPosition().z, float(list[i].pos.mPosY) + 0.5f);
  }
  EXPECT_EQ(list[1].ToString(), "pos:x:11 y:10 type:1 dir:12");
  const DrawRoadData copy = list[1].Clone();
  // A clone gets its own holder, but both holders refer to the same preview object in the scene.
  EXPECT_EQ(copy.cObj->obj(), list[1].cObj->obj());
  EXPECT_NE(copy.cObj, list[1].cObj);
}

TEST_F(SovoRoadEditorTest, GoingBackUndoesAndEmptiesAtTheStart) {
  Draw({{10, 10}, {11, 10}, {12, 10}});
  // Kept from before the step back, because the list entry is gone afterwards. The reference turns
  // false once the object is destroyed, which is checked after a frame has run.
  const engine::Ref<engine::SceneObject> third = editor->DrawRoadDataList()[2].cObj->obj();
  Point back{11, 10};
  editor->DrawRoad(back, eDirection::LEFT);
  ASSERT_EQ(Cells(), (CellList{{10, 10}, {11, 10}}));
  EXPECT_EQ(editor->DrawRoadDataList()[1].type, DrawRoadData::kEnd);
  EXPECT_EQ(editor->DrawRoadDataList()[1].dir, RoadFlag::MASK_LEFT)
      << "the side toward the removed cell goes";
  EXPECT_EQ(editor->DrawRoadDataList()[0].dir, RoadFlag::MASK_RIGHT);
  scene.Frame(1.0f / 30);
  EXPECT_FALSE(third) << "its preview is destroyed";
  Point start{10, 10};
  editor->DrawRoad(start, eDirection::LEFT);
  EXPECT_TRUE(Cells().empty());
  EXPECT_TRUE(editor->InRoadDrawing()) << "the drawing goes on";
  // With the list empty, the next cell counts as a new start although a direction comes with it.
  // It does not join back to (10, 10).
  Point next{9, 10};
  editor->DrawRoad(next, eDirection::LEFT);
  EXPECT_EQ(Cells(), (CellList{{9, 10}}));
  EXPECT_EQ(editor->DrawRoadDataList()[0].type, DrawRoadData::kStart);
}

TEST_F(SovoRoadEditorTest, ClosingALoopTakesItsCellsBack) {
  // The last cell, (10, 10), is already second in the list, so what was drawn after it is taken
  // back: (11, 10), (11, 11) and (10, 11). The cell itself stays.
  Draw({{9, 10}, {10, 10}, {11, 10}, {11, 11}, {10, 11}, {10, 10}});
  EXPECT_EQ(Cells(), (CellList{{9, 10}, {10, 10}})) << "a 2 x 2 square loses its last three cells";
  // The join toward (11, 10) went with that cell, leaving only the side toward (9, 10).
  EXPECT_EQ(editor->DrawRoadDataList().back().dir, RoadFlag::MASK_LEFT);
  editor->DelDrawRoads();
  Draw({{9, 10}, {10, 10}, {11, 10}, {12, 10}, {12, 11}, {11, 11}, {10, 11}, {10, 10}});
  EXPECT_EQ(Cells(), (CellList{{9, 10}, {10, 10}})) << "a 2 x 3 loop loses its last five";
  editor->DelDrawRoads();
  Draw({{10, 10}, {11, 10}, {11, 11}, {10, 11}, {10, 10}});
  EXPECT_TRUE(Cells().empty()) << "a square closed at the start takes the start with it";
}

TEST_F(SovoRoadEditorTest, TheCostCountsNewSegmentsOnly) {
  Draw({{10, 10}, {11, 10}, {12, 10}, {13, 10}});
  // Four cells have three joins between them, so the price is 60.
  EXPECT_EQ(editor->RoadCost(), 3 * kSegmentPrice);
  editor->DelDrawRoads();
  EXPECT_EQ(editor->RoadCost(), 0);
  // Two built tiles that join each other: the segment between (20, 20) and (21, 20) already exists
  // before the drawing starts.
  Load(5, 20, 20, "0001");
  Load(6, 21, 20, "0100");
  Draw({{20, 20}, {21, 20}});
  EXPECT_EQ(editor->RoadCost(), 0) << "retracing a road costs nothing";
  Point on{22, 20};
  editor->DrawRoad(on, eDirection::RIGHT);
  // Only the segment from (21, 20) to (22, 20) is new.
  EXPECT_EQ(editor->RoadCost(), kSegmentPrice);
}

TEST_F(SovoRoadEditorTest, ADrawingOfOneCellEndsWithoutTrace) {
  int ended = 0;
  editor->SetDrawRoadCallBack([&ended](engine::SceneObject*) { ++ended; });
  // One cell has no join and so makes no road. Ending such a drawing clears it without calling
  // back, while the two cells drawn below make one segment and do call back.
  Draw({{10, 10}});
  editor->EndDrawRoad();
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(editor->HasDrawRoads());
  EXPECT_FALSE(editor->InRoadDrawing());
  Draw({{10, 10}, {10, 11}});
  editor->EndDrawRoad();
  EXPECT_EQ(ended, 1);
}

TEST_F(SovoRoadEditorTest, ACommittedDrawingBecomesRoadsAndIsPaidFor) {
  // The limit is raised before the gold is set, so that 1000 lies well below it.
  CurrencyManager::Instance()->GoldLimit = 100000;
  CurrencyManager::Instance()->SetGold(1000);
  Draw({{20, 20}, {21, 20}, {22, 20}});
  editor->AddDrawRoads();
  // The ends join inward only and the middle joins both ways, each at level 1. Two segments cost
  // 40, which leaves 960 gold.
  EXPECT_EQ(roads.GetRoadFlags().At(20, 20).ToString(), "0001");
  EXPECT_EQ(roads.GetRoadFlags().At(21, 20).ToString(), "0101");
  EXPECT_EQ(roads.GetRoadFlags().At(22, 20).ToString(), "0100");
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1000 - 2 * kSegmentPrice);
  EXPECT_FALSE(editor->HasDrawRoads());
  EXPECT_EQ(editor->RoadCost(), 0);
  // A drawing that leaves the open land is refused whole.
  Draw({{29, 25}, {30, 25}});
  // Cell (29, 25) is the last open column and (30, 25) lies beyond it. One closed cell is enough
  // to refuse the drawing: the open cell stays empty too, the gold stays at 960, and the previews
  // are dropped.
  editor->AddDrawRoads();
  EXPECT_EQ(roads.GetRoadFlags().At(29, 25).ToString(), "0000");
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1000 - 2 * kSegmentPrice);
  EXPECT_FALSE(editor->HasDrawRoads());
  CurrencyManager::Instance()->Reset();
}

// The smoothed drawing position lags the finger. On release the drawing reached the last position only on
// later frames, after the confirmation had been priced; it now gets there at once and stops.
TEST_F(SovoRoadEditorTest, ReleaseStepsToTheLastPointAndStops) {
  editor->StartDrawRoad(Point{10, 10});
  editor->SetDrawRoadLocPos({10.5f, 0, 10.5f});
  editor->UpdateDrawPath(scene.GetTime().UnscaledNow());
  // Both positions are recorded without a frame between them, so both still count as recent when
  // the path is updated.
  editor->SetDrawRoadLocPos({13.5f, 0, 10.5f});
  editor->UpdateDrawPath(scene.GetTime().UnscaledNow());
  EXPECT_EQ(Cells(), (CellList{{10, 10}})) << "with two recent points the drawing follows the older";
  // Skips the smoothing and draws straight to the newest position, filling in (11, 10) and (12,
  // 10) on the way. The price read next is therefore that of the finished path.
  editor->FlushDrawPath();
  EXPECT_EQ(Cells(), (CellList{{10, 10}, {11, 10}, {12, 10}, {13, 10}}));
  const int32_t priced = editor->RoadCost();
  EXPECT_EQ(priced, 3 * kSegmentPrice);
  // A full second later there is nothing left to catch up with, so the path that was priced no
  // longer grows.
  editor->UpdateDrawPath(scene.GetTime().UnscaledNow() + 1);
  EXPECT_TRUE(editor->DrawRoadPoints().empty());
  EXPECT_EQ(Cells().size(), 4u);
}

TEST_F(SovoRoadEditorTest, OldFingerPositionsAreForgotten) {
  editor->StartDrawRoad(Point{10, 10});
  editor->SetDrawRoadLocPos({10.5f, 0, 10.5f});
  const float now = scene.GetTime().UnscaledNow();
  // The position was recorded at about now, so it is 0.2 seconds old in this update and falls out
  // of the window before it can draw.
  editor->UpdateDrawPath(now + 0.2f);
  EXPECT_TRUE(editor->DrawRoadPoints().empty());
  EXPECT_TRUE(Cells().empty()) << "a position older than the smoothing window draws nothing";
}

TEST_F(SovoRoadEditorTest, AFastDiagonalKeepsItsDirectionFirst) {
  editor->StartDrawRoad(Point{9, 10});
  editor->DoDrawRoad({9.5f, 0, 10.5f});
  editor->DoDrawRoad({10.5f, 0, 10.5f});
  EXPECT_EQ(editor->LastDirection(), eDirection::RIGHT);
  // The finger jumps from (10, 10) to (12, 12). The last direction was RIGHT, so the gap is filled
  // along x up to (12, 10) and then along y.
  editor->DoDrawRoad({12.5f, 0, 12.5f});
  EXPECT_EQ(Cells(), (CellList{{9, 10}, {10, 10}, {11, 10}, {12, 10}, {12, 11}, {12, 12}}));
  // The last step went UP, so y comes first: (12, 13), (12, 14), then left over (11, 14) to (10,
  // 14). The third cell from the end is therefore the corner (12, 14).
  editor->DoDrawRoad({10.5f, 0, 14.5f});
  EXPECT_EQ(Cells().back(), (std::pair<int32_t, int32_t>{10, 14})) << "after UP it goes along y first";
  EXPECT_EQ(Cells()[Cells().size() - 3], (std::pair<int32_t, int32_t>{12, 14}));
}

// Two level-1 and level-3 lines of three tiles, with gold to spare and the confirm panel at hand.
struct SovoRoadEditorLineTest : SovoRoadEditorTest {
  // The digits are the level of each join: the line at y 22 has level 1 and the line at y 24 has
  // level 3. The free row between them keeps them apart, so selecting one cannot run into the
  // other.
  SovoRoadEditorLineTest() {
    platform::InstallImageCodec();
    Load(1, 20, 22, "0001");
    Load(2, 21, 22, "0101");
    Load(3, 22, 22, "0100");
    Load(4, 20, 24, "0003");
    Load(5, 21, 24, "0303");
    Load(6, 22, 24, "0300");
    roads.ReConstructAll(false);
    CurrencyManager::Instance()->GoldLimit = 100000;
    CurrencyManager::Instance()->SetGold(1000);
  }
  ~SovoRoadEditorLineTest() override { CurrencyManager::Instance()->Reset(); }

  // Does not check for a missing tile, so it may be used only for cells that hold a road.
  engine::SceneObject& Tile(int32_t x, int32_t y) { return roads.GetRoadByGridPos(x, y)->Object(); }
  // The handler may still be null when no panel has been made, which counts as not shown.
  bool PanelShown() const { return editor->CfmHandler() && editor->CfmHandler()->Object().ActiveSelf(); }
};

TEST_F(SovoRoadEditorLineTest, ADemolishIsPricedAsItsRefundAndPaidBack) {
  editor->SetIsDemolishMode(true);
  editor->RemoveRoads(Tile(21, 22), {0.3f, 0});
  // The line has three tiles and so two segments, which gives a refund of 40.
  EXPECT_EQ(editor->RoadCost(), 2 * kSegmentPrice);
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(editor->CfmHandler()->Type(), eCfmType::RemoveRoads);
  ASSERT_NE(editor->SelEffect(), nullptr);
  // The marker reaches from the centre of the first tile to that of the last: from x 20.5 to 22.5
  // is a length of 2, with its middle at 21.5.
  EXPECT_EQ(editor->SelEffect()->LocalScale(), (engine::Vec3{2, 0.5f, 1}));
  EXPECT_EQ(editor->SelEffect()->Position(), (engine::Vec3{21.5f, 0, 22.5f}));
  // Selecting only prices the line. The gold and the tiles change here, and the price and marker
  // are cleared along with them.
  roads.ApplyChangesToSelRoads();
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1000 + 2 * kSegmentPrice);
  EXPECT_EQ(editor->RoadCost(), 0);
  EXPECT_EQ(editor->SelEffect(), nullptr);
  EXPECT_EQ(roads.GetRoadByGridPos(21, 22), nullptr);
}

TEST_F(SovoRoadEditorLineTest, AnUpgradeIsPricedAtTheNextLevel) {
  editor->SetIsUpgradeMode(true);
  // The tap is on the end tile, yet both segments of the line are priced. The rate is that of
  // level 2, the level they will reach.
  editor->UpgradeRoads(Tile(22, 22), {0, 0});
  EXPECT_EQ(editor->RoadCost(), 2 * SovoRoadManager::GetRoadCost(2));
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(editor->CfmHandler()->Type(), eCfmType::UpgradeRoads);
  roads.ApplyChangesToSelRoads();
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 1000 - 2 * SovoRoadManager::GetRoadCost(2));
  EXPECT_EQ(roads.GetRoadFlags().At(21, 22).ToString(), "0202");
}

// A tap on a line at the top level used to leave the panel of the line selected before it open, whose OK then
// applied the new selection at the old price. A new selection now hides the panel first.
TEST_F(SovoRoadEditorLineTest, ALineAtTheTopLevelOffersNoPanel) {
  editor->SetIsUpgradeMode(true);
  editor->UpgradeRoads(Tile(21, 22), {0, 0});
  ASSERT_TRUE(PanelShown());
  // The second line is already at level 3, so there is nothing to offer. It is still selected,
  // which the level check below shows.
  editor->UpgradeRoads(Tile(21, 24), {0, 0});
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(roads.SelRoadsLevel(), SovoRoadManager::MAX_ROAD_LEVEL);
}

TEST_F(SovoRoadEditorLineTest, EndEditDropsTheSelectionAndTheDrawing) {
  editor->SetIsDemolishMode(true);
  editor->RemoveRoads(Tile(21, 22), {0, 0});
  ASSERT_TRUE(PanelShown());
  // Ends the edit without applying it, so the panel, the marker and the price must all go.
  editor->EndEdit();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(editor->SelEffect(), nullptr);
  EXPECT_EQ(editor->RoadCost(), 0);
}

TEST(CurverTest, SamplesTheBezierOfItsPoints) {
  const std::vector<engine::Vec3> two{{0, 0, 0}, {4, 0, 2}};
  std::vector<engine::Vec3> curve = Curver::MakeSmoothCurve(two, 1);
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_EQ(curve[0], two[0]);
  EXPECT_EQ(curve[1], two[1]);
  const std::vector<engine::Vec3> three{{0, 0, 0}, {2, 0, 2}, {4, 0, 0}};
  curve = Curver::MakeSmoothCurve(three, 1);
  ASSERT_EQ(curve.size(), 3u);
  // Halfway along, the curve weighs its points by 1/4, 1/2 and 1/4: x is 0 + 1 + 1 = 2 and z is 0
  // + 1 + 0 = 1.
  EXPECT_FLOAT_EQ(curve[1].x, 2);
  EXPECT_FLOAT_EQ(curve[1].z, 1) << "the middle of a quadratic curve lies halfway to its control point";
  // The sample count is the number of points times the smoothness, rounded and at least 1. Halves
  // round to the even number: 2.5 becomes 2 and gives 3 * 2 = 6, while 3.5 becomes 4 and gives 12.
  for (const auto& [smoothness, samples] :
       std::vector<std::pair<float, size_t>>{{0, 3}, {1.4f, 3}, {2.5f, 6}, {3.5f, 12}}) {
    EXPECT_EQ(Curver::MakeSmoothCurve(three, smoothness).size(), samples) << smoothness;
  }
  EXPECT_EQ(Curver::MakeSmoothCurve({{1, 2, 3}}, 1), (std::vector<engine::Vec3>{{1, 2, 3}}));
  EXPECT_TRUE(Curver::MakeSmoothCurve({}, 1).empty());
}

TEST_F(SovoRoadEditorTest, TheGridOverlayCentresOnACell) {
  GridManager& grid = GridManager::instance();
  ASSERT_NE(grid.Grid(), nullptr);
  EXPECT_FALSE(grid.visible());
  grid.SetCenterPos(27, 19);
  const engine::Vec3 origin = grid.Grid()->LocalPosition();
  // The origin lies three cells before the centre cell on each axis: 27 - 3 = 24 and 19 - 3 = 16.
  EXPECT_EQ(origin, (engine::Vec3{24, 0, 16}));
  ASSERT_EQ(grid.Grid()->ChildCount(), GridManager::LINE_NUM);
  for (int i = 0; i < GridManager::LINE_NUM; ++i) {
    const engine::SceneObject& line = grid.Grid()->Child(i);
    EXPECT_EQ(line.Name(), "Line" + std::to_string(i));
    const engine::Vec3 at = line.Position();
    // The first six lines stand at x 25 to 30, which puts the middle of the chosen cell, 27.5,
    // halfway between the outer two. The remaining lines repeat this along z, starting at 17.
    if (i < 6) {
      EXPECT_FLOAT_EQ(at.x, float(25 + i)) << i;
    } else {
      EXPECT_FLOAT_EQ(at.z, float(17 + i - 6)) << i;
    }
  }
  grid.setVisible(true);
  EXPECT_TRUE(grid.visible());
}

}  // namespace
