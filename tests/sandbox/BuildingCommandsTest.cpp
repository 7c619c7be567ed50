// The building commands charge and refund as the client does, number a new building after the city's
// highest uid, raise a level only once its construction is over, and refuse what the player cannot do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Ask.h"
#include "base/Files.h"
#include "base/Json.h"
#include "city/economy/BuildingTables.h"
#include "platform/TempFolder.h"
#include "protocol/city/CityCommands.h"
#include "protocol/session/AccountCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "support/SandboxProcess.h"
#include "support/SourceTree.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A logged-in starter account: 6,000 gold and 200 diamonds, buildings with uids 1 to the highest stored. A
// house costs 150 gold at level 1 (10 s, 10 experience) and 600 at level 2 (45 s). The starter has opened
// the regions 2, 7 and 12, the cells (20, 0) to (29, 29); those from (20, 0) to (26, 9) are free.
class BuildingCommands : public ::testing::Test {
 protected:
  // The clock stands still between steps, so that the seconds a test counts are exactly those it skips.
  BuildingCommands() : client(sandbox) {
    sandbox.Control("clock", "now=1800000000300");
    EXPECT_EQ(client.LogIn("device-b"), 200);
  }

  Json State() { return sandbox.AccountState(client.Uid); }

  // A list of the state, kept whole while it is walked.
  std::vector<Json> Listed(const char* key) {
    const Json state = State();
    return state.contains(key) ? state[key].get<std::vector<Json>>() : std::vector<Json>{};
  }
  int32_t HighestUid() {
    int32_t highest = 0;
    for (const Json& text : Listed("Buildings"))
      highest =
          std::max(highest, std::stoi(text.get<std::string>().substr(0, text.get<std::string>().find('|'))));
    return highest;
  }
  // The stored text of a building, or "" without one.
  std::string BuildingText(int32_t uid) {
    const std::string prefix = std::to_string(uid) + "|";
    for (const Json& text : Listed("Buildings"))
      if (text.get<std::string>().rfind(prefix, 0) == 0) return text.get<std::string>();
    return "";
  }
  bool UnderConstruction(int32_t uid) {
    const std::string prefix = std::to_string(uid) + "|";
    for (const Json& text : Listed("UpgradeTime"))
      if (text.get<std::string>().rfind(prefix, 0) == 0) return true;
    return false;
  }
  int32_t Gold() { return State()["Resources"]["Gold"].get<int32_t>(); }
  static int32_t Gold(const Json& state) { return state["Resources"]["Gold"].get<int32_t>(); }
  static int32_t Diamonds(const Json& state) { return state["Resources"]["Diamond"].get<int32_t>(); }
  int32_t Level(int32_t uid) {
    const std::string text = BuildingText(uid);
    const size_t kind = text.find('|');
    const size_t level = text.find('|', kind + 1);
    return std::stoi(text.substr(level + 1, text.find('|', level + 1) - level - 1));
  }
  void Skip(int seconds) { sandbox.Control("clock", "skip=" + std::to_string(seconds * 1000)); }

  int32_t EstablishHouse(int32_t x, int32_t y) {
    auto reply = Ask<R_StartEstablish>(client, [&](R_StartEstablish& c) {
      c.cBId = 2;
      c.cPosX = x;
      c.cPosY = y;
      c.cRot = 2;
    });
    EXPECT_EQ(reply->ResultFlag, 0);
    return reply->sBUId;
  }
  int32_t Finish(int32_t uid, int32_t var = 0) {
    return Ask<R_FinishBuilding>(client,
                                 [&](R_FinishBuilding& c) {
                                   c.cBUId = uid;
                                   c.cVar = var;
                                 })
        ->sStatus;
  }

