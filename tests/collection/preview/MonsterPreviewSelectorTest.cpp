/*
 * Plays through the team editor, where monsters go from a grid into three preview positions by
 * tapping or dragging. The selector sits between the two: it remembers a chosen cell and a chosen
 * position, and as soon as it has both it places the monster and forgets the two choices. The cell
 * being dragged is held in one place for all cells, so a drag has to end before the next begins.
 * The fixture pairs grid and selector first, then fills the grid and waits for the cells.
 */
#include <gtest/gtest.h>

#include "collection/detail/MonsterDetailController.h"
#include "collection/grid/ScrollviewContentItem_Monster.h"
#include "collection/grid/ScrollviewContent_MonsterGrid.h"
#include "collection/preview/MonsterGridPreviewController.h"
#include "collection/preview/MonsterGridUI.h"
#include "collection/preview/MonsterPreviewSelector.h"
#include "collection/preview/PreviewFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"

namespace {

// The team editor over the screen: the three previews of a team beside a grid of the three owned monsters,
// paired, with every panel open.
class MonsterTeam : public previewtest::PreviewFixture {
 protected:
  void SetUp() override {
    PreviewFixture::SetUp();
    engine::SceneObject& editor = Make("MonsterTeamEditor");
    grid = editor.GetComponent<MonsterGridUI>();
    selector = editor.GetComponentInChildren<MonsterPreviewSelector>();
    ASSERT_TRUE(grid && selector && grid->m_MonsterGrid);
    selector->SetMonsterGridUI(*grid);
    for (int32_t id : kOwned)
      grid->m_MonsterGrid->AddItem(Mine(id));
    // Lets the queued monsters become cells and the panels open; taps need both.
    Frames(15);
    for (const auto& cell : grid->m_MonsterGrid->Cells())
      cell->Object().SetName("Cell" + std::to_string(cell->ContentItem()->Id));
    ASSERT_EQ(grid->m_MonsterGrid->Cells().size(), 3u);
  }

  MonsterGridPreviewController& Preview(int i) { return *selector->m_Previews.at(static_cast<size_t>(i)); }
  ScrollviewContentItem_Monster& Cell(int32_t id) {
    return *m_Scene.Find("Cell" + std::to_string(id))->GetComponent<ScrollviewContentItem_Monster>();
  }
  // Monster ids by position, with 0 for an empty one.
  std::vector<int32_t> Team() const {
    return {selector->GetMonsterIdForPreviewIdx(0), selector->GetMonsterIdForPreviewIdx(1),
            selector->GetMonsterIdForPreviewIdx(2)};
  }
  // A choice is held in three places: each preview's own highlight, the selector's chosen position
  // and its chosen cell. All must be empty, or the next tap would finish an old choice.
  bool NothingChosen() {
    for (int i = 0; i < 3; ++i)
      if (Preview(i).IsSelected()) return false;
    return !selector->m_PreviewSelected && !selector->m_MonsterSelectedInGrid;
  }
  // Throws instead of asserting because gtest's ASSERT macros only work in functions that return
  // void. The reason the target can't be reached goes into the message.
  engine::Vec2 At(std::string_view target) {
    engine::Player::Reach reach = m_Player.Reachable(target);
    if (!reach.point) throw std::runtime_error(std::string(target) + " " + reach.problem);
    return *reach.point;
  }

  MonsterGridUI* grid = nullptr;
  MonsterPreviewSelector* selector = nullptr;
};

using Ids = std::vector<int32_t>;

TEST_F(MonsterTeam, TheTeamTakesOwnedMonstersByIdAndTheModelsStandStaggeredAlongTheRow) {
  struct Case {
    int32_t id;
    int32_t shown;
  } cases[] = {{2, 2}, {0, 0}, {-4, 0}, {99, 0}, {4, 4}};
  // The cases run in order on the same position. After 2 stands there, id 0 has to empty it, a
  // negative and an unowned id leave it empty, and 4 comes last, which is what the team check
  // below expects.
  for (const Case& c : cases) {
    selector->LoadMonsterIdIntoPreviewIdx(c.id, 1);
    EXPECT_EQ(selector->GetMonsterIdForPreviewIdx(1), c.shown) << "id " << c.id;
  }
  EXPECT_EQ(selector->GetMonsterIdForPreviewIdx(0), 0);
  EXPECT_EQ(selector->GetMonsterIdForPreviewIdx(3), 0) << "no such position";
  selector->LoadMonsterIdIntoPreviewIdx(1, 7);  // ignored
  EXPECT_EQ(Team(), (Ids{0, 4, 0}));

  // Spacing 12: across -12, 0, 12; in depth 1, 0, 1.
  const float x[] = {-12, 0, 12}, z[] = {1, 0, 1};
  // Across is (i - 1) * 12, and the depth is 1 for the two outer positions and 0 for the middle.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Preview(i).SpawnOffset().x, x[i]);
    EXPECT_EQ(Preview(i).SpawnOffset().z, z[i]);
  }
  ASSERT_TRUE(Preview(1).PreviewObj());
  EXPECT_NEAR(Preview(1).PreviewObj()->Position().x, 0, 1e-4);
}

