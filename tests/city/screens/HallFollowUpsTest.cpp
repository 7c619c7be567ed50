// What follows a city hall's upgrade and a player level-up: the unlock notice and what closing it starts, the
// level-up rewards popup and what its confirm continues, the one-line level notice and the land screen. The
// screens are made from the shipped layouts over a live city simulation.

#include <gtest/gtest.h>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/BuildingUnlockItem.h"
#include "city/scene/CityObjManager.h"
#include "city/scene/CityStatsManager.h"
#include "city/scene/RegionManager.h"
#include "city/screens/ScreenHandler_BuildingLevelUpUI.h"
#include "city/screens/ScreenHandler_BuildingUnlock.h"
#include "city/screens/ScreenHandler_UnlockRegionUI.h"
#include "collection/model/CardManager.h"
#include "datatables/BuildingTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "platform/ImageCodec.h"
#include "protocol/city/RegionCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "shop/rewards/PlayerLevelUpUI.h"
#include "support/battle/PackedTexts.h"
#include "textidx/Unlocks.h"
#include "ui/MenuManager.h"

namespace {

using namespace TorvProtocol;
using buildingtest::BuildingFixture;

// The menus, the queued requests, the opened regions and the currency are shared instances that
// outlast a single test. The constructor clears the first three so that nothing from an earlier
// suite shows through, and the destructor clears all four for whatever runs next.
class HallFollowUps : public BuildingFixture {
 protected:
  HallFollowUps() {
    m_Library.AddContentFolders(battletest::PackedContent::Folder());
    m_Scene.SetTemplates(&m_Library);
    platform::InstallImageCodec();  // the theme's pictures are SVG
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    RegionManager::Instance()->Reset();
    // Three regions count as open before each test. The level 3 hall used below adds two more, so
    // five regions, or the list 2, 7, 12, 6, 8, mean that its follow-up ran exactly once.
    RegionManager::Instance()->SetUnlockInfo({2, 7, 12});
  }
  ~HallFollowUps() override {
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
    RegionManager::Instance()->Reset();
    CurrencyManager::Instance()->Reset();
  }

  static MenuManagerTorv& Menus() { return *MenuManagerTorv::Instance(); }

  // A city hall at its new level, unveiled: the building the follow-ups belong to.
  BuildingHandler& UpgradedHall(int32_t level) {
    BuildingHandler& hall = Make(Record(1, eBuildingID::City_Hall, level, 23, 21));
    // The screens and replies under test are handed no building, so the shared stats have to name
    // the hall before any of them is opened.
    Stats().CurUpBuilding = hall.UId();
    return hall;
  }

  ScreenHandler_BuildingUnlock& OpenUnlock(bool needWait) {
    auto* unlock = Menus().CreateMenu<ScreenHandler_BuildingUnlock>(true);
    // A gtest ASSERT returns without a value and cannot be used in a function that returns a
    // reference. Throwing ends the test here instead of dereferencing null.
    if (!unlock) throw std::runtime_error("no unlock screen");
    unlock->ShowScreen();
    unlock->RefreshUI(needWait);
    return *unlock;
  }

  // Each step advances 33 ms but is counted as a thirtieth of a second, so slightly less time
  // passes than asked: Run(3.0f) makes about 90 steps, or 2.97 s. Keep a check on a delay clear of
  // its exact moment.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }

  // The regions a hall's follow-up opened (a level's regions open 2.2 s after it starts).
  static size_t OpenRegions() { return RegionManager::Instance()->MyUnlockInfo().size(); }