  int64_t Upgrade(int32_t uid) {
    return Ask<R_StartUpgrade>(client, [&](R_StartUpgrade& c) { c.cBUId = uid; })->ResultFlag;
  }
  std::unique_ptr<R_SpeedUpUpgrade> SpeedUp(int32_t uid, int32_t diamonds) {
    return Ask<R_SpeedUpUpgrade>(client, [&](R_SpeedUpUpgrade& c) {
      c.cBUId = uid;
      c.cDiamond = diamonds;
    });
  }
  std::unique_ptr<R_UpgradeInstantly> Instantly(int32_t uid, int32_t diamonds) {
    return Ask<R_UpgradeInstantly>(client, [&](R_UpgradeInstantly& c) {
      c.cBUId = uid;
      c.cDiamond = diamonds;
    });
  }

  SandboxProcess sandbox;
  WireClient client;
};

TEST_F(BuildingCommands, AHouseIsEstablishedUnveiledUpgradedAndCancelled) {
  const int32_t gold = Gold();
  const int32_t highest = HighestUid();
  const int32_t exp = State()["Profile"]["Exp"].get<int32_t>();

  const int32_t uid = EstablishHouse(21, 2);
  EXPECT_EQ(uid, highest + 1);
  EXPECT_EQ(BuildingText(uid), std::to_string(uid) + "|2|0|21|2|2|0");
  EXPECT_TRUE(UnderConstruction(uid));
  EXPECT_EQ(Gold(), gold - 150);

  EXPECT_EQ(Finish(uid), 0) << "the construction is not over";
  EXPECT_EQ(BuildingText(uid), std::to_string(uid) + "|2|0|21|2|2|0");
  Skip(10);
  EXPECT_EQ(Finish(uid, 1), 1);
  EXPECT_EQ(BuildingText(uid), std::to_string(uid) + "|2|1|21|2|2|1");
  EXPECT_FALSE(UnderConstruction(uid));
  EXPECT_EQ(State()["Profile"]["Exp"].get<int32_t>(), exp + 10);
  EXPECT_EQ(Finish(uid), 0) << "a second report finds nothing under construction";

  auto upgrade = Ask<R_StartUpgrade>(client, [&](R_StartUpgrade& c) { c.cBUId = uid; });
  EXPECT_EQ(upgrade->ResultFlag, 0);
  EXPECT_EQ(upgrade->sRes->Gold, gold - 150 - 600);
  EXPECT_TRUE(UnderConstruction(uid));

  auto cancel = Ask<R_CancelBuilding>(client, [&](R_CancelBuilding& c) { c.cBUId = uid; });
  EXPECT_EQ(cancel->sRes->Gold, gold - 150 - 600 + 300) << "half the gold comes back";
  EXPECT_EQ(BuildingText(uid), std::to_string(uid) + "|2|1|21|2|2|1") << "an upgrade keeps its old level";
  EXPECT_FALSE(UnderConstruction(uid));
}

TEST_F(BuildingCommands, ACancelledNewBuildingGoesAndTheNextTakesTheHighestUidPlusOne) {
  const int32_t gold = Gold();
  const int32_t first = EstablishHouse(21, 2);
  const int32_t second = EstablishHouse(24, 2);
  EXPECT_EQ(second, first + 1);
  Ask<R_CancelBuilding>(client, [&](R_CancelBuilding& c) { c.cBUId = second; });
  EXPECT_EQ(BuildingText(second), "");
  EXPECT_FALSE(UnderConstruction(second));
  EXPECT_EQ(Gold(), gold - 150 - 150 + 75);
  EXPECT_EQ(EstablishHouse(24, 2), second) << "the uid of a building that went is free again";
}

// House 8 stands at level 2: its upgrade to level 3 takes 120 s and 1,800 gold. A speed-up costs what the
// client's price of the time left is: 2 diamonds above a minute left, 1 for a minute or less.
TEST_F(BuildingCommands, ASpeedUpCostsTheTimeLeftAndAnyOtherPriceIsRefused) {
  ASSERT_EQ(Upgrade(8), 0);
  const Json before = State();
  for (int32_t forged : {0, 1, 3, 1000000}) {
    EXPECT_NE(SpeedUp(8, forged)->ResultFlag, 0) << forged << " diamonds";
    EXPECT_EQ(State(), before) << forged << " diamonds";
  }
  EXPECT_EQ(Finish(8), 0) << "still under construction";

  auto honest = SpeedUp(8, 2);
  ASSERT_EQ(honest->ResultFlag, 0);
  EXPECT_EQ(honest->sRes->Diamond, Diamonds(before) - 2);
  EXPECT_EQ(Finish(8), 1) << "over at once";
  EXPECT_EQ(Level(8), 3);
}

