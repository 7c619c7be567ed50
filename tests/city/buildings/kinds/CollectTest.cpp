// The hall, a shrine and a factory pay what the economy library computes for their city at the server's
// time; gold and faith reach the totals when their icon lands (or when it is destroyed on the way), what is
// still flying counts against the room under the limit, and a full store takes only the room.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "city/buildings/BuildingFixture.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/buildings/ResFlyIcon.h"
#include "city/buildings/kinds/CityHallHanlder.h"
#include "city/buildings/kinds/FactoryHandler.h"
#include "city/buildings/kinds/ShrineHandler.h"
#include "city/economy/EconomyQueries.h"
#include "city/economy/EntryPoints.h"
#include "city/scene/CityObjManager.h"
#include "datatables/BuildingTables.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/city/CityCommands.h"
#include "shop/currency/CurrencyManager.h"

namespace buildingtest {
namespace {

namespace Lib = CityLib::CityLibUtility;

// A small city on roads: the hall is uid 1, a factory uid 7, houses 8 to 12 and a shrine uid 13.
const char* const kCity[] = {"1|1|2|23|21|2|0",         "2|51|1|20|21|2|0",        "3|28|1|23|25|1|0",
                             "4|30|1|20|13|2|0",        "5|15|1|23|10|4|0",        "6|18|1|20|10|4|0",
                             "7|3|1|28|2|3|0",          "8|2|2|20|18|4|0",         "9|2|1|22|18|4|0",
                             "10|2|2|28|17|3|0",        "11|2|1|28|21|3|0",        "12|2|1|28|23|3|0",
                             "13|4|1|28|25|3|0",        "14|100|1|27|0|1|0|1010",  "15|100|1|27|1|1|0|1010",
                             "16|100|1|27|2|1|0|1010",  "17|100|1|27|3|1|0|1010",  "18|100|1|27|4|1|0|1010",
                             "19|100|1|27|5|1|0|1010",  "20|100|1|27|6|1|0|1010",  "21|100|1|27|7|1|0|1010",
                             "22|100|1|27|8|1|0|1010",  "23|100|1|27|9|1|0|1010",  "24|100|1|27|10|1|0|1010",
                             "25|100|1|27|11|1|0|1010", "26|100|1|20|12|1|0|0001", "27|100|1|21|12|1|0|0101",
                             "28|100|1|22|12|1|0|0101", "29|100|1|23|12|1|0|0101", "30|100|1|24|12|1|0|0101",
                             "31|100|1|25|12|1|0|0101", "32|100|1|26|12|1|0|0101", "33|100|1|27|12|1|0|1110",
                             "34|100|1|27|13|1|0|1010", "35|100|1|27|14|1|0|1010", "36|100|1|27|15|1|0|1010",
                             "37|100|1|27|16|1|0|1010", "38|100|1|27|17|1|0|1010", "39|100|1|27|18|1|0|1010",
                             "40|100|1|27|19|1|0|1010", "41|100|1|20|20|1|0|0001", "42|100|1|21|20|1|0|0101",
                             "43|100|1|22|20|1|0|0101", "44|100|1|23|20|1|0|0101", "45|100|1|24|20|1|0|0101",
                             "46|100|1|25|20|1|0|0101", "47|100|1|26|20|1|0|0101", "48|100|1|27|20|1|0|1110",
                             "49|100|1|27|21|1|0|1010", "50|100|1|27|22|1|0|1010", "51|100|1|27|23|1|0|1010",
                             "52|100|1|27|24|1|0|1010", "53|100|1|27|25|1|0|1010", "54|100|1|27|26|1|0|1010",
                             "55|100|1|27|27|1|0|1010", "56|100|1|27|28|1|0|0010"};

class Collecting : public BuildingFixture {
 protected:
  static constexpr int64_t kHourMs = 3600 * 1000;

