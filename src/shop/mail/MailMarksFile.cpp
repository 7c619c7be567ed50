/*
 * Reads and writes the read-marks file as consecutive little-endian 32-bit fields, so both
 * functions must keep the same order of user id, count and ids.
 */
#include "shop/mail/MailMarksFile.h"

#include <algorithm>

#include "base/Bytes.h"

namespace mailmarks {

namespace {

constexpr size_t kField = 4;

}  // namespace

std::optional<Contents> Read(std::string_view bytes) {
  std::optional<int32_t> uid = base::ReadInt32Le(bytes, 0);
  std::optional<int32_t> count = base::ReadInt32Le(bytes, kField);
  if (!uid || !count) return std::nullopt;
  Contents contents;
  contents.uid = *uid;
  contents.declaredCount = *count;
  // Both reads above succeeded, so the subtraction cannot wrap, and the division drops a trailing
  // partial field. With 20 bytes and a declared count of 5, held and take are both 3.
  const size_t held = (bytes.size() - 2 * kField) / kField;
  const size_t take = *count < 0 ? 0 : std::min(static_cast<size_t>(*count), held);
  contents.ids.reserve(take);
  for (size_t i = 0; i < take; ++i)
    contents.ids.push_back(*base::ReadInt32Le(bytes, (2 + i) * kField));
  return contents;
}

std::string Write(int32_t uid, const std::vector<int32_t>& ids) {
  std::string bytes;
  bytes.reserve((2 + ids.size()) * kField);
  base::AppendInt32Le(bytes, uid);
  base::AppendInt32Le(bytes, static_cast<int32_t>(ids.size()));
  for (int32_t id : ids)
    base::AppendInt32Le(bytes, id);
  return bytes;
}

}  // namespace mailmarks
