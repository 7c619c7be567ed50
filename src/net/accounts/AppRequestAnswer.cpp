/*
 * Reads the recipients from the social network's answer to a game request, giving the same empty
 * optional for unparsable text, a non-object and a missing "to".
 */
#include "net/accounts/AppRequestAnswer.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "base/Strings.h"

namespace apprequest {

std::optional<std::vector<std::string>> Recipients(std::string_view answer) {
  std::optional<base::Json> parsed = base::TryParseJson(answer);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  auto to = parsed->find("to");
  if (to == parsed->end()) return std::nullopt;
  // A string is fetched with get because dump would keep its quotes: "12,34" yields 12 and 34, not
  // "12 and 34".
  return base::Split(to->is_string() ? to->get<std::string>() : to->dump(), ',');
}

}  // namespace apprequest