// The client prices the time left at the tap on its own clock, which may run a second or two ahead of the
// sandbox's, and its post may arrive long after (queued, or retried after a lost first attempt): a price that
// a count up to two seconds ahead gives is the client's, and so is one from earlier in the construction, but
// one three seconds ahead is not, nor nothing for the last two seconds, which a count ahead sees over.
TEST_F(BuildingCommands, ASpeedUpPriceMayRunTwoSecondsAheadOrArriveLate) {
  ASSERT_EQ(Upgrade(8), 0);
  ASSERT_EQ(Upgrade(10), 0);
  Skip(57);  // 63 s left, 2 diamonds; 1 diamond only three seconds on
  const Json before = State();
  EXPECT_NE(SpeedUp(8, 1)->ResultFlag, 0);
  EXPECT_EQ(State(), before);
  Skip(1);  // 62 s left: 1 diamond two seconds on
  auto ahead = SpeedUp(8, 1);
  ASSERT_EQ(ahead->ResultFlag, 0);
  EXPECT_EQ(ahead->sRes->Diamond, Diamonds(before) - 1);
  EXPECT_EQ(Finish(8), 1);
  Skip(60);  // 2 s left, 1 diamond: 2 diamonds was the price a minute ago, when a late post was tapped
  const Json waiting = State();
  EXPECT_NE(SpeedUp(10, 0)->ResultFlag, 0) << "two seconds ahead no time is left, and no speed-up is sent";
  EXPECT_EQ(State(), waiting);
  auto late = SpeedUp(10, 2);
  ASSERT_EQ(late->ResultFlag, 0);
  EXPECT_EQ(late->sRes->Diamond, Diamonds(before) - 3) << "the price the client charged itself";
  EXPECT_EQ(Finish(10), 1);
}

// The upgrade screen's price of an upgrade at once: the next level's time, its items (none here) and its gold
// counted from an empty store of the 16,000 the starter's banks hold, in diamonds. House 8's upgrade to level
// 3 is 2 for its 120 s and 12 for its 1,800 gold; the research lab's (uid 4) is its next level's own 10.
TEST_F(BuildingCommands, AnInstantUpgradeCostsTheScreensPriceAndAnyOtherIsRefused) {
  const Json before = State();
  const struct {
    int32_t uid;
    int32_t diamonds;
  } forged[] = {{8, 0}, {8, 5}, {8, 13}, {8, 15}, {4, 0}, {4, 15}};
  for (const auto& c : forged) {
    EXPECT_NE(Instantly(c.uid, c.diamonds)->ResultFlag, 0) << c.uid << " for " << c.diamonds;
    EXPECT_EQ(State(), before) << c.uid << " for " << c.diamonds;
  }
  auto house = Instantly(8, 14);
  ASSERT_EQ(house->ResultFlag, 0);
  EXPECT_EQ(house->sRes->Diamond, Diamonds(before) - 14);
  EXPECT_EQ(house->sRes->Gold, Gold(before)) << "no gold is taken";
  auto lab = Instantly(4, 10);
  ASSERT_EQ(lab->ResultFlag, 0);
  EXPECT_EQ(lab->sRes->Diamond, Diamonds(before) - 24);
  EXPECT_EQ(Finish(8), 1) << "no waiting";
  EXPECT_EQ(Level(8), 3);
}

