/*
 * Converts sort settings to and from their JSON text. Parse reports failure through its return
 * value and the error text, and ToJson writes the same three members that Parse requires, so a
 * written text can be read back.
 */
#include "collection/model/SortSettings.h"

#include <nlohmann/json.hpp>

#include "base/Json.h"

// The settings' JSON text alone, without the store it is kept in, so that any text can be read on its own.

namespace {

int32_t SmallInt(const base::Json& value) {
  if (!value.is_number_integer()) throw base::JsonError("not a whole number");
  // The range is tested on the 64-bit number, before the cast could cut it: 3000000000 throws
  // here.
  const int64_t number = value.get<int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) throw base::JsonError("out of range");
  return static_cast<int32_t>(number);
}

}  // namespace

std::optional<SortSettings> SortSettings::Parse(std::string_view text, std::string& error) {
  try {
    base::Json object = base::ParseJson(text);
    if (!object.is_object()) throw base::JsonError("not an object");
    SortSettings settings;
    const base::Json& flags = object.at("m_SortShowHide");
    if (!flags.is_array()) throw base::JsonError("the flags are not a list");
    // Makes the list present even when the array is empty.
    settings.m_SortShowHide.emplace();
    for (const base::Json& flag : flags)
      settings.m_SortShowHide->push_back(SmallInt(flag));
    settings.m_SrotBy = SmallInt(object.at("m_SrotBy"));
    settings.m_SrotWay = SmallInt(object.at("m_SrotWay"));
    // Reached only when all three members were read; a throw before this discards the half-filled
    // settings. The error text is not touched on success.
    return settings;
  } catch (const std::exception& caught) {
    error = caught.what();
    return std::nullopt;
  }
}

std::string SortSettings::ToJson() const {
  base::Json object = base::Json::object();
  object["m_SortShowHide"] = m_SortShowHide.value_or(std::vector<int32_t>{});
  object["m_SrotBy"] = m_SrotBy;
  object["m_SrotWay"] = m_SrotWay;
  return object.dump();
}
