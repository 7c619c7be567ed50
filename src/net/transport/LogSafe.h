#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// What a batch or a reply leaves in the log: the JSON with the value of every key that logs a player in or
// proves a purchase written as an empty text, at any depth. Any bytes read.
namespace logsafe {

// A text that is not JSON is logged as its length only.
std::string Text(std::string_view text);
std::string Json(nlohmann::ordered_json value);
void BlankSecrets(nlohmann::ordered_json& value);

}  // namespace logsafe
