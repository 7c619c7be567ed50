#pragma once

#include <optional>
#include <string>
#include <string_view>

// The store's receipt of a purchase: a JSON object whose "Payload" text is itself a JSON object with the
// purchase's "json" text (the purchase data, one more JSON object) and its "signature". Any bytes read.
namespace purchasereceipt {

// The parts of a purchase record that the server's check needs.
struct PurchaseRecord {
  std::string orderId;
  std::string packageName;
  std::string productId;
  std::string purchaseToken;
  std::string signature;
  std::string purchaseData;
  bool operator==(const PurchaseRecord&) const = default;
};

// The receipt's "Payload" text, or empty when the receipt is no object or has no such text.
std::string PayloadOf(std::string_view receipt);

// Absent when the payload or its purchase data is no object, or the data names no product or token; a
// member of another kind reads as empty.
std::optional<PurchaseRecord> ReadRecord(std::string_view payload);

}  // namespace purchasereceipt