TEST_F(BuildingCommands, AnInstantUpgradeTakesOnlyItsDiamondsAndTheUnveilingRaisesTheLevel) {
  const int32_t uid = EstablishHouse(21, 2);
  Skip(10);
  ASSERT_EQ(Finish(uid), 1);
  const int32_t gold = Gold();
  const int32_t diamonds = State()["Resources"]["Diamond"].get<int32_t>();
  // 1 for the 45 s of level 2 and 4 for its 600 gold.
  auto instant = Instantly(uid, 5);
  ASSERT_EQ(instant->ResultFlag, 0);
  EXPECT_EQ(instant->sRes->Diamond, diamonds - 5);
  EXPECT_EQ(instant->sRes->Gold, gold) << "no gold is taken";
  EXPECT_EQ(Finish(uid), 1) << "no waiting";
  EXPECT_EQ(Level(uid), 2);

  EXPECT_EQ(Upgrade(uid), 0) << "a timed upgrade can follow";
  EXPECT_NE(Instantly(uid, 14)->ResultFlag, 0) << "not while it is under construction";
}

TEST_F(BuildingCommands, AMoveStoresTheNewCornerAndFacing) {
  const int32_t uid = EstablishHouse(21, 2);
  Ask<R_MoveBuilding>(client, [&](R_MoveBuilding& c) {
    c.cBUId = uid;
    c.cPosX = 21;
    c.cPosY = 6;
    c.cRot = 3;
  });
  EXPECT_EQ(BuildingText(uid), std::to_string(uid) + "|2|0|21|6|3|0");
  // A building is not in its own way: one cell over covers half its old place.
  auto over = Ask<R_MoveBuilding>(client, [&](R_MoveBuilding& c) {
    c.cBUId = uid;
    c.cPosX = 22;
    c.cPosY = 6;
    c.cRot = 3;
  });
  EXPECT_EQ(over->ResultFlag, 0);
  EXPECT_EQ(BuildingText(uid), std::to_string(uid) + "|2|0|22|6|3|0");
  // The 2 x 3 workshop (uid 7) fits the open land's last two columns facing east; turned south it would
  // reach into the locked region beside them.
  auto edge = Ask<R_MoveBuilding>(client, [&](R_MoveBuilding& c) {
    c.cBUId = 7;
    c.cPosX = 28;
    c.cPosY = 5;
    c.cRot = 1;
  });
  EXPECT_EQ(edge->ResultFlag, 0);
  EXPECT_EQ(BuildingText(7), "7|3|1|28|5|1|0");
}

