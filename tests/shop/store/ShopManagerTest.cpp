/*
 * Feeds server records to the shop manager over small tables and checks the crates, recruit slots
 * and medal goods it builds from the two. Fixed properties such as costs and limits come from the
 * tables, while current counts, stamps and sale windows come from the server. Asking for a crate's
 * remaining time also refills its free openings, so the order of calls matters in these tests. The
 * last test goes through the network requests instead and checks how their replies change the
 * currency totals.
 */
#include "shop/store/ShopManager.h"

#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "shop/ShopFixture.h"
#include "shop/currency/CurrencyManager.h"

using ConfigLib::testing::Cells;
using namespace TorvProtocol;

namespace {

// By column: 4 is the most free openings a crate can hold, 5 the seconds needed to regain one, 6
// the cost list as JSON and 9 the permanent flag.
std::vector<std::string> Crate(const char* id, const char* free, const char* time, const char* cost,
                               const char* permanent = "0") {
  return Cells({{0, id}, {1, "Name"}, {3, "icon"}, {4, free}, {5, time}, {6, cost}, {9, permanent}});
}

class Shop : public shoptest::ShopFixture {
 protected:
  Shop() {
    // Crate 1 refills hourly up to 2, crate 2 has no free openings and is permanent, and crate 3
    // may hold 1 but has no refill interval.
    tables.Put("tMonsterCrates",
               {Crate("1", "2", "3600", R"([{"id":"61","num":"30"},{"id":"62","num":"9"}])"),
                Crate("2", "0", "0", "[]", "1"), Crate("3", "1", "0", "[]")});
    tables.Put("tTrainer", {Cells({{0, "6000001"}, {2, "TC_1_Name"}, {3, "tc_1"}, {4, "1"}}),
                            Cells({{0, "6000002"}, {2, "TC_2_Name"}, {3, "tc_2"}, {4, "3"}})});
    // The only price row serves the star 1 trainer, so 6000001 can be priced and 6000002, with
    // star 3, cannot.
    tables.Put("tTrainerCardBuyPrice", {{"1", "1", "62", "2000"}});
    tables.Put("tMedal", {Cells({{0, "1"}, {2, "Keys"}, {6, "3"}, {7, "1.5"}, {8, "40"}})});
  }
  // The crates with server statuses whose stamps lie `ago` seconds before now.
  void Load(int32_t free1, int64_t ago) {
    const int64_t now = GameTime::GetSecTime();
    // The records and the table differ on purpose: crate 9 has a status but no row, and crate 2
    // has a row but no status.
    m.ParseMonsterDataFromServer(std::vector<CrateData>{{1, free1, now - ago}, {3, 0, now - ago}, {9, 5, 0}},
                                 std::vector<CrateActivityData>{{1, 10, 20}, {2, 30, 40}},
                                 NovicePackageData{99, 1});
  }

