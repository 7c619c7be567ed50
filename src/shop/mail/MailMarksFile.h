#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The device file of the mails a player has read: little-endian 32-bit fields, the writer's user id, the
// count n, then n mail ids. Any bytes read.
namespace mailmarks {

struct Contents {
  int32_t uid = 0;
  int32_t declaredCount = 0;  // the writer's word only
  std::vector<int32_t> ids;   // as many of the declared ids as the file really holds
  bool Complete() const { return declaredCount >= 0 && ids.size() == size_t(declaredCount); }
  // The file ends before the last declared id (a negative count declares none).
  bool CutShort() const { return declaredCount > 0 && ids.size() < size_t(declaredCount); }
};

// Absent when the file is too short for the user id and the count.
std::optional<Contents> Read(std::string_view bytes);
std::string Write(int32_t uid, const std::vector<int32_t>& ids);

}  // namespace mailmarks
