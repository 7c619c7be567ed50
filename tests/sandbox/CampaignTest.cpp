// The campaign and event results: the sandbox plays the reported replay itself, pays a win by what the
// playback shows, charges the level's stamina, and refuses a report that does not play back, names another
// level, fields monsters the player lacks or aims at a locked level, changing nothing then.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "OwnedTeam.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"
#include "support/battle/ContentBattle.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

class Campaign : public ::testing::Test {
 protected:
  Campaign() : client(sandbox) { EXPECT_EQ(client.LogIn("device-campaign"), 200); }

  Json State() { return State(client); }
  // The starter's team as it owns it: monsters 14, 15 and 16 at level 5 with one star, 14 with its two
  // trainer cards; the starter has no class lab.
  std::vector<battletest::TeamMember> StarterTeam() { return OwnedTeam(State(), {14, 15, 16}); }
  Json State(const WireClient& of) { return sandbox.AccountState(of.Uid); }

  // A battle of the level played by the AI for the team, the first seed that ends the way asked.
  std::string Replay(const std::string& levelId, const std::vector<battletest::TeamMember>& team, bool win,
                     const std::vector<battletest::TeamMember>& defenders = {}) {
    for (uint32_t seed = 1; seed < 40; ++seed) {
      battletest::BattleOutcome outcome = battletest::PlayLevel(bridge, levelId, team, seed, 0, defenders);
      if (outcome.ended && outcome.win == win) return outcome.replay;
    }
    ADD_FAILURE() << "no battle of " << levelId << " ended " << (win ? "won" : "lost");
    return "";
  }

  std::unique_ptr<R_PveResult> Report(const std::string& levelId, const std::string& replay) {
    return Report(client, levelId, replay);
  }
  std::unique_ptr<R_PveResult> Report(WireClient& from, const std::string& levelId,
                                      const std::string& replay) {
    auto result = std::make_unique<R_PveResult>();
    result->cLId = levelId;
    result->cReport = replay;
    result->cReportParse = "";
    EXPECT_EQ(from.Send({result.get()}).Status, 200);
    EXPECT_EQ(result->ResultFlag, 0);
    return result;
  }

  static const Json* Pass(const Json& state, const std::string& id) {
    for (const Json& pass : state["PvePassInfo"]["Pass"])
      if (pass["LId"] == id) return &pass;
    return nullptr;
  }

  battletest::PackedContent content{battletest::PackedContent::Folder()};
  ConfigLib::ConfigLibInterface tables;
  SovoOstraLibInterface bridge{tables};
  SandboxProcess sandbox;
  WireClient client;
};

TEST_F(Campaign, AWonReplayChargesStaminaPaysTheStarsOnceAndMovesTheProgressOn) {
  const std::string replay = Replay("1_1_4", StarterTeam(), true);
  const Json before = State();
  const int stamina = before["Stamina"]["Points"].get<int>();
  const int exp = before["Profile"]["Exp"].get<int>();

  auto first = Report("1_1_4", replay);
  ASSERT_EQ(first->sStatus, 1);
  const Json after = State();
  EXPECT_EQ(after["Stamina"]["Points"].get<int>(), stamina - 4) << "the level's stamina cost";
  EXPECT_EQ(first->sStamina, stamina - 4);
  EXPECT_EQ(after["Profile"]["Exp"].get<int>(), exp + first->sExp);
  EXPECT_GT(first->sExp, 0);
  EXPECT_EQ(after["PvePassInfo"]["LId"], "1_1_4");
  const Json* pass = Pass(after, "1_1_4");
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ((*pass)["Win"], 1);
  const std::string stars = (*pass)["Star"].get<std::string>();
  EXPECT_NE(stars, "0#0#0") << "a won level earns at least its first star";
  EXPECT_TRUE(first->sFirstStarRewards.has_value());
  EXPECT_EQ(first->sRes->Gold, after["Resources"]["Gold"].get<int>()) << "the reply carries the new totals";

  // The same battle again: accepted and charged, but a star pays only the first time.
  auto second = Report("1_1_4", replay);
  ASSERT_EQ(second->sStatus, 1);
  EXPECT_EQ(State()["Stamina"]["Points"].get<int>(), stamina - 8);
  EXPECT_FALSE(second->sFirstStarRewards.has_value());
  EXPECT_EQ((*Pass(State(), "1_1_4"))["Star"], stars);
}

