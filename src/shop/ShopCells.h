#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The JSON texts the shop, mission, achievement and newspaper tables hold in their cells, read into plain
// records. Any bytes read: a cell that cannot be read gives what its reader names for it.
namespace shopcells {

// A consumable and its count.
struct Reward {
  int32_t id = 0;
  int32_t num = 0;
  bool operator==(const Reward&) const = default;
};

// A mission's rewards: an array of {"id", "num"} objects, each a number or a text of one (anything else,
// or a number that does not fit 32 bits, reads as 0). Absent when the cell is no array; entries that are no
// object are left out.
std::optional<std::vector<Reward>> MissionRewards(std::string_view text);

// An achievement level's reward: one {"Id", "Num"} object; a member that is a text is read as a number, any
// other kind by its JSON text, and what is no number reads as 0. A cell that is no object gives {0, 0}.
Reward AchievementReward(std::string_view text);

// The price of a crate: the first element of its cost array, {"id": "61", "num": "30"}, whose texts are
// read as numbers (0 when they are none or of another kind). {0, 0} when the cell has no such element.
Reward CrateCost(std::string_view text);

// The monsters a shop shows: an array of monster ids, each a number or a text of one. On an error the
// text says what is wrong and no id is kept.
struct DisplayIds {
  std::vector<int32_t> ids;
  std::string error;
};
DisplayIds ReadDisplayIds(std::string_view text);

// A newspaper row's list of title keys or picture names: an array whose texts are kept and whose other
// elements read as empty. Absent when the cell is no array.
std::optional<std::vector<std::string>> TextList(std::string_view text);

}  // namespace shopcells
