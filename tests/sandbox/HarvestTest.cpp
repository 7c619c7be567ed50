// A harvest moves what the economy library computes for the stored city at the second the client computed
// it (within what the server's clock and records allow), credits gold and faith, and leaves the building
// empty when the room allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Parse.h"
#include "base/Strings.h"
#include "city/economy/CityLibUtility.h"
#include "city/economy/EconomyQueries.h"
#include "city/economy/EntryPoints.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/city/CityCommands.h"
#include "protocol/session/AccountCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "support/SandboxProcess.h"
#include "support/battle/ContentBattle.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;
namespace Lib = CityLib::CityLibUtility;

// The starter city: the hall is uid 1, a factory uid 7 and a shrine uid 13.
class Harvest : public ::testing::Test {
 protected:
  // The clock stands still between steps, so that a test comparing two readings sees only what it skips.
  Harvest() : client(sandbox) {
    sandbox.Control("clock", "now=1800000000300");
    EXPECT_EQ(client.LogIn("device-h"), 200);
    R_GetListData lists;  // makes the new city's records
    EXPECT_EQ(client.Send({&lists}).Status, 200);
  }

  // An hour passes; the session is kept alive on the way, as a playing client keeps it.
  void SkipAnHour() {
    for (int step = 0; step < 3; ++step) {
      sandbox.Control("clock", "skip=1200000");
      R_GetListData touch;
      EXPECT_EQ(client.Send({&touch}).Status, 200);
    }
  }

  Json State() { return sandbox.AccountState(client.Uid); }
  int32_t NowSeconds() { return int32_t(sandbox.Control("clock", "skip=0")["now"].get<int64_t>() / 1000); }

  // The stored city as the client reads it from the building strings and the packed lists.
  static CityObjDic CityOf(const Json& state) {
    CityObjDic city;
    for (const Json& entry : state["Buildings"]) {
      std::vector<std::string> f = base::Split(entry.get<std::string>(), '|');
      auto object = std::make_shared<CityObjData>();
      auto at = [&](size_t i) { return *base::ParseNumber<int32_t>(f.at(i)); };
      object->UId = at(0);
      object->BId = at(1);
      object->Level = at(2);
      object->Pos = Dimension2D(at(3), at(4));
      object->Ori = static_cast<eFacing>(at(5));
      object->Var = f.size() > 6 ? f[6] : "0";
      const Lib::IntVector2 size = Lib::Constants_GetBuildingSizeFromBId(object->BId);
      object->Size = Dimension2D(size.m_X, size.m_Y);
      object->CurState = eBuildingState::Normal;
      city.emplace(object->UId, object);
    }
    Lib::CopyIntListInfoToCityObj(city, state["ListData"].get<std::vector<int32_t>>());
    return city;
  }

  // The gold the hall pays for a harvest computed at `second` on the stored city with the stored totals.
  static int32_t HallPays(const Json& state, int32_t second) {
    CityObjDic city = CityOf(state);
    return Lib::ProcessCollectGold(city, second, state["Resources"]["Gold"].get<int32_t>(),
                                   state["Resources"]["GoldLimit"].get<int32_t>());
  }

  // A harvest the client computed at `computedAt`, by default the sandbox's now.
  int32_t HarvestFlag(int32_t uid, std::optional<int32_t> computedAt = std::nullopt) {
    R_HarvestRes harvest;
    harvest.cBUId = uid;
    harvest.cTime = computedAt.value_or(NowSeconds());
    EXPECT_EQ(client.Send({&harvest}).Status, 200);
    return harvest.ResultFlag;
  }

  // The hall's harvest now pays what `paying` has gathered by now, as the client computes it. `other`, when
  // given, is the city as it would stand had the sandbox computed it otherwise: it must have gathered
  // another amount, or the test could not tell the two apart.
  void ExpectTheHallPays(CityObjDic& paying, CityObjDic* other = nullptr, const char* whyTheyDiffer = "") {
    const int32_t now = NowSeconds();
    const Json before = State();
    const int32_t have = before["Resources"]["Gold"].get<int32_t>();
    const int32_t limit = before["Resources"]["GoldLimit"].get<int32_t>();
    const int32_t expected = Lib::ProcessCollectGold(paying, now, have, limit);
    if (other) {
      ASSERT_NE(expected, Lib::ProcessCollectGold(*other, now, have, limit)) << whyTheyDiffer;
    }
    ASSERT_EQ(HarvestFlag(1), 0);
    EXPECT_EQ(State()["Resources"]["Gold"].get<int32_t>(), have + expected);
  }

