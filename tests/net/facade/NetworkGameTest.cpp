#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "city/scene/CityStatsManager.h"
#include "engine/scene/Log.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"
#include "foundation/GameTime.h"
#include "net/facade/NetworkGame.h"
#include "net/facade/NetworkGameManager.h"
#include "net/transport/NetworkEngine.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/base/ProtocolError.h"
#include "protocol/city/CityCommands.h"
#include "protocol/economy/CardCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "protocol/session/SystemCommands.h"
#include "shop/currency/CurrencyManager.h"

namespace {

using TorvProtocol::ResData;
using Json = nlohmann::ordered_json;

class Facade : public ::testing::Test {
 protected:
  Facade() : m_Services(Set()) {}

  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const auto& event : analytics.Events()) {
      std::string line = event.name;
      for (const auto& [key, value] : event.fields) {
        const auto* number = std::get_if<int64_t>(&value);
        line += " " + key + "=" + (number ? std::to_string(*number) : std::get<std::string>(value));
      }
      events.push_back(line);
    }
    return events;
  }

  // The commands queued so far, taken off the engine's queue.
  static std::vector<std::shared_ptr<TorvRequest>> TakeQueued() {
    const auto& queue = NetworkEngine::instance().TorvRequests();
    std::vector<std::shared_ptr<TorvRequest>> taken(queue.begin(), queue.end());
    NetworkEngine::instance().ResetForTests();
    return taken;
  }

  platform::StandInAnalytics analytics;
  engine::LogCapture log;

 private:
  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.analytics = &analytics;
    return set;
  }
  engine::ScopedServices m_Services;
};

TEST_F(Facade, ADifferenceIsLoggedInBlueAndTheServerWins) {
  NetworkGame::CompareResources(140006, ResData{100, 20, 5, 0}, ResData{100, 20, 5, 0});
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 0);

  NetworkGame::CompareResources(140006, ResData{100, 20, 5, 0}, ResData{100, 20, 5, 3});
  ASSERT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 1);
  EXPECT_EQ(log.Lines().back().text,
            "<color=#0000FFFF>[Res diff] in 140006: G: 100:100  F: 20:20  D: 5:5  M: 0:3</color>");
}

TEST_F(Facade, ChangesAreReportedDiamondsFirstAsGainsAndCosts) {
  NetworkGame::AnalyRecordRes(ResData{10, 7, 100, 4}, ResData{25, 7, 40, 3}, "Pve_Win", "LevelId : 1_2");
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "Cost_Diamond value=-60 type=Pve_Win sku=LevelId : 1_2",
                          "Gain_Gold value=+15 type=Pve_Win sku=LevelId : 1_2",
                          "Cost_Medal value=-1 type=Pve_Win sku=LevelId : 1_2",
                      }));
}

TEST_F(Facade, TotalsThatAreAbsentOrNoObjectAdoptNothing) {
  std::optional<ResData> snapshot;
  NetworkGame::SaveResources(snapshot);
  ASSERT_TRUE(snapshot);

  for (const char* reply : {R"({})", R"({"Res":null})", R"({"Res":"7"})", R"({"Res":[1,2]})"}) {
    TorvProtocol::R_GetBasicResources command;
    command.Respond(Json{{"o", 1}, {"r", 0}, {"d", Json::parse(reply)}});
    ASSERT_TRUE(command.IsDone) << reply;
    EXPECT_FALSE(command.sRes) << reply;
    NetworkGame::ReconcileResources(command.CmdId, ResData{1, 2, 3, 4}, command.sRes, "Type", "sku");
  }
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 0);
  EXPECT_TRUE(analytics.Events().empty());

  // Real totals are compared, adopted and reported under the type.
  NetworkGame::ReconcileResources(130001, ResData{1, 2, 3, 4}, ResData{1, 2, 9, 4}, "Type", "sku");
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff] in 130001"), 1);
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 9);
  EXPECT_EQ(CurrencyManager::Instance()->Medals(), 4);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Diamond value=9", "Medals value=4",
                                                "Gain_Diamond value=+6 type=Type sku=sku"}));
}