  // This is the shared instance, not a fresh object, so a test has to load the state it checks.
  ShopManager& m = *ShopManager::Instance();
};

TEST_F(Shop, CratesComeFromTheTableWithTheServersChancesAndWindows) {
  Load(1, 0);
  ASSERT_EQ(m.m_MonsterGachaDatas.size(), 3u);
  const GachaData& first = *m.GetMonsterGachaData(1);
  EXPECT_EQ(first.CostId, 61);
  EXPECT_EQ(first.Price, 30) << "only the first cost counts";
  EXPECT_EQ(first.CurFreeChances, 1);
  EXPECT_EQ(first.StartTime, 10);
  EXPECT_EQ(m.GetMonsterGachaData(2)->StartTime, 0) << "a permanent crate ignores sale windows";
  EXPECT_EQ(m.GetMonsterGachaData(2)->CostId, 0);
  EXPECT_EQ(m.GetMonsterGachaData(9), nullptr);
  EXPECT_EQ(m.GetMonsterFreeChanceLeftTime(9), -1);
  EXPECT_EQ(m.NoviceData.LeftTimes, 1);
  // Without records the crates are still rebuilt from the table, so crate 1 loses its free
  // opening, while the starter offer stays as it was.
  m.ParseMonsterDataFromServer(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(m.NoviceData.EndTime, 99) << "no starter record leaves the offer";
  EXPECT_EQ(m.GetMonsterGachaData(1)->CurFreeChances, 0);
}

TEST_F(Shop, FreeChancesRefillInWholePeriodsAndTheStampMovesAlsoWhenFull) {
  // With 7300 seconds gone, two whole periods of 3600 fit and 100 seconds are left over, so two
  // openings are regained and the next is 3500 away. Exactly 3600 seconds give one opening and
  // leave a full period to wait.
  struct Case {
    int32_t free;
    int64_t ago;
    int32_t after;
    int32_t left;
  } cases[] = {{0, 7300, 2, 3500}, {2, 7300, 2, 3500}, {0, 100, 0, 3500}, {1, 3600, 2, 3600}};
  for (const Case& c : cases) {
    Load(c.free, c.ago);
    // Read before the query below, because that call moves the stamp.
    const int64_t stamp = m.GetMonsterGachaData(1)->LastStampedTime;
    EXPECT_EQ(m.GetMonsterFreeChanceLeftTime(1), c.left) << c.free << " " << c.ago;
    EXPECT_EQ(m.GetMonsterGachaData(1)->CurFreeChances, c.after) << c.free << " " << c.ago;
    // The integer division keeps whole periods only: 7300 seconds move the stamp by 7200, so the
    // odd 100 still count toward the next opening.
    EXPECT_EQ(m.GetMonsterGachaData(1)->LastStampedTime, stamp + (c.ago / 3600) * 3600);
  }
}

TEST_F(Shop, ACrateWithoutARefillIntervalRefillsNothing) {
  // 100000 seconds hold 27 periods for crate 1, far more than the 2 it needs to be full, whereas
  // crate 3 has an interval of 0 to count with.
  Load(0, 100000);
  EXPECT_EQ(m.GetMonsterFreeChanceLeftTime(3), 0);
  EXPECT_EQ(m.GetMonsterGachaData(3)->CurFreeChances, 0);
  EXPECT_EQ(m.GetChancesToFullTime(), 0) << "crate 1 has filled up; crate 3 never will";
  EXPECT_EQ(m.GetMonsterGachaData(3)->CurFreeChances, 0);
}

TEST_F(Shop, TheBadgeAndHintLookOnlyAtCratesWithFreeOpenings) {
  Load(0, 100);
  EXPECT_FALSE(m.ShowRedPoint()) << "crate 2 is at its maximum of 0, which does not count";
  EXPECT_FALSE(m.HasFreeChance());
  // Crate 1 lacks two openings: the first comes after the remaining 3500 seconds and the second a
  // full period later.
  EXPECT_EQ(m.GetChancesToFullTime(), 3500 + 3600);
  Load(1, 100);
  EXPECT_TRUE(m.HasFreeChance());
  // One of two openings is enough for the hint, but the badge needs a crate that is full.
  EXPECT_FALSE(m.ShowRedPoint());
  Load(2, 100);
  // Crate 3 is still empty here, so a single full crate is enough for the badge.
  EXPECT_TRUE(m.ShowRedPoint());
  EXPECT_EQ(m.GetChancesToFullTime(), 0);
}

TEST_F(Shop, RecruitSlotsArePricedAndAFailingSlotKeepsTheOnesBefore) {
  m.ParseTcRecruitDataFromServer({{6000001, 2, 0}, {6000001, 1, 1}}, 500);
  ASSERT_EQ(m.TCRecruitDatas.size(), 2u);
  EXPECT_EQ(m.TCRecruitDatas[0].Price, 2000);
  EXPECT_EQ(m.TCRecruitDatas[0].ResType, 62);
  EXPECT_TRUE(m.TCRecruitDatas[1].SoldOut);
  EXPECT_EQ(m.NextRefreshRecruitTime, 500);
  // Slots are counted from 1 in this call, so 1 marks the entry at index 0.
  m.BuyTcSucceeded(1);
  EXPECT_TRUE(m.TCRecruitDatas[0].SoldOut);

  // The second slot fails on its missing price, which ends the parsing: the third is not added
  // although it could be priced, and the refresh time stays at 500 instead of becoming 900.
  m.ParseTcRecruitDataFromServer({{6000001, 1, 0}, {6000002, 1, 0}, {6000001, 1, 0}}, 900);
  EXPECT_EQ(m.TCRecruitDatas.size(), 1u) << "star 3 has no price row";
  EXPECT_FALSE(m.TCRecruitDatas[0].SoldOut);
  EXPECT_EQ(m.NextRefreshRecruitTime, 500);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "Exception in ParseTcRecruitDataFromServer: "), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "on data=6000002"), 1);
}

