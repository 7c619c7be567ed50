#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "base/Parse.h"
#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/ShopCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The starter pack: a new account may buy it once in its first three days; its payment row is the one of
// type 2, and besides the row's diamonds it brings these items.
constexpr int64_t kStarterPackSeconds = 3 * 86400;
constexpr int32_t kStarterPackPurchases = 1;
constexpr int32_t kStarterPackType = 2;
constexpr std::array<GeneralCardData, 3> kStarterPackCards{{{2001, 5}, {4001, 3}, {3001, 1}}};

// The offer as it stands for the account: its end and the purchases left.
NovicePackageData StarterPackOf(const Account& player) {
  const int32_t bought = IntOf(Section(player, "StarterPack"), "Bought");
  return NovicePackageData{player.Created + kStarterPackSeconds, std::max(0, kStarterPackPurchases - bought)};
}

// The crates on offer, the crate activities and the starter pack.
void AnswerGetMonsterShopStatus(HandlerContext& context, R_GetMonsterShopStatus& command) {
  ReplyFromState(context.Player(), "MonsterShop", command);
  command.sPurchaseBonus = StarterPackOf(context.Player());
}

// Each medal good in its period: once the period's end has passed the good has its full count again and the
// next end lies ahead, a whole number of periods (days) after the last. A good without a period never
// refills.
void RefillMedalGoods(Account& player, int64_t now) {
  constexpr int64_t kDay = 86400;
  Json& goods = player.State["MedalShop"]["Medal"];
  if (!goods.is_array()) return;
  for (Json& good : goods) {
    if (!good.is_object()) continue;
    const ConfigLib::MedalShopData* row =
        ConfigLib::ConfigLibInterface::Instance().GetMedalData(IntOf(good, "Id"));
    if (!row) continue;
    const auto period = int64_t(row->Period * float(kDay));
    if (period <= 0) continue;
    int64_t next = good.contains("NextTime") && good["NextTime"].is_number_integer()
                       ? good["NextTime"].get<int64_t>()
                       : 0;
    if (next > now) continue;
    if (next <= 0) next = now;
    next += ((now - next) / period + 1) * period;
    good["NextTime"] = next;
    good["Count"] = row->Count;
  }
}

void AnswerMedalShopStatus(HandlerContext& context, R_MedalShopStatus& command) {
  Account& player = context.Player();
  if (player.State["MedalShop"].is_object()) RefillMedalGoods(player, context.Time.NowSeconds());
  ReplyFromState(player, "MedalShop", command);
}

// A medal-shop good: paid in medals while purchases are left in its period; what it holds is granted and
// listed in "Cards" for the client.
void AnswerMedalShopBuy(HandlerContext& context, R_MedalShopBuy& command) {
  Account& player = context.Player();
  const ConfigLib::MedalShopData* row = ConfigLib::ConfigLibInterface::Instance().GetMedalData(command.cId);
  Json& shop = player.State["MedalShop"];
  if (!shop.is_object()) shop = Json::object();
  RefillMedalGoods(player, context.Time.NowSeconds());
  Json& goods = shop["Medal"];
  if (!goods.is_array()) goods = Json::array();
  Json* good = nullptr;
  for (Json& entry : goods)
    if (entry.is_object() && IntOf(entry, "Id") == command.cId) good = &entry;
  Json& resources = player.State["Resources"];
  command.sCards.emplace();
  command.sStatus = 0;
  // A good without a period is sold whatever its count, as the shop offers it.
  const bool limited = row && row->Period > 0;
  if (row && good && (!limited || IntOf(*good, "Count") > 0) && IntOf(resources, "Medals") >= row->Price) {
    if (limited) (*good)["Count"] = IntOf(*good, "Count") - 1;
    resources["Medals"] = IntOf(resources, "Medals") - row->Price;
    std::optional<base::Json> rewards = base::TryParseJson(row->Rewards);
    if (rewards && rewards->is_array()) {
      for (const base::Json& reward : *rewards) {
        if (!reward.is_object()) continue;
        const int32_t id = base::ParseNumberOr<int32_t>(TextOf(reward, "id"), 0);
        const int32_t num = base::ParseNumberOr<int32_t>(TextOf(reward, "num"), 0);
        Grant(player, id, num);
        command.sCards->push_back(GeneralCardData{id, num});
      }
    }
    command.sStatus = 1;
  }
  command.sRes = TotalsOf(player);
}

// Verdicts on a store purchase.
enum : int32_t { kCredited = 1, kInvalid = -1, kCreditedBefore = -2, kNoPaymentRow = -3 };

// The store the sandbox stands in for is the client's stand-in store, whose proof is its fixed signature and
// package over purchase data that names the product, the order, the token and, as its payload, the buyer.
bool StandInProofHolds(const R_IAPGoogle& command, const std::string& uid) {
  if (command.cSignature.value_or("") != "stand-in" || command.cPackageName.value_or("") != "stand-in")
    return false;
  std::optional<base::Json> data = base::TryParseJson(command.cPurchaseData.value_or(""));
  if (!data || !data->is_object()) return false;
  return TextOf(*data, "packageName") == "stand-in" && TextOf(*data, "productId") == command.cProductId &&
         TextOf(*data, "orderId") == command.cGoogleId &&
         TextOf(*data, "purchaseToken") == command.cPurchaseToken && TextOf(*data, "developerPayload") == uid;
}

// Credits a forwarded purchase once per transaction id, only to the session's own player and only on the
// store's proof; the pack's diamonds go to the account, and the starter pack's items with them, listed in
// "Cards", its purchases left falling by one.
void AnswerIAPGoogle(HandlerContext& context, R_IAPGoogle& command) {
  Account& player = context.Player();
  const std::string uid = std::to_string(player.Uid);
  const std::string transaction = command.cTransactionId.value_or("");
  command.sCards.emplace();
  Json& credited = player.State["Purchases"];
  if (!credited.is_array()) credited = Json::array();
  if (command.cUid.value_or("") != uid || transaction.empty() || !StandInProofHolds(command, uid)) {
    command.sStatus = kInvalid;
  } else if (std::find(credited.begin(), credited.end(), Json(transaction)) != credited.end()) {
    command.sStatus = kCreditedBefore;
  } else {
    const ConfigLib::PaymentData* row = nullptr;
    if (const auto* rows = ConfigLib::ConfigLibInterface::Instance().GetPaymentDatas(1)) {
      for (const auto& [id, payment] : *rows) {
        if (payment.ProductId == command.cProductId) {
          row = &payment;
          break;
        }
      }
    }
    if (!row) {
      command.sStatus = kNoPaymentRow;
    } else {
      Grant(player, 61, row->Amount);
      if (row->Type == kStarterPackType) {
        for (const GeneralCardData& card : kStarterPackCards) {
          Grant(player, card.Id, card.Num);
          command.sCards->push_back(card);
        }
        Json& pack = player.State["StarterPack"];
        if (!pack.is_object()) pack = Json::object();
        pack["Bought"] = IntOf(pack, "Bought") + 1;
      }
      credited.push_back(transaction);
      command.sStatus = kCredited;
    }
  }
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_IAPGoogle, AnswerIAPGoogle);
TORV_SANDBOX_HANDLER(R_MedalShopBuy, AnswerMedalShopBuy);
TORV_SANDBOX_HANDLER(R_GetMonsterShopStatus, AnswerGetMonsterShopStatus);
TORV_SANDBOX_HANDLER(R_MedalShopStatus, AnswerMedalShopStatus);

}  // namespace sandbox
