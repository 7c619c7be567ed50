/*
 * Drives a grid of monster cells built from the packaged layout: what a cell draws, which marks it
 * shows and whether a tap on it counts. The fixture queues the owned monsters, lets frames pass
 * until the cells exist, and names each cell after its monster so that taps and lookups find it by
 * name. Taps come back through the grid's click event into a counter. Loan and lock marks and the
 * button's binding change together unless the cell's workaround flag is set, and a changed monster
 * reaches its cell when its change event is raised.
 */
#include <gtest/gtest.h>

#include "collection/grid/MonsterPanelTester.h"
#include "collection/grid/ScrollviewContentItem_Monster.h"
#include "collection/grid/ScrollviewContent_MonsterGrid.h"
#include "collection/preview/PreviewFixture.h"
#include "datatables/texts/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "ui/boxes/Dialogs.h"
#include "ui/widgets/Counters.h"

namespace {

using eMonsterStatus = MonsterInfo::eMonsterStatus;

// A grid of the shipped cell in a scroll view, filled with the three owned monsters.
class MonsterGrid : public previewtest::PreviewFixture {
 protected:
  void SetUp() override {
    PreviewFixture::SetUp();
    grid = Make("MonsterTeamEditor").GetComponentInChildren<ScrollviewContent_MonsterGrid>();
    ASSERT_NE(grid, nullptr);
    grid->OnItemClicked.Add(this, [this](const std::string&, auto&) { ++clicks; });
  }
  void Fill() {
    for (int32_t id : kOwned)
      grid->AddItem(Mine(id));
    // AddItem only queues; the cells are made as frames run, so none can be named or tapped before
    // this.
    Frames(10);
    for (const auto& cell : grid->Cells())
      cell->Object().SetName("Cell" + std::to_string(cell->ContentItem()->Id));
  }
  // Needs Fill to have run and the monster to be in the grid, since the name it looks for is given
  // there.
  ScrollviewContentItem_Monster& Cell(int32_t id) {
    return *m_Scene.Find("Cell" + std::to_string(id))->GetComponent<ScrollviewContentItem_Monster>();
  }
  static bool Shown(const engine::Ref<engine::UIImage>& image) { return image->Object().ActiveSelf(); }

  ScrollviewContent_MonsterGrid* grid = nullptr;
  int clicks = 0;
};

TEST_F(MonsterGrid, CellsComeFromThePackagedTemplateAndDrawTheirMonster) {
  ASSERT_TRUE(grid->m_ItemTemplate) << "no sample in the layout: the packaged cell";
  EXPECT_FALSE(grid->m_ItemTemplate->ActiveSelf());
  Mine(2)->SetAwakenLevel(2);
  Fill();
  ASSERT_EQ(grid->Cells().size(), 3u);
  ScrollviewContentItem_Monster& cell = Cell(2);
  EXPECT_EQ(cell.MonInfo(), Mine(2));
  EXPECT_EQ(cell.MonsterImage()->GetSprite(), Mine(2)->Sprite());
  EXPECT_EQ(cell.m_Level->Text(), "7");
  EXPECT_EQ(cell.m_LevelBG->GetSprite(), UIUtility::GetMonsterAwakeSp(2));
  EXPECT_TRUE(cell.m_Quality->Object().ActiveSelf());
  EXPECT_FALSE(Shown(cell.m_LockImg)) << "this grid shows no marks";
  // The cells stand in rows of three, left to right.
  EXPECT_LT(Cell(1).RectTransform()->AnchoredPosition().x, Cell(2).RectTransform()->AnchoredPosition().x);

  // A changed record redraws its cell; a cleared cell is an empty square.
  Mine(2)->SetLevel(9);
  Mine(2)->TriggerOnValueChanged(*Mine(2));
  EXPECT_EQ(cell.m_Level->Text(), "9");
  cell.ShowBlank(false);
  EXPECT_FALSE(cell.MonsterImage()->Enabled());
  EXPECT_EQ(cell.MonsterImage()->GetSprite(), nullptr);
  EXPECT_EQ(cell.m_Level->Text(), "");
  EXPECT_FALSE(cell.m_LevelBG->Enabled());
  EXPECT_FALSE(cell.m_Quality->Object().ActiveSelf());
  // A blank cell empties its content but keeps its own place visible, and can take a monster
  // again.
  EXPECT_TRUE(cell.canvasGroupRevealer()->IsShown());
  cell.ChangeMonster(Mine(4));
  EXPECT_EQ(cell.DrawnMonster(), Mine(4).get());
  EXPECT_EQ(cell.MonsterImage()->GetSprite(), Mine(4)->Sprite());
}

TEST_F(MonsterGrid, ALentMonsterShowsItsMarkAndIgnoresTapsUntilItComesBack) {
  grid->showLockIcon();
  // The status is set before the cells are made, so the mark and the missing binding come from the
  // first drawing, not from a change event.
  Mine(1)->setStatus(eMonsterStatus::AllianceLoan);
  Fill();
  ScrollviewContentItem_Monster& lent = Cell(1);
  EXPECT_TRUE(Shown(lent.m_LentImg));
  EXPECT_TRUE(Shown(lent.m_LockImg));
  EXPECT_FALSE(Shown(Cell(2).m_LentImg));
  m_Player.Tap("Cell1/Btn");
  EXPECT_EQ(clicks, 0);
  m_Player.Tap("Cell2/Btn");
  EXPECT_EQ(clicks, 1);

  Mine(1)->setStatus(eMonsterStatus::Normal);
  Mine(1)->TriggerOnValueChanged(*Mine(1));
  EXPECT_FALSE(Shown(lent.m_LentImg));
  m_Player.Tap("Cell1/Btn");
  EXPECT_EQ(clicks, 2);
  // Set-up again and a second unlock keep one binding.
  lent.Init();
  // From 2 to exactly 3: a second binding left by Init or by this unlock would count the tap more
  // than once.
  lent.setLock(false);
  m_Player.Tap("Cell1/Btn");
  EXPECT_EQ(clicks, 3);
}

TEST_F(MonsterGrid, AMonsterOnLoanAnswersATapWithTheLoanNoteAndNoClick) {
  Fill();
  Mine(4)->setStatus(eMonsterStatus::AllianceLoan);  // no marks here, but the tap still knows
  m_Player.Tap("Cell4/Btn");
  EXPECT_EQ(clicks, 0);
  auto* toast = Registry().FindMenu<PopUI>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->Object().Find(PopUI::kTextPath)->GetComponent<engine::Label>()->Text(),
            TextManager::GetInstance().GetText("Monster_Stats_Tag_Loan"));
  // Guards the comparison above, which two empty texts would also pass.
  EXPECT_FALSE(TextManager::GetInstance().GetText("Monster_Stats_Tag_Loan").empty());
}