TEST_F(Shop, AnEmptyMedalListClearsAndAMissingOneChangesNothing) {
  m.ParseMedalDataFromServer(std::vector<MedalShopData>{{1, 77, 2}});
  ASSERT_EQ(m.MedalDatas.size(), 1u);
  // The limit of 3 and the period come from the table row, the count of 2 from the server's
  // record.
  EXPECT_EQ(m.MedalDatas[0].MaxCount, 3);
  EXPECT_EQ(m.MedalDatas[0].CurCount, 2);
  EXPECT_FLOAT_EQ(m.MedalDatas[0].Period, 1.5f);
  m.ParseMedalDataFromServer(std::nullopt);
  EXPECT_EQ(m.MedalDatas.size(), 1u);
  m.ParseMedalDataFromServer(std::vector<MedalShopData>{});
  EXPECT_TRUE(m.MedalDatas.empty());
}

// A shield, medal good or recruit the server turns down never happened: its totals are taken without a
// difference to report; one it sells is compared as any purchase.
TEST_F(Shop, ARefusedShieldMedalGoodOrRecruitTakesTheServersTotalsWithoutADifference) {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  currencies.SetDiamonds(200);
  currencies.SetDiamonds(140);  // the shield's local spend
  NetworkGame::RequestBuyShield(1);
  auto queued = TakeQueued();
  ASSERT_EQ(queued.size(), 1u);
  // Status 0 refuses the shield, so the jump from 140 back to the server's 200 is taken over
  // without a difference being logged.
  Answer(*queued[0],
         R"({"Status":0,"ShiledCooldownUntil":"99","Res":{"Gold":0,"Faith":0,"Diamond":200,"Medals":0}})");
  EXPECT_EQ(currencies.Diamonds(), 200) << "the spend is given back";
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 0);

  // A recruit the server does not sell (no card in the reply) gives its price back the same way.
  currencies.SetDiamonds(150);  // the recruit's local spend
  NetworkGame::RequestBuyTC(1);
  queued = TakeQueued();
  ASSERT_EQ(queued.size(), 1u);
  Answer(*queued[0], R"({"Res":{"Gold":0,"Faith":0,"Diamond":200,"Medals":0}})");
  EXPECT_EQ(currencies.Diamonds(), 200);
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 0);

  currencies.SetMedals(60);
  NetworkGame::RequestMedalShopBuy(1);
  queued = TakeQueued();
  ASSERT_EQ(queued.size(), 1u);
  Answer(*queued[0], R"({"Status":1,"Cards":[],"Res":{"Gold":0,"Faith":0,"Diamond":200,"Medals":100}})");
  // The log is counted from the start of the test, so 1 also confirms that neither refusal above
  // added a line. Here the local 60 medals meet the server's 100.
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 1) << "a sale whose totals differ is reported";
}

}  // namespace
