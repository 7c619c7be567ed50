#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The saved teams' device file: 16 little-endian 32-bit integers, the current team's index and then teams
// 0 to 4, three monster ids each, with no header. Any bytes read: a short file gives the fields it holds
// whole, and bytes past the 64th are not read.
namespace teamsfile {

inline constexpr int kTeams = 5;
inline constexpr int kSlots = 3;
inline constexpr size_t kBytes = 4 * (1 + kTeams * kSlots);

using Teams = std::array<std::array<int32_t, kSlots>, kTeams>;

struct Contents {
  std::optional<int32_t> currentIdx;  // as stored, which may lie outside the teams
  std::vector<int32_t> ids;           // the monster ids in file order, team by team, slot by slot
  bool Complete() const { return currentIdx && ids.size() == size_t(kTeams * kSlots); }
};

Contents Read(std::string_view bytes);
std::string Write(int32_t currentIdx, const Teams& teams);

}  // namespace teamsfile
