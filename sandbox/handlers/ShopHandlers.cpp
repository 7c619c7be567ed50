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

// The crates on offer, the crate activities and the first-purchase bonus.
void AnswerGetMonsterShopStatus(HandlerContext& context, R_GetMonsterShopStatus& command) {
  ReplyFromState(context.Player(), "MonsterShop", command);
}

void AnswerMedalShopStatus(HandlerContext& context, R_MedalShopStatus& command) {
  ReplyFromState(context.Player(), "MedalShop", command);
}

// With 0 diamonds the trainer recruitment list as it stands, and the player's totals.
void AnswerRefreshRecruitTC(HandlerContext& context, R_RefreshRecruitTC& command) {
  if (command.cDiamond < 0) throw Refusal("a negative price");
  // PENDING(shop): a paid refresh draws a new list and charges its diamonds
  if (command.cDiamond > 0) throw Refusal("paid refreshes are not served yet");
  const Account& player = context.Player();
  ReplyFromState(player, "Recruit", command);
  const Json& resources = Section(player, "Resources");
  command.sRes = ResData{IntOf(resources, "Gold"), IntOf(resources, "Faith"), IntOf(resources, "Diamond"),
                         IntOf(resources, "Medals")};
}

// A medal-shop good: paid in medals while purchases are left in its period; what it holds is granted and
// listed in "Cards" for the client.
void AnswerMedalShopBuy(HandlerContext& context, R_MedalShopBuy& command) {
  Account& player = context.Player();
  const ConfigLib::MedalShopData* row = ConfigLib::ConfigLibInterface::Instance().GetMedalData(command.cId);
  Json& shop = player.State["MedalShop"];
  if (!shop.is_object()) shop = Json::object();
  Json& goods = shop["Medal"];
  if (!goods.is_array()) goods = Json::array();
  Json* good = nullptr;
  for (Json& entry : goods)
    if (entry.is_object() && IntOf(entry, "Id") == command.cId) good = &entry;
  Json& resources = player.State["Resources"];
  command.sCards.emplace();
  command.sStatus = 0;
  if (row && good && IntOf(*good, "Count") > 0 && IntOf(resources, "Medals") >= row->Price) {
    (*good)["Count"] = IntOf(*good, "Count") - 1;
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
// store's proof; the pack's diamonds go to the account. The stand-in offers no starter pack, so no cards.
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
TORV_SANDBOX_HANDLER(R_RefreshRecruitTC, AnswerRefreshRecruitTC);

}  // namespace sandbox
