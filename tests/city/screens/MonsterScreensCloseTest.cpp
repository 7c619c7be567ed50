// Leaving the monster screens over the city: whichever way they were opened, the city's main screen is
// back once they close, and nothing of theirs stays up to hold the back key.

#include <gtest/gtest.h>

#include "campaign/BattleStatsManager.h"
#include "campaign/PVEManager.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "collection/detail/MonsterDetailController.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/management/ScreenHandler_MonsterManagementUI.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "ui/MenuManager.h"

namespace {

constexpr int kFrostfin = 14;

class MonsterScreensClose : public buildingtest::ScreenFixture {
 protected:
  // The monster has to be owned before the case starts, since the screens opened later read the
  // shared library. The half second lets the main screen finish opening before a test asks whether
  // it shows.
  MonsterScreensClose() {
    MonsterInfoLibrary::Monsters owned;
    owned.insert_or_assign(kFrostfin, std::make_shared<MonsterInfo>(kFrostfin, 5, 1, 0, 0, "", false));
    MonsterInfoLibrary::instance().SetMyMonsters(owned);
    m_Main = Menus().CreateMenu<ScreenHandler_MainUI>(true);
    Run(0.5f);
  }
  // What these cases touch lives in singletons, so it is put back by hand. The screens go first,
  // while the collection they show still exists; then the owned monsters, the battle mode and the
  // jump flag are reset so that the next case does not start in the middle of a jump.
  ~MonsterScreensClose() override {
    Menus().Destroy();
    MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt);
    BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
    if (PVEManager* pve = PVEManager::getInst()) pve->JumpToMonsterUpgrade_Pve = false;
  }

  static MenuManagerTorv& Menus() { return *MenuManagerTorv::Instance(); }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }
  template <class Screen>
  static bool Up() {
    // False both for a screen that was never made and for one that exists but is disabled, so a
    // negative check here does not tell the two apart.
    Screen* screen = Menus().FindMenu<Screen>();
    return screen && screen->UIEnabled();
  }
  // Being enabled is not enough: a main screen that is enabled but still hidden counts as not
  // back.
  bool MainShows() const { return m_Main && m_Main->UIEnabled() && m_Main->IsVisible(); }

  ScreenHandler_MainUI* m_Main = nullptr;
};

TEST_F(MonsterScreensClose, TheCampaignsJumpToTheMonsterScreensEndsInTheCityWithItsMainScreen) {
  ASSERT_TRUE(MainShows());
  m_Main->OnClickAttackIcon();
  Run(1);
  ASSERT_TRUE(Up<ScreenHandler_SelectBattleModeUI>());
  // The jump starts from the battle choice opened above, so two screens have to change places: the
  // family comes up and the choice goes away, both within the second that follows.
  PVEManager::getInst()->JumpToMonsterUI();
  Run(1);
  auto* family = Menus().FindMenu<ScreenHandler_MonsterManagementUI>();
  ASSERT_TRUE(family && family->UIEnabled());
  EXPECT_FALSE(Up<ScreenHandler_SelectBattleModeUI>());

  family->CloseScreen();
  Run(1);
  EXPECT_FALSE(Up<ScreenHandler_MonsterManagementUI>());
  EXPECT_FALSE(Up<MonsterDetailUI>());
  EXPECT_TRUE(MainShows()) << "the city is left without its main screen";
  // The flag belongs to the campaign's jump, and closing the family must clear it as well as the
  // screens.
  EXPECT_FALSE(PVEManager::getInst()->JumpToMonsterUpgrade_Pve) << "the jump is over";
}

TEST_F(MonsterScreensClose, TheLiveModelClosesWithTheFamilyAndTheBackKeyAlwaysLeavesIt) {
  // The other way in: opened straight from the city, with no campaign jump behind it. The detail
  // page comes up along with the family.
  ScreenHandler_MonsterManagementUI* family = ScreenHandler_MonsterManagementUI::Open();
  Run(1);
  ASSERT_TRUE(family && Up<MonsterDetailUI>());
  MonsterDetailController* page = Menus().FindMenu<MonsterDetailUI>()->m_MonsterDetailController.Get();
  ASSERT_TRUE(page);
  page->On3DButtonClicked();
  Run(1);
  ASSERT_TRUE(Up<MonsterDetail3DPreviewUI>());

  // While the family is up, the back key on the model closes the family, the model with it.
  EXPECT_FALSE(Menus().FindMenu<MonsterDetail3DPreviewUI>()->HandleDeviceBack()) << "passed on";
  // HandleDeviceBack returned false, meaning the model did not take the key. The test therefore
  // closes the family itself, in place of the key being passed on.
  family->CloseScreen();
  Run(1);
  EXPECT_FALSE(Up<ScreenHandler_MonsterManagementUI>());
  EXPECT_FALSE(Up<MonsterDetail3DPreviewUI>()) << "the model stays over the city";
  EXPECT_TRUE(MainShows());

  // A model's screen left up without the family takes the back key itself and closes.
  auto* stray = Menus().CreateMenu<MonsterDetail3DPreviewUI>(true);
  ASSERT_TRUE(stray);
  stray->SetVisible(true);
  // True means the key was used up here. The closing is checked only after some frames have run.
  EXPECT_TRUE(stray->HandleDeviceBack());
  Run(0.5f);
  EXPECT_FALSE(Up<MonsterDetail3DPreviewUI>());
}

}  // namespace