TEST_F(MonsterGrid, WithTheWorkaroundTheMarksChangeButTheButtonKeepsItsBinding) {
  Fill();
  ScrollviewContentItem_Monster& cell = Cell(2);
  cell.SetLent(true);
  EXPECT_TRUE(Shown(cell.m_LentImg));
  m_Player.Tap("Cell2/Btn");
  EXPECT_EQ(clicks, 0) << "lent without the workaround: unbound";
  // With the flag set, the marks still follow the calls but the button is neither bound nor
  // unbound. It was unbound by SetLent(true), so taps stay dead until the flag is off and an
  // unlock binds it again.
  cell.isWorkAround = true;
  cell.SetLent(false);
  EXPECT_FALSE(Shown(cell.m_LentImg));
  m_Player.Tap("Cell2/Btn");
  EXPECT_EQ(clicks, 0) << "the workaround leaves the binding as it was";
  cell.setLock(true);
  EXPECT_TRUE(Shown(cell.m_LockImg));
  cell.setLock(false);
  EXPECT_FALSE(Shown(cell.m_LockImg));
  m_Player.Tap("Cell2/Btn");
  EXPECT_EQ(clicks, 0);
  cell.isWorkAround = false;
  cell.setLock(false);
  m_Player.Tap("Cell2/Btn");
  EXPECT_EQ(clicks, 1);
}

TEST_F(MonsterGrid, TheTesterFillsTheNamedGridOnlyWhenSwitchedOn) {
  auto& off = m_Scene.Create("Tester").AddComponent<MonsterPanelTester>();
  auto& on = m_Scene.Create("Tester").AddComponent<MonsterPanelTester>();
  on.m_EnableForTesting = true;
  // The grid is looked up and the message logged by the time this frame has run, so the flag is
  // set first.
  Frames(1);
  EXPECT_FALSE(off.m_ScrollviewContentGrid);
  EXPECT_EQ(on.m_ScrollviewContentGrid.Get(), grid);
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eInfo, "MonsterPanelTester enabled for testing."), 1);
  off.AddMonstersToMonsterPanel();
  EXPECT_TRUE(grid->QueuedItems().empty());
  on.AddMonstersToMonsterPanel();
  EXPECT_EQ(grid->QueuedItems().size(), 3u);
  Frames(10);
  EXPECT_EQ(grid->Cells().size(), 3u);
  on.ClearMonstersPanel();
  EXPECT_TRUE(grid->Cells().empty());
  EXPECT_TRUE(grid->AddedItems().empty());
}

}  // namespace