TEST_F(MonsterTeam, ACellAndAPositionTappedInEitherOrderPutTheMonsterThereAndOnlyThere) {
  m_Player.Tap("Cell2/Btn");
  EXPECT_EQ(selector->m_MonsterSelectedInGrid.Get(), &Cell(2));
  EXPECT_TRUE(Cell(2).m_SelectedBorder->IsShown());
  m_Player.Tap("Preview0/Plate");
  EXPECT_EQ(Team(), (Ids{2, 0, 0}));
  EXPECT_TRUE(NothingChosen());
  EXPECT_TRUE(Cell(2).m_SelectedBorder->IsHidden());

  // The other order: the position first, and the monster leaves the position it held.
  m_Player.Tap("Preview2/Plate");
  EXPECT_TRUE(Preview(2).IsSelected());
  EXPECT_EQ(Team(), (Ids{2, 0, 0})) << "a position alone changes nothing";
  m_Player.Tap("Cell2/Btn");
  // Monster 2 moves rather than being copied: position 0 goes back to 0, so the monster stands in
  // the team only once.
  EXPECT_EQ(Team(), (Ids{0, 0, 2}));
  EXPECT_TRUE(NothingChosen());

  // A second tap on another cell moves the grid's choice; one on another position moves that choice.
  m_Player.Tap("Cell1/Btn");
  m_Player.Tap("Cell4/Btn");
  EXPECT_TRUE(Cell(1).m_SelectedBorder->IsHidden());
  m_Player.Tap("Preview0/Plate");
  EXPECT_EQ(Team(), (Ids{4, 0, 2}));
  m_Player.Tap("Preview1/Plate");
  m_Player.Tap("Preview0/Plate");
  EXPECT_FALSE(Preview(1).IsSelected());
  m_Player.Tap("Cell1/Btn");
  // The position chosen last, 0, takes monster 1, and the 4 that stood there drops out of the
  // team.
  EXPECT_EQ(Team(), (Ids{1, 0, 2}));
}

TEST_F(MonsterTeam, ACellDraggedOntoAPositionGoesThereAndOneDroppedElsewhereStaysChosen) {
  const engine::Vec2 from = At("Cell4/Btn");
  m_Player.DragBetween(from, At("Preview1/Plate"));
  EXPECT_EQ(Team(), (Ids{0, 4, 0}));
  EXPECT_TRUE(NothingChosen());
  EXPECT_TRUE(grid->m_MonsterDragPanel->IsHidden());
  EXPECT_EQ(Cell(4).MonsterImage()->GetColor(), engine::Color::White());
  EXPECT_EQ(ScrollviewContentItem_Monster::ItemBeingDragged(), nullptr);

  // Dropped on nothing: no position lights up, the monster stays chosen, and a tap on a position places it.
  m_Player.DragBetween(At("Cell1/Btn"), {from.x + 260, 600});
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(Preview(i).IsSelected()) << i;
  // A drop on nothing leaves the cell chosen as if it had been tapped, so the next position tapped
  // completes the move.
  EXPECT_EQ(selector->m_MonsterSelectedInGrid.Get(), &Cell(1));
  EXPECT_EQ(Team(), (Ids{0, 4, 0}));
  m_Player.Tap("Preview2/Plate");
  EXPECT_EQ(Team(), (Ids{0, 4, 1}));
}