TEST_F(Campaign, ALostReplayIsChargedButPaysAndRecordsNothing) {
  const std::string replay = Replay("1_1_4", {{4, 3, 1}}, false);
  const int stamina = State()["Stamina"]["Points"].get<int>();
  auto result = Report("1_1_4", replay);
  ASSERT_EQ(result->sStatus, 1);
  EXPECT_EQ(State()["Stamina"]["Points"].get<int>(), stamina - 4);
  EXPECT_EQ(Pass(State(), "1_1_4"), nullptr);
  EXPECT_EQ(result->sExp, 0);
}

TEST_F(Campaign, ReportsThatDoNotHoldUpAreRefusedAndChangeNothing) {
  std::string replay = Replay("1_1_4", StarterTeam(), true);
  std::string tampered = replay;
  tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == '1' ? '2' : '1';
  const struct {
    const char* what;
    std::string levelId;
    std::string report;
  } cases[] = {
      {"a replay changed on the way", "1_1_4", tampered},
      {"the replay of another level", "1_1_3", replay},
      {"no replay", "1_1_4", ""},
      {"a level the table lacks", "9_9_9", replay},
      {"a team the player does not own", "1_1_4",
       Replay("1_1_4", {{14, 30, 5}, {15, 30, 5}, {16, 30, 5}}, true)},
      {"a section still locked", "1_2_1", Replay("1_2_1", StarterTeam(), false)},
      {"a defender the level does not bring", "1_1_4", Replay("1_1_4", StarterTeam(), true, {{4, 1, 1}})},
  };
  for (const auto& c : cases) {
    const Json before = State();
    auto result = Report(c.levelId, c.report);
    EXPECT_EQ(result->sStatus, 0) << c.what;
    EXPECT_EQ(State(), before) << c.what;
  }
}

// The hard levels open one after the other, the first from the start, as the client lists them: a hard
// level is refused while the one before it is not won.
TEST_F(Campaign, TheHardLevelsOpenOneAfterTheOtherFromTheFirst) {
  const std::string second = Replay("1_1001_2", StarterTeam(), true);
  const Json before = State();
  EXPECT_EQ(Report("1_1001_2", second)->sStatus, 0);
  EXPECT_EQ(State(), before);
  EXPECT_EQ(Report("1_1001_1", Replay("1_1001_1", StarterTeam(), true))->sStatus, 1)
      << "open before any normal level is won";
  EXPECT_NE(Pass(State(), "1_1001_1"), nullptr);
  EXPECT_EQ(Report("1_1001_2", second)->sStatus, 1) << "the one before it won";
}

// A report changed on the way, one digit at the start, in the middle (the team's spawning records) or at the
// end (the battle's turns), as the driver's fault changes it: the playback either refuses it or, where the
// digit changed nothing the battle uses, pays exactly what the untouched report pays. Each report goes to a
// fresh account, so the first-time star rewards compare.
TEST_F(Campaign, AReportChangedAnywhereIsRefusedOrPaysNoDifferently) {
  const std::string replay = Replay("1_1_4", StarterTeam(), true);
  auto honest = Report("1_1_4", replay);
  ASSERT_EQ(honest->sStatus, 1);
  const Json honestState = State();
  const std::string honestStars = (*Pass(honestState, "1_1_4"))["Star"].get<std::string>();

  // The first digit from a share of the text on, turned from 1 into 2 and from anything else into 1.
  auto tampered = [&replay](size_t tenths) {
    std::string text = replay;
    size_t at = text.size() * tenths / 10;
    while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at])))
      ++at;
    text[at] = text[at] == '1' ? '2' : '1';
    return text;
  };
  const struct {
    const char* where;
    size_t tenths;
  } cases[] = {{"at the start", 1}, {"in the middle", 5}, {"at the end", 9}};
  int device = 0;
  for (const auto& c : cases) {
    WireClient other(sandbox);
    ASSERT_EQ(other.LogIn("device-tampered-" + std::to_string(device++)), 200);
    const Json before = State(other);
    auto result = Report(other, "1_1_4", tampered(c.tenths));
    const Json after = State(other);
    if (result->sStatus == 0) {
      EXPECT_EQ(after, before) << c.where;
      continue;
    }
    ASSERT_EQ(result->sStatus, 1) << c.where;
    EXPECT_EQ(result->sExp, honest->sExp) << c.where;
    EXPECT_EQ(result->sStamina, honest->sStamina) << c.where;
    EXPECT_EQ(result->sFirstStarRewards.has_value(), honest->sFirstStarRewards.has_value()) << c.where;
    const Json* pass = Pass(after, "1_1_4");
    ASSERT_NE(pass, nullptr) << c.where;
    EXPECT_EQ((*pass)["Star"], honestStars) << c.where;
  }
}