// A forged place, as a client that let a building off the grid, onto land the player has not opened or
// onto another object would send it, is refused and the store keeps what it held. House 9 stands on
// (22, 18) to (23, 19); the starter's roads run through the middle of the town; the workshop (uid 7, 2 x 3)
// stands on (28, 2) to (29, 4), at the open land's eastern edge.
TEST_F(BuildingCommands, APlaceOffTheGridOnLockedLandOrOverAnotherObjectIsRefusedAndChangesNothing) {
  const int32_t uid = EstablishHouse(21, 2);
  int32_t roadX = -1, roadY = -1, roadUid = 0;
  for (const Json& text : Listed("Buildings")) {
    const std::string entry = text.get<std::string>();
    int32_t u, bid, level, x, y;
    if (std::sscanf(entry.c_str(), "%d|%d|%d|%d|%d", &u, &bid, &level, &x, &y) == 5 && bid == 100) {
      roadX = x, roadY = y, roadUid = u;
      break;
    }
  }
  ASSERT_GE(roadX, 0);
  const Json before = State();
  struct Case {
    const char* what;
    int32_t uid, x, y, rot;
  };
  const Case moves[] = {
      {"a negative corner", uid, 3, -6, 1},
      {"a corner left of the grid", uid, -16, 26, 1},
      {"past the far edge", uid, 57, 9, 1},
      {"one cell over the far edge", uid, 49, 20, 1},
      {"a turn that takes the footprint over the edge", 7, 48, 47, 2},
      {"into a locked region", uid, 40, 41, 1},
      {"a corner on open land, the footprint one cell into a locked region", uid, 29, 6, 1},
      {"a corner on open land, the footprint one row into a locked region", uid, 23, 29, 1},
      {"a turn that takes the footprint into a locked region", 7, 28, 5, 2},
      {"over another building", uid, 21, 17, 1},
      {"over a road", uid, roadX, roadY, 1},
      {"a building the player does not own", 9999, 40, 40, 1},
      {"a road moved as a building", roadUid, 40, 40, 1},
  };
  for (const Case& m : moves) {
    auto reply = Ask<R_MoveBuilding>(client, [&](R_MoveBuilding& c) {
      c.cBUId = m.uid;
      c.cPosX = m.x;
      c.cPosY = m.y;
      c.cRot = m.rot;
    });
    EXPECT_NE(reply->ResultFlag, 0) << m.what;
    EXPECT_EQ(State(), before) << m.what;
  }
  const Case establishes[] = {
      {"a new house off the grid", 0, 56, 9, 1},        {"a new house on a negative corner", 0, 3, -6, 1},
      {"a new house in a locked region", 0, 40, 41, 1}, {"a new house half on open land", 0, 19, 5, 1},
      {"a new house over another", 0, 22, 3, 1},        {"a new house over a road", 0, roadX, roadY, 1},
  };
  for (const Case& e : establishes) {
    auto reply = Ask<R_StartEstablish>(client, [&](R_StartEstablish& c) {
      c.cBId = 2;
      c.cPosX = e.x;
      c.cPosY = e.y;
      c.cRot = e.rot;
    });
    EXPECT_NE(reply->ResultFlag, 0) << e.what;
    EXPECT_EQ(State(), before) << e.what;
  }
}

