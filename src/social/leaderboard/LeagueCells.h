#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The JSON texts the league table holds in its cells, read into plain records. Any bytes read.
namespace leaguecells {

// A consumable a season's end gives, and its count.
struct Bonus {
  int32_t id = 0;
  int32_t num = 0;
  bool operator==(const Bonus&) const = default;
};

// A league's season bonus: an array of {"id", "num"} objects whose texts are read as numbers (0 when they
// are none or of another kind). Absent when the cell is no array; entries that are no object are left out.
std::optional<std::vector<Bonus>> PeriodBonus(std::string_view text);

}  // namespace leaguecells