// The level, evolution and awakening replies take the server's totals as they come, without a snapshot to
// hold them against; the reconciled replies (the cost of a battle team) log a difference first.
TEST_F(Facade, TheMonsterRepliesAdoptTheirTotalsAndOnlyTheReconciledOnesLogADifference) {
  CurrencyManager::Instance()->SetDiamonds(50);
  int evolved = 0;
  NetworkGame::OnResponseEvolveMonster.Add(this,
                                           [&](bool success, const std::string&) { evolved += success; });
  NetworkGame::RequestEvolveMonster(1101, "EvolveItem_1");
  NetworkGame::RequestAwakenMonster(1101, 1);
  NetworkGame::RequestUpgradeMonster(1101, 12);
  const std::vector<std::shared_ptr<TorvRequest>> queued = TakeQueued();
  ASSERT_EQ(queued.size(), 3u);
  int32_t diamonds = 40;
  for (const std::shared_ptr<TorvRequest>& command : queued) {
    diamonds -= 5;
    command->Respond(Json{{"o", command->SerialId},
                          {"r", 0},
                          {"d", {{"Status", "1"}, {"Res", {{"Diamond", std::to_string(diamonds)}}}}}});
    ASSERT_TRUE(command->IsDone) << command->CmdId;
    EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), diamonds) << command->CmdId;
  }
  NetworkGame::OnResponseEvolveMonster.RemoveAll(this);
  EXPECT_EQ(evolved, 1);
  EXPECT_FALSE(std::static_pointer_cast<TorvProtocol::R_EvolveMonster>(queued[0])->cRes) << "no snapshot";
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff]"), 0);

  NetworkGame::RequestMonsterCostForBattle({1101});
  const std::vector<std::shared_ptr<TorvRequest>> cost = TakeQueued();
  ASSERT_EQ(cost.size(), 1u);
  cost[0]->Respond(Json{{"o", cost[0]->SerialId}, {"r", 0}, {"d", {{"Res", {{"Diamond", "7"}}}}}});
  EXPECT_EQ(CurrencyManager::Instance()->Diamonds(), 7);
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, "[Res diff] in 410006"), 1);
}

// A feeding's reply reports success to its listeners even when the fed card is no longer held here (a
// reload dropped it): the reply carries no status, and the server has applied the feeding.
TEST_F(Facade, ATrainerFeedingsReplyReportsSuccessWhateverTheClientStillHolds) {
  std::vector<bool> raised;
  NetworkGame::OnResponseUpgradeTrainer.Add(
      this, [&](bool success, const std::string&) { raised.push_back(success); });
  TorvProtocol::R_UpgradeTrainerCard command;
  command.cCardId = 987654;
  command.Respond(Json{{"o", 1}, {"r", 0}, {"d", Json::object()}});
  ASSERT_TRUE(command.IsDone);
  NetworkGame::ResponseUpgradeTrainer(command);
  NetworkGame::OnResponseUpgradeTrainer.RemoveAll(this);
  EXPECT_EQ(raised, std::vector<bool>{true});
}

int s_Responses = 0;
void ResponseCount(TorvRequest& request) {
  NetworkGame::As<TorvProtocol::R_GetBasicResources>(request);
  ++s_Responses;
}

TEST_F(Facade, CommandsOfOneKindShareTheirCallbackAndKeepTheirOwnSnapshots) {
  s_Responses = 0;
  auto first = NetworkGame::MakeRequest<TorvProtocol::R_StartUpgrade>(&ResponseCount);
  auto second = NetworkGame::MakeRequest<TorvProtocol::R_StartUpgrade>(&ResponseCount);
  EXPECT_EQ(&NetworkGame::CachedCallback(&ResponseCount), &NetworkGame::CachedCallback(&ResponseCount));
  EXPECT_TRUE(first->m_pFunc);
  NetworkGame::QueueWithSnapshot(first);
  NetworkGame::QueueWithSnapshot(second);
  EXPECT_TRUE(first->cRes && second->cRes);
  first->cRes->Gold = 9;
  EXPECT_EQ(second->cRes->Gold, 0);
  ASSERT_EQ(NetworkEngine::instance().TorvRequests().size(), 2u);
  EXPECT_EQ(NetworkEngine::instance().TorvRequests().back()->SerialId, first->SerialId + 1);
  NetworkEngine::instance().ResetForTests();

  // A response bound to one class refuses a command of another.
  EXPECT_THROW(first->SendCallback(), std::bad_cast);
  TorvProtocol::R_GetBasicResources resources(NetworkGame::CachedCallback(&ResponseCount));
  resources.SendCallback();
  EXPECT_EQ(s_Responses, 1);

  int raised = 0;
  NetworkGame::OnResponseUpgradeTrainer.Raise(true, "");  // nobody listens: nothing happens
  NetworkGame::OnResponseUpgradeTrainer.Add(this,
                                            [&](bool success, const std::string&) { raised += success; });
  NetworkGame::OnResponseUpgradeTrainer.Raise(true, "");
  NetworkGame::OnResponseUpgradeTrainer.RemoveAll(this);
  EXPECT_EQ(raised, 1);

  EXPECT_EQ(NetworkGameManager::getInst()->M_REQUEST_RES_EXCHANGE,
            NetworkGameManager::REQUEST_RES_EXCHANGE::BUILDING);
}

TEST_F(Facade, AProfileWhoseFiguresAreNotDecimalNumbersIsAMalformedReplyAndSetsNothing) {
  CityStatsManager* stats = CityStatsManager::getInst();
  stats->InitStats(120, 7, 30);
  for (const char* reply : {R"({"Exp":"12x","Reputation":"1","Population":"2","NickName":"Ada"})",
                            R"({"Reputation":"1","Population":"2","NickName":"Ada"})",
                            R"({"Exp":"5","Reputation":"1","Population":"","NickName":"Ada"})"}) {
    TorvProtocol::R_GetUserInfo command;
    command.Respond(Json{{"o", 1}, {"r", 0}, {"d", Json::parse(reply)}});
    ASSERT_TRUE(command.IsDone) << reply;
    // Thrown out of the callback, it ends the batch in the unreadable-reply box (code 401).
    EXPECT_THROW(NetworkGame::ResponseGetUserInfo(command), TorvProtocol::ProtocolError) << reply;
    EXPECT_EQ(stats->PlayerExp(), 120) << reply;
    EXPECT_EQ(stats->Reputation(), 7) << reply;
  }
}

