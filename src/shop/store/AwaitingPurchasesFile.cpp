/*
 * Turns a list of purchases into JSON text and back, as an array of objects with the members
 * TransactionId, ProductId and Receipt. Read gives nullopt for text that is not a JSON array,
 * which keeps unreadable text apart from an empty list.
 */
#include "shop/store/AwaitingPurchasesFile.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"

namespace awaitingpurchases {

namespace {

std::string TextMember(const base::Json& object, const char* key) {
  auto found = object.find(key);
  // A missing member and one that is not a string both read as empty, so they raise no error.
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::vector<Purchase>> Read(std::string_view text) {
  std::optional<base::Json> list = base::TryParseJson(text);
  if (!list || !list->is_array()) return std::nullopt;
  std::vector<Purchase> purchases;
  for (const base::Json& entry : *list) {
    if (!entry.is_object()) continue;
    Purchase purchase{TextMember(entry, "TransactionId"), TextMember(entry, "ProductId"),
                      TextMember(entry, "Receipt")};
    // The transaction id is required and an entry without one is dropped; an empty product or
    // receipt is kept.
    if (!purchase.transactionId.empty()) purchases.push_back(std::move(purchase));
  }
  return purchases;
}

std::string Write(const std::vector<Purchase>& purchases) {
  base::Json list = base::Json::array();
  for (const Purchase& purchase : purchases) {
    list.push_back(base::Json{{"TransactionId", purchase.transactionId},
                              {"ProductId", purchase.productId},
                              {"Receipt", purchase.receipt}});
  }
  return list.dump();
}

}  // namespace awaitingpurchases
