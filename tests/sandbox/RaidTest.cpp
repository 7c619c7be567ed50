// Raids on other cities: the search and what it costs, the raid report played back and judged, what it moves
// between the two players, the logs and replays both keep, and revenge for a lost defence.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/battle/PvpCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"
#include "support/battle/ContentBattle.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

const std::vector<battletest::TeamMember> kStarterTeam{{14, 5, 1}, {15, 5, 1}, {16, 5, 1}};
constexpr const char* kPrefix = "0.9.8.123456";

struct Player {
  explicit Player(SandboxProcess& sandbox, const std::string& device) : client(sandbox) {
    R_DeviceIDLogin login;
    login.cDevice_type = 2;
    login.cDevice_id = device;
    login.cDevice_id_renew = "";
    EXPECT_EQ(client.Send({&login}).Status, 200);
    client.SessionId = login.sSessionId.value_or("");
    client.Uid = login.sUid;
  }

  template <class C>
  C& Send(C& command) {
    EXPECT_EQ(client.Send({&command}).Status, 200);
    return command;
  }

  std::vector<OpponentData> Search(int32_t type, int32_t wanted = 0) {
    R_PvpSearch search;
    search.cSearchType = type;
    search.cOuid = wanted;
    Send(search);
    EXPECT_EQ(search.ResultFlag, 0) << "search type " << type;
    return search.sOpponents.value_or(std::vector<OpponentData>{});
  }

  void Defend(std::vector<int32_t> ids) {
    R_PvpSetMonsterDefense set;
    std::optional<DefenseMonsterData>* slots[] = {&set.cP1, &set.cP2, &set.cP3};
    for (size_t i = 0; i < ids.size(); ++i)
      *slots[i] = DefenseMonsterData{ids[i], 0};
    ASSERT_EQ(Send(set).sStatus, 1);
  }

  WireClient client;
};

class Raids : public ::testing::Test {
 protected:
  Json State(int32_t uid) { return sandbox.Control("account", "uid=" + std::to_string(uid))["State"]; }

  // The opponent's defenders as the raid would spawn them.
  std::vector<battletest::TeamMember> Defenders(Player& player, int32_t opponent) {
    R_GetPvpOppInfo info;
    info.cOUid = opponent;
    player.Send(info);
    EXPECT_EQ(info.ResultFlag, 0);
    EXPECT_TRUE(info.sBuildings && !info.sBuildings->empty()) << "the city to raid";
    std::vector<battletest::TeamMember> defenders;
    for (const MonsterForPvp& monster : info.sDefense.value_or(std::vector<MonsterForPvp>{}))
      defenders.push_back({monster.Id, monster.Level, monster.Star});
    return defenders;
  }

  // Moves the sandbox's time on in steps shorter than a session's lifetime, the player posting between.
  void Skip(Player& player, int minutes) {
    for (; minutes > 0; minutes -= 20) {
      sandbox.Control("clock", "skip=" + std::to_string(std::min(minutes, 20) * 60 * 1000));
      R_GetDefWinMedals touch;
      player.Send(touch);
    }
  }

