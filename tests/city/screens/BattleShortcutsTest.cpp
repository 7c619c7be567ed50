// The ways into the choice of battle that are not the attack button: the city reopening the map after a
// battle, and the missions' do-it shortcuts.

#include <gtest/gtest.h>

#include "app/tutorial/TutorialManager.h"
#include "campaign/BattleStatsManager.h"
#include "campaign/PVPManager.h"
#include "campaign/screens/PveListController.h"
#include "campaign/screens/ScreenHandler_SelectBattleModeUI.h"
#include "city/scene/CityManager.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/MissionsManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using Mission = MissionsManager::MISSION_TYPE;

// Starts each case with the main screen up and some frames run. The map request, the battle mode
// and the menus live in singletons that outlast the fixture, so the destructor puts them back for
// the next case.
class BattleShortcuts : public buildingtest::ScreenFixture {
 protected:
  BattleShortcuts() {
    m_Main = Menus().CreateMenu<ScreenHandler_MainUI>(true);
    Run(0.5f);
  }
  ~BattleShortcuts() override {
    BattleStatsManager::instance().SetbNeedGoToMap(false);
    BattleStatsManager::instance().SetBattleMode(eBattleMode::Pve);
    Menus().Destroy();
  }

  static MenuManagerTorv& Menus() { return *MenuManagerTorv::Instance(); }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }
  // Calls the mission's confirm handler directly, with a row that has nothing but a type and a
  // popup text filled in. The row is a local, so it lives no longer than the call.
  static void DoIt(Mission type, const std::string& popup = {}) {
    ConfigLib::MissionData row;
    row.TypeID = static_cast<int>(type);
    row.PopupText = popup;
    MissionsManager::getInst()->DoItConifrmCallBack(&row);
  }
  static ScreenHandler_SelectBattleModeUI* Modes() {
    return Menus().FindMenu<ScreenHandler_SelectBattleModeUI>();
  }
  // The campaign map is open when its panel was pushed over the choice of battle's own and shows.
  static bool MapOpen() {
    PveUI* map = Menus().FindMenu<PveUI>();
    ScreenHandler_SelectBattleModeUI* modes = Modes();
    return map && modes && modes->StackSize() == 2 && map->m_PvePanel && !map->m_PvePanel->IsHidden();
  }

  ScreenHandler_MainUI* m_Main = nullptr;
};

TEST_F(BattleShortcuts, BackFromABattleTheCityReopensTheMapOnceAndOnlyWhenAsked) {
  CityManager& city = m_Scene.Create("CityManager").AddComponent<CityManager>();
  // The component is switched off so that the calls to LoadPveMap below are the test's own and not
  // made by its frame updates.
  city.SetEnabled(false);
  EXPECT_FALSE(city.LoadPveMap());
  Run(1);
  EXPECT_EQ(Modes(), nullptr);

  BattleStatsManager::instance().SetbNeedGoToMap(true);
  EXPECT_TRUE(city.LoadPveMap());
  Run(1);
  ASSERT_NE(Modes(), nullptr);
  EXPECT_TRUE(MapOpen());
  EXPECT_FALSE(BattleStatsManager::instance().bNeedGoToMap());
  EXPECT_FALSE(city.LoadPveMap()) << "the request is used up";

  // While the tutorial runs the city stays where it is, and the request waits.
  Menus().Destroy();
  m_Main = Menus().CreateMenu<ScreenHandler_MainUI>(true);
  // After this reset the tutorial counts as running, which is what makes LoadPveMap refuse.
  TutorialManager::Instance()->Reset();
  BattleStatsManager::instance().SetbNeedGoToMap(true);
  EXPECT_FALSE(city.LoadPveMap());
  Run(1);
  EXPECT_EQ(Modes(), nullptr);
  EXPECT_TRUE(BattleStatsManager::instance().bNeedGoToMap());
}

TEST_F(BattleShortcuts, CampaignMissionsOpenTheMapAndTheLootMissionOnlyTheChoice) {
  DoIt(Mission::LOOT_AMOUNT_OF_RESOURCE);
  Run(1);
  ASSERT_NE(Modes(), nullptr);
  EXPECT_FALSE(Modes()->m_MainPanel->IsHidden());
  EXPECT_FALSE(MapOpen());

  // The menus are rebuilt so that the choice opened by the loot mission cannot satisfy the checks
  // in the loop below.
  Menus().Destroy();
  m_Main = Menus().CreateMenu<ScreenHandler_MainUI>(true);
  Run(0.5f);
  for (Mission type : {Mission::REACH_PVE_LEVEL, Mission::NUMBER_OF_PVE_BATTLES, Mission::COLLECT_STAR_PVE}) {
    SCOPED_TRACE(static_cast<int>(type));
    DoIt(type);
    Run(1);
    EXPECT_TRUE(MapOpen());
    EXPECT_EQ(BattleStatsManager::instance().BattleMode(), eBattleMode::Pve);
    // Closed on each pass, so that MapOpen on the next one sees a map opened by that mission and
    // not the one left from before.
    Modes()->OnClickCloseBtn();
    Run(1);
  }
}

TEST_F(BattleShortcuts, TheRaidMissionWithoutTheGoldForASearchOnlySaysSo) {
  // No gold against a search cost of 500 puts the raid out of reach. Both are set by hand, so the
  // case does not rest on starting values.
  CurrencyManager::Instance()->SetGold(0);
  PVPManager::getInst()->CurrentSearchCost = 500;
  DoIt(Mission::NUMBER_OF_PVP_BATTLES, "Warning_GoldDeficit");
  Run(1);
  auto* box = Menus().FindMenu<ScreenHandler_MsgBoxWithIconUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->TxtContent->Text(), TextManager::GetInstance().GetText("Warning_GoldDeficit"));
  // The box takes the place of the choice of battle, which must not open behind it.
  EXPECT_EQ(Modes(), nullptr);
  box->OnClickYes();
  Run(1);
  EXPECT_EQ(Modes(), nullptr) << "yes only closes the box";
}

}  // namespace
