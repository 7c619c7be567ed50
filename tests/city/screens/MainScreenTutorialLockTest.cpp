// The main screen's tutorial lock reaches every button of the HUD: each opens only when a step lets it
// through.

#include <gtest/gtest.h>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/RegionManager.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_BuildCfmUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_RightMenuUI.h"
#include "engine/ui/Selectable.h"
#include "shop/screens/ShopData.h"
#include "ui/UI_Event.h"

namespace {

class MainScreenTutorialLock : public buildingtest::ScreenFixture {
 protected:
  MainScreenTutorialLock() {
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    m_Main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
    Run(0.2f);
  }
  ~MainScreenTutorialLock() override {
    TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
    UI_Event::sDisableEvent = false;
    MenuManagerTorv::Instance()->Destroy();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30) {
      Advance(33);
      TutorialManager::Instance()->Update();
    }
  }
  // A finger's click on each HUD button that could take one now; how many there were.
  int ClickEveryButton() {
    int clicked = 0;
    for (engine::Button* button : m_Main->Object().GetComponentsInChildren<engine::Button>()) {
      if (!button->IsInteractable()) continue;
      engine::PointerEventData click;
      button->OnPointerClick(click);
      ++clicked;
    }
    Run(0.5f);
    return clicked;
  }
  static bool Open(bool battle, bool shop) {
    MenuManagerTorv* menus = MenuManagerTorv::Instance();
    return menus->IsMenuEnabled<ScreenHandler_SelectBattleModeUI>() == battle &&
           menus->IsMenuEnabled<ShopData>() == shop;
  }
  void TapAll() {
    m_Main->OnClickAttackIcon();
    m_Main->OnClickShopIcon();
    Run(0.2f);
  }

  ScreenHandler_MainUI* m_Main = nullptr;
};

TEST_F(MainScreenTutorialLock, WhileATutorialRunsTheHudButtonsItDoesNotPointAtOpenNothing) {
  ASSERT_NE(m_Main, nullptr);
  TutorialManager::Instance()->TriggerBranch(eTutorialBranch::FireStation);
  Run(0.2f);
  ASSERT_TRUE(UI_Event::sDisableEvent);
  TapAll();
  EXPECT_TRUE(Open(false, false)) << "Battle and the shop stay shut";

  // The control a step points at is let through.
  ASSERT_TRUE(m_Main->BtnAttack);
  UI_Event::Get(*m_Main->BtnAttack).IgnoreDisable = true;
  m_Main->OnClickAttackIcon();
  Run(0.2f);
  EXPECT_TRUE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_SelectBattleModeUI>());
}

TEST_F(MainScreenTutorialLock, AClickOnAnyHudButtonOffThePointerOpensNothing) {
  ASSERT_NE(m_Main, nullptr);
  TutorialManager::Instance()->TriggerBranch(eTutorialBranch::FireStation);
  Run(0.2f);
  ASSERT_TRUE(UI_Event::sDisableEvent);
  const int screens = MenuManagerTorv::Instance()->GetScreenNum();
  // The menu, the bag, missions, the shop, build, battle, the counters' pluses and the offers.
  EXPECT_GE(ClickEveryButton(), 10);
  EXPECT_EQ(MenuManagerTorv::Instance()->GetScreenNum(), screens) << "no screen was made";
  EXPECT_FALSE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_RightMenuUI>());

  // Once the tutorial is over the same clicks open screens again.
  TutorialManager::Instance()->ParseDataFromServer(TutorialManager::kAllFinishedStep);
  m_Main->RefreshUIForTutorial();
  ASSERT_FALSE(UI_Event::sDisableEvent);
  ClickEveryButton();
  EXPECT_GT(MenuManagerTorv::Instance()->GetScreenNum(), screens);
}