  engine::TemplateLibrary m_Library;
};

// Builds a table row in which counts[i] is the number of such buildings allowed at hall level i +
// 1. UnlockLevel is derived from the counts, so the two cannot disagree.
ConfigLib::BuildingCommonData Kind(int menuType, std::vector<std::int16_t> counts) {
  ConfigLib::BuildingCommonData row;
  row.MenuType = menuType;
  row.UnlockNum = std::move(counts);
  // The loop stops at the first level that allows one, because UnlockLevel is then no longer 0:
  // {0, 0, 0, 1} gives 4 and {6, 10, 20, 24} gives 1. Counts that are all zero leave it at 0.
  for (size_t i = 0; i < row.UnlockNum.size() && row.UnlockLevel == 0; ++i)
    if (row.UnlockNum[i] >= 1) row.UnlockLevel = static_cast<int>(i) + 1;
  return row;
}

// At level 4 the house goes from 20 to 24, an increase of 4, and the hospital from 0 to its first,
// which makes it new. The other three drop out: one has menu type 0, one stays at 1, and one
// starts at level 5. The house is passed in first, so the expected order shows that new kinds are
// moved ahead.
TEST(BuildingUnlockList, NewKindsComeFirstThenTheIncreasesAndKindsOutsideTheMenuNever) {
  const ConfigLib::BuildingCommonData house = Kind(1, {6, 10, 20, 24});
  const ConfigLib::BuildingCommonData hospital = Kind(5, {0, 0, 0, 1});
  const ConfigLib::BuildingCommonData hidden = Kind(0, {0, 0, 0, 5});
  const ConfigLib::BuildingCommonData same = Kind(2, {1, 1, 1, 1});
  const ConfigLib::BuildingCommonData later = Kind(2, {0, 0, 0, 0, 1});
  auto list = ScreenHandler_BuildingUnlock::UnlockedAt(4, {&house, &hidden, &same, &hospital, &later});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].row, &hospital);
  EXPECT_TRUE(list[0].isNew);
  EXPECT_EQ(list[1].row, &house);
  EXPECT_FALSE(list[1].isNew);
  EXPECT_EQ(list[1].increase, 4);
  // Level 0 has no count to look up, so the list must come back empty.
  EXPECT_TRUE(ScreenHandler_BuildingUnlock::UnlockedAt(0, {&house, &hospital}).empty());
}

TEST_F(HallFollowUps, TheListWaitsForTheUnveilingFromTheBuildingAndComesAtOnceFromTheRewards) {
  UpgradedHall(3);
  ScreenHandler_BuildingUnlock& waiting = OpenUnlock(true);
  // The window has to open somewhere between the two checks, roughly 2.3 s to 2.7 s after the
  // refresh. The menu itself exists from the start; it is its Window that stays inactive.
  Run(2.3f);
  EXPECT_FALSE(waiting.Window->ActiveSelf());
  Run(0.4f);
  ASSERT_TRUE(waiting.Window->ActiveSelf());
  // The expectation is computed from the shipped tables with the same function the previous test
  // pins down, so a change of the tables does not break this test. It needs more than one entry
  // for the width below to say anything about spacing.
  const auto expected = ScreenHandler_BuildingUnlock::UnlockedAt(3, Registry().AllBuildings());
  ASSERT_GT(expected.size(), 1u);
  EXPECT_EQ(waiting.Idx, static_cast<int32_t>(expected.size()));
  // The scrolled content is 10 wide plus 112 for each item, so two items make 234.
  EXPECT_FLOAT_EQ(waiting.Content->GetComponent<engine::RectTransform>()->SizeDelta().x,
                  10 + 112 * static_cast<float>(expected.size()));
  auto* first = waiting.Content->Child(0).GetComponent<BuildingUnlockItem>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->NewTip->ActiveSelf(), expected.front().isNew);
  waiting.OnClickConfirm();

  ScreenHandler_BuildingUnlock& atOnce = OpenUnlock(false);
  // One frame is enough when the caller does not ask for the wait.
  Advance(33);
  EXPECT_TRUE(atOnce.Window->ActiveSelf());
}

