// Collecting from the city hall, a shrine or a factory. The client computes what moves with the economy
// library and sends the building with the second it computed at; the same computation here, at that second
// and with the account's totals and limits, moves the same amount and leaves the same remainder in the
// building's records, however late in its second the tap came and however long the post took.

#include <optional>
#include <string>

#include "base/Json.h"
#include "city/economy/EntryPoints.h"
#include "protocol/city/CityCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;
namespace Lib = CityLib::CityLibUtility;

// Collects from `uid` at the second the client named, when it named one.
std::optional<ResData> Harvest(HandlerContext& context, int32_t uid, std::optional<int32_t> named) {
  Account& player = context.Player();
  const int64_t nowMs = context.Time.NowMs();
  if (!HasEconomyRecords(player)) RecomputeCity(player, context.Time);
  SettleCity(player, nowMs);
  const auto clock = static_cast<int32_t>(nowMs / 1000);
  const int32_t now = named ? CollectionSecond(player, *named, clock) : clock;
  CityObjDic city = CityAt(player, nowMs);
  auto found = city.find(uid);
  if (found == city.end()) throw Refusal("no building " + std::to_string(uid));
  const Json& resources = player.State["Resources"];
  switch (found->second->BId) {
    case kCityHall:
      Grant(player, kGold,
            Lib::ProcessCollectGold(city, now, IntOf(resources, "Gold"), IntOf(resources, "GoldLimit")));
      break;
    case kShrine:
      Grant(player, kFaith,
            Lib::ProcessCollectFaithShrine(city, uid, now, IntOf(resources, "Faith"),
                                           IntOf(resources, "FaithLimit")));
      break;
    case kFactory:
      // Supplies are the client's own; the factory's records still empty as the client's do.
      Lib::ProcessCollectSupply(city, uid, now, IntOf(resources, "Supplies"),
                                IntOf(resources, "SuppliesLimit"));
      break;
    default:
      throw Refusal("building " + std::to_string(uid) + " gathers nothing");
  }
  StoreCollectedRecords(player, city, now);
  return TotalsOf(player);
}

void AnswerHarvestRes(HandlerContext& context, R_HarvestRes& command) {
  command.sRes = Harvest(context, command.cBUId, command.cTime);
}

void AnswerHarvestResUntimed(HandlerContext& context, R_HarvestResUntimed& command) {
  command.sRes = Harvest(context, command.cBUId, std::nullopt);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_HarvestRes, AnswerHarvestRes);
TORV_SANDBOX_HANDLER(R_HarvestResUntimed, AnswerHarvestResUntimed);

}  // namespace sandbox
