// Collecting from the city hall, a shrine or a factory. The client computes what moves with the economy
// library and sends the building with the second it computed at; the same computation here, at that second
// and with the account's totals and limits, moves the same amount and leaves the same remainder in the
// building's records, however late in its second the tap came and however long the post took.

#include <string>

#include "base/Json.h"
#include "city/economy/EntryPoints.h"
#include "protocol/city/CityCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;
namespace Lib = CityLib::CityLibUtility;

constexpr int32_t kCityHall = 1, kFactory = 3, kShrine = 4;
constexpr int32_t kGold = 62, kFaith = 63;

void AnswerHarvestRes(HandlerContext& context, R_HarvestRes& command) {
  Account& player = context.Player();
  const int64_t nowMs = context.Time.NowMs();
  if (!HasEconomyRecords(player)) RecomputeCity(player, context.Time);
  SettleCity(player, nowMs);
  const int32_t now = CollectionSecond(player, command.cTime, static_cast<int32_t>(nowMs / 1000));
  CityObjDic city = CityAt(player, nowMs);
  auto found = city.find(command.cBUId);
  if (found == city.end()) throw Refusal("no building " + std::to_string(command.cBUId));
  const Json& resources = player.State["Resources"];
  switch (found->second->BId) {
    case kCityHall:
      Grant(player, kGold,
            Lib::ProcessCollectGold(city, now, IntOf(resources, "Gold"), IntOf(resources, "GoldLimit")));
      break;
    case kShrine:
      Grant(player, kFaith,
            Lib::ProcessCollectFaithShrine(city, command.cBUId, now, IntOf(resources, "Faith"),
                                           IntOf(resources, "FaithLimit")));
      break;
    case kFactory:
      // Supplies are the client's own; the factory's records still empty as the client's do.
      Lib::ProcessCollectSupply(city, command.cBUId, now, IntOf(resources, "Supplies"),
                                IntOf(resources, "SuppliesLimit"));
      break;
    default:
      throw Refusal("building " + std::to_string(command.cBUId) + " gathers nothing");
  }
  StoreCollectedRecords(player, city, now);
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_HarvestRes, AnswerHarvestRes);

}  // namespace sandbox