// However the notice goes, the hall's new regions open, and only once.
TEST_F(HallFollowUps, ConfirmBackKeyAndAnEmptyListEachOpenTheHallsRegionsOnce) {
  // The close functions capture nothing, which lets the lambdas convert to plain function
  // pointers.
  struct Case {
    const char* how;
    bool secondHall;  // two halls give no city hall level, so nothing is listed
    void (*close)(ScreenHandler_BuildingUnlock&);
  };
  // Confirming twice must not open the regions twice, the back key must report that it was
  // handled, and for the empty list nothing is pressed because the notice has to go by itself.
  const Case cases[] = {
      {"confirm", false, [](ScreenHandler_BuildingUnlock& s) { s.OnClickConfirm(), s.OnClickConfirm(); }},
      {"back key", false, [](ScreenHandler_BuildingUnlock& s) { EXPECT_TRUE(s.HandleDeviceBack()); }},
      {"empty list", true, [](ScreenHandler_BuildingUnlock&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // A hall left from the previous case would count as a second one and empty the list, so the
    // registry starts again each time, and the region list goes back to its three.
    Registry().Reset();
    RegionManager::Instance()->SetUnlockInfo({2, 7, 12});
    UpgradedHall(3);
    if (c.secondHall) Make(Record(99, eBuildingID::City_Hall, 1, 10, 10));
    ScreenHandler_BuildingUnlock& unlock = OpenUnlock(false);
    Advance(33);
    c.close(unlock);
    // Long enough for the 2.2 s after which a level's regions open.
    Run(3.0f);
    EXPECT_EQ(Menus().FindMenu<ScreenHandler_BuildingUnlock>(), nullptr);
    // The new regions are appended in order, so opening them a second time would show up as
    // repeated entries.
    EXPECT_EQ(RegionManager::Instance()->MyUnlockInfo(), (std::vector<int32_t>{2, 7, 12, 6, 8}));
  }
}

TEST_F(HallFollowUps, TheLevelNoticeClosesItselfAfterItsLastShowing) {
  // The texts are declared before the scoped services that point to them, so the services are put
  // back before the texts are destroyed. Copying the installed set first keeps every other service
  // as it was.
  battletest::PackedTexts texts{m_Content};
  engine::ServiceSet set = engine::Services::Installed();
  set.resources = &texts;
  engine::ScopedServices withTexts(set);
  ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
  BuildingHandler& house = Make(Record(8, eBuildingID::House, 3, 10, 10));
  Registry().GoToNormal(house);
  Registry().ShowLevelUpAni();
  auto* notice = Menus().FindMenu<ScreenHandler_BuildingLevelUpUI>();
  ASSERT_NE(notice, nullptr);
  // The table's model name read as a text (the house's model name has none), the upgrade label, the level:
  // the kind's name does not stand in for it.
  const TextManager& words = TextManager::GetInstance();
  const auto* row = ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(house.BId());
  ASSERT_NE(row, nullptr);
  // The kind's name does have a text. Without this the comparison below could not tell a label
  // that leaves the name out from one whose name is merely empty.
  ASSERT_FALSE(words.GetText(row->NameTag).empty());
  EXPECT_EQ(notice->Info->Text(),
            words.GetText(row->ConfigFile) + words.GetText(TextIdx::Monster_Label_UpgradeLevel) + "3");
  // The second showing comes 1.5 s after the first. The notice is still up 2 s after the second
  // and gone half a second later, so its life is counted from the last showing; counted from the
  // first, it would have ended before the check at 3.5 s.
  Run(1.5f);
  Registry().ShowLevelUpAni();
  Run(2.0f);
  EXPECT_NE(Menus().FindMenu<ScreenHandler_BuildingLevelUpUI>(), nullptr) << "counted again from the second";
  Run(0.5f);
  EXPECT_EQ(Menus().FindMenu<ScreenHandler_BuildingLevelUpUI>(), nullptr);
}

// --- the level-up rewards

class LevelUpRewards : public HallFollowUps {
 protected:
  // Gold is capped at GoldLimit, so the limit is raised well above the amounts used in these
  // tests.
  LevelUpRewards() { CurrencyManager::Instance()->GoldLimit = 100000; }
  // Callers pass *Reply(...), and that temporary lives only until the handler returns, so whatever
  // the popup shows on later frames has to be taken from it during the call.
  static std::shared_ptr<R_GetUpgradeRewards> Reply(ResData gained, std::vector<GeneralCardData> cards) {
    auto reply = std::make_shared<R_GetUpgradeRewards>();
    reply->sAddSource = gained;
    // The totals are unrelated to the gain on purpose: a client that added the gain itself would
    // not arrive at 4000 gold.
    reply->sRes = ResData{.Gold = 4000, .Faith = 100, .Diamond = 50, .Medals = 0};
    reply->sCards = std::move(cards);
    return reply;
  }
  static PlayerLevelUpUI* Popup() { return Menus().FindMenu<PlayerLevelUpUI>(); }
  static bool Shown(const engine::Ref<PlayerLevelUpReward>& item) { return item->Object().ActiveSelf(); }
};

TEST_F(LevelUpRewards, OnlyWhatWasAddedShowsAndTheCardItemsFollowTheCards) {
  NetworkGame::ResponseGetPlayerLevUpRewards(*Reply({.Gold = 500}, {{4001, 2}, {4002, 1}}));
  PlayerLevelUpUI* popup = Popup();
  ASSERT_NE(popup, nullptr);
  Advance(33);
  EXPECT_TRUE(Shown(popup->RewardGold));
  EXPECT_EQ(popup->RewardGold->TextNum->Text(), "500");
  EXPECT_FALSE(Shown(popup->RewardFaith));
  EXPECT_FALSE(Shown(popup->RewardDiamond));
  EXPECT_FALSE(Shown(popup->RewardMedal));
  // The layout has four card items. Two cards fill the first two in the order of the reply, and
  // the rest are hidden.
  ASSERT_EQ(popup->RewardList.size(), 4u);
  EXPECT_TRUE(Shown(popup->RewardList[0]) && Shown(popup->RewardList[1]));
  EXPECT_FALSE(Shown(popup->RewardList[2]) || Shown(popup->RewardList[3]));
  EXPECT_EQ(popup->RewardList[1]->TextNum->Text(), "1");
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 4000) << "the reply's totals stand";
}

TEST_F(LevelUpRewards, AfterABuildingTheRewardsWaitForItsOwnCompletion) {
  Stats().BuildingComplete = true;
  Stats().IsPlayLevUp = true;
  NetworkGame::ResponseGetPlayerLevUpRewards(*Reply({.Diamond = 9}, {}));
  // The reply clears this mark at once, while BuildingComplete stays set until the rewards are
  // shown.
  EXPECT_FALSE(Stats().IsPlayLevUp);
  Run(2.3f);
  EXPECT_TRUE(Stats().BuildingComplete);
  // The popup already exists during the wait; just its panel is held back.
  EXPECT_FALSE(Popup()->m_PopPanel->IsShown());
  Run(0.4f);
  EXPECT_FALSE(Stats().BuildingComplete);
  EXPECT_TRUE(Shown(Popup()->RewardDiamond));
}

TEST_F(LevelUpRewards, ConfirmingAfterAHallUpgradeOpensTheUnlockNoticeAtOnce) {
  UpgradedHall(3);
  // This mark is what sends the confirm to the unlock notice. The next test leaves it unset and
  // gets the regions without a notice in between.
  Stats().IsCityHallUpComplete = true;
  NetworkGame::ResponseGetPlayerLevUpRewards(*Reply({.Gold = 2000}, {}));
  Advance(33);
  Popup()->OnClickConfirm();
  EXPECT_FALSE(Stats().IsCityHallUpComplete);
  EXPECT_EQ(Popup(), nullptr);
  auto* unlock = Menus().FindMenu<ScreenHandler_BuildingUnlock>();
  ASSERT_NE(unlock, nullptr);
  Advance(33);
  EXPECT_TRUE(unlock->Window->ActiveSelf());
}

TEST_F(LevelUpRewards, TheBackKeyConfirmsAndAnotherBuildingGetsItsFollowUp) {
  UpgradedHall(3);
  NetworkGame::ResponseGetPlayerLevUpRewards(*Reply({.Medals = 3}, {}));
  Advance(33);
  EXPECT_TRUE(Popup()->HandleDeviceBack());
  EXPECT_EQ(Popup(), nullptr);
  // The regions open 2.2 s after the confirm, so three open regions have become five by now.
  Run(2.5f);
  EXPECT_EQ(OpenRegions(), 5u) << "the hall's own follow-up, as after any other building";
}

TEST_F(LevelUpRewards, AReplyWithoutCurrencyGoesStraightOnAndStillAddsItsCards) {
  UpgradedHall(3);
  Stats().IsCityHallUpComplete = true;
  Stats().IsPlayLevUp = true;
  Stats().BuildingComplete = true;
  // With nothing gained in currency no popup is made, so the reply itself has to do what the popup
  // would have done: clear all three marks and open the unlock notice. Otherwise the chain would
  // stop here.
  NetworkGame::ResponseGetPlayerLevUpRewards(*Reply({}, {{4001, 2}}));
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(Stats().IsPlayLevUp);
  EXPECT_FALSE(Stats().BuildingComplete);
  EXPECT_FALSE(Stats().IsCityHallUpComplete);
  EXPECT_NE(Menus().FindMenu<ScreenHandler_BuildingUnlock>(), nullptr);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(4001), 2);
}

