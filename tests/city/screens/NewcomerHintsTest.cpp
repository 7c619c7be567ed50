/*
 * Checks when the main screen shows its newcomer hints, by changing the shared tutorial and
 * campaign state and letting one frame pass before each look at the hint objects. The state lives
 * in singletons, so the test sets its own starting point, and the destructor resets the campaign
 * progress after the screens are gone.
 */
#include <gtest/gtest.h>

#include "app/tutorial/TutorialManager.h"
#include "campaign/PVEManager.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "engine/scene/SceneObject.h"
#include "ui/MenuManager.h"

namespace {

// The main screen's hints for a newcomer: the mission button's, then the shop's.
class NewcomerHints : public buildingtest::ScreenFixture {
 protected:
  NewcomerHints() { m_Main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true); }
  ~NewcomerHints() override {
    MenuManagerTorv::Instance()->Destroy();
    PVEManager::getInst()->UpdateProgressInfo("", 0, {});
  }
  // A missing hint object reads as hidden, so the test asserts that both exist before it trusts a
  // false.
  bool MissionHint() const { return m_Main->HintMission && m_Main->HintMission->ActiveSelf(); }
  bool ShopHint() const { return m_Main->HintShop && m_Main->HintShop->ActiveSelf(); }

  ScreenHandler_MainUI* m_Main = nullptr;
};

TEST_F(NewcomerHints, TheMissionHintShowsAfterTheTutorialUntilTheSecondSectionIsReached) {
  ASSERT_NE(m_Main, nullptr);
  ASSERT_TRUE(m_Main->HintMission && m_Main->HintShop);
  TutorialManager::Instance()->Reset();
  PVEManager::getInst()->UpdateProgressInfo("", 0, {});
  Advance(33);
  EXPECT_FALSE(MissionHint()) << "not during the tutorial";

  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  Advance(33);
  // Pins the campaign side of the condition: the highest section is still below 2, so finishing
  // the tutorial is the one change that can have brought the hint up.
  ASSERT_LT(PVEManager::getInst()->GetPassHighestSid(), 2);
  EXPECT_TRUE(MissionHint());
  EXPECT_FALSE(ShopHint()) << "no crate has a free draw";

  PVEManager::getInst()->UpdateProgressInfo("1_3_1", 0, {});
  ASSERT_GE(PVEManager::getInst()->GetPassHighestSid(), 2);
  Advance(33);
  EXPECT_FALSE(MissionHint()) << "past the first sections, with the first mission done";
}

}  // namespace
