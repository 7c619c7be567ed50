// Any bytes in the file of purchases awaiting their check are read or refused; every purchase read names
// its transaction, and the list reads back the same once written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "shop/store/AwaitingPurchasesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = awaitingpurchases::Read(text);
  if (!read) return 0;
  for (const awaitingpurchases::Purchase& purchase : *read)
    Check(!purchase.transactionId.empty());
  Check(awaitingpurchases::Read(awaitingpurchases::Write(*read)) == read);
  return 0;
}
