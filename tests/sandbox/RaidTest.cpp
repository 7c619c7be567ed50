// Raids on other cities: the search and what it costs, the raid report played back and judged, what it moves
// between the two players, the logs and replays both keep, and revenge for a lost defence.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OwnedTeam.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "protocol/battle/PvpCommands.h"
#include "protocol/city/CityCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/social/AllianceCommands.h"
#include "support/SandboxProcess.h"
#include "support/battle/ContentBattle.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// Plays raids through a sandbox process: it sends the client's commands, simulates the battles
// itself and compares the answers with the stored accounts. A raid runs in a fixed order: Search
// gets the city offered, Attackers and Defenders rebuild the teams, Start announces the raid,
// PlayLevel yields a replay, and Report hands it in for judgement. A report without an announced
// raid, or a start on a city that was not offered, is expected to be refused. State is read before
// and after a step to show what moved. The prefix below is the version part that "$" joins to a
// replay.
constexpr const char* kPrefix = "0.9.8.123456";

// One logged-in client. Googletest's ASSERT macros return from the function, which a constructor
// does not allow, so the login is checked with EXPECT: a failed one is recorded and the test runs
// on.
struct Player {
  explicit Player(SandboxProcess& sandbox, const std::string& device) : client(sandbox) {
    EXPECT_EQ(client.LogIn(device), 200);
    R_GetListData lists;  // the city's records, made as the client's first load makes them
    Send(lists);
  }

  // The command is both request and answer: fields starting with c are filled in before the call,
  // those starting with s are read after it. Returning the same object lets a caller read the
  // answer in one expression. Status 200 says only that the post went through; whether the command
  // was accepted is in ResultFlag or sStatus, which callers check themselves.
  template <class C>
  C& Send(C& command) {
    EXPECT_EQ(client.Send({&command}).Status, 200);
    return command;
  }

  // Type 0 is paid in gold, type 1 in diamonds, and type 2 is free but has a cool-down. A wanted
  // uid asks for that player's city, 0 for no one in particular. A refused search counts as a test
  // failure here, so a test that expects a refusal builds its own R_PvpSearch.
  std::vector<OpponentData> Search(int32_t type, int32_t wanted = 0) {
    R_PvpSearch search;
    search.cSearchType = type;
    search.cOuid = wanted;
    Send(search);
    EXPECT_EQ(search.ResultFlag, 0) << "search type " << type;
    return search.sOpponents.value_or(std::vector<OpponentData>{});
  }

  // Takes at most three ids, one for each slot. Slots beyond the list stay unset rather than zero:
  // {14, 15} fills cP1 and cP2, and the city is then offered with two defenders. A failed ASSERT
  // leaves this helper only, not the calling test.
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
  // Returns by value, so a kept result is a snapshot that later commands do not change. The
  // before-and-after comparisons rest on this; call it again to see an effect.
  Json State(int32_t uid) { return sandbox.AccountState(uid); }

  // The player's team as the client spawns it for a raid: its own monsters, without lab bonuses.
  std::vector<battletest::TeamMember> Attackers(Player& player) {
    // Built from the account as it stands at the call, so the player must own monsters 14, 15 and
    // 16 by then.
    return OwnedTeam(State(player.client.Uid), {14, 15, 16});
  }

