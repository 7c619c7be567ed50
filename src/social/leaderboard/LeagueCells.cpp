/*
 * Reads the league table's JSON cells into records, keeping the order of the array.
 */
#include "social/leaderboard/LeagueCells.h"

#include <nlohmann/json.hpp>
#include <string>

#include "base/Json.h"
#include "base/Parse.h"

namespace leaguecells {

std::optional<std::vector<Bonus>> PeriodBonus(std::string_view text) {
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  std::vector<Bonus> out;
  for (const base::Json& entry : *parsed) {
    if (!entry.is_object()) continue;
    auto number = [&](const char* key) {
      auto found = entry.find(key);
      // Only quoted numbers count: {"id": "7", "num": 5} gives id 7 and num 0, because the bare 5
      // is no string.
      if (found == entry.end() || !found->is_string()) return 0;
      return base::ParseNumber<int32_t>(found->get<std::string>()).value_or(0);
    };
    out.push_back({number("id"), number("num")});
  }
  return out;
}

}  // namespace leaguecells
