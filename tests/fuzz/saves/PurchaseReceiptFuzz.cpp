// Any bytes given as a store receipt, or as the purchase record inside one, are read or refused; a record
// read names its product and token, and the same record wrapped again in a receipt reads back the same.
// Runs in CI: 50000
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "fuzz/FuzzCheck.h"
#include "shop/store/PurchaseReceipt.h"

namespace {

void CheckRecord(std::string_view payload) {
  const auto record = purchasereceipt::ReadRecord(payload);
  if (!record) return;
  Check(!record->productId.empty() && !record->purchaseToken.empty());
  const std::string again =
      base::Json{{"json", record->purchaseData}, {"signature", record->signature}}.dump();
  const std::string receipt = base::Json{{"Payload", again}}.dump();
  Check(purchasereceipt::PayloadOf(receipt) == again);
  Check(purchasereceipt::ReadRecord(purchasereceipt::PayloadOf(receipt)) == record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRecord(purchasereceipt::PayloadOf(text));
  CheckRecord(text);
  return 0;
}