// --- the land screen

class LandScreen : public HallFollowUps {
 protected:
  LandScreen() { CurrencyManager::Instance()->GoldLimit = 100000; }
  ScreenHandler_UnlockRegionUI& Open(int32_t gold, int32_t population) {
    // Gold and population are set before InitInfo, because the tests read the labels' colours
    // right after Open without running a frame.
    CurrencyManager::Instance()->SetGold(gold);
    Stats().SetPopulation(population);
    auto* screen = Menus().CreateMenu<ScreenHandler_UnlockRegionUI>(true);
    if (!screen) throw std::runtime_error("no land screen");
    screen->InitInfo(RegionManager::Instance()->GetUnlockableRegionIdx(),
                     RegionManager::Instance()->GetUnlockOrder());
    return *screen;
  }
  // Counts the unlock commands still queued. Requests of other types fail the cast and add
  // nothing.
  static size_t UnlocksSent() {
    size_t sent = 0;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      sent += dynamic_cast<R_UnlockRegion*>(request.get()) ? 1 : 0;
    return sent;
  }
  // Normal and warning colours are told apart by green alone: white has 1, red close to 0.
  static bool Red(const engine::Ref<engine::Label>& label) { return label->GetColor().g < 0.5f; }
};

// Requirements are a JSON array whose numbers are written as strings. The entry with id 62 is the
// gold, wherever it stands; an array without it, or an object in place of the array, gives 0
// instead of an error.
TEST(LandRequirement, TheGoldIsTheAmountOfItsIdOrNothing) {
  EXPECT_EQ(ScreenHandler_UnlockRegionUI::GoldOf(R"([{"id":"4001","num":"3"},{"id":"62","num":"2000"}])"),
            2000);
  EXPECT_EQ(ScreenHandler_UnlockRegionUI::GoldOf(R"([{"id":"4001","num":"3"}])"), 0);
  EXPECT_EQ(ScreenHandler_UnlockRegionUI::GoldOf(R"({"id":"62","num":"2000"})"), 0);
  EXPECT_EQ(ScreenHandler_UnlockRegionUI::GoldOf(""), 0);
}

