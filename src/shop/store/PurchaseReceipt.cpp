/*
 * Unwraps a store receipt layer by layer, since each layer is JSON text inside a JSON object.
 * PayloadOf opens the outer one, and its result is what ReadRecord takes.
 */
#include "shop/store/PurchaseReceipt.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"

namespace purchasereceipt {

namespace {

// A missing key and a value that is no string both give an empty text, so callers need to test
// only for emptiness.
std::string ReceiptText(const base::Json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::string PayloadOf(std::string_view receipt) {
  std::optional<base::Json> parsed = base::TryParseJson(receipt);
  if (!parsed || !parsed->is_object()) return {};
  return ReceiptText(*parsed, "Payload");
}

std::optional<PurchaseRecord> ReadRecord(std::string_view payload) {
  std::optional<base::Json> record = base::TryParseJson(payload);
  if (!record || !record->is_object()) return std::nullopt;
  PurchaseRecord out;
  out.purchaseData = ReceiptText(*record, "json");
  out.signature = ReceiptText(*record, "signature");
  // A missing "json" text left purchaseData empty, which does not parse, so that case ends here
  // too.
  std::optional<base::Json> data = base::TryParseJson(out.purchaseData);
  if (!data || !data->is_object()) return std::nullopt;
  out.orderId = ReceiptText(*data, "orderId");
  out.packageName = ReceiptText(*data, "packageName");
  out.productId = ReceiptText(*data, "productId");
  out.purchaseToken = ReceiptText(*data, "purchaseToken");
  // An empty order id, package name or signature still passes.
  if (out.productId.empty() || out.purchaseToken.empty()) return std::nullopt;
  return out;
}

}  // namespace purchasereceipt
