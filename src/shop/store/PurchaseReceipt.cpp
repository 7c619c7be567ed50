#include "shop/store/PurchaseReceipt.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"

namespace purchasereceipt {

namespace {

std::string TextMember(const base::Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::string PayloadOf(std::string_view receipt) {
  std::optional<base::Json> parsed = base::TryParseJson(receipt);
  if (!parsed || !parsed->is_object()) return {};
  return TextMember(*parsed, "Payload");
}

std::optional<PurchaseRecord> ReadRecord(std::string_view payload) {
  std::optional<base::Json> record = base::TryParseJson(payload);
  if (!record || !record->is_object()) return std::nullopt;
  PurchaseRecord out;
  out.purchaseData = TextMember(*record, "json");
  out.signature = TextMember(*record, "signature");
  std::optional<base::Json> data = base::TryParseJson(out.purchaseData);
  if (!data || !data->is_object()) return std::nullopt;
  out.orderId = TextMember(*data, "orderId");
  out.packageName = TextMember(*data, "packageName");
  out.productId = TextMember(*data, "productId");
  out.purchaseToken = TextMember(*data, "purchaseToken");
  if (out.productId.empty() || out.purchaseToken.empty()) return std::nullopt;
  return out;
}

}  // namespace purchasereceipt
