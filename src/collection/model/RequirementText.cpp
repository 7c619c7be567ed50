/*
 * Turns the JSON texts of table cells into typed lists and maps, with two ways of treating bad
 * data. The item and condition readers go through Digits and throw on the first value that does
 * not fit, so a caller gets a whole result or none. EvolveOptions and RecordNumber report bad
 * input as an absent value instead. EvolveOptions leaves its records unread, and RecordNumber then
 * takes single numbers out of such a record.
 */
#include "collection/model/RequirementText.h"

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "base/JsonNumber.h"
#include "base/Parse.h"

namespace RequirementText {

int32_t Digits(const base::Json& value) {
  if (!value.is_string()) throw base::JsonError("a requirement number is not a string of digits");
  const std::string& text = value.get_ref<const std::string&>();
  std::optional<int32_t> number = base::ParseNumber<int32_t>(text);
  if (!number) throw base::JsonError("\"" + text + "\" is not a whole number");
  return *number;
}

// A fraction such as 12.5 is not an integer number, so it falls through to Digits, which throws
// because it is not a string.
int32_t DigitsOrNumber(const base::Json& value) {
  if (value.is_number_integer()) {
    const std::optional<int32_t> number = base::Int32Of(value);
    if (!number) throw base::JsonError("a requirement number is out of range");
    return *number;
  }
  return Digits(value);
}

std::vector<std::pair<int32_t, int32_t>> ItemList(const std::string& text) {
  std::vector<std::pair<int32_t, int32_t>> items;
  if (text.empty()) return items;
  base::Json list = base::ParseJson(text);
  if (!list.is_array()) throw base::JsonError("an item list is not an array");
  for (const base::Json& item : list) {
    // The keys are tested first because reading a missing key from a const JSON object with [] is
    // undefined behaviour.
    if (!item.is_object() || !item.contains("id") || !item.contains("num"))
      throw base::JsonError("an item of a list lacks \"id\" or \"num\"");
    items.emplace_back(Digits(item["id"]), Digits(item["num"]));
  }
  return items;
}

base::OrderedMap<int32_t, int32_t> ItemRequirements(const std::string& text) {
  base::OrderedMap<int32_t, int32_t> items;
  for (const auto& [id, num] : ItemList(text)) {
    // try_emplace leaves an existing entry alone and returns false, which is how a repeated id is
    // noticed.
    if (!items.try_emplace(id, num).second)
      throw base::JsonError(base::Format("the item {0} is listed twice", id));
  }
  return items;
}

// Unlike ItemList, this has no case for an empty text, which goes to the parser as it is.
base::OrderedMap<std::string, int32_t> OtherRequirements(const std::string& text) {
  base::Json object = base::ParseJson(text);
  if (!object.is_object()) throw base::JsonError("a monster's other conditions are not an object");
  base::OrderedMap<std::string, int32_t> other;
  for (auto& [key, value] : object.items())
    other.insert_or_assign(key, Digits(value));
  return other;
}

std::optional<base::OrderedMap<std::string, base::Json>> EvolveOptions(std::string_view text) {
  std::optional<base::Json> parsed = base::TryParseJson(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  base::OrderedMap<std::string, base::Json> options;
  for (auto& [name, value] : parsed->items())
    options.insert_or_assign(name, value);
  return options;
}

std::optional<int32_t> RecordNumber(const base::Json& record, const char* key) {
  if (!record.is_object()) return std::nullopt;
  auto found = record.find(key);
  if (found == record.end()) return std::nullopt;
  return base::Int32OrTextOf(*found);
}

}  // namespace RequirementText
