// The facade's replies to the monster and card operations: what each one changes, in the player's
// collection and in what the screens hear.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/CardManager.h"
#include "collection/model/CollectionFixture.h"
#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterInfo.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/CardCommands.h"
#include "protocol/economy/MonsterCommands.h"
#include "shop/currency/CurrencyManager.h"

namespace {

using Json = nlohmann::ordered_json;

// Drives the facade's response handlers without a server. Reply builds the command with its
// handler attached, fills in the request and feeds it an answer; the handler has run by the time
// Reply returns, so tests can check the collection at once.
class OperationReplies : public collectiontest::CollectionFixture {
 protected:
  // A command of the facade, as queued with the request's fields set, answered with result 0 and data.
  template <class Command>
  static std::shared_ptr<Command> Reply(NetworkGame::ResponseFunc response, const Json& data,
                                        const std::function<void(Command&)>& fill = {}) {
    auto command = NetworkGame::MakeRequest<Command>(response);
    // The request has to be filled before Respond: some replies carry only a status, and the
    // handler takes the card or sale it concerns from the command's own fields.
    if (fill) fill(*command);
    command->Respond(Json{{"o", 1}, {"r", 0}, {"d", data}});
    EXPECT_TRUE(command->IsDone);
    return command;
  }
  static TorvProtocol::TrainerCardInfo Card(int32_t uid, int32_t lock) {
    TorvProtocol::TrainerCardInfo card = TrainerRecord(uid);
    card.Lock = lock;
    return card;
  }
  static int32_t LockOf(int32_t uid) {
    return CardManager::Instance().GetTrainerCard(uid)->ServerData()->Lock;
  }
};

TEST_F(OperationReplies, ALockReplyFlipsTheCardItNamedAndOnlyWhenAccepted) {
  // One card starts unlocked and the other locked, so the flip is seen in both directions.
  CardManager::Instance().LoadDataFromServer({}, {Card(101, 0), Card(102, 1)});
  auto lock = [](int32_t uid, const char* status) {
    Reply<TorvProtocol::R_LockTrainerCard>(&NetworkGame::ResponseLockTrainer, Json{{"Status", status}},
                                           [uid](auto& command) { command.cCardId = uid; });
  };
  // The reply does not say which state results: an accepted one inverts the lock of the card in
  // the request, here from 1 to 0, and leaves card 101 alone.
  lock(102, "1");
  EXPECT_EQ(LockOf(101), 0);
  EXPECT_EQ(LockOf(102), 0);
  // A refused reply must leave the lock as it was; the accepted one after it then turns 0 into 1.
  lock(101, "0");
  EXPECT_EQ(LockOf(101), 0);
  lock(101, "1");
  EXPECT_EQ(LockOf(101), 1);
  lock(999, "1");  // a card no longer held
}

TEST_F(OperationReplies, APassiveReplyRaisesTheLevelOnlyOnStatusOne) {
  TorvProtocol::MonsterData data;
  data.Id = 16;
  data.Level = 8;
  data.Star = 1;
  data.Skill2Level = 1;
  auto monster = std::make_shared<MonsterInfo>(data);
  // Neither request names a monster here, so the handlers raise the passive of the detail
  // manager's current one.
  MonsterDetailManager::getInst()->SetCurMonsterInfo(monster);
  Reply<TorvProtocol::R_UpgradeSkill>(&NetworkGame::ResponseUpgradeSkill, Json{{"Status", "0"}});
  EXPECT_EQ(monster->Skill2Level(), 1);
  // Unlocking and upgrading are separate commands with the same effect on acceptance: one level
  // more, from 1 to 2.
  Reply<TorvProtocol::R_UnLockSkill>(&NetworkGame::ResponseUnLockSkill, Json{{"Status", "1"}});
  EXPECT_EQ(monster->Skill2Level(), 2);
  // The manager is a singleton and would otherwise carry this monster into later tests.
  MonsterDetailManager::getInst()->SetCurMonsterInfo(nullptr);
}

TEST_F(OperationReplies, SlotChangesAndPromotionsReportTheirStatusAsSuccess) {
  std::vector<bool> heard;
  NetworkGame::OnResponseChangeTrainers.Add(this,
                                            [&heard](bool ok, const std::string&) { heard.push_back(ok); });
  NetworkGame::OnResponsePromoteTrainer.Add(this,
                                            [&heard](bool ok, const std::string&) { heard.push_back(ok); });
  Reply<TorvProtocol::R_ChangeTrainerCard>(&NetworkGame::ResponseChangeTrainers, Json{{"Status", "1"}});
  Reply<TorvProtocol::R_ChangeTrainerCard>(&NetworkGame::ResponseChangeTrainers, Json{{"Status", "0"}});
  // Status 2 is reported as a failure just like 0, so success is not simply a non-zero status.
  Reply<TorvProtocol::R_PromoteTrainerCard>(&NetworkGame::ResponsePromoteTrainer, Json{{"Status", "2"}});
  // The delegates are static and outlive the test, while the callbacks hold a reference to the
  // local list; they have to go before it does.
  NetworkGame::OnResponseChangeTrainers.RemoveAll(this);
  NetworkGame::OnResponsePromoteTrainer.RemoveAll(this);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, false}));
}

TEST_F(OperationReplies, ASaleIsReportedWithItsIdCountAndTypeAndAdoptsTheTotals) {
  // The limit sits in a singleton, so the test sets its own, well above the 90 faith to come.
  CurrencyManager::Instance()->FaithLimit = 10000;
  auto sale = Reply<TorvProtocol::R_SellCards>(
      &NetworkGame::RespondSellCards,
      Json{{"Res", {{"Gold", "0"}, {"Faith", "90"}, {"Diamond", "0"}, {"Medals", "0"}}}}, [](auto& command) {
        // The reply brings only totals; the id, type and count in the events come from these
        // request fields.
        command.cId = 6002;
        command.cType = 1;
        command.cNum = 3;
        command.cRes = TorvProtocol::ResData{0, 0, 0, 0};
      });
  EXPECT_EQ(CurrencyManager::Instance()->Faith(), 90);
  // The pairs in order, numbers as numbers; the faith record carries the sale as its sku.
  engine::AnalyticsFields sold, faith;
  // LastEvent reads each value as a string and would throw on the integers of Sell_Item, so the
  // events are searched here. Without an early exit the last event of each name wins.
  for (const auto& event : analytics.Events()) {
    if (event.name == "Sell_Item") sold = event.fields;
    if (event.name == "Gain_Faith") faith = event.fields;
  }
  EXPECT_EQ(sold,
            (engine::AnalyticsFields{{"Sell_ID", int64_t(6002)}, {"Num", int64_t(3)}, {"Type", int64_t(1)}}));
  // Any field of the faith event may carry the sale text; its key is not checked, but the two
  // spaces between the pairs are part of the match.
  bool gain = false;
  for (const auto& [key, value] : faith)
    gain |= value == engine::AnalyticsValue(std::string("Sell_ID:6002  Num:3  Type:1"));
  EXPECT_TRUE(gain);
}

}  // namespace
