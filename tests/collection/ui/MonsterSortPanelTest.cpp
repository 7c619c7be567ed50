/*
 * Checks the panel in which a player chooses how monsters are sorted and which kinds are shown.
 * Taps on its buttons change the shared MonsterSortLogic settings at once, but only the sort
 * button writes them to the store. The panel reports sort and close presses through the one pair
 * of handlers that its owner registered. The tests compare three things: the sprites of the
 * buttons, the settings in memory and what a fresh settings instance loads.
 */
#include "collection/ui/MonsterSortUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/model/MonsterSortLogic.h"
#include "collection/ui/SlotFixture.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "net/accounts/AccountManager.h"
#include "ui/MenuManager.h"

namespace {

using S = eMonsterSortShowHide;

class MonsterSortPanel : public collectiontest::SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    AccountManager::instance().AccountInfo().SetUId(42);
  }
  // Both singletons outlive a test, so they are released here to keep its choices and account from
  // the next one.
  void TearDown() override {
    MonsterSortLogic::ReleaseInstance();
    AccountManager::ReleaseInstance();
    SlotFixture::TearDown();
  }
  // Opens the panel as an owner does, with handlers that count.
  MonsterSortUI* Open(int& sorts, int& closes) {
    auto* panel = Registry().CreateMenu<MonsterSortUI>(true);
    if (!panel) return nullptr;
    // The handlers hold references to the caller's counters, so these must live as long as the
    // panel can still be pressed. Registering replaces the earlier pair.
    panel->RegFun([&sorts] { ++sorts; }, [&closes] { ++closes; });
    Run(0.5f);
    return panel;
  }
  static bool Lit(engine::Button* button) {
    // A button's state is read from its sprite's name, so renaming the chip sprite breaks this
    // check.
    return button->Object().GetComponent<engine::UIImage>()->GetSprite()->name == "ui_chip_on";
  }
  MonsterSortLogic& Settings() { return MonsterSortLogic::Instance(); }
};

TEST_F(MonsterSortPanel, TogglesWriteTheSettingsAndSortSavesThemForTheNextLaunch) {
  int sorts = 0, closes = 0;
  MonsterSortUI* panel = Open(sorts, closes);
  ASSERT_TRUE(panel && panel->m_MonsterSortUIController);
  MonsterSlotsSortController& choices = *panel->m_MonsterSortUIController;
  EXPECT_TRUE(Lit(choices.m_BtnLevel.Get())) << "level, descending by default";
  EXPECT_TRUE(Lit(choices.m_BtnDescending.Get()));
  EXPECT_TRUE(Lit(choices.m_BtnTank.Get())) << "every kind is shown";

  m_Player.Tap("Rarities/SR");
  m_Player.Tap("Classes/Tank");
  m_Player.Tap("Criteria/HP");
  m_Player.Tap("Bottom/Ascending");
  // The flags say what is hidden: 1 means hidden, which is why the SR button is no longer lit
  // below.
  EXPECT_EQ(Settings().SortShowHide().at(static_cast<size_t>(S::eSortShowHide_SR)), 1);
  EXPECT_EQ(Settings().SortShowHide().at(static_cast<size_t>(S::eSortShowHide_Rider)), 0);
  EXPECT_EQ(Settings().SortShowHide().at(static_cast<size_t>(S::eSortShowHide_Tank)), 1);
  EXPECT_EQ(Settings().ItemSortBy(), eMonsterSortBy::eSortBy_HP);
  EXPECT_EQ(Settings().SortWay(), eMonsterSortWay::eSortWay_Ascending);
  EXPECT_FALSE(Lit(choices.m_BtnSR.Get()));
  EXPECT_TRUE(Lit(choices.m_BtnHP.Get()));
  EXPECT_FALSE(Lit(choices.m_BtnLevel.Get()));
  EXPECT_TRUE(Lit(choices.m_BtnAscending.Get()));
  EXPECT_FALSE(Lit(choices.m_BtnDescending.Get()));

  // Pressing the current criterion keeps it; closing tells the owner and saves nothing.
  m_Player.Tap("Criteria/HP");
  EXPECT_TRUE(Lit(choices.m_BtnHP.Get()));
  m_Player.Tap("Pop/Close");
  EXPECT_EQ(closes, 1);
  // The new choices are in memory by now, but closing must not write them.
  EXPECT_FALSE(m_Store.Has(Settings().SaveKey()));

  // The close press merely called the counting handler, so the panel is still there to be tapped.
  m_Player.Tap("Bottom/Sort");
  EXPECT_EQ(sorts, 1);
  // With the old instance gone, the values checked next can come only from the store.
  MonsterSortLogic::ReleaseInstance();  // as the next launch would
  EXPECT_EQ(Settings().ItemSortBy(), eMonsterSortBy::eSortBy_HP);
  EXPECT_EQ(Settings().SortWay(), eMonsterSortWay::eSortWay_Ascending);
  EXPECT_EQ(Settings().SortShowHide().at(static_cast<size_t>(S::eSortShowHide_Tank)), 1);
}

TEST_F(MonsterSortPanel, OnlyTheLastOwnerHearsThePanelAndOnceForEachPress) {
  int firstSorts = 0, firstCloses = 0, sorts = 0, closes = 0;
  ASSERT_TRUE(Open(firstSorts, firstCloses));
  m_Player.Tap("Pop/Close");
  // The panel was opened three times in all, yet each press below counts once and only for the
  // later owner. The first owner's single close dates from before the handlers changed.
  Open(sorts, closes);
  Open(sorts, closes);  // the same owner opens it twice
  m_Player.Tap("Bottom/Sort");
  m_Player.Tap("Pop/Close");
  EXPECT_EQ(firstSorts, 0);
  EXPECT_EQ(firstCloses, 1);
  EXPECT_EQ(sorts, 1);
  EXPECT_EQ(closes, 1);

  Registry().FindMenu<MonsterSortUI>()->ClearFun();
  m_Player.Tap("Bottom/Sort");
  EXPECT_EQ(sorts, 1);
  EXPECT_TRUE(m_Store.Has(Settings().SaveKey())) << "the press still saves";
}

TEST_F(MonsterSortPanel, AnyNonZeroFlagShowsAsHiddenAndAShortSavedListGrows) {
  // N is at index 0, so its flag is 2, which isn't a regular value but still counts as hidden.
  Settings().SetSortShowHide({2, 0, 0});  // saved before every flag existed, with an odd value
  int sorts = 0, closes = 0;
  MonsterSortUI* panel = Open(sorts, closes);
  ASSERT_TRUE(panel && panel->m_MonsterSortUIController);
  MonsterSlotsSortController& choices = *panel->m_MonsterSortUIController;
  EXPECT_FALSE(Lit(choices.m_BtnN.Get()));
  EXPECT_TRUE(Lit(choices.m_BtnRaider.Get()));
  // A tap on a hidden kind sets its flag to 0, so the odd 2 becomes 0 and not 1.
  m_Player.Tap("Rarities/N");
  m_Player.Tap("Classes/Raider");
  // The three saved flags have grown to 15, with zeros for the added ones. The only 1 is from the
  // Raider button, whose flag is named Rider.
  std::vector<int32_t> expected(15, 0);
  expected.at(static_cast<size_t>(S::eSortShowHide_Rider)) = 1;
  EXPECT_EQ(Settings().SortShowHide(), expected);
  EXPECT_TRUE(Lit(choices.m_BtnN.Get()));
}

}  // namespace
