/*
 * Checks the arithmetic and the notifications of CurrencyManager against small tables written in
 * the fixture. Amounts go in through setters that clamp to a limit, so a test raises the limit
 * before it sets gold. Stamina is worked out lazily: the getters compare UpTime with the server
 * clock and credit the whole periods that passed. The price and split functions are static, yet
 * the fill-band price still reads the gold and the limit held by the singleton.
 */
#include "shop/currency/CurrencyManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "shop/ShopFixture.h"

using ConfigLib::testing::Cells;

namespace {

// The stamina, key, property and exchange tables are filled before each test body, so the expected
// numbers below follow from the rows here.
class Currencies : public shoptest::ShopFixture {
 protected:
  Currencies() {
    tables.Put("tStamina", {{"1", "10", "300"}});
    tables.Put("tKey", {{"1", "5", "3600", "3"}});
    tables.Put("tProperty", {{"TimeCvtCpSec", "1"},
                             {"TimeCvtCpMin", "2"},
                             {"TimeCvtCpHour", "20"},
                             {"TimeCvtCpDay", "260"},
                             {"TimeCvtCpWeek", "1500"},
                             {"SingleCsmLimit", "999"},
                             {"ShopRenovateDiamond", "20"},
                             {"ReviveDiamond", "10,20,40"},
                             {"TrainerExpRebateRatio", "0.8"},
                             {"TrainerUpgradeMaxSlaveCard", "6"},
                             {"WatchVideoNumber", "5"},
                             {"WatchVideoRewardDiamond", "2"},
                             {"SpreadAwardLimit", "10"},
                             {"InvitedAward", "[]"},
                             {"PvpFreeRefreshCd", "300"},
                             {"PvpDiamondRefresh", "5"}});
    // Cell 4 is the base rate, in units of the resource per diamond, and cells 5 to 7 scale it for
    // the three fill bands. For row 62 that gives 100, 50 and 25 gold a diamond.
    tables.Put("tResExchange",
               {Cells({{1, "62"}, {3, "10000"}, {4, "100"}, {5, "1"}, {6, "0.5"}, {7, "0.25"}}),
                Cells({{1, "63"}, {3, "10000"}, {4, "10"}, {5, "1"}, {6, "1"}, {7, "1"}})});
  }
  CurrencyManager& c = *CurrencyManager::Instance();
};

// One call of the gold event. heldDuringEvent is what Gold() returned inside the handler, which
// shows whether the event came before or after the store.
struct Heard {
  int32_t neo, old, max, heldDuringEvent;
  bool operator==(const Heard&) const = default;
};

TEST_F(Currencies, SettersClampAnnounceBeforeStoringAndReportOnlyChanges) {
  std::vector<Heard> heard;
  c.OnGoldChanged.Add(this, [&](int32_t neo, int32_t old, int32_t max) {
    heard.push_back({neo, old, max, c.Gold()});
  });

  // The limit is still 0, so 300 is clamped to 0. The handler runs all the same, which gives the
  // first entry of zeros.
  c.SetGold(300);
  EXPECT_EQ(c.Gold(), 0) << "before the start-up limits arrive every amount is 0";
  c.GoldLimit = 4000;
  c.SetGold(5000);
  EXPECT_EQ(c.Gold(), 4000);
  // Setting the amount already held still raises OnGoldChanged, but adds no line to Events(): the
  // handler hears four calls while the log gets two gold lines.
  c.SetGold(4000);
  c.SetGold(-20);
  EXPECT_EQ(heard, (std::vector<Heard>{
                       {0, 0, 0, 0}, {4000, 0, 4000, 0}, {4000, 4000, 4000, 4000}, {0, 4000, 4000, 4000}}));

  c.SetDiamonds(-5);
  EXPECT_EQ(c.Diamonds(), 0);
  c.SetDiamonds(2'147'483'647);
  EXPECT_EQ(c.Diamonds(), 2'147'483'647);
  c.SetMedals(-12);
  EXPECT_EQ(c.Medals(), -12) << "medals have no bounds";
  c.SetKeys(9);
  EXPECT_EQ(c.Keys(), 5) << "the key table's limit";
  c.CurStaminaInfo().SetPoints(40);
  EXPECT_EQ(c.CurStaminaInfo().Points(), 40) << "stamina is not clamped";

  EXPECT_EQ(Events(), (std::vector<std::string>{"Gold value=4000", "Gold value=0", "Diamond value=2147483647",
                                                "Medals value=-12", "Keys value=5", "Stamina value=40"}));
}

TEST_F(Currencies, TheKeyLimitIsReadOnceARun) {
  EXPECT_EQ(c.GetKeyMaxCount(), 5);
  EXPECT_EQ(c.KeyMaxCount, 5);
  c.GetKeyMaxCount();
  // KeyMaxCount keeps the first answer, so the second call does not go back to the table.
  EXPECT_EQ(tables.Reads("tKey"), 1);
}

TEST_F(Currencies, StaminaRefillsByWholePeriodsOfTheServerClock) {
  tables.Put("tPlayerLevel", {{"1", "100", "0", ""}, {"2", "200", "100", ""}});
  CityStatsManager::getInst()->SetPlayerExp(0);  // level 1 picks the stamina row
  StaminaInfo& stamina = c.CurStaminaInfo();
  stamina.UpTime = 1000;
  stamina.points = 4;
  // 950 s have passed since UpTime: three periods of 300 s make 4 + 3 = 7 points, UpTime moves to
  // 1900, and 50 s of the next period are served.
  SetNow(1950);
  EXPECT_EQ(c.GetSupplyToFullTime(), 250 + 300 * 2) << "three points came; the next in 250 s, then two more";
  EXPECT_EQ(stamina.UpTime, 1900);
  EXPECT_EQ(stamina.Points(), 7);
  EXPECT_EQ(c.GetNextStaminaLeftTime(), 250);
  EXPECT_EQ(c.StaminaLimit(), 10);

  // 5550 - 1900 = 3650 s, or twelve periods. The points stop at 10 but UpTime still moves by all
  // twelve, to 5500, so the countdown again reads 250.
  SetNow(1950 + 3600);
  EXPECT_EQ(c.GetNextStaminaLeftTime(), 250);
  EXPECT_EQ(stamina.Points(), 10) << "the refill stops at the level's maximum";
  EXPECT_EQ(c.GetSupplyToFullTime(), 0);

  stamina.points = 12;
  SetNow(1950 + 3600 + 100);
  c.GetNextStaminaLeftTime();
  EXPECT_EQ(stamina.Points(), 12) << "no whole period yet";
  // 300 s after 5500 one whole period is complete. The step that credits it also applies the
  // maximum, and 12 drops to 10.
  SetNow(1950 + 3600 + 250);
  c.GetNextStaminaLeftTime();
  EXPECT_EQ(stamina.Points(), 10) << "a refill step finding more than the maximum cuts it";
}

// Between two anchors the price runs along a straight line and the fraction is dropped. 3000 s
// lies between a minute at 2 and an hour at 20: 18 / 3540 * 2940 + 2 = 16.9, so 16. A minute
// exactly still costs the one-second price of 1.
TEST_F(Currencies, TimeIsPricedAlongTheAnchorLines) {
  struct Case {
    int32_t seconds;
    int32_t diamonds;
  } cases[] = {
      {-5, 0},      {0, 0},         {1, 1},
      {60, 1},      {61, 2},        {1800, 10},  // 18 / 3540 * 1740 + 2
      {3000, 16},   {3601, 20},     {80000, 241},
      {86401, 260}, {600000, 1488}, {1000000, 2445},  // past a week the day-to-week line keeps its slope
  };
  for (const Case& cs : cases)
    EXPECT_EQ(CurrencyManager::TimeToDiamond(cs.seconds), cs.diamonds) << cs.seconds;
}

TEST_F(Currencies, ResourcesArePricedByFillBands) {
  c.GoldLimit = 10000;
  c.SetGold(0);
  // Gold: rate 100, bands 1, 0.5 and 0.25: 1000 / 100 + 4000 / 50 + 5000 / 25 = 290.
  EXPECT_EQ(CurrencyManager::ResToDiamond(62, 2, 0), 290);
  // The second argument picks the target: 2 is a full store, 1 is half and 0 is a tenth. Half of
  // 10000 costs 1000 / 100 + 4000 / 50 = 90.
  EXPECT_EQ(CurrencyManager::ResToDiamond(62, 1, 0), 90);
  EXPECT_EQ(CurrencyManager::ResToDiamond(62, 0, 0), 10);
  // A third argument other than 0 is the amount to buy: 250 / 100 = 2.5, cut to 2.
  EXPECT_EQ(CurrencyManager::ResToDiamond(62, 0, 250), 2);
  c.SetGold(6000);
  // The 4000 missing from a full store all lie in the last band: 4000 / 25 = 160.
  EXPECT_EQ(CurrencyManager::ResToDiamond(62, 2, 0), 160);
  EXPECT_EQ(CurrencyManager::ResToDiamond(62, 1, 0), 1) << "already past the target";
  EXPECT_EQ(CurrencyManager::ResToDiamond(62, 0, 0), 1) << "a negative price is raised to 1";
  EXPECT_EQ(CurrencyManager::ResToDiamond(62, 7, 0), 1);

  // From an empty store: 1000 / 100 + 4000 / 50 + 1000 / 25.
  EXPECT_EQ(CurrencyManager::ResToDiamond(eResourceType::Gold, 6000), 130);
  EXPECT_EQ(CurrencyManager::ResToDiamond(eResourceType::Gold, 3000), 50);
  EXPECT_EQ(CurrencyManager::ResToDiamond(eResourceType::Gold, 50), 1);
  EXPECT_EQ(CurrencyManager::ResToDiamond(eResourceType::Faith, 1000), 100)
      << "no faith limit: the first band";
  EXPECT_EQ(CurrencyManager::ResToDiamond(eResourceType::Medal, 1000), 1) << "no exchange row";
}

// A store that fills up passes its surplus to the others: 1000 over three would be 333 each, but
// the first holds 100, so the other two share 900. Units that do not divide go to the earlier
// stores, as 1001 over two gives 501 and 500.
TEST_F(Currencies, ATotalIsSplitEvenlyUpToEachStoresCapacity) {
  using Stores = std::vector<CurrencyManager::Store>;
  using Shares = std::vector<std::pair<int32_t, int32_t>>;
  struct Case {
    int32_t total;
    Stores stores;
    Shares shares;
  } cases[] = {
      {1000, {{1, 100}, {2, 500}, {3, 1000}}, {{1, 100}, {2, 450}, {3, 450}}},
      {1001, {{1, 1000}, {2, 1000}}, {{1, 501}, {2, 500}}},
      {5000, {{1, 100}, {2, 500}}, {{1, 100}, {2, 500}}},  // the rest belongs to nobody
      {10, {}, {}},
      {8, {{1, 3}, {2, 9}, {3, 9}}, {{1, 3}, {2, 3}, {3, 2}}},
  };
  for (const Case& cs : cases) {
    Shares got;
    for (const auto& [uid, share] : CurrencyManager::SplitEvenly(cs.total, cs.stores))
      got.emplace_back(uid, share);
    // Sorted by uid, so the comparison does not depend on the order in which SplitEvenly returns
    // the shares.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, cs.shares) << cs.total;
  }
}

TEST_F(Currencies, ALoweredLimitCutsTheAmountAndAnnouncesIt) {
  c.GoldLimit = 5000;
  c.SetGold(4500);
  std::vector<Heard> heard;
  c.OnGoldChanged.Add(this, [&](int32_t neo, int32_t old, int32_t max) {
    heard.push_back({neo, old, max, 0});
  });
  // The arguments are the old and the new capacity of one building, and the limit moves by their
  // difference: 5000 - 2000 + 0 = 3000. The 4500 held no longer fits and is cut to 3000, with the
  // old amount reported in the event.
  c.ChangeStorageLimit(eResourceType::Gold, 2000, 0);  // a bank of 2,000 removed
  EXPECT_EQ(c.GoldLimit, 3000);
  EXPECT_EQ(c.Gold(), 3000);
  EXPECT_EQ(heard, (std::vector<Heard>{{3000, 4500, 3000, 0}}));

  c.FaithLimit = 100;
  c.ChangeStorageLimit(eResourceType::Faith, 0, 400);
  EXPECT_EQ(c.FaithLimit, 500);
  c.ChangeStorageLimit(eResourceType::Supplies, 0, 400);
  EXPECT_EQ(c.SuppliesLimit, 0) << "supplies follow the start-up limit only";
}

}  // namespace
