// Paid revives in a campaign battle: each costs the price of its number in the property table's list,
// counted from the announcement of the battle, for the announced level only.

#include <gtest/gtest.h>

#include <string>

#include "OwnedTeam.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/battle/PveCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"
#include "support/battle/ContentBattle.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// Both tests and the derived fixture share one logged-in player on a sandbox of their own. A
// refused revive is still an answered command, so the tests read refusals from the status and the
// balance, not from an error.
class Revive : public ::testing::Test {
 protected:
  Revive() : client(sandbox) { EXPECT_EQ(client.LogIn("device-revive"), 200); }

  // Read from the stored account, not from a reply, so a test can check that the totals in a reply
  // and the stored balance agree.
  int Diamonds() { return sandbox.AccountState(client.Uid)["Resources"]["Diamond"].get<int>(); }
  void Start(const std::string& levelId) {
    R_PveStartBattle start;
    start.cLId = levelId;
    EXPECT_EQ(client.Send({&start}).Status, 200);
  }
  // The status and the diamonds the reply's totals hold.
  std::pair<int32_t, int32_t> Pay(const std::string& levelId) {
    R_Revive revive;
    revive.cLId = levelId;
    EXPECT_EQ(client.Send({&revive}).Status, 200);
    EXPECT_EQ(revive.ResultFlag, 0);
    // -1 stands for a reply without totals, which can't equal any balance the tests expect.
    return {revive.sStatus, revive.sRes ? revive.sRes->Diamond : -1};
  }

  SandboxProcess sandbox;
  WireClient client;
};

TEST_F(Revive, EachReviveOfABattleCostsItsOwnPriceUntilTheListEnds) {
  const int before = Diamonds();
  Start("1_1_1");
  // The list's prices are 10, 20 and 40, so the running cost is 10, 30 and 70. The fourth call
  // finds no price left and must leave the balance at 70 below the start.
  EXPECT_EQ(Pay("1_1_1"), std::make_pair(1, before - 10));
  EXPECT_EQ(Pay("1_1_1"), std::make_pair(1, before - 30));
  EXPECT_EQ(Pay("1_1_1"), std::make_pair(1, before - 70));
  EXPECT_EQ(Pay("1_1_1"), std::make_pair(0, before - 70)) << "three revives a battle";
  EXPECT_EQ(Diamonds(), before - 70);

  Start("1_1_2");
  EXPECT_EQ(Pay("1_1_2"), std::make_pair(1, before - 80)) << "a new battle starts the list again";
}

TEST_F(Revive, ARevivePaidForAnotherLevelOrBeforeAnyBattleIsRefused) {
  const int before = Diamonds();
  EXPECT_EQ(Pay("1_1_1"), std::make_pair(0, before));
  Start("1_1_1");
  EXPECT_EQ(Pay("1_1_2"), std::make_pair(0, before));
  EXPECT_EQ(Pay(""), std::make_pair(0, before));
  EXPECT_EQ(Diamonds(), before);
}

// A lone monster of the starter's, its level-3 Bubblebelle, falls on 1_1_4 and is revived once before the
// battle is lost.
class RevivedBattle : public Revive {
 protected:
  std::string Replay() {
    const std::vector<battletest::TeamMember> team = OwnedTeam(sandbox.AccountState(client.Uid), {6});
    // Not every seed gives a usable battle: the first one that ends in a loss is taken, and one
    // that doesn't end is passed over.
    for (uint32_t seed = 1; seed < 20; ++seed) {
      battletest::BattleOutcome outcome = battletest::PlayLevel(bridge, "1_1_4", team, seed, 1);
      if (outcome.ended && !outcome.win) return outcome.replay;
    }
    ADD_FAILURE() << "no revived battle was lost";
    return "";
  }
  int32_t Report(const std::string& replay) {
    R_PveResult result;
    result.cLId = "1_1_4";
    result.cReport = replay;
    result.cReportParse = "";
    EXPECT_EQ(client.Send({&result}).Status, 200);
    return result.sStatus;
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  ConfigLib::ConfigLibInterface tables;
  // Built from the tables, so it must stay declared after them.
  SovoOstraLibInterface bridge{tables};
};

TEST_F(RevivedBattle, AResultIsAcceptedOnlyWithItsRevivesPaid) {
  const std::string replay = Replay();
  Start("1_1_4");
  EXPECT_EQ(Report(replay), 0) << "a revive nobody paid for";
  // Announced afresh because payments count from the announcement. The replay is the same as
  // before, so the paid revive is what turns the answer from 0 to 1.
  Start("1_1_4");
  EXPECT_EQ(Pay("1_1_4").first, 1);
  EXPECT_EQ(Report(replay), 1);
}

}  // namespace
}  // namespace sandbox_test