  // The opponent's defenders as the raid spawns them: each defender of the city's answer with its trainer
  // cards and the opponent's lab bonus of its class, the second skill at level 1 and no passive.
  std::vector<battletest::TeamMember> Defenders(Player& player, int32_t opponent) {
    // Two questions are needed: this answer holds the defenders with their cards, while the lab
    // bonuses come from R_GetLabBuff and are matched to each monster below. The result must agree
    // with the teams the sandbox uses when it judges, or an honest raid is refused too.
    R_GetPvpOppInfo info;
    info.cOUid = opponent;
    player.Send(info);
    EXPECT_EQ(info.ResultFlag, 0);
    EXPECT_TRUE(info.sBuildings && !info.sBuildings->empty()) << "the city to raid";
    R_GetLabBuff labs;
    labs.cOUid = opponent;
    player.Send(labs);
    std::vector<battletest::TeamMember> defenders;
    for (const MonsterForPvp& monster : info.sDefense.value_or(std::vector<MonsterForPvp>{})) {
      battletest::TeamMember member{monster.Id, monster.Level, monster.Star, monster.Skill1Level, 1, 0};
      // Made even for a monster without cards, because the judging test clones each member's cards
      // through this pointer and needs it set.
      member.cards = std::make_shared<AILib::TCSpawningInfo>();
      for (const TrainerCardInfo& card : monster.Trainers.value_or(std::vector<TrainerCardInfo>{})) {
        // A card may lack any of its stats; a default StatInfo then keeps its place, since TCInfo
        // takes the stats by position.
        auto stat = [](const std::optional<TrainerCardInfoStat>& from) {
          return from ? AILib::TCSpawningInfo::StatInfo(from->T, AILib::SovoFloat(from->V),
                                                        AILib::SovoFloat(from->G))
                      : AILib::TCSpawningInfo::StatInfo();
        };
        // The fourth argument is true once Level has reached MLevel: 5 of 5 gives true, 4 of 5
        // false. A card without a passive passes 0 for both the passive's id and its level.
        member.cards->AddOneTc(AILib::TCSpawningInfo::TCInfo(
            card.TrainerId, card.Passive ? card.Passive->Id : 0, card.Passive ? card.Passive->Level : 0,
            card.Level >= card.MLevel, card.Star, card.Exp, stat(card.MStat), stat(card.BStat1),
            stat(card.BStat2)));
      }
      // The class comes from the tables, by monster id. Only bonuses whose Type equals it count,
      // and their values are appended in the order received; a monster whose class has no bonus
      // keeps an empty lab list.
      const int32_t monsterClass = tables.GetMonsterListData(monster.Id).m_MonsterClass;
      for (const LabBuffData& buff : labs.sLabBuff.value_or(std::vector<LabBuffData>{}))
        if (buff.Type == monsterClass)
          for (float value : buff.Property.value_or(std::vector<float>{}))
            member.lab.emplace_back(value);
      defenders.push_back(std::move(member));
    }
    return defenders;
  }

  // Callers announce the raid with Start before each report. ResultFlag is expected to be 0 even
  // for a report that is turned down: the verdict is sStatus, 1 for accepted and 2 for refused.
  // The version prefix is added here, so pass the bare replay.
  std::unique_ptr<R_GetPvpResult> Report(Player& attacker, int32_t opponent, const std::string& replay) {
    auto result = std::make_unique<R_GetPvpResult>();
    result->cOUid = opponent;
    result->cReport = std::string(kPrefix) + "$" + replay;
    result->crevenge_id = "0";
    result->cReportParse = "";
    attacker.Send(*result);
    EXPECT_EQ(result->ResultFlag, 0);
    return result;
  }

  // Moves the sandbox's time on in steps shorter than a session's lifetime, the player posting between.
  void Skip(Player& player, int minutes) {
    // Skip(player, 31) takes two steps, 20 minutes and then 11, after which the counter is at -9
    // and the loop ends. Only this player posts in between, so other players' sessions may run out
    // meanwhile; the revenge test counts on that.
    for (; minutes > 0; minutes -= 20) {
      // The control takes milliseconds: a full step of 20 minutes is 1,200,000.
      sandbox.Control("clock", "skip=" + std::to_string(std::min(minutes, 20) * 60 * 1000));
      R_GetDefWinMedals touch;
      player.Send(touch);
    }
  }