TEST_F(LandScreen, ExactlyEnoughIsEnoughAndPaysAtOnce) {
  // Row 2 must be the row that GetUnlockOrder selects with the fixture's three open regions, since
  // the screen's price is compared with it. Changing those regions can break this test and the
  // next.
  const ConfigLib::RegionData& row = ConfigLib::ConfigLibInterface::Instance().GetRegionData(2);
  const int32_t price = ScreenHandler_UnlockRegionUI::GoldOf(row.Items);
  // With a price of 0 the checks on payment would pass without anything being paid.
  ASSERT_GT(price, 0);
  ScreenHandler_UnlockRegionUI& screen = Open(price, row.Population);
  EXPECT_EQ(screen.m_RegionIdx, RegionManager::Instance()->GetUnlockableRegionIdx());
  EXPECT_EQ(screen.TxtGoldRequired->Text(), std::to_string(price));
  EXPECT_FALSE(Red(screen.TxtGoldCur));
  EXPECT_FALSE(Red(screen.TxtPopCur));
  EXPECT_EQ(screen.MeetRequirement(), ScreenHandler_UnlockRegionUI::kMet);
  screen.ClickConfirmButton();
  // No reply is simulated, so the gold was taken when the button was pressed and the request is
  // still queued.
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 0) << "before the server answers";
  EXPECT_EQ(UnlocksSent(), 1u);
  EXPECT_EQ(Menus().FindMenu<ScreenHandler_UnlockRegionUI>(), nullptr);
}

TEST_F(LandScreen, AShortfallWarnsGoldFirstAndKeepsTheScreen) {
  const ConfigLib::RegionData& row = ConfigLib::ConfigLibInterface::Instance().GetRegionData(2);
  const int32_t price = ScreenHandler_UnlockRegionUI::GoldOf(row.Items);
  // Both amounts are one short, so the result also shows which shortfall is reported first.
  ScreenHandler_UnlockRegionUI& both = Open(price - 1, row.Population - 1);
  EXPECT_TRUE(Red(both.TxtGoldCur));
  EXPECT_TRUE(Red(both.TxtPopCur));
  EXPECT_EQ(both.MeetRequirement(), ScreenHandler_UnlockRegionUI::kGoldShort);
  both.ClickConfirmButton();
  EXPECT_EQ(UnlocksSent(), 0u);
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), price - 1);
  EXPECT_NE(Menus().FindMenu<ScreenHandler_UnlockRegionUI>(), nullptr);

  // Now the gold suffices and the population alone is short, which brings the second warning into
  // view.
  ScreenHandler_UnlockRegionUI& people = Open(price, row.Population - 1);
  EXPECT_FALSE(Red(people.TxtGoldCur));
  EXPECT_EQ(people.MeetRequirement(), ScreenHandler_UnlockRegionUI::kPopulationShort);
  people.ClickConfirmButton();
  EXPECT_EQ(UnlocksSent(), 0u);
}

TEST_F(LandScreen, WithoutARequirementRowNothingCanBeBought) {
  CurrencyManager::Instance()->SetGold(50000);
  auto* screen = Menus().CreateMenu<ScreenHandler_UnlockRegionUI>(true);
  ASSERT_NE(screen, nullptr);
  // Order 999 has no requirement row. The missing row must not be read as a price of 0, which the
  // 50000 gold would easily meet.
  screen->InitInfo(3, 999);
  screen->ClickConfirmButton();
  EXPECT_EQ(UnlocksSent(), 0u);
  EXPECT_EQ(CurrencyManager::Instance()->Gold(), 50000);
  // Opening and confirming together log the error exactly once.
  EXPECT_EQ(m_Log.Count(engine::LogLevel::eError, "No land can be opened now"), 1);
}

}  // namespace
