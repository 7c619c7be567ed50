/*
 * Converts between the texts of the profile's files and their values in memory. Settings and
 * credentials both pass through ReadObject, which insists on a JSON object at the top; settings
 * then go member by member through SettingOf, which picks the stored type. The device id is plain
 * text with a strict check of its own.
 */
#include "platform/ProfileFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Json.h"

namespace platform::profile {

namespace {

// Valid JSON is not enough: "[]" parses and is still refused.
base::Json ReadObject(std::string_view text) {
  base::Json json = base::ParseJson(text);
  if (!json.is_object()) throw base::JsonError("the file does not hold an object");
  return json;
}

// Picks int, float or text for one JSON value; absent for booleans, null, arrays and objects.
// 3000000000 exceeds the largest int, 2147483647, and so becomes the float 3e9.
std::optional<SettingValue> SettingOf(const base::Json& value) {
  if (value.is_number_integer()) {
    // Both integer kinds: an unsigned value past int64_t's range is read as a float below.
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
      return SettingOf(base::Json(value.get<double>()));
    // Safe to read as signed, since large unsigned values have left above. An integer below int's
    // minimum, such as -3000000000, falls through to the float branch.
    const int64_t number = value.get<int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
      return static_cast<int>(number);
  }
  if (value.is_number()) {
    const double number = value.get<double>();
    // Past float's range the value would turn infinite, which JSON cannot write back.
    if (!(std::fabs(number) <= double(std::numeric_limits<float>::max()))) return std::nullopt;
    // Narrowing can lose digits: 16777217 as a JSON float comes back as 16777216.
    return static_cast<float>(number);
  }
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

}  // namespace

SettingsText ReadSettingsText(std::string_view text) {
  SettingsText read;
  const base::Json json = ReadObject(text);
  for (auto member = json.begin(); member != json.end(); ++member) {
    if (std::optional<SettingValue> setting = SettingOf(member.value())) {
      read.values.try_emplace(member.key(), std::move(*setting));
    } else {
      // One unusable member does not spoil the rest; its key is reported to the caller.
      read.skipped.push_back(member.key());
    }
  }
  return read;
}

std::string WriteSettingsText(const SettingValues& values) {
  base::Json json = base::Json::object();
  // The number kind survives the trip: a float 2 is written as 2.0 and read back as a float, while
  // an int 2 stays 2.
  for (const auto& [key, value] : values)
    std::visit([&, &key = key](const auto& item) { json[key] = item; }, value);
  return json.dump(1, '\t');
}

base::OrderedMap<std::string, std::string> ReadCredentialsText(std::string_view text) {
  base::Json json;
  try {
    json = ReadObject(text);
  } catch (const base::JsonError&) {
    // The parser's message may quote the text around the fault.
    throw base::JsonError("the credentials are no JSON object");
  }
  base::OrderedMap<std::string, std::string> values;
  for (const auto& [key, value] : json.items())
    if (value.is_string()) values.insert_or_assign(key, value.get<std::string>());
  return values;
}

std::string WriteCredentialsText(const base::OrderedMap<std::string, std::string>& values) {
  base::Json json = base::Json::object();
  for (const auto& [key, value] : values)
    json[key] = value;
  return json.dump();
}

// Upper-case digits are refused, so an id has just one accepted spelling.
bool IsDeviceId(std::string_view text) {
  return text.size() == kDeviceIdLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<std::string> ReadDeviceIdText(std::string_view text) {
  // Only the end is trimmed; a leading blank or a trailing tab makes the id invalid.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.remove_suffix(1);
  if (!IsDeviceId(text)) return std::nullopt;
  return std::string(text);
}

}  // namespace platform::profile
