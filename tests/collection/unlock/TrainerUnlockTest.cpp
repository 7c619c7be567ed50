/*
 * Checks the notice that appears when the city's population passes a threshold and unlocks
 * trainers. The timing plan and the sort order are tested on their own, without a scene; the
 * notice itself runs in one. There CityStatsManager compares the new population with the old,
 * raises its highest level and opens the screen, which waits, counts up step by step and then
 * reveals trainers and button. That highest level is shared state: it decides whether a notice
 * opens at all, so the fixture sets it before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "city/scene/CityStatsManager.h"
#include "collection/ui/SlotFixture.h"
#include "collection/unlock/TrainerUnlockUI.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"

namespace {

using collectiontest::SlotFixture;

// With all pauses at 0.3 s the counting starts at 1.0 and its two steps end at 1.0 + 2 * 2.5 =
// 6.0. One pause later, at 6.3, comes the title, and after another, at 6.6, the content with its
// first row.
TEST(TrainerUnlockPlan, StagesFollowTheirPausesAndEachStepCountsThenBounces) {
  TrainerUnlockUI screen;
  screen.m_listStepInterval = {0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
  // From 100 to 300 over one threshold at 200: the nodes 100, 200, 300 give two steps of 2.5 s.
  const TrainerUnlockUI::Timeline one = screen.PlanReveal(1);
  EXPECT_FLOAT_EQ(one.populationIn, 0.7f);
  ASSERT_EQ(one.countStarts.size(), 2u);
  EXPECT_FLOAT_EQ(one.countStep, 2.5f);
  EXPECT_FLOAT_EQ(one.countStarts[0], 1.0f);
  EXPECT_FLOAT_EQ(one.countStarts[1], 3.5f);
  EXPECT_FLOAT_EQ(one.trainerTitleIn, 6.3f);
  EXPECT_FLOAT_EQ(one.trainerContentIn, 6.6f);
  ASSERT_EQ(one.rowsIn.size(), 1u);
  EXPECT_FLOAT_EQ(one.rowsIn[0], 6.6f);
  EXPECT_FLOAT_EQ(one.bottomIn, 7.8f);

  const TrainerUnlockUI::Timeline two = screen.PlanReveal(2);
  ASSERT_EQ(two.rowsIn.size(), 2u);
  EXPECT_NEAR(two.rowsIn[1] - two.rowsIn[0], 0.9f, 1e-5f) << "a bounce and a pause apart";
}

// The twin differs from high only in its trainer id, so the id decides. An entry compared with
// itself must give false, since std::sort requires a strict order.
TEST(TrainerUnlockOrder, LevelThenThresholdThenTrainer) {
  const ConfigLib::TrainerUnlockInfo low{2, 200, 600, 6000002, 1}, high{3, 600, 1200, 6000003, 1},
      twin{3, 600, 1200, 6000001, 1};
  EXPECT_TRUE(TrainerUnlockUI::sortTrainerUnlock(low, high));
  EXPECT_FALSE(TrainerUnlockUI::sortTrainerUnlock(high, low));
  EXPECT_TRUE(TrainerUnlockUI::sortTrainerUnlock(twin, high));
  EXPECT_FALSE(TrainerUnlockUI::sortTrainerUnlock(high, high));
}

// Starts each test at highest level 2, so that reaching a population of 600 is a step up to level
// 3.
class TrainerUnlockNotice : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    CityStatsManager::getInst()->SetMaxPopLv(2);
    CityStatsManager::getInst()->CurUpBuilding = 0;
  }
  void TearDown() override {
    CityStatsManager::getInst()->SetMaxPopLv(-1);
    SlotFixture::TearDown();
  }
  // Null while no notice is open. Look it up again after a step that may open or close it.
  TrainerUnlockUI* Screen() { return Registry().FindMenu<TrainerUnlockUI>(); }
};

TEST_F(TrainerUnlockNotice, PassingAThresholdCountsUpShowsTheTrainerAndConfirmCloses) {
  CityStatsManager& stats = *CityStatsManager::getInst();
  // The new population comes first, the old one second. Both lie below 600 here.
  stats.CheckMaxPopLv(590, 560, false);
  EXPECT_EQ(Screen(), nullptr) << "no threshold passed";
  stats.CheckMaxPopLv(650, 595, false);
  TrainerUnlockUI* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(stats.MaxPopLv(), 3);
  ASSERT_EQ(screen->m_listTrainers.size(), 1u);
  EXPECT_EQ(screen->m_listTrainers[0]->m_textMiniPop->Text(), "600+");
  EXPECT_FALSE(screen->m_listTrainers[0]->m_lockRoot->ActiveSelf());
  EXPECT_EQ(screen->m_TextPopNum->Text(), "595");
  EXPECT_FLOAT_EQ(screen->m_Bottom->Alpha(), 0);

  const TrainerUnlockUI::Timeline plan = screen->PlanReveal(1);
  // Stops just before the second step starts, when the number must rest on 600. The next run
  // brings the total to 0.1 s past bottomIn, when everything has been revealed.
  Run(plan.countStarts[1] - 0.1f);
  EXPECT_EQ(screen->m_TextPopNum->Text(), "600") << "the first step ends on the threshold";
  Run(plan.bottomIn - plan.countStarts[1] + 0.2f);
  EXPECT_EQ(screen->m_TextPopNum->Text(), "650");
  EXPECT_FLOAT_EQ(screen->m_Bottom->Alpha(), 1);
  EXPECT_FLOAT_EQ(screen->m_listTrainers[0]->Object().GetComponent<engine::CanvasGroup>()->Alpha(), 1);

  // The same level again opens nothing; confirm closes the notice.
  screen->onClickConfirm();
  Run(0.1f);
  EXPECT_EQ(Screen(), nullptr);
  // Level 3 is already recorded, and going from 650 to 700 passes no further threshold.
  stats.CheckMaxPopLv(700, 650, false);
  EXPECT_EQ(Screen(), nullptr);
}

TEST_F(TrainerUnlockNotice, TheWaitKeepsTheTownLitAndAnEmptyListChangesNothing) {
  auto* screen = Registry().CreateMenu<TrainerUnlockUI>(true);
  ASSERT_NE(screen, nullptr);
  screen->ShowScreen(true);
  screen->RefreshUI({}, 100, 300, true);
  EXPECT_FALSE(screen->Window->ActiveSelf());
  EXPECT_TRUE(screen->m_listTrainers.empty());

  screen->RefreshUI({{2, 200, 600, 6000002, 1}}, 100, 300, true);
  EXPECT_LT(screen->Mask->GetColor().a, 0.05f);
  // The two runs bracket the wait: the window is still hidden after 2.4 s and shown after 2.6 s.
  // The mask stays almost clear until then and darkens to 0.6 with the window.
  Run(2.4f);
  EXPECT_FALSE(screen->Window->ActiveSelf()) << "still waiting";
  Run(0.2f);
  EXPECT_TRUE(screen->Window->ActiveSelf());
  EXPECT_NEAR(screen->Mask->GetColor().a, 0.6f, 1e-5f);
}

}  // namespace