  // Expects the raid to be allowed. Tests of a refused start send R_PvpStart themselves.
  void Start(Player& player, int32_t opponent) {
    R_PvpStart start;
    start.cOUid = opponent;
    player.Send(start);
    EXPECT_EQ(start.ResultFlag, 0);
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  ConfigLib::ConfigLibInterface tables;
  // Takes tables in its initialiser, and members are built in the order they are declared, so it
  // must stay below tables.
  SovoOstraLibInterface bridge{tables};
  SandboxProcess sandbox;
};

// The client takes the opening search's price, as last quoted, off its totals when it sends the search: a
// city hall grown since the quote does not change what that search costs, and the next quote's price is
// the new level's.
TEST_F(Raids, TheOpeningSearchCostsThePriceLastQuoted) {
  // Used both as the key of the level table and as the building id in the commands.
  constexpr int32_t kHall = 1;
  constexpr int kGold = 62;
  Player player(sandbox, "device-quoted");
  // Reads the account anew at each call, so two calls around a search give its cost.
  auto gold = [&] { return State(player.client.Uid)["Resources"]["Gold"].get<int32_t>(); };
  R_GetSearchPrice quote;
  const int32_t quoted = player.Send(quote).sCostGold;
  ASSERT_GT(quoted, 0);

  // The row of the level to be reached, not of the present one; its time and gold cost make up the
  // upgrade's price.
  const ConfigLib::BuildingLevelData* next = tables.GetTableBuildingLevelData(kHall, 3);
  ASSERT_NE(next, nullptr) << "the starter's hall stands at level 2";
  const Json resources = State(player.client.Uid)["Resources"];
  R_UpgradeInstantly upgrade;
  upgrade.cBUId = kHall;
  // The command states its own price in diamonds: one part for the building time skipped, one for
  // the gold cost. The upgrade is expected to be accepted at exactly this sum.
  upgrade.cDiamond =
      ConfigLib::TimeToDiamond(tables, next->UpgradeTime) +
      ConfigLib::ResourceToDiamond(tables, kGold, resources["GoldLimit"].get<int32_t>(), next->GoldCost);
  ASSERT_EQ(player.Send(upgrade).ResultFlag, 0);
  // The upgrade alone is not enough for this test: the hall counts as level 3 once this second
  // command has been answered with 1.
  R_FinishBuilding unveil;
  unveil.cBUId = kHall;
  ASSERT_EQ(player.Send(unveil).sStatus, 1) << "the hall stands at level 3";
  // Were both levels' searches priced alike, the checks below could not tell the old quote from
  // the new price.
  ASSERT_NE(tables.GetPvpCost(3), quoted) << "the grown hall's searches cost more";

  // Read after the upgrade, so that nothing the upgrade did to the gold is counted as search cost.
  int32_t before = gold();
  player.Search(0);
  EXPECT_EQ(before - gold(), quoted) << "the price the client took off";
  // Asking again is what moves the charge on: the search before this quote costs the old price,
  // the one after it the level 3 price.
  R_GetSearchPrice again;
  EXPECT_EQ(player.Send(again).sCostGold, tables.GetPvpCost(3));
  before = gold();
  player.Search(0);
  EXPECT_EQ(before - gold(), tables.GetPvpCost(3));
}

TEST_F(Raids, TheSearchOffersDefendedCitiesAndEachKindCostsWhatItShould) {
  Player player(sandbox, "device-raider");
  R_GetSearchPrice price;
  // The quote comes before the search because a search of type 0 costs the price last quoted.
  player.Send(price);
  EXPECT_GT(price.sCostGold, 0);
  const Json before = State(player.client.Uid)["Resources"];

  const std::vector<OpponentData> offered = player.Search(0);
  ASSERT_GE(offered.size(), 3u) << "a lone player still has cities to raid";
  for (const OpponentData& opponent : offered) {
    EXPECT_NE(opponent.Uid, player.client.Uid);
    EXPECT_TRUE(opponent.Defense && !opponent.Defense->empty());
  }
  EXPECT_EQ(State(player.client.Uid)["Resources"]["Gold"], before["Gold"].get<int>() - price.sCostGold);

  // The first free search is there at once; the next one waits for its cool-down.
  player.Search(2);
  // Sent without the Search helper, which would count the expected refusal as a failure.
  R_PvpSearch early;
  early.cSearchType = 2;
  player.Send(early);
  EXPECT_NE(early.ResultFlag, 0);
  Skip(player, 31);
  for (const OpponentData& opponent : player.Search(2))
    EXPECT_GT(opponent.LootGold, 0) << "the stand-ins' stores have filled for half an hour";

  // Read after the free searches, so the difference below is the cost of the type 1 search alone.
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
  // A battle that really was played, but on a campaign level, so its refusal is not down to a
  // malformed replay.
  const std::string campaign = battletest::PlayLevel(bridge, "1_1_1", Attackers(attacker), 1).replay;
  // The case without a start comes first, while this attacker has not announced any raid at all;
  // the later ones each announce one.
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
    // Taken after Start, so only what the report itself moves would show up as a difference.
    const Json mine = State(attacker.client.Uid);
    const Json theirs = State(defender.client.Uid);
    // Built by hand because Report adds the version prefix, which the last case must go without.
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
  // Battle ids are the attacker's uid and a running number: for uid 1001 the first is "1001-1". A
  // refused report that had been kept would be found under this id.
  none.cId = std::to_string(attacker.client.Uid) + "-1";
  attacker.Send(none);
  EXPECT_EQ(none.sReplayData, "") << "a refused raid keeps no replay";
}

// A raid fought to its end: the report is judged by its playback, with both teams as they stand; one that
// claims other defenders or another team is refused and moves nothing, the honest one moves the loot.
TEST_F(Raids, ARaidIsJudgedByItsPlaybackWithBothTeamsAsTheyStand) {
  Player defender(sandbox, "device-held");
  defender.Defend({14, 15, 16});
  Skip(defender, 60);  // its stores fill
  Player attacker(sandbox, "device-raiding");
  ASSERT_EQ(attacker.Search(0, defender.client.Uid).front().Uid, defender.client.Uid);
  const std::vector<battletest::TeamMember> team = Attackers(attacker);
  const std::vector<battletest::TeamMember> defenders = Defenders(attacker, defender.client.Uid);
  ASSERT_EQ(defenders.size(), 3u);
  // The first refused case takes these cards away. Had the monster none, that case would be an
  // honest raid and prove nothing.
  ASSERT_EQ(defenders.at(0).cards->TCCount(), 2) << "monster 14 defends with its two trainer cards";

  using Team = std::vector<battletest::TeamMember>;
  // Copying a team copies the pointers to its cards, not the cards. Each member therefore gets its
  // own clone before the change; otherwise clearing a card list here would also alter the honest
  // team that the last raid uses.
  auto changed = [](Team team, const std::function<void(Team&)>& change) {
    for (battletest::TeamMember& member : team)
      member.cards = std::make_shared<AILib::TCSpawningInfo>(*member.cards);
    change(team);
    return team;
  };
  // Each entry leaves one side honest and alters the other in a single respect, so a refusal can
  // be traced to that one claim.
  const struct {
    const char* what;
    Team attackers, defenders;
  } refused[] = {
      {"defenders without their cards", team,
       changed(defenders, [](Team& t) { t.at(0).cards->TCInfos.clear(); })},
      {"a defender's second skill raised", team, changed(defenders, [](Team& t) { t.at(1).skill2 = 2; })},
      {"a defender's lab bonus", team,
       changed(defenders,
               [](Team& t) {
                 t.at(2).lab = {AILib::SovoFloat(2.0f), AILib::SovoFloat(40.0f)};
               })},
      {"an attacker's card stronger",
       changed(team,
               [](Team& t) {
                 // A reference into the cloned cards, so the stat is raised in place. The at()
                 // calls throw if the first attacker has no card.
                 AILib::TCSpawningInfo::StatInfo& stat = t.at(0).cards->TCInfos.at(0).StatInfo1;
                 stat.Value = stat.Value + AILib::SovoFloat(9.0f);
               }),
       defenders},
      {"attackers at ten times their strength",
       changed(team,
               [](Team& t) {
                 for (battletest::TeamMember& member : t)
                   member.coefficients.assign(3, AILib::SovoFloat(10.0f));
               }),
       defenders},
      {"defenders at a tenth of their HP", team,
       changed(
           defenders,
           [](Team& t) {
             // The third coefficient is the one for HP; the first two stay at 1 so that nothing
             // else differs.
             for (battletest::TeamMember& member : t)
               member.coefficients = {AILib::SovoFloat(1.0f), AILib::SovoFloat(1.0f), AILib::SovoFloat(0.1f)};
           })},
      {"a defender that starts late", team,
       changed(defenders, [](Team& t) { t.at(0).readiness = AILib::SovoFloat(-50.0f); })},
  };
  for (const auto& c : refused) {
    Start(attacker, defender.client.Uid);
    const Json mine = State(attacker.client.Uid);
    const Json theirs = State(defender.client.Uid);
    // The battle is played through with the altered teams, so the replay is consistent in itself
    // and only the claim about the teams is false.
    const battletest::BattleOutcome outcome =
        battletest::PlayLevel(bridge, "", c.attackers, 1, 0, c.defenders);
    // An unfinished battle might be refused for that reason alone, which would say nothing about
    // the altered team.
    ASSERT_TRUE(outcome.ended) << c.what;
    EXPECT_EQ(Report(attacker, defender.client.Uid, outcome.replay)->sStatus, 2) << c.what;
    EXPECT_EQ(State(attacker.client.Uid)["Resources"], mine["Resources"]) << c.what;
    EXPECT_EQ(State(defender.client.Uid)["Resources"], theirs["Resources"]) << c.what;
    EXPECT_EQ(State(defender.client.Uid)["BattleLogs"], theirs["BattleLogs"]) << c.what;
  }

  Start(attacker, defender.client.Uid);
  const int before = State(attacker.client.Uid)["Resources"]["Gold"].get<int>();
  const battletest::BattleOutcome outcome = battletest::PlayLevel(bridge, "", team, 1, 0, defenders);
  ASSERT_TRUE(outcome.ended) << "a raid ends when one side has fallen";
  const std::unique_ptr<R_GetPvpResult> result = Report(attacker, defender.client.Uid, outcome.replay);
  ASSERT_EQ(result->sStatus, 1);
  // The number is still 1 after all the refused reports, so they used up no battle id.
  EXPECT_EQ(result->sId, std::to_string(attacker.client.Uid) + "-1");
  const int gold = State(attacker.client.Uid)["Resources"]["Gold"].get<int>();
  // The test does not fix who wins. A won raid must add exactly the reported loot, a lost one must
  // leave the gold as it was.
  if (outcome.win) {
    EXPECT_GT(result->sAddRes.value_or(ResData{}).Gold, 0) << "a won raid loots";
    EXPECT_EQ(gold, before + result->sAddRes.value_or(ResData{}).Gold);
  } else {
    EXPECT_EQ(gold, before);
  }
  R_GetReplayData replay;
  replay.cId = *result->sId;
  defender.Send(replay);
  EXPECT_EQ(replay.sReplayData, std::string(kPrefix) + "$" + outcome.replay) << "the defender may watch it";

  // The defender's next notice holds the judged raid alone (the refused reports are no raids), and only once.
  R_PvpGetDefenseNotice notice;
  ASSERT_TRUE(defender.Send(notice).sDefenes);
  ASSERT_EQ(notice.sDefenes->size(), 1u);
  const PVPDefenseInfo& raid = notice.sDefenes->front();
  EXPECT_EQ(raid.UId, attacker.client.Uid);
  // The notice tells the same raid from the defender's side, with the signs turned: loot of 500
  // for the attacker reads -500 here, and a raid without loot reads 0.
  EXPECT_EQ(raid.GChange, -result->sAddRes.value_or(ResData{}).Gold);
  EXPECT_EQ(raid.FChange, -result->sAddRes.value_or(ResData{}).Faith);
  EXPECT_EQ(raid.RepChange, result->sOppRep);
  EXPECT_EQ(raid.MChange, outcome.win ? 0 : 2) << "a held defence earns medals";
  EXPECT_GT(raid.Time, 0);
  R_PvpGetDefenseNotice again;
  ASSERT_TRUE(defender.Send(again).sDefenes) << "the list is sent also when empty";
  EXPECT_TRUE(again.sDefenes->empty());
}

// Players' cities are offered before the stand-ins the sandbox makes, so a second player is the first city
// and the one selected; a city under a shield bought in the shop is passed by until the shield ends.
TEST_F(Raids, PlayersComeBeforeStandInsAndShieldedCitiesArePassedBy) {
  Player raider(sandbox, "device-first");
  ASSERT_EQ(raider.Search(0).size(), 3u) << "three stand-ins for a lone player";
  Player other(sandbox, "device-second");
  other.Defend({14, 15});
  for (int32_t type : {0, 1}) {
    const std::vector<OpponentData> offered = raider.Search(type);
    ASSERT_EQ(offered.size(), 4u);
    EXPECT_EQ(offered.front().Uid, other.client.Uid) << "search type " << type;
    EXPECT_EQ(offered.front().Defense.value_or(std::vector<MonsterDataSimple>{}).size(), 2u);
  }

  R_BuyShield shield;
  shield.cSid = 1;
  ASSERT_EQ(other.Send(shield).sStatus, 1);
  for (const OpponentData& opponent : raider.Search(0))
    EXPECT_NE(opponent.Uid, other.client.Uid) << "a shielded city is not offered";
  // The city was in the raider's earlier offers, so this shows that the shield is checked again at
  // the start and not only in the search.
  R_PvpStart start;
  start.cOUid = other.client.Uid;
  raider.Send(start);
  EXPECT_NE(start.ResultFlag, 0) << "nor raided from an older offer";

  // 1,500 minutes, in 75 steps: an hour more than the day the shield lasts.
  Skip(raider, 25 * 60);
  EXPECT_EQ(raider.Search(0).front().Uid, other.client.Uid) << "the day's shield is over";
}

// A won raid carries off a share of the defender's stores, as the economy library takes it, not of its
// totals; its medals are the league's of the defender's reputation. The defender's revenge adds the
// attacker to the cities it was offered, which stay raidable.
TEST_F(Raids, LootComesFromTheStoresAndARevengeJoinsTheOffer) {
  Player defender(sandbox, "device-looted");
  // A single defender against three attackers, because everything below needs a won raid.
  defender.Defend({14});
  Skip(defender, 180);  // the city hall's gold fills from the houses
  Player attacker(sandbox, "device-looter");
  attacker.Defend({14, 15, 16});  // a revenge needs defenders to fight
  const OpponentData offer = attacker.Search(0, defender.client.Uid).front();
  ASSERT_EQ(offer.Uid, defender.client.Uid);
  const Json totals = State(defender.client.Uid)["Resources"];
  EXPECT_GT(offer.LootGold, 0) << "the stores hold gold after three hours";
  // Integer division: totals of 6,000 would give 1,200. This guards against loot being worked out
  // from the totals instead of the stores.
  EXPECT_NE(offer.LootGold, totals["Gold"].get<int>() / 5) << "not a fifth of the totals";
  const ConfigLib::LeagueData* league = tables.GetLeagueDataByRep(offer.Reputation);
  ASSERT_NE(league, nullptr);
  EXPECT_EQ(offer.RewardMedals, league->AttackWinBonusesMedal);

  EXPECT_GT(offer.LootSupplies, 0) << "the factory's supplies fill its store";
  // An account without a stamina record reads as 0 rather than failing.
  auto stamina = [&](int32_t uid) { return State(uid).value("Stamina", Json::object()).value("Points", 0); };
  const int32_t staminaBefore = stamina(attacker.client.Uid);

  Start(attacker, defender.client.Uid);
  const battletest::BattleOutcome outcome =
      battletest::PlayLevel(bridge, "", Attackers(attacker), 1, 0, Defenders(attacker, defender.client.Uid));
  ASSERT_TRUE(outcome.ended && outcome.win) << "three attackers beat one defender";
  const std::unique_ptr<R_GetPvpResult> result = Report(attacker, defender.client.Uid, outcome.replay);
  ASSERT_EQ(result->sStatus, 1);
  // No time is skipped between the search and the raid, so the loot offered and the loot taken
  // must be equal.
  EXPECT_EQ(result->sAddRes.value_or(ResData{}).Gold, offer.LootGold) << "the stores as the search saw them";
  EXPECT_EQ(result->sAddStamina, offer.LootSupplies) << "the supplies carried off come as stamina";
  EXPECT_EQ(stamina(attacker.client.Uid), staminaBefore + offer.LootSupplies);
  const Json attackLogs = State(attacker.client.Uid)["BattleLogs"]["Attack"];
  ASSERT_EQ(attackLogs.size(), 1u);
  EXPECT_EQ(attackLogs.at(0).value("Supplies", 0), offer.LootSupplies);
  EXPECT_EQ(result->sAddBonues.value_or(ResData{}).Medals, league->AttackWinBonusesMedal);
  EXPECT_EQ(State(defender.client.Uid)["Resources"]["Gold"], totals["Gold"]) << "the totals keep";
  R_PvpSearch again;
  again.cSearchType = 0;
  again.cOuid = defender.client.Uid;
  attacker.Send(again);
  EXPECT_LT(again.sOpponents.value_or(std::vector<OpponentData>{}).front().LootGold, offer.LootGold)
      << "the stores lost what was taken";

  // Fetched before the revenge is asked for, since the point is that these earlier offers outlive
  // it.
  const std::vector<OpponentData> offered = defender.Search(0);
  Skip(defender, 40);  // the attacker's session times out
  const Json logs = State(defender.client.Uid)["BattleLogs"]["Defense"];
  ASSERT_EQ(logs.size(), 1u);
  R_CanRevenge revenge;
  // A revenge names both the attacker and the entry in the defender's own defence log, so the raid
  // must have been logged first.
  revenge.cOUid = attacker.client.Uid;
  revenge.cId = logs.at(0)["Id"].get<std::string>();
  ASSERT_EQ(defender.Send(revenge).sStatus, 1);
  // If the revenge replaced the offer instead of joining it, the starts on the two cities offered
  // earlier would be refused.
  for (int32_t uid : {attacker.client.Uid, offered.front().Uid, offered.back().Uid})
    Start(defender, uid);
}

TEST_F(Raids, SearchesAndBothLogsNameTheOtherSidesAlliance) {
  // The symbol is sent as a number but comes back as text in offers and logs: 7 is compared with
  // "7" below.
  auto found = [](Player& leader, const char* name, int32_t symbol) {
    R_AllianceCreate create;
    create.cAName = name;
    create.cASymbol = symbol;
    create.cAType = 1;
    create.cALanguage = "EN";
    create.cAWarFre = 1;
    create.cADesc = "";
    ASSERT_EQ(leader.Send(create).sStatus, 1) << name;
  };
  Player defender(sandbox, "device-riverwatch");
  defender.Defend({14});
  found(defender, "Riverwatch", 7);
  Player attacker(sandbox, "device-harbour");
  found(attacker, "Harbour Guard", 3);
  // A player's city without an alliance, with a defender set, as a contrast to the two that have
  // one.
  Player loner(sandbox, "device-loner");
  loner.Defend({14});

  const std::vector<OpponentData> offered = attacker.Search(0, defender.client.Uid);
  ASSERT_EQ(offered.front().Uid, defender.client.Uid);
  EXPECT_EQ(offered.front().AName, "Riverwatch");
  EXPECT_EQ(offered.front().ASymbol, "7");
  for (const OpponentData& other : offered) {
    if (other.Uid == defender.client.Uid) continue;
    // A missing name and an empty one both count as no alliance.
    EXPECT_EQ(other.AName.value_or(""), "") << other.NickName.value_or("") << " has no alliance";
  }

  Start(attacker, defender.client.Uid);
  const battletest::BattleOutcome outcome =
      battletest::PlayLevel(bridge, "", Attackers(attacker), 1, 0, Defenders(attacker, defender.client.Uid));
  // Who wins is left open, since both logs are expected to hold the raid either way; at(0) below
  // throws if an entry is missing.
  ASSERT_TRUE(outcome.ended);
  Report(attacker, defender.client.Uid, outcome.replay);
  const Json defence = State(defender.client.Uid)["BattleLogs"]["Defense"].at(0);
  EXPECT_EQ(defence["AName"], "Harbour Guard") << "the defence log names the attacker's alliance";
  EXPECT_EQ(defence["AIcon"], "3");
  const Json attack = State(attacker.client.Uid)["BattleLogs"]["Attack"].at(0);
  EXPECT_EQ(attack["AName"], "Riverwatch") << "the attack log names the defender's alliance";
  EXPECT_EQ(attack["AIcon"], "7");
}

TEST_F(Raids, OnlyOfferedCitiesAndOwnedDefendersAreTaken) {
  Player player(sandbox, "device-raider");
  R_GetPvpOppInfo info;
  // This player has not searched yet, so no city has been offered, whatever the uid.
  info.cOUid = 9999;
  player.Send(info);
  EXPECT_NE(info.ResultFlag, 0) << "no city that was not offered";
  R_PvpStart start;
  start.cOUid = 9999;
  player.Send(start);
  EXPECT_NE(start.ResultFlag, 0);
  R_PvpSetMonsterDefense set;
  // The player owns monster 14, so it is the repetition that must be refused, not the monster.
  set.cP1 = DefenseMonsterData{14, 0};
  set.cP2 = DefenseMonsterData{14, 0};
  player.Send(set);
  EXPECT_NE(set.ResultFlag, 0) << "a monster defends once";
  R_PvpSetMonsterDefense stranger;
  stranger.cP1 = DefenseMonsterData{999, 0};
  player.Send(stranger);
  EXPECT_NE(stranger.ResultFlag, 0) << "only an owned monster defends";

  R_ShareReplay share;
  // The id has the usual form of uid and number but matches no battle of this player, who has
  // fought none. The refusal is read from sStatus, 0 here, and not from ResultFlag as above.
  share.cId = "1-99";
  share.cMsg = "look";
  EXPECT_EQ(player.Send(share).sStatus, 0) << "no battle of the player's";
}

}  // namespace
}  // namespace sandbox_test
