/*
 * Converts the sort panel's choices to and from their fixed 32-byte layout. Read and Write share
 * the field order, so a change to one has to be matched in the other.
 */
#include "collection/items/ItemSortsFile.h"

#include "base/Bytes.h"

namespace itemsorts {

namespace {

constexpr size_t kField = sizeof(int32_t);

}  // namespace

Contents Read(std::string_view bytes) {
  Contents contents;
  contents.way = base::ReadInt32Le(bytes, 0);
  contents.by = base::ReadInt32Le(bytes, kField);
  for (size_t i = 0; i < kFilterCount; ++i) {
    // Two fields come first, so filter i starts at byte (2 + i) * 4: filter 0 at 8, filter 5 at
    // 28.
    const std::optional<int32_t> filter = base::ReadInt32Le(bytes, (2 + i) * kField);
    if (!filter) break;
    contents.filters.push_back(*filter);
  }
  contents.complete = bytes.size() >= kFileSize;
  return contents;
}

std::string Write(int32_t way, int32_t by, const std::vector<int32_t>& filters) {
  std::string bytes;
  bytes.reserve(kFileSize);
  base::AppendInt32Le(bytes, way);
  base::AppendInt32Le(bytes, by);
  for (size_t i = 0; i < kFilterCount; ++i)
    base::AppendInt32Le(bytes, i < filters.size() ? filters[i] : 0);
  return bytes;
}

}  // namespace itemsorts
