#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The device file of the store purchases still waiting for the server's check: a JSON array of objects
// with "TransactionId", "ProductId" and "Receipt" texts. Any bytes read.
namespace awaitingpurchases {

struct Purchase {
  std::string transactionId;
  std::string productId;
  std::string receipt;
  bool operator==(const Purchase&) const = default;
};

// Absent when the text is no JSON array. Entries that are no object, or name no transaction, are left
// out; a member of another kind reads as empty.
std::optional<std::vector<Purchase>> Read(std::string_view text);
std::string Write(const std::vector<Purchase>& purchases);

}  // namespace awaitingpurchases