TEST_F(MonsterTeam, WhileACellIsDraggedEveryPositionLightsUpAndTheOneUnderTheFingerAlone) {
  engine::PointerEventData data;
  data.position = At("Cell2/Btn");
  // Mostly sideways, 12 across to 3 in height, so the stroke pulls the cell out instead of
  // scrolling the grid.
  data.delta = {12, 3};
  Cell(2).OnBeginDrag(data);
  ASSERT_EQ(ScrollviewContentItem_Monster::ItemBeingDragged(), &Cell(2));
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Preview(i).IsSelected()) << i;
  EXPECT_TRUE(grid->m_MonsterDragPanel->IsShown());
  EXPECT_EQ(Cell(2).MonsterImage()->GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  auto* icon = grid->m_DraggedMonsterIcon->GetComponent<engine::UIImage>();
  EXPECT_EQ(icon->GetSprite(), Mine(2)->Sprite());

  // The picture follows the finger in the drag panel's units (the panel covers the screen here).
  data.position = {300, 200};
  Cell(2).OnDrag(data);
  const engine::Vec2 expected = selector->ScreenToDragPanel({300, 200});
  EXPECT_EQ(grid->m_DraggedMonsterIcon->GetComponent<engine::RectTransform>()->AnchoredPosition(), expected);
  EXPECT_NEAR(expected.x, 300, 1e-3);  // a 960 x 640 screen at canvas scale 1

  selector->OnMonsterHoveredOverPreview(Preview(1));
  EXPECT_FALSE(Preview(0).IsSelected());
  EXPECT_TRUE(Preview(1).IsSelected());
  selector->OnMonsterHoveredOffPreview(Preview(1));
  EXPECT_FALSE(Preview(1).IsSelected());
  Cell(2).OnEndDrag(data);
  EXPECT_TRUE(grid->m_MonsterDragPanel->IsHidden());
  // Hovers and drops without a drag in progress change nothing.
  selector->OnMonsterHoveredOverPreview(Preview(0));
  // OnEndDrag has cleared the dragged item, and without one neither call has a monster to place.
  selector->OnMonsterDroppedIntoPreview(Preview(0));
  EXPECT_FALSE(Preview(0).IsSelected());
  EXPECT_EQ(Team(), (Ids{0, 0, 0}));
}

TEST_F(MonsterTeam, ASteepStrokeScrollsTheGridAndASidewaysOneDragsTheCellOut) {
  struct Case {
    engine::Vec2 first;
    bool out;
  } cases[] = {{{5, 15}, false}, {{10, 15}, true}, {{-10, -15}, true}, {{0, -30}, false}};
  int begun = 0;
  grid->m_MonsterGrid->OnItemDragBegin.Add(this, [&](auto&, auto&) { ++begun; });
  engine::ScrollRect* scroll = Cell(1).m_ScrollRectParent.Get();
  ASSERT_NE(scroll, nullptr);
  // The stroke's height against its width decides, signs aside. 15 / 5 = 3 scrolls and 15 / 10 =
  // 1.5 drags the cell out, so the limit lies between; a width of 0 counts as steep.
  for (const Case& c : cases) {
    const int before = begun;
    engine::PointerEventData data;
    data.position = At("Cell1/Btn");
    data.delta = c.first;
    Cell(1).OnBeginDrag(data);
    EXPECT_EQ(begun - before, c.out ? 1 : 0) << c.first.x << "," << c.first.y;
    EXPECT_EQ(ScrollviewContentItem_Monster::ItemBeingDragged() != nullptr, c.out);
    // A stroke that scrolls is handed on to the scroll view, while the cell still marks itself as
    // dragging, so OnEndDrag has to finish whichever of the two was started.
    EXPECT_EQ(scroll->Dragging(), !c.out);
    EXPECT_TRUE(Cell(1).isDraging);
    Cell(1).OnEndDrag(data);
    EXPECT_FALSE(Cell(1).isDraging);
    EXPECT_FALSE(scroll->Dragging());
    EXPECT_EQ(ScrollviewContentItem_Monster::ItemBeingDragged(), nullptr);
  }
}

TEST_F(MonsterTeam, TheInfoButtonHidesTheTeamAndOpensTheDetailsOverItOnTheTeamsMonsters) {
  engine::SceneObject& details = m_Scene.Create("Details", m_Canvas);
  details.AddComponent<engine::RectTransform>();
  details.AddComponent<engine::CanvasGroup>();
  auto& panel = details.AddComponent<CanvasGroupRevealer>();
  auto& controller = details.AddComponent<MonsterDetailController>();
  panel.Init();
  selector->SetMonsterDetailUI(&panel, &controller);
  // Positions 1 and 2 stay empty, and the details list must leave them out: one entry, not three.
  selector->LoadMonsterIdIntoPreviewIdx(2, 0);
  m_Player.Tap("Preview0/Info");
  EXPECT_TRUE(selector->m_Revealer->IsHidden());
  EXPECT_TRUE(panel.IsShown());
  ASSERT_EQ(controller.MonsterInfos().size(), 1u) << "the team's one monster";
  EXPECT_EQ(controller.MonsterInfos()[0]->Id, 2);
}

}  // namespace