  // A house's upgrade started now, and the city as the client holds it once the upgrade's time is up:
  // `atEnd` computed at the end second with the house at its new level, `late` at the new level too but not
  // computed there.
  struct EndedUpgrade {
    int32_t end = 0;
    int32_t level = 0;  // the house's level before the upgrade
    CityObjDic atEnd;
    CityObjDic late;
  };
  void StartUpgrade(int32_t house, EndedUpgrade& upgrade) {
    R_StartUpgrade start;
    start.cBUId = house;
    ASSERT_EQ(client.Send({&start}).Status, 200);
    ASSERT_EQ(start.ResultFlag, 0);
    const Json started = State();
    const std::vector<std::string> entry = base::Split(started["UpgradeTime"].at(0).get<std::string>(), '|');
    ASSERT_EQ(entry.at(0), std::to_string(house));
    upgrade.atEnd = CityOf(started);
    upgrade.late = CityOf(started);
    upgrade.level = upgrade.atEnd.at(house)->Level;
    m_Content.emplace(battletest::PackedContent::Folder());
    ConfigLib::ConfigLibInterface tables;
    const ConfigLib::BuildingLevelData* row =
        tables.GetTableBuildingLevelData(upgrade.atEnd.at(house)->BId, upgrade.level + 1);
    ASSERT_NE(row, nullptr);
    upgrade.end = *base::ParseNumber<int32_t>(entry.at(1)) + row->UpgradeTime;
    for (CityObjDic* city : {&upgrade.atEnd, &upgrade.late}) {
      city->at(house)->Level = upgrade.level + 1;
      city->at(house)->CurState = eBuildingState::ReadyToNormal;
    }
    Lib::ProcessAll(upgrade.atEnd, upgrade.end);
  }

  // The clock moves on to `second`, the session kept alive on the way by `KeepAlive` requests.
  template <typename KeepAlive>
  void SkipTo(int32_t second) {
    for (int32_t left = second - NowSeconds(); left > 0; left -= 1200) {
      sandbox.Control("clock", "skip=" + std::to_string(std::min(left, 1200) * 1000));
      KeepAlive touch;
      ASSERT_EQ(client.Send({&touch}).Status, 200);
    }
  }

  SandboxProcess sandbox;
  WireClient client;
  std::optional<battletest::PackedContent> m_Content;  // the tables, for the tests that read them
};

TEST_F(Harvest, AfterAnHourTheHallAndAShrinePayWhatTheLibraryComputesAndAreEmptied) {
  SkipAnHour();
  struct Case {
    int32_t uid;
    const char* total;
  };
  for (const Case& c : {Case{1, "Gold"}, Case{13, "Faith"}}) {
    SCOPED_TRACE(c.total);
    const Json before = State();
    CityObjDic city = CityOf(before);
    const int32_t now = NowSeconds();
    const int32_t have = before["Resources"][c.total].get<int32_t>();
    const int32_t limit = before["Resources"][std::string(c.total) + "Limit"].get<int32_t>();
    const int32_t expected = c.uid == 1 ? Lib::ProcessCollectGold(city, now, have, limit)
                                        : Lib::ProcessCollectFaithShrine(city, c.uid, now, have, limit);
    ASSERT_GT(expected, 0);
    ASSERT_EQ(HarvestFlag(c.uid), 0);
    const Json after = State();
    EXPECT_EQ(after["Resources"][c.total].get<int32_t>(), have + expected);
    EXPECT_EQ(Lib::GetResourceContainerLocalStorage(*CityOf(after).at(c.uid)), 0);
    // Nothing has gathered since: a second harvest moves nothing.
    ASSERT_EQ(HarvestFlag(c.uid), 0);
    EXPECT_EQ(State()["Resources"][c.total].get<int32_t>(), have + expected);
  }
}

TEST_F(Harvest, AFactoryIsEmptiedWithoutCreditingGoldOrFaith) {
  SkipAnHour();
  const Json before = State();
  CityObjDic city = CityOf(before);
  ASSERT_GT(Lib::ProcessEstimateSupply(city, 7, NowSeconds()), 0);
  ASSERT_EQ(HarvestFlag(7), 0);
  const Json after = State();
  EXPECT_EQ(Lib::GetFactoryLocalStorage(*CityOf(after).at(7)), 0);
  EXPECT_EQ(after["Resources"]["Gold"], before["Resources"]["Gold"]);
  EXPECT_EQ(after["Resources"]["Faith"], before["Resources"]["Faith"]);
}

