#include "city/CityCells.h"

#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Json.h"
#include "base/Parse.h"

namespace citycells {
namespace {

constexpr int32_t kGoldId = 62;

// A JSON integer that fits 32 bits; a wider one is no number here rather than a wrapped one.
std::optional<int32_t> Int32Of(const base::Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return int32_t(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return int32_t(number);
  }
  return std::nullopt;
}

std::optional<int32_t> NumberOrText(const base::Json& value) {
  if (value.is_string()) return base::ParseNumber<int32_t>(value.get<std::string>());
  return Int32Of(value);
}

}  // namespace

std::vector<int32_t> UnlockRegions(std::string_view text) {
  std::vector<int32_t> regions;
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_array()) return regions;
  for (const base::Json& item : *parsed) {
    if (std::optional<int32_t> idx = NumberOrText(item)) regions.push_back(*idx);
  }
  return regions;
}

std::vector<std::pair<int32_t, int32_t>> RequiredItems(std::string_view text) {
  std::vector<std::pair<int32_t, int32_t>> items;
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_array()) return items;
  for (const base::Json& element : *parsed) {
    const auto number = [&](const char* key) {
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
    if (NumberOrText(item.at("id")).value_or(0) == kGoldId) gold = NumberOrText(item.at("num")).value_or(0);
  }
  return gold;
}

}  // namespace citycells
