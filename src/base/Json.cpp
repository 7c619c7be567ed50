/*
 * Parses JSON with nlohmann::json after a depth check. ParseJson and TryParseJson both run
 * JsonNestingDepth over the raw text first, so text beyond the limit never reaches the parser; the
 * former reports failure as JsonError, the latter as an empty optional.
 */
#include "base/Json.h"

#include <nlohmann/json.hpp>
#include <string>

namespace base {

// Counts brackets outside strings without checking that they match. It stops at the first level
// past the limit: "[[[" with limit 1 returns 2.
int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // whatever is escaped cannot end the string
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) {
          deepest = depth;
          if (deepest > limit) return deepest;
        }
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

Json ParseJson(std::string_view text, int maxDepth) {
  if (JsonNestingDepth(text, maxDepth) > maxDepth) {
    throw JsonError("JSON nests deeper than " + std::to_string(maxDepth) + " levels");
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    throw JsonError(error.what());
  }
}

std::optional<Json> TryParseJson(std::string_view text, int maxDepth) {
  if (JsonNestingDepth(text, maxDepth) > maxDepth) return std::nullopt;
  // With exceptions off, a syntax error yields a discarded value, tested below.
  Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

}  // namespace base
