#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "datatables/ConfigLibInterface.h"
#include "datatables/DiamondPrices.h"
#include "protocol/economy/ShopCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/Shields.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr int64_t kDay = 86400;

// The band of a refill row by the share of the store it fills up to, as the shop prices it: half and full
// have bands of their own, any other share is priced from the first.
int FillBand(int32_t percent) {
  return percent == 100 ? 2 : percent == 50 ? 1 : 0;
}

// Gold or faith up to one of the shop's refill rows: the amount bought must be what that row fills the store
// to, and it costs what the shop showed for it, from the same exchange rows and the same float arithmetic.
void AnswerResExchange(HandlerContext& context, R_ResExchange& command) {
  if (command.cBuyId != kGold && command.cBuyId != kFaith) throw Refusal("only gold and faith are exchanged");
  if (command.cBuyNum < 1) throw Refusal("nothing to buy");
  Account& player = context.Player();
  Json& resources = player.State["Resources"];
  if (!resources.is_object()) throw Refusal("no resources");
  const bool gold = command.cBuyId == kGold;
  const int32_t limit = IntOf(resources, gold ? "GoldLimit" : "FaithLimit");
  const int32_t held = IntOf(resources, gold ? "Gold" : "Faith");
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  std::optional<int32_t> price;
  for (const auto& [id, row] : tables.GetShopResourceDatas()) {
    if (row.Type != command.cBuyId) continue;
    const int64_t target = int64_t(limit) * row.Amount / 100;
    if (target - held != command.cBuyNum) continue;
    price = ConfigLib::FillToDiamond(tables, command.cBuyId, FillBand(row.Amount), limit, held, 0);
    break;
  }
  if (!price) throw Refusal("no refill row fills the store by " + std::to_string(command.cBuyNum));
  if (IntOf(resources, "Diamond") < *price) throw Refusal("not enough diamonds");
  resources["Diamond"] = IntOf(resources, "Diamond") - *price;
  Grant(player, command.cBuyId, command.cBuyNum);
  command.sRes = TotalsOf(player);
}

// A shield for the city: "Status" 1 when the offer exists, its cool-down has passed and the diamonds cover
// it. The shield runs on from its end (or from now when it has run out), and the next one can be bought once
// the cool-down, counted from now, is over.
void AnswerBuyShield(HandlerContext& context, R_BuyShield& command) {
  Account& player = context.Player();
  const int64_t now = context.Time.NowSeconds();
  Json& shield = player.State["Shield"];
  if (!shield.is_object()) shield = Json::object();
  Json& resources = player.State["Resources"];
  const ShieldOffer* offer = nullptr;
  for (const ShieldOffer& candidate : kShieldOffers)
    if (candidate.Id == command.cSid) offer = &candidate;
  auto cooldown = shield.find("CooldownUntil");
  int64_t cooldownUntil =
      cooldown != shield.end() && cooldown->is_number_integer() ? cooldown->get<int64_t>() : 0;
  command.sStatus = 0;
  if (offer && now >= cooldownUntil && resources.is_object() && IntOf(resources, "Diamond") >= offer->Price) {
    resources["Diamond"] = IntOf(resources, "Diamond") - offer->Price;
    const int64_t from = std::max(ShieldEnd(player), now);
    shield["Until"] = from + offer->Days * kDay;
    cooldownUntil = now + offer->CooldownDays * kDay;
    shield["CooldownUntil"] = cooldownUntil;
    command.sStatus = 1;
  }
  command.sShiledCooldownUntil = std::to_string(cooldownUntil);
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_ResExchange, AnswerResExchange);
TORV_SANDBOX_HANDLER(R_BuyShield, AnswerBuyShield);

}  // namespace sandbox