// The server time is a figure like any other: a reply whose clock or day start is not a decimal number is
// malformed and moves neither clock.
TEST_F(Facade, AServerTimeThatIsNotADecimalNumberIsAMalformedReplyAndSetsNoClock) {
  engine::WallClock::SetSource([] { return int64_t{1803891600500}; });
  GameTime::SetServerTime(1803891600);
  GameTime::SetServerDayStartTime(1803859200);
  for (const char* reply :
       {R"({"SvrTime":"18038x","BeginTime":"1803945600"})", R"({"SvrTime":"1803981600","BeginTime":""})",
        R"({"BeginTime":"1803945600"})", R"({"SvrTime":"1803981600"})"}) {
    TorvProtocol::R_GetServerTime command;
    command.Respond(Json{{"o", 1}, {"r", 0}, {"d", Json::parse(reply)}});
    ASSERT_TRUE(command.IsDone) << reply;
    EXPECT_THROW(NetworkGame::ResponseGetServerTime(command), TorvProtocol::ProtocolError) << reply;
    EXPECT_EQ(GameTime::GetSecTime(), 1803891600) << reply;
    EXPECT_EQ(GameTime::GetServerDayStartTime(), 1803859200) << reply;
  }
  engine::WallClock::SetSource({});
  GameTime::SetServerTime(static_cast<int32_t>(engine::WallClock::NowSeconds()));
}

// The server reads its clock, in whole seconds, between the ask and the reply. A device clock that agrees
// with the server's keeps no offset even when a second turns between the two, so the city's harvests and
// prices count the same seconds on both sides; one that is off is set right to within the server's second.
TEST_F(Facade, TheServerTimeKeepsNoOffsetForADeviceClockThatAgrees) {
  const int64_t second = 1803891600;
  int64_t deviceMs = 0;
  engine::WallClock::SetSource([&] { return deviceMs; });
  struct Case {
    int64_t askedAtMs;        // the device's clock when the client asks
    int64_t serverSecond;     // what the server reads then
    int64_t answeredAfterMs;  // how long the reply takes
    int64_t readsAtAnswer;    // the client's server seconds when it lands
  } cases[] = {
      {second * 1000 + 990, second, 34, second + 1},              // a second turns on the way back
      {second * 1000 + 10, second, 34, second},                   // none does
      {second * 1000 + 990, second, 2500, second + 3},            // a late reply
      {second * 1000 + 500, second + 100, 34, second + 100},      // the device is 100 s behind
      {second * 1000 + 990, second - 100, 34, second - 100 + 1},  // or ahead, with a second turning
  };
  for (const Case& c : cases) {
    deviceMs = c.askedAtMs;
    NetworkGame::RequestGetServerTime();
    ASSERT_EQ(NetworkEngine::instance().TorvRequests().size(), 1u);
    TorvRequest& request = *NetworkEngine::instance().TorvRequests().back();
    deviceMs += c.answeredAfterMs;
    const int64_t dayStart = c.serverSecond - c.serverSecond % 86400;
    request.Respond(
        Json{{"o", request.SerialId},
             {"r", 0},
             {"d", {{"SvrTime", std::to_string(c.serverSecond)}, {"BeginTime", std::to_string(dayStart)}}}});
    EXPECT_EQ(GameTime::GetSecTime(), c.readsAtAnswer) << c.askedAtMs << " " << c.serverSecond;
    EXPECT_EQ(GameTime::GetServerDayStartTime(), dayStart);
    NetworkEngine::instance().ResetForTests();
  }
  engine::WallClock::SetSource({});
  GameTime::SetServerTime(static_cast<int32_t>(engine::WallClock::NowSeconds()));
}

// A claim of a mission whose claim is still on its way is not sent again: the server would refuse it with
// totals that already hold the first claim's reward, against a snapshot taken before it.
TEST_F(Facade, AMissionRewardIsClaimedOnceWhileItsClaimIsOnItsWay) {
  NetworkGame::RequestGetMissionReward(1, 58, 1);
  NetworkGame::RequestGetMissionReward(1, 58, 1);
  NetworkGame::RequestGetMissionReward(1, 59, 1);
  EXPECT_TRUE(NetworkGame::MissionRewardOnItsWay(1, 58, 1));
  EXPECT_FALSE(NetworkGame::MissionRewardOnItsWay(2, 58, 1));
  EXPECT_EQ(NetworkEngine::instance().TorvRequests().size(), 2u);
  NetworkEngine::instance().ResetForTests();
  EXPECT_FALSE(NetworkGame::MissionRewardOnItsWay(1, 58, 1)) << "a claim cut off by a reboot blocks nothing";
  NetworkGame::RequestGetMissionReward(1, 58, 1);
  EXPECT_EQ(NetworkEngine::instance().TorvRequests().size(), 1u);
  NetworkEngine::instance().ResetForTests();
}

}  // namespace
