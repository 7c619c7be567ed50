// The main screen's tutorial lock reaches Battle and the shop: each opens only when a step lets it through.

#include <gtest/gtest.h>

#include "app/tutorial/TutorialEnums.h"
#include "app/tutorial/TutorialManager.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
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
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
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