TEST_F(BuildingCommands, WhatThePlayerCannotDoIsRefusedAndChangesNothing) {
  const int32_t uid = EstablishHouse(21, 2);
  const Json before = State();
  struct Case {
    const char* what;
    std::function<int32_t()> send;
  };
  const Case cases[] = {
      {"an unknown uid",
       [&] { return Ask<R_StartUpgrade>(client, [](R_StartUpgrade& c) { c.cBUId = 9999; })->ResultFlag; }},
      {"an upgrade of a building under construction",
       [&] { return Ask<R_StartUpgrade>(client, [&](R_StartUpgrade& c) { c.cBUId = uid; })->ResultFlag; }},
      {"a speed-up the player cannot pay",
       [&] {
         return Ask<R_SpeedUpUpgrade>(client,
                                      [&](R_SpeedUpUpgrade& c) {
                                        c.cBUId = uid;
                                        c.cDiamond = 1000000;
                                      })
             ->ResultFlag;
       }},
      {"an unknown kind",
       [&] {
         return Ask<R_StartEstablish>(client,
                                      [](R_StartEstablish& c) {
                                        c.cBId = 999;
                                        c.cRot = 1;
                                      })
             ->ResultFlag;
       }},
      {"a facing out of range",
       [&] {
         return Ask<R_MoveBuilding>(client,
                                    [&](R_MoveBuilding& c) {
                                      c.cBUId = uid;
                                      c.cRot = 7;
                                    })
             ->ResultFlag;
       }},
  };
  for (const Case& c : cases) {
    EXPECT_NE(c.send(), 0) << c.what;
    EXPECT_EQ(State(), before) << c.what;
  }
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// An account ten experience short of level 4 whose stored level already reads 4 and whose stored population
// has gone stale: the profile answers the level the experience reaches and the city's own population, and
// the house whose unveiling reaches level 4 is what the level-up rewards pay for, once.
TEST(SandboxLevelUp, TheUnveilingThatLiftsTheLevelIsPaidOnce) {
  base::Json account = StoredAccount("starter");
  account["Profile"]["Exp"] = 450;
  account["Profile"]["Level"] = 4;
  account["Profile"]["Population"] = 1;
  const TempFolder dir;  // of this test and process: test programs run side by side
  base::WriteFileAtomic(dir / "starter.json", account.dump());

  SandboxProcess sandbox({"--control", "--accounts", dir.Path().string()});
  WireClient client(sandbox);
  ASSERT_EQ(client.LogIn("device-level-up"), 200);
  R_GetUserInfo profile;
  ASSERT_EQ(client.Send({&profile}).Status, 200);
  EXPECT_EQ(profile.sLevel, "3");
  EXPECT_EQ(profile.sPopulation, "695");

  R_StartEstablish house;
  house.cBId = 2;
  house.cPosX = 21;
  house.cPosY = 2;
  house.cRot = 2;
  ASSERT_EQ(client.Send({&house}).Status, 200);
  sandbox.Control("clock", "skip=11000");
  // The client's unveiling asks for the rewards first and reports the end of the construction after.
  R_GetUpgradeRewards rewards;
  R_FinishBuilding finish;
  finish.cBUId = house.sBUId;
  ASSERT_EQ(client.Send({&rewards, &finish}).Status, 200);
  ASSERT_EQ(finish.sStatus, 1);
  ASSERT_TRUE(rewards.sAddSource && rewards.sRes);
  EXPECT_EQ(rewards.sAddSource->Gold, 2000);
  EXPECT_EQ(rewards.sAddSource->Diamond, 9);
  EXPECT_EQ(rewards.sRes->Gold, 6000 - 150 + 2000);
  R_GetUpgradeRewards again;
  ASSERT_EQ(client.Send({&again}).Status, 200);
  EXPECT_EQ(again.sAddSource->Gold, 0);
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// Every stored account's town fits the grid: each building's footprint (turned for south and north, a road
// one cell) lies in the 50 x 50 cells, on regions the account has opened (ten by ten cells, numbered row by
// row), and no cell holds two objects, or the client would load a town it could not lay out and the sandbox
// would refuse any move of it.
TEST(StoredAccounts, EveryTownLiesOnItsOpenLandWithNoCellTakenTwice) {
  constexpr int32_t kCells = 50;
  size_t accounts = 0;
  for (const auto& file :
       std::filesystem::directory_iterator(testsupport::SourceDir() / "sandbox/accounts")) {
    if (file.path().extension() != ".json") continue;
    ++accounts;
    const std::string name = file.path().stem().string();
    const Json account = StoredAccount(name);
    const std::vector<int32_t> regions = account["Regions"].get<std::vector<int32_t>>();
    std::map<std::pair<int32_t, int32_t>, std::string> taken;
    for (const Json& text : account["Buildings"]) {
      const std::string entry = text.get<std::string>();
      int32_t uid, bid, level, x, y, facing;
      ASSERT_EQ(std::sscanf(entry.c_str(), "%d|%d|%d|%d|%d|%d", &uid, &bid, &level, &x, &y, &facing), 6)
          << name << ": " << entry;
      CityLib::CityLibUtility::IntVector2 size{1, 1};
      if (bid != 100) size = CityLib::CityLibUtility::Constants_GetBuildingSizeFromBId(bid);
      if (bid != 100 && (facing == 2 || facing == 4)) std::swap(size.m_X, size.m_Y);
      EXPECT_TRUE(x >= 0 && y >= 0 && x + size.m_X <= kCells && y + size.m_Y <= kCells)
          << name << ": " << entry << " leaves the grid";
      for (int32_t dx = 0; dx < size.m_X; ++dx) {
        for (int32_t dy = 0; dy < size.m_Y; ++dy) {
          auto [at, fresh] = taken.emplace(std::pair(x + dx, y + dy), entry);
          EXPECT_TRUE(fresh) << name << ": " << entry << " covers a cell of " << at->second;
          const int32_t region = (x + dx) / 10 + (y + dy) / 10 * 5;
          EXPECT_NE(std::find(regions.begin(), regions.end(), region), regions.end())
              << name << ": " << entry << " stands in the locked region " << region;
        }
      }
    }
  }
  EXPECT_GE(accounts, 8u);
}

}  // namespace
}  // namespace sandbox_test
