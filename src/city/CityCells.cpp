/*
 * Turns JSON cell texts into plain values, each reader parsing its text afresh and keeping no
 * state. All share the same first step, a parse followed by an array check, and differ in what a
 * failure gives: an empty list, an absent value or, for a bad element of the required items, an
 * exception.
 */
#include "city/CityCells.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "base/JsonNumber.h"
#include "base/Parse.h"

namespace citycells {
namespace {

constexpr int32_t kGoldId = 62;

}  // namespace

std::vector<int32_t> UnlockRegions(std::string_view text) {
  std::vector<int32_t> regions;
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_array()) return regions;
  for (const base::Json& item : *parsed) {
    if (std::optional<int32_t> idx = base::Int32OrTextOf(item)) regions.push_back(*idx);
  }
  return regions;
}

std::vector<std::pair<int32_t, int32_t>> RequiredItems(std::string_view text) {
  std::vector<std::pair<int32_t, int32_t>> items;
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_array()) return items;
  for (const base::Json& element : *parsed) {
    const auto number = [&](const char* key) {
      // The checks come before the lookup because indexing a const JSON object by a key it lacks
      // is undefined. A bare number fails too: an id of 4001 throws where "4001" is read.
      std::optional<int32_t> value = element.is_object() && element.contains(key) && element[key].is_string()
                                         ? base::ParseNumber<int32_t>(element[key].get<std::string>())
                                         : std::nullopt;
      if (!value) throw std::invalid_argument("Required items \"" + std::string(text) + "\" are malformed");
      return *value;
    };
    items.emplace_back(number("id"), number("num"));
  }
  return items;
}

std::optional<int32_t> RegionGold(std::string_view items) {
  std::optional<base::Json> parsed = base::TryParseJson(items);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  int32_t gold = 0;
  for (const base::Json& item : *parsed) {
    if (!item.is_object() || !item.contains("id") || !item.contains("num")) continue;
    // An unreadable id counts as 0 and so never matches. The last match wins: gold entries of 500
    // and then 200 give 200, not 700.
    if (base::Int32OrTextOf(item.at("id")).value_or(0) == kGoldId)
      gold = base::Int32OrTextOf(item.at("num")).value_or(0);
  }
  return gold;
}

std::vector<std::string> FeedbackKeys(std::string_view text) {
  std::vector<std::string> keys;
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_array()) return keys;
  keys.reserve(parsed->size());
  for (const base::Json& item : *parsed)
    keys.push_back(item.is_string() ? item.get<std::string>() : std::string());
  return keys;
}

std::optional<int32_t> GemKinds(std::string_view text) {
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  // Elements are counted unread, so repeats count too, and an empty array gives 0 rather than an
  // absent value.
  return static_cast<int32_t>(parsed->size());
}

}  // namespace citycells