// A tap in the last millisecond of a second reaches the sandbox in the next one, where the hall holds one
// more gold: it pays what the client computed, at the client's second.
TEST_F(Harvest, ATapAtASecondsEdgePaysAtTheClientsSecondNotTheArrivals) {
  SkipAnHour();
  const Json before = State();
  int32_t edge = NowSeconds();
  while (HallPays(before, edge) == HallPays(before, edge + 1))
    ++edge;
  ASSERT_LT(edge, NowSeconds() + 120) << "the hall gathers a gold every minute or two";
  sandbox.Control("clock", "now=" + std::to_string(int64_t{edge} * 1000 + 999));
  const int32_t expected = HallPays(before, edge);
  sandbox.Control("clock", "skip=1");
  ASSERT_EQ(NowSeconds(), edge + 1);
  ASSERT_EQ(HarvestFlag(1, edge), 0);
  EXPECT_EQ(State()["Resources"]["Gold"].get<int32_t>(),
            before["Resources"]["Gold"].get<int32_t>() + expected);
}

// The client's second is taken only where it cannot pay what is not yet made, nor count back from before
// the records' last computation (which the library cannot undo): a second ahead of the clock or further back
// than a late post is no second a client computed at, and is paid now, as a request that names none.
TEST_F(Harvest, TheClientsSecondIsBoundByTheClockTheRecordsAndTheRetryReach) {
  SkipAnHour();
  struct Case {
    const char* what;
    int32_t namedFromNow;  // the client's second, from the sandbox's now
    int32_t paidFromNow;   // the second it is paid at, from now; kLastComputed for the records' own
    int32_t skipAfterMs;   // the time that passes before the next case
  };
  constexpr int32_t kLastComputed = std::numeric_limits<int32_t>::min();
  constexpr int32_t kNamesNone = std::numeric_limits<int32_t>::max();
  const Case cases[] = {
      {"as far back as a post arrives late", -600, -600, 60000},
      {"further back is now", -3000, 0, 60000},
      {"a second of no clock is now", -1800000000, 0, 60000},
      {"naming none is now", kNamesNone, 0, 60000},
      {"ahead of the clock is now", 30, 0, 60000},
      {"never before the last computation", -120, kLastComputed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Json before = State();
    const int32_t now = NowSeconds();
    const int32_t lastComputed = int32_t(before["EconomyAt"].get<int64_t>() / 1000);
    const int32_t paidAt = c.paidFromNow == kLastComputed ? lastComputed : now + c.paidFromNow;
    ASSERT_LT(paidAt, now + 1);
    if (c.namedFromNow == kNamesNone) {
      R_HarvestResUntimed untimed;  // {"BUId": 1} alone
      untimed.cBUId = 1;
      ASSERT_EQ(client.Send({&untimed}).Status, 200);
      ASSERT_EQ(untimed.ResultFlag, 0);
    } else {
      ASSERT_EQ(HarvestFlag(1, now + c.namedFromNow), 0);
    }
    EXPECT_EQ(State()["Resources"]["Gold"].get<int32_t>(),
              before["Resources"]["Gold"].get<int32_t>() + HallPays(before, paidAt));
    EXPECT_GE(State()["EconomyAt"].get<int64_t>(), int64_t{paidAt} * 1000);
    sandbox.Control("clock", "skip=" + std::to_string(c.skipAfterMs));
  }
}

TEST_F(Harvest, AnUnknownBuildingOrOneThatGathersNothingIsRefused) {
  const Json before = State();
  EXPECT_NE(HarvestFlag(9999), 0);
  EXPECT_NE(HarvestFlag(8), 0);  // a house
  EXPECT_EQ(State()["Resources"], before["Resources"]);
}

// An upgrade whose time is over counts at its new level before the player unveils it, as the client's record
// counts it once the time is up: the population the profile answers and the records a computation stores are
// those of the client's city, and the hall's harvest that follows pays what the client computes.
TEST_F(Harvest, AnUpgradeWhoseTimeIsOverCountsAtItsNewLevelBeforeTheUnveiling) {
  constexpr int32_t kHouse = 8;
  R_StartUpgrade upgrade;
  upgrade.cBUId = kHouse;
  ASSERT_EQ(client.Send({&upgrade}).Status, 200);
  ASSERT_EQ(upgrade.ResultFlag, 0);
  SkipAnHour();  // far longer than the house's next level takes

  const Json before = State();
  CityObjDic stored = CityOf(before);
  CityObjDic shown = CityOf(before);
  const int32_t level = stored.at(kHouse)->Level;
  shown.at(kHouse)->Level = level + 1;
  shown.at(kHouse)->CurState = eBuildingState::ReadyToNormal;
  const int32_t now = NowSeconds();
  Lib::ProcessAll(stored, now);
  Lib::ProcessAll(shown, now);
  ASSERT_NE(Lib::GetCityPopulation(shown), Lib::GetCityPopulation(stored));
  R_GetUserInfo profile;
  ASSERT_EQ(client.Send({&profile}).Status, 200);
  EXPECT_EQ(profile.sPopulation, std::to_string(Lib::GetCityPopulation(shown)));

  // Another upgrade, cancelled, computes the city afresh, with the first house at its new level; then the
  // hall pays.
  R_StartUpgrade second;
  second.cBUId = 9;
  R_CancelBuilding cancel;
  cancel.cBUId = 9;
  ASSERT_EQ(client.Send({&second, &cancel}).Status, 200);
  ASSERT_EQ(second.ResultFlag, 0);
  ASSERT_EQ(cancel.ResultFlag, 0);
  ASSERT_EQ(NowSeconds(), now);
  sandbox.Control("clock", "skip=600000");
  ASSERT_NO_FATAL_FAILURE(ExpectTheHallPays(shown, &stored, "the new level counts"));

  // Unveiled, the house keeps that level, now stored.
  R_FinishBuilding finish;
  finish.cBUId = kHouse;
  ASSERT_EQ(client.Send({&finish}).Status, 200);
  EXPECT_EQ(finish.sStatus, 1);
  EXPECT_EQ(CityOf(State()).at(kHouse)->Level, level + 1);
}

// The client computes its city again on the frame a construction's time runs out, so the sandbox computes a
// construction that ended between two of its own computations at its end second: the hall then pays what
// the client's records, computed at that second, have gathered.
TEST_F(Harvest, AConstructionThatEndedIsComputedAtItsEndSecondAsTheClientComputesIt) {
  EndedUpgrade upgrade;
  ASSERT_NO_FATAL_FAILURE(StartUpgrade(8, upgrade));
  // A minute after the end, the session kept alive on the way.
  ASSERT_NO_FATAL_FAILURE(SkipTo<R_GetListData>(upgrade.end + 60));
  ExpectTheHallPays(upgrade.atEnd, &upgrade.late, "the second it is computed at counts");
}

// The unveiling ends the stored construction. A construction that ended since the last computation is
// still computed at its end second first, as the client computed it then: an unveiling a minute after the
// end, with no other computation between, leaves the records the client holds, and the hall pays what they
// gathered.
TEST_F(Harvest, AnUnveilingLongAfterTheEndKeepsTheRecordsOfTheEndSecond) {
  constexpr int32_t kHouse = 8;
  EndedUpgrade upgrade;
  ASSERT_NO_FATAL_FAILURE(StartUpgrade(kHouse, upgrade));
  // A minute after the end, kept alive by a request that computes nothing, the house is unveiled; the
  // client computes its city again there.
  ASSERT_NO_FATAL_FAILURE(SkipTo<R_GetUpgradeTime>(upgrade.end + 60));
  R_FinishBuilding finish;
  finish.cBUId = kHouse;
  ASSERT_EQ(client.Send({&finish}).Status, 200);
  ASSERT_EQ(finish.sStatus, 1);
  const int32_t unveiled = NowSeconds();
  for (CityObjDic* city : {&upgrade.atEnd, &upgrade.late}) {
    city->at(kHouse)->CurState = eBuildingState::Normal;
    Lib::ProcessAll(*city, unveiled);
  }

  sandbox.Control("clock", "skip=60000");
  ExpectTheHallPays(upgrade.atEnd, &upgrade.late, "the second the new level is first computed at counts");
}

// An instant upgrade raises the client's record at the tap and the client computes its city at that second.
// On a frame that falls on a whole second the construction the sandbox stores ends at that very instant: it
// still counts as over, so the sandbox's records are those of the client's city, and the hall's harvest a
// minute later pays what the client's records gathered.
TEST_F(Harvest, AnInstantUpgradeOnAWholeSecondCountsAtItsNewLevelFromThatSecond) {
  constexpr int32_t kHouse = 8;
  constexpr int32_t kHousePrice = 14;  // the diamonds of the starter house's next level
  SkipAnHour();
  const int64_t wholeSecondMs = (sandbox.Control("clock", "skip=0")["now"].get<int64_t>() / 1000 + 1) * 1000;
  sandbox.Control("clock", "now=" + std::to_string(wholeSecondMs));
  const int32_t now = NowSeconds();
  CityObjDic mine = CityOf(State());
  mine.at(kHouse)->Level += 1;
  mine.at(kHouse)->CurState = eBuildingState::ReadyToNormal;
  Lib::ProcessAll(mine, now);

  R_UpgradeInstantly instant;
  instant.cBUId = kHouse;
  instant.cDiamond = kHousePrice;
  ASSERT_EQ(client.Send({&instant}).Status, 200);
  ASSERT_EQ(instant.ResultFlag, 0);
  sandbox.Control("clock", "skip=60000");
  ExpectTheHallPays(mine);
}

}  // namespace
}  // namespace sandbox_test