// A replay that agrees with itself but claims more of the team than the player has: skill levels above the
// owned ones, trainer cards other than those in the monster's slots, strength coefficients other than 1 or a
// readiness the client never draws are no team of the player's, even at the right level and stars.
TEST_F(Campaign, AReplayClaimingMoreOfTheTeamThanTheRecordsHoldIsRefused) {
  using Team = std::vector<battletest::TeamMember>;
  auto changed = [this](const std::function<void(Team&)>& change) {
    Team team = StarterTeam();
    for (battletest::TeamMember& member : team)
      member.cards = std::make_shared<AILib::TCSpawningInfo>(*member.cards);
    change(team);
    return team;
  };
  auto card = [](Team& team) -> AILib::TCSpawningInfo::TCInfo& { return team.at(0).cards->TCInfos.at(0); };
  const struct {
    const char* what;
    Team team;
  } cases[] = {
      {"sharper skills", changed([](Team& team) {
         for (battletest::TeamMember& member : team)
           member.skill1 = member.skill2 = 3;
       })},
      {"a higher passive", changed([](Team& team) { team.at(1).passive = 2; })},
      {"no trainer cards", changed([](Team& team) { team.at(0).cards->TCInfos.clear(); })},
      {"a stronger main stat", changed([&](Team& team) {
         card(team).StatInfo1.Value = card(team).StatInfo1.Value + AILib::SovoFloat(5.0f);
       })},
      {"a card's passive enabled early", changed([&](Team& team) { card(team).PassiveSkillEnabled = true; })},
      {"a card of another monster", changed([&](Team& team) { team.at(1).cards->AddOneTc(card(team)); })},
      {"a lab bonus the city lacks", changed([](Team& team) {
         team.at(2).lab = {AILib::SovoFloat(1.0f), AILib::SovoFloat(30.0f)};
       })},
      {"ten times the attack, defence and HP", changed([](Team& team) {
         for (battletest::TeamMember& member : team)
           member.coefficients.assign(3, AILib::SovoFloat(10.0f));
       })},
      {"one monster at twice its HP", changed([](Team& team) {
         team.at(1).coefficients = {AILib::SovoFloat(1.0f), AILib::SovoFloat(1.0f), AILib::SovoFloat(2.0f)};
       })},
      {"a head start", changed([](Team& team) { team.at(0).readiness = AILib::SovoFloat(100.0f); })},
  };
  ASSERT_FALSE(StarterTeam().at(0).cards->TCList().empty()) << "monster 14 holds trainer cards";
  for (const auto& c : cases) {
    const Json before = State();
    auto result = Report("1_1_4", Replay("1_1_4", c.team, true));
    EXPECT_EQ(result->sStatus, 0) << c.what;
    EXPECT_EQ(State(), before) << c.what;
  }
}