  Collecting() {
    std::vector<TorvProtocol::Text> texts(std::begin(kCity), std::end(kCity));
    CityObjManager& objects = CityObjManager::Instance();
    objects.ParseCityObjDataFromServer(texts);
    // A new city is computed twice: the hall and the shrines visit their houses from the second time on.
    Lib::ProcessAll(objects.CurCityObjDic(), Now());
    Lib::ProcessAll(objects.CurCityObjDic(), Now());
    CurrencyManager& totals = *CurrencyManager::Instance();
    totals.GoldLimit = totals.FaithLimit = totals.SuppliesLimit = 100000;
    totals.SetGold(0);
    totals.SetFaith(0);
    totals.SetSupplies(0);
  }
  ~Collecting() override { CityObjManager::ReleaseInstance(); }

  static int32_t Now() { return static_cast<int32_t>(GameTime::GetSecTime()); }
  template <class T>
  T& Building(int32_t uid) {
    auto* handler = dynamic_cast<T*>(&Make(CityObjManager::Instance().GetCityObjData(uid)));
    if (!handler) throw std::runtime_error("uid " + std::to_string(uid) + " has another kind");
    return *handler;
  }
  // A copy of the city, for what the library computes without touching the real records.
  static CityObjDic CityCopy() {
    CityObjDic copy;
    for (const auto& [uid, object] : CityObjManager::Instance().CurCityObjDic())
      copy.emplace(uid, std::make_shared<CityObjData>(*object));
    return copy;
  }
  void Fly() {
    for (int frame = 0; frame < 45; ++frame)
      Advance(1000 / 30);
  }
  static CurrencyManager& Totals() { return *CurrencyManager::Instance(); }
};

TEST_F(Collecting, AfterAnHourTheHallPaysWhatTheLibraryComputesWhenItsIconLands) {
  CityHallHanlder& hall = Building<CityHallHanlder>(1);
  Advance(kHourMs);
  CityObjDic copy = CityCopy();
  const int32_t expected = Lib::ProcessCollectGold(copy, Now(), 0, 100000);
  ASSERT_GT(expected, 0);
  EXPECT_FLOAT_EQ(hall.CollectableRes(), float(expected));
  EXPECT_TRUE(hall.IsCollectable());
  Advance(0);
  EXPECT_TRUE(hall.CollectBubble().Shown());
  hall.CollectRes();
  EXPECT_FALSE(hall.CollectBubble().Shown());
  EXPECT_EQ(Totals().Gold(), 0) << "gold arrives with its icon";
  EXPECT_EQ(ResFlyIcon::InFlight(62), expected);
  EXPECT_FALSE(hall.IsCollectable());
  EXPECT_TRUE(hall.BanCollect());
  Fly();
  EXPECT_EQ(Totals().Gold(), expected);
  EXPECT_EQ(ResFlyIcon::InFlight(62), 0);
  EXPECT_EQ(Lib::GetResourceContainerLocalStorage(hall.Data()), 0);
}

TEST_F(Collecting, AShrinePaysFaithAndAFactoryPaysSuppliesAtOnce) {
  ShrineHandler& shrine = Building<ShrineHandler>(13);
  FactoryHandler& factory = Building<FactoryHandler>(7);
  Fly();  // the bubble may come only a second after the start
  Advance(kHourMs);
  CityObjDic copy = CityCopy();
  const int32_t faith = Lib::ProcessCollectFaithShrine(copy, 13, Now(), 0, 100000);
  const int32_t supplies = Lib::ProcessCollectSupply(copy, 7, Now(), 0, 100000);
  ASSERT_GT(faith, 0);
  ASSERT_GT(supplies, 0);
  EXPECT_FLOAT_EQ(shrine.CollectableRes(), float(faith));
  EXPECT_FLOAT_EQ(factory.CollectableRes(), float(supplies));
  EXPECT_TRUE(shrine.IsCollectable());
  EXPECT_TRUE(factory.IsCollectable());
  shrine.CollectRes();
  factory.CollectRes();
  EXPECT_EQ(Totals().Supplies(), supplies);
  EXPECT_EQ(Totals().Faith(), 0);
  Fly();
  EXPECT_EQ(Totals().Faith(), faith);
  EXPECT_FALSE(factory.IsCollectable());
  EXPECT_EQ(Lib::GetFactoryLocalStorage(factory.Data()), 0);
}

// A collection's post leaves after the tap, often in the next second: it names the second its amount was
// computed at, so that the server computes the same amount.
TEST_F(Collecting, EachHarvestNamesTheSecondItsAmountWasComputedAt) {
  CityHallHanlder& hall = Building<CityHallHanlder>(1);
  ShrineHandler& shrine = Building<ShrineHandler>(13);
  FactoryHandler& factory = Building<FactoryHandler>(7);
  Fly();
  Advance(kHourMs);
  Advance(999 - GameTime::GetMilSecTime() % 1000);  // the last millisecond of a second
  const int32_t second = Now();
  ASSERT_GT(hall.CollectableRes(), 0);
  ASSERT_GT(shrine.CollectableRes(), 0);
  ASSERT_GT(factory.CollectableRes(), 0);
  hall.CollectRes();
  shrine.CollectRes();
  factory.CollectRes();
  Advance(1);
  std::vector<int32_t> uids;
  for (const auto& request : NetworkEngine::instance().TorvRequests()) {
    if (auto* harvest = dynamic_cast<TorvProtocol::R_HarvestRes*>(request.get())) {
      uids.push_back(harvest->cBUId);
      EXPECT_EQ(harvest->cTime, second);
    }
  }
  EXPECT_EQ(uids, (std::vector<int32_t>{1, 13, 7}));
}

TEST_F(Collecting, WithNineHundredOfAThousandGoldOnlyAHundredFliesAndTheRestStays) {
  CityHallHanlder& hall = Building<CityHallHanlder>(1);
  Totals().GoldLimit = 1000;
  Totals().SetGold(900);
  Advance(kHourMs);
  ASSERT_GT(hall.CollectableRes(), 100);
  const float before = hall.CollectableRes();
  hall.CollectRes();
  EXPECT_EQ(ResFlyIcon::InFlight(62), 100);
  EXPECT_FLOAT_EQ(hall.CollectableRes(), before - 100);
  EXPECT_TRUE(hall.IsCollectable()) << "the bubble stays while gold is left";
  EXPECT_TRUE(hall.ExceedLimit());
  Fly();
  EXPECT_EQ(Totals().Gold(), 1000);
}

TEST_F(Collecting, GoldInFlightCountsAgainstTheRoomOfTheNextCollection) {
  CityHallHanlder& hall = Building<CityHallHanlder>(1);
  Totals().GoldLimit = 1000;
  Totals().SetGold(700);
  Advance(kHourMs);
  ASSERT_GT(hall.CollectableRes(), 300);
  ResFlyIcon::Launch({0, 0, 0}, 62, 200, false);  // a reward already on its way
  hall.CollectRes();
  EXPECT_EQ(ResFlyIcon::InFlight(62), 300);
  Fly();
  EXPECT_EQ(Totals().Gold(), 1000);
}

// After a collection that took only the room, the limit test weighs what is left against the total as it
// stands: the gold or faith still flying is not counted twice, so a tap selects the building only while the
// remainder alone would still overflow.
TEST_F(Collecting, TheLimitTestAfterAPartialCollectionLeavesOutWhatIsStillFlying) {
  CityHallHanlder& hall = Building<CityHallHanlder>(1);
  ShrineHandler& shrine = Building<ShrineHandler>(13);
  Fly();  // the shrine's bubble may come only a second after the start
  Advance(kHourMs);
  struct Case {
    const char* name;
    IResCollector& collector;
    std::function<float()> held;
    int32_t& limit;
  };
  const Case cases[] = {{"hall", hall, [&] { return hall.CollectableRes(); }, Totals().GoldLimit},
                        {"shrine", shrine, [&] { return shrine.CollectableRes(); }, Totals().FaithLimit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float held = c.held();
    ASSERT_GE(held, 30);
    // Room for two thirds of the harvest: a third stays, less than the room, and two thirds fly.
    c.limit = int32_t(held * 2 / 3);
    c.collector.CollectRes();
    EXPECT_EQ(ResFlyIcon::InFlight(static_cast<int32_t>(c.collector.GetResType())), c.limit);
    EXPECT_FALSE(c.collector.ExceedLimit()) << "what is left fits the room the total leaves";
    Fly();
    EXPECT_TRUE(c.collector.ExceedLimit()) << "once landed, the total is full";
  }
}

TEST_F(Collecting, AnIconDestroyedOnTheWayCreditsOnceAndAnUnknownItemStillCounts) {
  ResFlyIcon* gold = ResFlyIcon::Launch({0, 0, 0}, 62, 250, false);
  ResFlyIcon* item = ResFlyIcon::Launch({0, 0, 0}, 987654, 3, true);  // no row in the tables
  ASSERT_TRUE(gold && item);
  m_Scene.DestroyImmediate(gold->Object());
  EXPECT_EQ(Totals().Gold(), 250);
  Fly();
  EXPECT_EQ(Totals().Gold(), 250);
  EXPECT_EQ(ResFlyIcon::InFlight(62), 0);
  EXPECT_EQ(ResFlyIcon::InFlight(987654), 0);
}

TEST_F(Collecting, AnUpgradeOfTheHallCreditsItsHarvestAtOnceAndTheLandingIconNothingMore) {
  CityHallHanlder& hall = Building<CityHallHanlder>(1);
  Advance(kHourMs);
  Totals().SetGold(50000);
  const int32_t gathered = int32_t(hall.CollectableRes());
  ASSERT_GT(gathered, 0);
  const int32_t cost = hall.GetNextLevelInfo()->GoldCost;
  Registry().UpgradeBuilding(&hall);
  EXPECT_EQ(ResFlyIcon::InFlight(62), 0);
  const int32_t afterUpgrade = Totals().Gold();
  EXPECT_EQ(afterUpgrade, 50000 + gathered - cost);
  Fly();
  EXPECT_EQ(Totals().Gold(), afterUpgrade) << "the landing icon credits nothing more";
  EXPECT_EQ(Lib::GetResourceContainerLocalStorage(hall.Data()), 0);
}

// A harvest still flying is already the server's: a command queued meanwhile carries it in its snapshot, so
// a reply whose totals hold it is no difference, and totals adopted meanwhile leave it to its icon, which
// credits it once.
TEST_F(Collecting, WhatIsStillFlyingIsInTheSnapshotAndNeverAdoptedTwice) {
  CityHallHanlder& hall = Building<CityHallHanlder>(1);
  Advance(kHourMs);
  Totals().SetGold(1000);
  ASSERT_GT(hall.CollectableRes(), 0);
  hall.CollectRes();
  const int32_t flying = ResFlyIcon::InFlight(62);
  ASSERT_GT(flying, 0);
  std::optional<TorvProtocol::ResData> snapshot;
  NetworkGame::SaveResources(snapshot);
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->Gold, 1000 + flying);

  engine::LogCapture log;
  TorvProtocol::ResData server = *snapshot;
  NetworkGame::ReconcileResources(140006, snapshot, server);
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 0);
  server.Gold += 5;  // a reward the server paid meanwhile
  NetworkGame::SetResources(server);
  EXPECT_EQ(Totals().Gold(), 1005);
  Fly();
  EXPECT_EQ(Totals().Gold(), 1000 + flying + 5);
}

TEST_F(Collecting, NothingIsDueBeforeTheMinimumOrOutsideTheWorkingStates) {
  CityHallHanlder& hall = Building<CityHallHanlder>(1);
  Advance(1000);
  EXPECT_LT(hall.CollectableRes(), hall.MinCollectableValue());
  EXPECT_FALSE(hall.IsCollectable());
  hall.CollectRes();
  hall.SetBuildingState(eBuildingState::ReadyToNormal);
  Advance(kHourMs);
  const float stale = hall.CollectableRes();
  EXPECT_LT(stale, hall.MinCollectableValue()) << "a hall waiting to be unveiled keeps its last value";
}

}  // namespace
}  // namespace buildingtest