  void Start(Player& player, int32_t opponent) {
    R_PvpStart start;
    start.cOUid = opponent;
    player.Send(start);
    EXPECT_EQ(start.ResultFlag, 0);
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  ConfigLib::ConfigLibInterface tables;
  SovoOstraLibInterface bridge{tables};
  SandboxProcess sandbox;
};

TEST_F(Raids, TheSearchOffersDefendedCitiesAndEachKindCostsWhatItShould) {
  Player player(sandbox, "device-raider");
  R_GetSearchPrice price;
  player.Send(price);
  EXPECT_GT(price.sCostGold, 0);
  const Json before = State(player.client.Uid)["Resources"];

  const std::vector<OpponentData> offered = player.Search(0);
  ASSERT_GE(offered.size(), 3u) << "a lone player still has cities to raid";
  for (const OpponentData& opponent : offered) {
    EXPECT_NE(opponent.Uid, player.client.Uid);
    EXPECT_TRUE(opponent.Defense && !opponent.Defense->empty());
    EXPECT_GT(opponent.LootGold, 0);
  }
  EXPECT_EQ(State(player.client.Uid)["Resources"]["Gold"], before["Gold"].get<int>() - price.sCostGold);

  // The first free search is there at once; the next one waits for its cool-down.
  player.Search(2);
  R_PvpSearch early;
  early.cSearchType = 2;
  player.Send(early);
  EXPECT_NE(early.ResultFlag, 0);
  Skip(player, 31);
  player.Search(2);

  const int diamonds = State(player.client.Uid)["Resources"]["Diamond"].get<int>();
  player.Search(1);
  EXPECT_EQ(State(player.client.Uid)["Resources"]["Diamond"],
            diamonds - tables.GetPropertyData().PvpSearchCost);
}

TEST_F(Raids, ReportsThatDoNotHoldUpAreRefusedAndMoveNothing) {
  Player defender(sandbox, "device-defender");
  defender.Defend({14, 15, 16});
  Player attacker(sandbox, "device-attacker");
  const std::vector<OpponentData> offered = attacker.Search(0, defender.client.Uid);
  ASSERT_EQ(offered.front().Uid, defender.client.Uid) << "a search may ask for one player";
  EXPECT_EQ(Defenders(attacker, defender.client.Uid).size(), 3u);
  const std::string campaign = battletest::PlayLevel(bridge, "1_1_1", kStarterTeam, 1).replay;
  const struct {
    const char* what;
    bool start;
    std::string report;
  } cases[] = {
      {"no raid was announced", false, std::string(kPrefix) + "$" + campaign},
      {"a campaign battle", true, std::string(kPrefix) + "$" + campaign},
      {"a replay that does not play", true, std::string(kPrefix) + "$1#2#3"},
      {"a report without its version", true, campaign},
  };
  for (const auto& c : cases) {
    if (c.start) Start(attacker, defender.client.Uid);
    const Json mine = State(attacker.client.Uid);
    const Json theirs = State(defender.client.Uid);
    R_GetPvpResult result;
    result.cOUid = defender.client.Uid;
    result.cReport = c.report;
    result.crevenge_id = "0";
    result.cReportParse = "";
    attacker.Send(result);
    EXPECT_EQ(result.sStatus, 2) << c.what;
    EXPECT_EQ(State(attacker.client.Uid)["Resources"], mine["Resources"]) << c.what;
    EXPECT_EQ(State(attacker.client.Uid)["BattleLogs"], mine["BattleLogs"]) << c.what;
    EXPECT_EQ(State(defender.client.Uid)["BattleLogs"], theirs["BattleLogs"]) << c.what;
  }
  R_GetReplayData none;
  none.cId = std::to_string(attacker.client.Uid) + "-1";
  attacker.Send(none);
  EXPECT_EQ(none.sReplayData, "") << "a refused raid keeps no replay";
}

TEST_F(Raids, OnlyOfferedCitiesAndOwnedDefendersAreTaken) {
  Player player(sandbox, "device-raider");
  R_GetPvpOppInfo info;
  info.cOUid = 9999;
  player.Send(info);
  EXPECT_NE(info.ResultFlag, 0) << "no city that was not offered";
  R_PvpStart start;
  start.cOUid = 9999;
  player.Send(start);
  EXPECT_NE(start.ResultFlag, 0);
  R_PvpSetMonsterDefense set;
  set.cP1 = DefenseMonsterData{14, 0};
  set.cP2 = DefenseMonsterData{14, 0};
  player.Send(set);
  EXPECT_NE(set.ResultFlag, 0) << "a monster defends once";
  R_PvpSetMonsterDefense stranger;
  stranger.cP1 = DefenseMonsterData{999, 0};
  player.Send(stranger);
  EXPECT_NE(stranger.ResultFlag, 0) << "only an owned monster defends";

  R_ShareReplay share;
  share.cId = "1-99";
  share.cMsg = "look";
  EXPECT_EQ(player.Send(share).sStatus, 0) << "no battle of the player's";
}

}  // namespace
}  // namespace sandbox_test