// The large town has one lab of every class: a team fights with the bonus the lab-buff answer gives its
// classes, and a report that claims another is refused.
TEST(CampaignLabs, AReportCarriesTheLabBonusTheServerAnswersAndNoOther) {
  battletest::PackedContent content{battletest::PackedContent::Folder()};
  ConfigLib::ConfigLibInterface tables;
  SovoOstraLibInterface bridge{tables};
  SandboxProcess sandbox({"--account", "large"});
  WireClient client(sandbox);
  ASSERT_EQ(client.LogIn("device-campaign-labs"), 200);
  auto state = [&] { return sandbox.AccountState(client.Uid); };
  R_GetLabBuff labs;
  labs.cOUid = client.Uid;
  ASSERT_EQ(client.Send({&labs}).Status, 200);
  const std::vector<LabBuffData> answer = labs.sLabBuff.value_or(std::vector<LabBuffData>{});
  ASSERT_EQ(answer.size(), 6u) << "one bonus a class";

  auto report = [&](std::vector<battletest::TeamMember> team) {
    R_PveResult result;
    result.cLId = "1_1_1";
    result.cReport = battletest::PlayLevel(bridge, "1_1_1", team, 1).replay;
    result.cReportParse = "";
    EXPECT_EQ(client.Send({&result}).Status, 200);
    return result.sStatus;
  };
  const std::vector<int32_t> ids{14, 15, 16};
  std::vector<battletest::TeamMember> raised = OwnedTeam(state(), ids, answer);
  ASSERT_GE(raised.at(0).lab.size(), 2u);
  raised.at(0).lab.at(1) = raised.at(0).lab.at(1) + AILib::SovoFloat(1.0f);
  const struct {
    const char* what;
    std::vector<battletest::TeamMember> team;
  } refused[] = {{"no lab bonus", OwnedTeam(state(), ids)}, {"a raised lab bonus", raised}};
  for (const auto& c : refused) {
    const Json before = state();
    EXPECT_EQ(report(c.team), 0) << c.what;
    EXPECT_EQ(state(), before) << c.what;
  }
  EXPECT_EQ(report(OwnedTeam(state(), ids, answer)), 1) << "the answered bonus, the owned cards";
}

TEST_F(Campaign, AnEventBattleTakesATryAndRecordsItsLevel) {
  R_GetEventPveInfo events;
  ASSERT_EQ(client.Send({&events}).Status, 200);
  ASSERT_TRUE(events.sOpenEvent && events.sOpenEvent->size() == 1);
  const OpenEventData& event = events.sOpenEvent->front();
  EXPECT_GT(event.LeftTimeSpan, 0) << "open all day, closing at the week's end";
  EXPECT_LE(event.LeftTimeSpan, 7 * 86400);

  R_EventPveResult result;
  result.cEventId = event.EventId;
  result.cLId = "100_101_1";
  result.cReport = Replay("100_101_1", StarterTeam(), true);
  result.cReportParse = "";
  ASSERT_EQ(client.Send({&result}).Status, 200);
  EXPECT_EQ(result.sStatus, 1);
  EXPECT_EQ(result.sLeftTimes, event.LeftTimes - 1);
  const Json stored = State()["EventPveInfo"]["OpenEvent"][0];
  EXPECT_EQ(stored["LeftTimes"], event.LeftTimes - 1);
  ASSERT_EQ(stored["Pass"].size(), 1u);
  EXPECT_EQ(stored["Pass"][0]["LId"], "100_101_1");

  R_EventPveResult other;
  other.cEventId = event.EventId + 1;
  other.cLId = "100_101_1";
  other.cReport = result.cReport;
  other.cReportParse = "";
  ASSERT_EQ(client.Send({&other}).Status, 200);
  EXPECT_EQ(other.sStatus, 0) << "an event that is not open";

  std::vector<battletest::TeamMember> stronger = StarterTeam();
  for (battletest::TeamMember& member : stronger)
    member.coefficients.assign(3, AILib::SovoFloat(10.0f));
  const Json before = State();
  R_EventPveResult forged;
  forged.cEventId = event.EventId;
  forged.cLId = "100_101_1";
  forged.cReport = Replay("100_101_1", stronger, true);
  forged.cReportParse = "";
  ASSERT_EQ(client.Send({&forged}).Status, 200);
  EXPECT_EQ(forged.sStatus, 0) << "a team at ten times its strength";
  EXPECT_EQ(State(), before);
}

}  // namespace
}  // namespace sandbox_test
