/*
 * Builds the list widgets in small scenes, some from code and some from XML templates, and checks
 * where rows and cells are placed, how the content is sized and when rows are reused. The row and
 * cell types defined here record the index shown or the number of draws, which lets a test see
 * what the widget asked of them. Layout passes, eased sizes, paced cell creation and the removal
 * of cleared rows take effect over later frames, so the tests step frames between acting and
 * checking. Expected positions are worked out from the cell size, the gap and the place of the
 * sample row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiFixture.h"
#include "ui/lists/ScrollList.h"
#include "ui/lists/ScrollviewContent.h"
#include "ui/lists/UpdateGridContent.h"

namespace uitest {
namespace {

// A row that remembers which entry it was asked to show.
class NumberRow : public ScrollListItem {
 public:
  void Describe(engine::Fields& fields) override {
    // Without the base call only shown would be described, and the fields of ScrollListItem would
    // be left out.
    ScrollListItem::Describe(fields);
    fields.Add("shown", shown);
  }
  void OnUpdateInfo(int index) override { shown = index; }
  // Starts at -1 because 0 is a valid entry, so a row that was never asked to show anything stands
  // out.
  int32_t shown = -1;
};
TORV_COMPONENT(NumberRow);

// A data object of a grid, and the cell that shows it by name.
class Treasure : public RenderableData<Treasure> {
 public:
  explicit Treasure(std::string name) : Name(std::move(name)) {}
  std::string Name;
};
class TreasureCell : public ScrollviewContentItem<Treasure> {
 public:
  // Counts each call, with or without a label in the cell, so a test can take the count before a
  // change and compare it afterwards.
  void UpdateItemUI(Treasure& item) override {
    if (auto* label = Object().GetComponentInChildren<engine::Label>(true)) label->SetText(item.Name);
    ScrollviewContentItem<Treasure>::UpdateItemUI(item);
    ++draws;
  }
  int draws = 0;
};
// Gives the template instance a plain class name, which can be registered and then listed in the
// with attribute of the XML below.
class TreasureGrid : public ScrollviewContent_Grid<Treasure> {};
TORV_COMPONENT(TreasureCell);
TORV_COMPONENT(TreasureGrid);

// Five cells of 120 fill the view's width of 600, and its height of 400 shows four lines of 100.
// Treasure 42 sits on the ninth line, 42 / 5 = 8 counted from 0, so it starts out of view.
constexpr const char* kTreasures = R"xml(
<Object with="RectTransform Canvas" m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0">
  <UIImage name="List" with="RectTransform Mask ScrollRect" m_SizeDelta="600 400" m_Horizontal="false"
           m_Color="#FFF6E3">
    <Object name="Content" bind="m_Content" with="RectTransform TreasureGrid" m_AnchorMin="0 1"
            m_AnchorMax="1 1" m_Pivot="0 1" m_SizeDelta="0 0" m_ItemsPerLine="5">
      <UIImage name="Cell" bind="m_ItemTemplate" with="RectTransform Button TreasureCell" m_AnchorMin="0 1"
               m_AnchorMax="0 1" m_Pivot="0 1" m_SizeDelta="120 100" m_Color="#4FB8E6">
        <Label name="Name" with="RectTransform" m_SizeDelta="110 40" m_FontSize="16"/>
      </UIImage>
    </Object>
  </UIImage>
</Object>)xml";

class ListsTest : public UiFixture {
 protected:
  engine::RectTransform& Rect(engine::SceneObject& object, engine::Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
  }
  // A content of 400 x 300 with a 300 x 100 sample row in it, and a list over them.
  ScrollList& MakeList(bool vertical, float gap) {
    engine::SceneObject& canvas = m_Scene.Create("Canvas");
    Rect(canvas, {960, 640});
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& content = m_Scene.Create("Content", &canvas);
    m_Content = &Rect(content, {400, 300});
    engine::SceneObject& sample = m_Scene.Create("Sample", &content);
    Rect(sample, {300, 100});
    // An offset other than zero shows that rows are placed from the sample's own position: with a
    // gap of 10, row n lies at y = 7 - 110n.
    sample.SetLocalPosition({5, 7, 0});
    m_Sample = &sample.AddComponent<NumberRow>();
    engine::SceneObject& holder = m_Scene.Create("List", &canvas);
    // The holder stays inactive while the fields are filled in, so the list is first activated
    // with its sample, content, direction and gap in place. With AutoInit off, the test itself
    // decides when the list is built.
    holder.SetActive(false);
    auto& list = holder.AddComponent<ScrollList>();
    list.sampleItem = m_Sample;
    list.scrollContentGroup = m_Content;
    list.isVerticalAlignment = vertical;
    list.distanceBetweenItems = gap;
    list.AutoInit = false;
    holder.SetActive(true);
    return list;
  }
  engine::RectTransform* m_Content = nullptr;
  NumberRow* m_Sample = nullptr;
};

TEST_F(ListsTest, AListClonesItsSampleOncePerEntryOneUnderTheOther) {
  ScrollList& list = MakeList(true, 10);
  // The number of entries is read from the sample row, not from the list, so it has to be set
  // before the list is built.
  m_Sample->parentListCapacity = 3;
  list.InitTheList();
  ASSERT_EQ(list.itemsList.size(), 3u);
  // A step is the row height of 100 plus the gap of 10. The content grows by one step fewer than
  // there are rows, so three rows give 300 + 2 x 110 = 520.
  EXPECT_FLOAT_EQ(m_Content->SizeDelta().y, 300 + 220) << "two steps of 110";
  EXPECT_FLOAT_EQ(m_Content->SizeDelta().x, 400);
  std::vector<float> ys;
  for (int i = 0; i < 3; ++i) {
    auto* row = static_cast<NumberRow*>(list.itemsList[i].Get());
    EXPECT_EQ(row->Object().Name(), "_" + std::to_string(i + 1));
    EXPECT_EQ(row->shown, i);
    EXPECT_FLOAT_EQ(row->Object().LocalPosition().x, 5);
    ys.push_back(row->Object().LocalPosition().y);
  }
  EXPECT_EQ(ys, (std::vector<float>{7, 7 - 110, 7 - 220}));
  EXPECT_FALSE(m_Sample->Object().ActiveSelf());

  // Rebuilt from the size recorded at creation, not from the previous list.
  list.ClearTheList();
  // The children are counted below, after this frame, when the cleared rows have left the content.
  m_Player.RunFrames(1);
  m_Sample->parentListCapacity = 0;
  list.InitTheList();
  EXPECT_TRUE(list.itemsList.empty());
  // The rule of one step fewer than rows also holds for none: 300 + (0 - 1) x 110 = 190.
  EXPECT_FLOAT_EQ(m_Content->SizeDelta().y, 300 - 110) << "one step smaller than recorded";
  EXPECT_EQ(m_Content->Object().ChildCount(), 1) << "only the sample is left";

  // Paging appends one more row at its place and grows the content by one step.
  list.Add(0);
  list.Add(1);
  EXPECT_FLOAT_EQ(list.itemsList[1]->Object().LocalPosition().y, 7 - 110);
  EXPECT_TRUE(list.itemsList[1]->Object().ActiveSelf());
  // Two additions to the 190 left by the empty build give 410, the same height as a build with two
  // rows, 300 + 110. Paging and building therefore agree.
  EXPECT_FLOAT_EQ(m_Content->SizeDelta().y, 300 - 110 + 220);

  // Rows cloned again without placing are named by their place among the content's children, the sample
  // and the two paged rows before them.
  m_Sample->parentListCapacity = 2;
  list.UpdateTheList();
  // UpdateTheList appends its two clones after the two paged rows instead of replacing them.
  ASSERT_EQ(list.itemsList.size(), 4u);
  EXPECT_EQ(list.itemsList[2]->Object().Name(), "_4");
  EXPECT_EQ(list.itemsList[3]->Object().Name(), "_5");
  // Entry numbers start again at 0 for the new clones, so the fourth row in the list is asked for
  // entry 1.
  EXPECT_EQ(static_cast<NumberRow*>(list.itemsList[3].Get())->shown, 1);
  EXPECT_TRUE(list.itemsList[3]->Object().ActiveSelf());
  EXPECT_FALSE(m_Sample->Object().ActiveSelf());
}

TEST_F(ListsTest, AHorizontalListGoesRightAndInitOnlySizes) {
  ScrollList& list = MakeList(false, 20);
  m_Sample->parentListCapacity = 2;
  list.InitTheList();
  // The step here is the row width of 300 plus the gap of 20, and x grows to the right where a
  // vertical list's y falls.
  EXPECT_FLOAT_EQ(list.itemsList[1]->Object().LocalPosition().x, 5 + 320);
  EXPECT_FLOAT_EQ(m_Content->SizeDelta().x, 400 + 320);
  list.ClearTheList();
  m_Sample->parentListCapacity = 4;
  list.Init();
  // Init adds a step for each entry, not one fewer as InitTheList does, and starts from the
  // recorded 400: 400 + 4 x 320 = 1680.
  EXPECT_FLOAT_EQ(m_Content->SizeDelta().x, 400 + 4 * 320) << "n steps, no clone";
  EXPECT_TRUE(list.itemsList.empty());
}

TEST_F(ListsTest, APooledListReusesRowsByIndexAndOnlyHidesTheSurplus) {
  engine::SceneObject& parent = m_Scene.Create("Rows");
  engine::SceneObject& first = m_Scene.Create("Row", &parent);
  first.AddComponent<NumberRow>();
  auto& pool = parent.AddComponent<ScrollItemList>();
  pool.m_ChildrenList = {engine::Ref<engine::SceneObject>(&first), engine::Ref<engine::SceneObject>(nullptr)};
  pool.m_ChildrenList.pop_back();
  // The pool now holds two rows, the original and its clone, so indexes 0 and 1 can be served
  // without cloning.
  pool.Add(&engine::Clone(first, &parent));

  EXPECT_EQ(pool.GetItem<NumberRow>(-1), nullptr);
  EXPECT_EQ(pool.ItemCount(), 0);
  NumberRow* fifth = pool.GetItem<NumberRow>(4);
  ASSERT_NE(fifth, nullptr);
  EXPECT_EQ(pool.m_ChildrenList.size(), 3u) << "one clone at the end, whatever the index";
  // The count follows the index asked for, 4 + 1 = 5, and not the three rows that exist. It must
  // not be used as the size of m_ChildrenList.
  EXPECT_EQ(pool.ItemCount(), 5);

  // Asked for in order, indexes 0 to 2 reuse the three rows, while 3 and 4 each add a clone. The
  // pool ends with five rows, so index and position match from here on.
  for (int i = 0; i < 5; ++i)
    pool.GetItem<NumberRow>(i);
  std::vector<engine::SceneObject*> rows;
  for (auto& row : pool.m_ChildrenList)
    rows.push_back(row.Get());
  // Rows from index 2 on are switched off but stay in the pool, and the count drops to 2.
  pool.Disable(2);
  EXPECT_EQ(pool.ItemCount(), 2);
  for (size_t i = 0; i < pool.m_ChildrenList.size(); ++i)
    EXPECT_EQ(pool.m_ChildrenList[i]->ActiveSelf(), i < 2) << i;
  // A number above the current count changes nothing: the count is not raised to 7 and hidden rows
  // stay hidden.
  pool.Disable(7);
  EXPECT_EQ(pool.ItemCount(), 2);

  // A refresh reactivates the same rows.
  for (int i = 0; i < 5; ++i)
    pool.GetItem<NumberRow>(i);
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(pool.m_ChildrenList[i].Get(), rows[i]);
  EXPECT_TRUE(pool.m_ChildrenList[4]->ActiveSelf());
}

TEST_F(ListsTest, AnEmptyPoolSaysSo) {
  // Created before the pool, so that a line logged on its creation or in the first frame is
  // captured.
  engine::LogCapture log;
  auto& pool = m_Scene.Create("Rows").AddComponent<ScrollItemList>();
  m_Player.RunFrames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "ChildrenList length 0"), 1);
  // With no first row there is nothing to clone, so callers get null and have to check for it.
  EXPECT_EQ(pool.AddItem(), nullptr);
  EXPECT_EQ(pool.GetItem<NumberRow>(0), nullptr);
}

TEST_F(ListsTest, ContentLinesAdvanceByTheirTallestCellAndPassOnceAFrame) {
  engine::SceneObject& canvas = m_Scene.Create("Canvas");
  Rect(canvas, {960, 640});
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& view = m_Scene.Create("View", &canvas);
  Rect(view, {400, 300});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetHorizontal(false);
  engine::SceneObject& contentObject = m_Scene.Create("Content", &view);
  Rect(contentObject, {300, 10});
  auto& content = contentObject.AddComponent<ScrollviewContent<Treasure>>();
  content.SetItemsPerRow(3);
  content.m_TrailingPixels = 20;
  std::vector<TreasureCell*> cells;
  for (int i = 0; i < 10; ++i) {
    engine::SceneObject& cell = m_Scene.Create("Cell" + std::to_string(i));
    auto& rect = Rect(cell, {100, i == 4 ? 80.0f : 50.0f});
    // With anchor and pivot at the top left, the anchored position is the cell's upper left corner
    // relative to the content's, and y falls as lines go down.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    cells.push_back(&cell.AddComponent<TreasureCell>());
    content.AddContentItem(*cells.back());
  }
  EXPECT_EQ(content.LayoutPasses(), 0) << "the pass waits for the next frame";
  m_Player.RunFrames(1);
  EXPECT_EQ(content.LayoutPasses(), 1) << "ten additions, one pass";
  auto at = [&](int i) { return cells[i]->RectTransform()->AnchoredPosition(); };
  EXPECT_EQ(at(0), (engine::Vec2{0, 0}));
  EXPECT_EQ(at(2), (engine::Vec2{200, 0}));
  EXPECT_EQ(at(3), (engine::Vec2{0, -50}));
  // Lines start at 0, -50, -130 and -180: the first is 50 high, and the second takes 80 from cell
  // 4, though cells 3 and 5 are only 50.
  EXPECT_EQ(at(6), (engine::Vec2{0, -130})) << "the second row is as tall as its 80-high cell";
  EXPECT_EQ(at(9), (engine::Vec2{0, -180}));
  // Ten cells at three to a line make four lines, the last with a single cell. Their heights and
  // the 20 trailing pixels give 250.
  EXPECT_FLOAT_EQ(content.TargetSize().y, 50 + 80 + 50 + 50 + 20);
  // TargetSize has its final value right after the pass, while the rectangle grows towards it over
  // time, so its size is read only after the easing.
  Run(1.1f);
  EXPECT_FLOAT_EQ(contentObject.GetComponent<engine::RectTransform>()->Size().y, 250)
      << "eased in within 1 s";
}

class GridTest : public UiFixture {
 protected:
  // Makes the 200 items but queues none, so each test adds what it needs. If the grid is not
  // found, the fatal assertion ends SetUp and gtest does not run the test body.
  void SetUp() override {
    UiFixture::SetUp();
    m_Library.AddSource("Treasures", kTreasures);
    m_Root = &m_Scene.Instantiate("Treasures");
    m_Grid = m_Root->GetComponentInChildren<TreasureGrid>();
    ASSERT_NE(m_Grid, nullptr);
    for (int i = 0; i < 200; ++i)
      m_Items.push_back(std::make_shared<Treasure>("Treasure " + std::to_string(i)));
  }
  engine::SceneObject* m_Root = nullptr;
  TreasureGrid* m_Grid = nullptr;
  std::vector<std::shared_ptr<Treasure>> m_Items;
};

TEST_F(GridTest, TwoHundredItemsFillAtAStepScrollAndRedrawTheirOwnCells) {
  int added = 0;
  m_Grid->OnItemAdded.Add(this, [&](const std::string& text, ScrollviewContentItem<Treasure>&) {
    EXPECT_EQ(text, "added");
    ++added;
  });
  for (auto& item : m_Items)
    m_Grid->AddItem(item);
  int most = 0;
  // At 2.5 items a frame, 79 frames bind 197 of the 200, and single frames bind two or three. The
  // three further frames below finish the rest.
  for (int frame = 0; frame < 79; ++frame) {
    size_t before = m_Grid->AddedItems().size();
    m_Player.RunFrames(1);
    most = std::max(most, static_cast<int>(m_Grid->AddedItems().size() - before));
  }
  EXPECT_LE(most, 3) << "never more than the pace allows in a frame";
  EXPECT_GE(m_Grid->AddedItems().size(), 195u);
  EXPECT_LT(m_Grid->AddedItems().size(), 200u) << "75 a second: 2.5 a frame, 80 frames for all";
  m_Player.RunFrames(3);
  EXPECT_EQ(m_Grid->AddedItems().size(), 200u);
  EXPECT_EQ(m_Grid->Cells().size(), 200u);
  EXPECT_EQ(added, 200);
  Run(1.2f);
  // 200 items at five to a line make 40 lines of 100.
  EXPECT_FLOAT_EQ(m_Grid->GetComponent<engine::RectTransform>()->Size().y, 40 * 100);

  // A name in quotes is looked up as label text, while one without quotes, such as List, names an
  // object.
  EXPECT_TRUE(m_Player.IsVisible("\"Treasure 3\""));
  EXPECT_FALSE(m_Player.IsVisible("\"Treasure 42\"")) << "below the view";
  m_Player.DragBy("List", {0, 500});
  Run(1.5f);  // the throw carries on and comes to rest
  float offset = m_Grid->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
  ASSERT_GT(offset, 500) << "dragged up, the rows below come into view";
  int shown = (static_cast<int>(offset / 100) + 1) * 5;  // the first cell of the second row in view
  EXPECT_TRUE(m_Player.IsVisible("\"Treasure " + std::to_string(shown) + "\""));
  EXPECT_FALSE(m_Player.IsVisible("\"Treasure 3\""));

  // A changed item redraws the cell that shows it, and only that one.
  auto* cell = static_cast<TreasureCell*>(m_Grid->Cells()[static_cast<size_t>(shown)].Get());
  int draws = cell->draws;
  m_Items[static_cast<size_t>(shown)]->Name = "Golden Crown";
  // Name is a plain string, so writing it notifies nobody. This call reaches the cell, which
  // redraws at once, before the next frame.
  m_Items[static_cast<size_t>(shown)]->TriggerOnValueChanged(*m_Items[static_cast<size_t>(shown)]);
  EXPECT_EQ(cell->draws, draws + 1);
  m_Player.RunFrames(1);
  EXPECT_TRUE(m_Player.IsVisible("\"Golden Crown\""));

  // Cleared, the cells go and no longer listen to their items.
  m_Grid->ClearContentItems();
  m_Player.RunFrames(1);
  EXPECT_TRUE(m_Grid->Cells().empty());
  // The items live on in m_Items after their cells are destroyed, so a listener left behind would
  // be called for a cell that is gone.
  EXPECT_TRUE(m_Items[static_cast<size_t>(shown)]->OnValueChanged.Empty());
}

TEST_F(GridTest, SortingReordersOnlyWhatIsStillQueuedAndAClickNeedsNoDrag) {
  for (int i = 0; i < 6; ++i)
    m_Grid->AddItem(m_Items[i]);
  m_Player.RunFrames(1);  // 2.5 items' worth of time binds two
  ASSERT_EQ(m_Grid->AddedItems().size(), 2u);
  m_Grid->Reverse();
  // Four items are still queued, and at 75 a second they need far less than half a second.
  Run(0.5f);
  std::vector<std::string> names;
  for (auto& cell : m_Grid->Cells())
    names.push_back(cell->ContentItem()->Name);
  // Treasures 0 and 1 were bound before the reversal and keep their cells. The queue of 2, 3, 4, 5
  // turns into 5, 4, 3, 2.
  EXPECT_EQ(names, (std::vector<std::string>{"Treasure 0", "Treasure 1", "Treasure 5", "Treasure 4",
                                             "Treasure 3", "Treasure 2"}));

  std::string clicked;
  m_Grid->OnItemClicked.Add(this, [&](const std::string& text, ScrollviewContentItem<Treasure>& cell) {
    clicked = text + " " + cell.ContentItem()->Name;
  });
  // Cell 2 shows Treasure 5 after the reversal. While its drag flag is set, a click raises no
  // event.
  m_Grid->Cells()[2]->isDraging = true;
  m_Grid->Cells()[2]->OnClickItem();
  EXPECT_EQ(clicked, "");
  m_Grid->Cells()[2]->isDraging = false;
  m_Player.Tap("\"Treasure 5\"");
  EXPECT_EQ(clicked, "click Treasure 5");
}

TEST_F(GridTest, TheOneAFrameDrainBindsSingleItemsAndResumesAfterASwitchOff) {
  // Switches from the timed pace to a drain of one item a frame. Here AddItem itself binds the
  // first item, so one is there before a frame has run.
  m_Grid->bUseIEm = true;
  for (int i = 0; i < 5; ++i)
    m_Grid->AddItem(m_Items[static_cast<size_t>(i)]);
  EXPECT_EQ(m_Grid->AddedItems().size(), 1u) << "the first item is bound as the drain starts";
  m_Player.RunFrames(1);
  EXPECT_EQ(m_Grid->AddedItems().size(), 2u);
  EXPECT_TRUE(m_Grid->isInIEm);

  // Switched off mid-drain, the drain ends with the object; switched on again, it finishes the queue.
  m_Grid->Object().SetActive(false);
  m_Player.RunFrames(2);
  m_Grid->Object().SetActive(true);
  // Two items were bound before the switch-off, so three remain. At one a frame, six frames are
  // enough.
  m_Player.RunFrames(6);
  EXPECT_EQ(m_Grid->AddedItems().size(), 5u);
  EXPECT_TRUE(m_Grid->QueuedItems().empty());
  EXPECT_FALSE(m_Grid->isInIEm);

  // An idle drain starts again with the next item.
  m_Grid->AddItem(m_Items[5]);
  m_Player.RunFrames(1);
  EXPECT_EQ(m_Grid->AddedItems().size(), 6u);
}

TEST_F(ListsTest, AGridFitsItsActiveChildren) {
  engine::SceneObject& gridObject = m_Scene.Create("Grid");
  Rect(gridObject, {10, 10});
  auto& grid = gridObject.AddComponent<engine::GridLayout>();
  grid.SetCellSize({100, 80});
  grid.SetSpacing({10, 6});
  grid.SetColumns(3);
  for (int i = 0; i < 8; ++i)
    m_Scene.Create("Child", &gridObject).SetActive(i != 7);
  auto& fit = gridObject.AddComponent<UpdateGridContent>();
  fit.ResetPosition();
  EXPECT_EQ(fit.ChildCount, 7);
  EXPECT_FLOAT_EQ(fit.line, 3);
  auto* rect = gridObject.GetComponent<engine::RectTransform>();
  // Seven active children in three columns need three lines. A step is cell plus spacing, 110 by
  // 86, and the gap after the last cell is counted too, giving 330 x 258.
  EXPECT_EQ(rect->SizeDelta(), (engine::Vec2{3 * 110, 3 * 86}));
  for (int i = 2; i < 8; ++i)
    gridObject.Child(i).SetActive(false);
  fit.ResetPosition();
  // The width follows the columns in use: two children in a grid of three columns give 2 x 110, on
  // one line of 86.
  EXPECT_EQ(rect->SizeDelta(), (engine::Vec2{2 * 110, 86}));

  fit.mAxis = UpdateGridContent::Axis::Vertical;
  gridObject.Child(5).SetActive(true);
  fit.ResetPosition();
  EXPECT_EQ(fit.ChildCount, 3);
  // ChildCount is still updated to 3, but the size stays as it was. Along the horizontal axis
  // three children would have given 330 x 86.
  EXPECT_EQ(rect->SizeDelta(), (engine::Vec2{2 * 110, 86}))
      << "a grid that fills columns first is left alone";

  // Stretched across its view, a grid keeps the view's width and grows with its padding.
  fit.mAxis = UpdateGridContent::Axis::Horizontal;
  grid.SetColumns(0);
  grid.SetPadding({5, 7, 5, 3});
  engine::SceneObject& view = m_Scene.Create("View");
  Rect(view, {340, 200});
  gridObject.SetParent(&view, false);
  // With the anchors on both sides of the view, the size delta's x is added to the view's width,
  // so 0 means exactly as wide as the view.
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetSizeDelta({0, 0});
  // With 0 columns set, the number comes from the width: 340 less 10 of side padding leaves 330,
  // enough for three cells of 100 with two gaps of 10. One line of 86 plus 10 of padding above and
  // below gives 96.
  fit.ResetPosition();
  EXPECT_EQ(rect->SizeDelta(), (engine::Vec2{0, 86 + 10}))
      << "three children fit on one line of the view's 340 less the padding";
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// The letter covers 280 of the view's 300, so a drag on it lands on the row, which has to pass it
// on to the list. The content is 2000 high, which leaves 1700 to scroll.
constexpr const char* kMailList = R"xml(
<Object with="RectTransform Canvas" m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0">
  <UIImage name="List" with="RectTransform Mask SovoScrollRect" m_SizeDelta="400 300" m_Horizontal="false">
    <Object name="Content" bind="m_Content" with="RectTransform" m_AnchorMin="0 1" m_AnchorMax="1 1"
            m_Pivot="0.5 1" m_SizeDelta="0 2000">
      <UIImage name="Letter" with="RectTransform ScrollDragItem" m_AnchorMin="0 1" m_AnchorMax="1 1"
               m_Pivot="0.5 1" m_SizeDelta="0 280" m_Color="#4FB8E6"/>
    </Object>
  </UIImage>
</Object>)xml";

class DragRowTest : public UiFixture {};

TEST_F(DragRowTest, ADragOnARowScrollsItsListAndTheListSaysWhenItIsLetGo) {
  m_Library.AddSource("Mail", kMailList);
  engine::SceneObject& root = m_Scene.Instantiate("Mail");
  auto* list = root.GetComponentInChildren<SovoScrollRect>();
  auto* row = root.GetComponentInChildren<ScrollDragItem>();
  ASSERT_NE(list, nullptr);
  int begun = 0;
  bool draggingSeen = false;
  row->SetScrollRect(list, [&] { ++begun; });
  // Starts below zero, so the check for a positive velocity fails if the handler never runs.
  float velocityAtEnd = -1;
  list->OnDragEnd.Add(this, [&](SovoScrollRect& view) {
    // Velocity and drag flag are read inside the handler because the test is about their values at
    // the moment the list reports the end.
    velocityAtEnd = view.Velocity().y;
    draggingSeen = row->isDraging;
  });
  m_Player.RunFrames(1);
  m_Player.DragBy("Letter", {0, 200});
  EXPECT_EQ(begun, 1);
  EXPECT_FALSE(row->isDraging);
  EXPECT_FALSE(draggingSeen) << "the row's drag is over before the list's end";
  EXPECT_GT(velocityAtEnd, 0) << "the throw has started when the list says so";
  EXPECT_GT(list->Content()->AnchoredPosition().y, 150) << "the list moved with the finger";
}

}  // namespace
}  // namespace uitest
