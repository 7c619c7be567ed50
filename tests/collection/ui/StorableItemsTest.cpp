/*
 * Drives storable items from a single item up to the grid, the detail panel and the tabs, wired
 * together by hand in a small scene. The tester supplies the items, the grid makes cells for them
 * while frames run, and a tap on a cell hands its item to the detail panel. They share the item
 * itself, so a sale in the panel lowers the count that the cell shows. Frames have to run between
 * a Show call and the checks on the grid.
 */
#include "collection/ui/StorableItems.h"

#include <gtest/gtest.h>

#include <string>

#include "collection/ui/SlotFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

namespace {

class StorableItems : public collectiontest::SlotFixture {
 protected:
  bool Logged(const std::string& text) const {
    for (const auto& line : log.Lines())
      if (line.text.find(text) != std::string::npos) return true;
    return false;
  }
  engine::Label& Text(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& made = m_Scene.Create(name, &parent);
    made.AddComponent<engine::RectTransform>();
    return made.AddComponent<engine::Label>();
  }
};

TEST_F(StorableItems, ADemoItemNamesItselfAndTellsItsCellsOfACountChange) {
  StorableItem item;
  item.m_Prefix = "Dusty";
  item.m_Name = "Scroll";
  item.m_Suffix = "of Grace";
  item.m_QualityLevel = 3;
  item.m_Description = "Adds 5 to agility.";
  EXPECT_EQ(item.GetFullName(), "Dusty Scroll of Grace");
  EXPECT_EQ(item.GetFullDescription(),
            "<b>Dusty Scroll of Grace</b> \u272E\u272E\u272E\n\nAdds 5 to agility.");
  // The description is built by the first call and reused, so a later change of quality does not
  // reach it. The fields have to be set before it is first read.
  item.m_QualityLevel = 1;
  EXPECT_NE(item.GetFullDescription().find("\u272E\u272E\u272E"), std::string::npos) << "made once and kept";
  int told = 0;
  struct Listener {
    int* told;
    void Heard(StorableItem&) { ++*told; }
  } listener{&told};
  item.OnValueChanged.Add(&listener, &Listener::Heard);
  item.SetCount(7);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(item.Count(), 7);
  EXPECT_EQ(StorableItem().Count(), 99);
}

TEST_F(StorableItems, TheTesterFillsTheGridByKindAndTheDetailPanelSellsFromATappedCell) {
  engine::SceneObject& root = m_Scene.Create("Items", m_Canvas);
  root.AddComponent<engine::RectTransform>();
  engine::SceneObject& gridObject = m_Scene.Create("Content_Items", &root);
  gridObject.AddComponent<engine::RectTransform>();
  auto& grid = gridObject.AddComponent<ScrollviewContent_ItemGrid>();
  auto& tester = root.AddComponent<ItemPanelTester>();
  tester.m_EnableForTesting = true;
  auto& detail = root.AddComponent<ItemDetailPanelController>();
  // The panel's references are set before the first Run, so that they are in place when the
  // components get their first frame.
  detail.m_ItemGrid = &grid;
  detail.m_DescriptionTxt = &Text(root, "Description");
  detail.m_SelectedCountTxt = &Text(root, "Selected");
  detail.m_InStorageCountTxt = &Text(root, "Stored");
  Run(0.1f);
  ASSERT_TRUE(grid.m_ItemTemplate) << "the cell came from the packaged template";
  ASSERT_EQ(tester.Items().size(), 102u);

  tester.ShowRunes();
  Run(2);
  ASSERT_FALSE(grid.AddedItems().empty());
  for (const auto& item : grid.AddedItems())
    EXPECT_EQ(item->m_Type, eStorableItemType::eRune);
  tester.ShowOther();
  Run(0.5f);
  // The tester has no items of this kind, so an empty grid shows that the runes were taken out and
  // not merely added to.
  EXPECT_TRUE(grid.AddedItems().empty());

  tester.ShowAll();
  Run(2);
  ASSERT_EQ(grid.AddedItems().size(), 102u);
  auto& cell = *grid.Cells().at(0);
  std::shared_ptr<StorableItem> item = cell.ContentItem();
  // A stock of 3 lets the five presses on add run into the limit.
  item->SetCount(3);
  cell.OnClickItem();
  EXPECT_EQ(detail.m_InStorageCountTxt->Text(), "In storage: 3");
  for (int i = 0; i < 5; ++i)
    detail.OnClickAddBtn();
  EXPECT_EQ(detail.SelectedCount(), 3) << "no more than are stored";
  // From 3 selected this goes down to 2, and the sale leaves 3 - 2 = 1 in storage.
  detail.OnClickMinusBtn();
  detail.OnClickSellBtn();
  EXPECT_EQ(item->Count(), 1);
  EXPECT_EQ(detail.m_InStorageCountTxt->Text(), "In storage: 1");
  EXPECT_EQ(cell.Object().Find("Button/Counter/CounterText")->GetComponent<engine::Label>()->Text(), "1");
  detail.OnClickMinusBtn();
  detail.OnClickMinusBtn();
  EXPECT_EQ(detail.SelectedCount(), 1) << "back to one while some are stored";
  detail.OnClickAddBtn();
  // The buttons cannot select more than is stored, so the field is set directly to reach the
  // refusal in the sale. A refused sale must leave the count as it was.
  detail.m_SelectedCount = 4;
  detail.OnClickSellBtn();
  EXPECT_TRUE(Logged("Attempting to sell more items than there are in storage."));
  EXPECT_EQ(item->Count(), 1);
}

TEST_F(StorableItems, AChosenTabComesInFrontOfTheGrid) {
  engine::SceneObject& bar = m_Scene.Create("Bar", m_Canvas);
  auto& tabs = bar.AddComponent<ItemsMenuTabController>();
  tabs.m_AllTab = &m_Scene.Create("All", &bar);
  tabs.m_RunesTab = &m_Scene.Create("Runes", &bar);
  tabs.m_ItemGrid = &m_Scene.Create("Grid", &bar);
  tabs.m_RecipesTab = &m_Scene.Create("Recipes", &bar);
  EXPECT_EQ(tabs.CurrentTab(), eItemTab::eAll);
  tabs.OnTabPressed(static_cast<int>(eItemTab::eRunes));
  EXPECT_EQ(tabs.CurrentTab(), eItemTab::eRunes);
  ASSERT_EQ(bar.ChildCount(), 4);
  // The children began as All, Runes, Grid, Recipes. Moving only Runes to the end would leave Grid
  // at index 1; it stands at 2 because the grid goes to the end first and the chosen tab after it.
  EXPECT_EQ(bar.Child(2).Name(), "Grid");
  EXPECT_EQ(bar.Child(3).Name(), "Runes");
  tabs.OnTabPressed(static_cast<int>(eItemTab::eRunes));
  EXPECT_EQ(bar.Child(3).Name(), "Runes") << "the current tab again changes nothing";
}

}  // namespace
