#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace base {

// Every JSON value of the game keeps its keys in the order they were read or added. Only this
// declaration belongs in headers; a source file that reads or builds values includes <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

// Outside input nested deeper than this is refused before parsing: a deep value would overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one way outside JSON (server replies, files, level data) becomes a value. Throws JsonError on a
// syntax error (saying where), on invalid UTF-8 and on nesting deeper than maxDepth.
Json ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// As ParseJson, with absent in place of the error.
std::optional<Json> TryParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// How deeply the arrays and objects of a text nest, stopping early once past limit; strings are skipped.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace base
