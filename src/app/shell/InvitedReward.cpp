/*
 * Reads the friend's reward count out of a table cell, falling back to "10" when the parsing, the
 * list's shape or the "num" type does not fit.
 */
#include "app/shell/InvitedReward.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "base/Json.h"

namespace invitedreward {

std::string Count(std::string_view cell) {
  const std::optional<base::Json> list = base::TryParseJson(cell);
  if (!list || !list->is_array()) return "10";
  if (!list->empty() && (*list)[0].is_object()) {
    auto num = (*list)[0].find("num");
    if (num != (*list)[0].end() && num->is_string()) return num->get<std::string>();
  }
  return "10";
}

}  // namespace invitedreward
