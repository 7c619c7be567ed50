/*
 * Turns the teams into the file's bytes and back; Read stops at the first field that is cut short,
 * so 10 bytes give the index and one id.
 */
#include "campaign/TeamsFile.h"

#include "base/Bytes.h"

namespace teamsfile {

Contents Read(std::string_view bytes) {
  Contents contents;
  contents.currentIdx = base::ReadInt32Le(bytes, 0);
  if (!contents.currentIdx) return contents;
  for (size_t at = 4; at < kBytes; at += 4) {
    std::optional<int32_t> id = base::ReadInt32Le(bytes, at);
    if (!id) break;
    contents.ids.push_back(*id);
  }
  return contents;
}

std::string Write(int32_t currentIdx, const Teams& teams) {
  std::string bytes;
  bytes.reserve(kBytes);
  base::AppendInt32Le(bytes, currentIdx);
  for (const auto& team : teams)
    for (int32_t id : team)
      base::AppendInt32Le(bytes, id);
  return bytes;
}

}  // namespace teamsfile
