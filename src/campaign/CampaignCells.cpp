/*
 * Turns a level's JSON list of coefficients into floats, throwing at the first element that
 * doesn't parse.
 */
#include "campaign/CampaignCells.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/Json.h"
#include "base/Parse.h"

namespace campaigncells {

std::vector<float> MonsterCoefs(std::string_view text) {
  const base::Json list = base::ParseJson(text);
  if (!list.is_array()) throw base::JsonError("the monster coefficients are not a list");
  std::vector<float> coefs;
  coefs.reserve(list.size());
  for (const base::Json& item : list) {
    // Texts lose their quotes and numbers are written back as text, so one parser reads both:
    // [1.5, "2"] gives 1.5 and 2.
    const std::string number = item.is_string() ? item.get<std::string>() : item.dump();
    const std::optional<float> value = base::ParseNumber<float>(number);
    if (!value) throw base::JsonError("the monster coefficient \"" + number + "\" is not a number");
    coefs.push_back(*value);
  }
  return coefs;
}

}  // namespace campaigncells
