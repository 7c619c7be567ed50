#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/KeyCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Points.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

const ConfigLib::TableKeyData* KeyRules() {
  return ConfigLib::ConfigLibInterface::Instance().GetKeyData();
}

// The keys, refilled on the sandbox's clock up to the key limit, and when the next one comes.
void AnswerGetKeys(HandlerContext& context, R_GetKeys& command) {
  Account& player = context.Player();
  if (const ConfigLib::TableKeyData* rules = KeyRules())
    RefillPoints(PointsOf(player, "Keys"), rules->RenewTime, rules->MaxNum, context.Time.NowSeconds());
  DailyTimesOf(PointsOf(player, "Keys"), context.Time.NowSeconds());
  ReplyFromState(player, "Keys", command);
}

// Fills the keys to the key limit: ten diamonds for each missing key, times the refills bought today plus
// one.
void AnswerBuyKeys(HandlerContext& context, R_BuyKeys& command) {
  constexpr int32_t kDiamondsPerKey = 10;
  Account& player = context.Player();
  const ConfigLib::TableKeyData* rules = KeyRules();
  if (!rules) throw Refusal("no key rules");
  BuyPointsRefill(player, PointsOf(player, "Keys"), rules->RenewTime, rules->MaxNum, kDiamondsPerKey,
                  context.Time.NowSeconds());
  command.sRes = TotalsOf(player);
}

// A raid spends a key: "Status" 1 when there was one. The reply holds the keys and period either way.
void AnswerCostKeys(HandlerContext& context, R_CostKeys& command) {
  Account& player = context.Player();
  Json& keys = PointsOf(player, "Keys");
  const ConfigLib::TableKeyData* rules = KeyRules();
  bool spent =
      rules && SpendPoints(keys, command.cPoint, rules->RenewTime, rules->MaxNum, context.Time.NowSeconds());
  command.sStatus = spent ? 1 : 0;
  command.sPoints = IntOf(keys, "Points");
  command.sUpTime = IntOf(keys, "UpTime");
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetKeys, AnswerGetKeys);
TORV_SANDBOX_HANDLER(R_CostKeys, AnswerCostKeys);
TORV_SANDBOX_HANDLER(R_BuyKeys, AnswerBuyKeys);

}  // namespace sandbox
