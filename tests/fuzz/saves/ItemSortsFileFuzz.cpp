// Any bytes in the item sort file give each field the file holds whole and no other; what was read writes
// back to a complete file that reads the same, with the filters it lacked written as 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "collection/items/ItemSortsFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const itemsorts::Contents read = itemsorts::Read(bytes);
  Check(read.way.has_value() == (size >= 4) && read.by.has_value() == (size >= 8));
  Check(read.filters.size() == (size >= 8 ? std::min((size - 8) / 4, itemsorts::kFilterCount) : 0));
  Check(read.complete == (size >= itemsorts::kFileSize));
  std::vector<int32_t> filters = read.filters;
  const std::string written = itemsorts::Write(read.way.value_or(0), read.by.value_or(0), filters);
  Check(written.size() == itemsorts::kFileSize);
  if (size >= itemsorts::kFileSize) Check(written == bytes.substr(0, itemsorts::kFileSize));
  filters.resize(itemsorts::kFilterCount, 0);
  const itemsorts::Contents again = itemsorts::Read(written);
  Check(again.complete && again.way == read.way.value_or(0) && again.by == read.by.value_or(0) &&
        again.filters == filters);
  return 0;
}