// The factory and the depot go anywhere by a road: no placement wait, but Build must still take the tap that
// starts them, and its arrow shows the way.
TEST_F(MainScreenTutorialLock, BuildTakesTheFactorysTapAndNothingElseDoes) {
  ASSERT_NE(m_Main, nullptr);
  TutorialManager& tutorial = *TutorialManager::Instance();
  // A login's reset, then the stored step of the monument's unveiling.
  tutorial.Reset();
  tutorial.ParseDataFromServer(64);
  Run(0.2f);
  tutorial.TriggerFinish(eTutorialFinishCond::DialogueEnd, 6511);
  Run(0.2f);
  ASSERT_EQ(tutorial.CurSubStep(), 652);
  ASSERT_FALSE(tutorial.IsInWaitBuild());
  ASSERT_TRUE(m_Main->TutorialArrowBuild);
  EXPECT_TRUE(m_Main->TutorialArrowBuild->ActiveSelf());

  m_Main->OnClickShopIcon();
  Run(0.2f);
  EXPECT_FALSE(MenuManagerTorv::Instance()->IsMenuEnabled<ShopData>());
  ASSERT_TRUE(m_Main->m_RightMenuIcon);
  engine::PointerEventData click;
  m_Main->m_RightMenuIcon->GetComponent<engine::Button>()->OnPointerClick(click);
  Run(0.5f);
  EXPECT_TRUE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_RightMenuUI>());
}

// The factory's placement is no build wait, yet its OK follows the place as after the tutorial: off the
// grid, or over another building, it cannot be confirmed; on a free place it can. The test's town has the
// fresh town's regions open, from (20, 0) to (29, 29).
TEST_F(MainScreenTutorialLock, TheFactorysPlacementIsConfirmedOnlyOnAFreePlace) {
  TutorialManager& tutorial = *TutorialManager::Instance();
  tutorial.Reset();
  tutorial.ParseDataFromServer(64);
  Run(0.2f);
  tutorial.TriggerFinish(eTutorialFinishCond::DialogueEnd, 6511);
  Run(0.2f);
  ASSERT_EQ(tutorial.CurSubStep(), 652);
  ASSERT_FALSE(tutorial.IsInWaitBuild());
  RegionManager::Instance()->SetUnlockInfo({2, 7, 12});
  Make(Record(1, eBuildingID::House, 1, 20, 5));
  BuildingHandler& factory =
      Make(Record(0, eBuildingID::Factory, 0, 23, 3, eFacing::East, eBuildingState::Init));
  Registry().SetSelectedBuilding(&factory);
  Registry().ToBeAddObj = &factory.Object();
  Registry().ThrowInBuildingByUI(factory);
  auto* confirm = dynamic_cast<ScreenHandler_BuildCfmUI*>(factory.BuildCfmUI());
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->BtnOk);
  // The drags: each moves the factory by the touch's way from where it stood.
  const struct {
    const char* what;
    engine::Vec3 to;
    bool usable;
  } drags[] = {
      {"off the grid's near corner", {3.0f, 0, -6.0f}, false}, {"a free place", {24.0f, 0, 4.5f}, true},
      {"past the far edge", {57.0f, 0, 9.0f}, false},          {"over the house", {21.0f, 0, 6.5f}, false},
      {"a free place again", {27.0f, 0, 4.5f}, true},
  };
  for (const auto& d : drags) {
    factory.StartMove({});
    const engine::Vec3 from = factory.Object().LocalPosition();
    factory.MoveTo(from, {}, d.to - from);
    factory.EndMove();
    EXPECT_EQ(factory.IsValidPos(), d.usable) << d.what;
    EXPECT_EQ(confirm->BtnOk->Interactable(), d.usable) << d.what;
  }
  Registry().DeleteToBeAddObj();
}

TEST_F(MainScreenTutorialLock, OnceEveryTutorialIsDoneEachOpens) {
  ASSERT_NE(m_Main, nullptr);
  ASSERT_FALSE(UI_Event::sDisableEvent);
  m_Main->OnClickAttackIcon();
  m_Main->OnClickShopIcon();
  Run(0.2f);
  EXPECT_TRUE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_SelectBattleModeUI>());
  EXPECT_TRUE(MenuManagerTorv::Instance()->IsMenuEnabled<ShopData>());
}

}  // namespace
