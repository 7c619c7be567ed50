#include "collection/model/RequirementText.h"

#include <nlohmann/json.hpp>

#include "base/Parse.h"

namespace RequirementText {

int32_t Digits(const base::Json& value) {
  if (!value.is_string()) throw base::JsonError("a requirement number is not a string of digits");
  const std::string& text = value.get_ref<const std::string&>();
  std::optional<int32_t> number = base::ParseNumber<int32_t>(text);
  if (!number) throw base::JsonError("\"" + text + "\" is not a whole number");
  return *number;
}

int32_t DigitsOrNumber(const base::Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(INT32_MAX)
                                   : value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX)
      throw base::JsonError("a requirement number is out of range");
    return static_cast<int32_t>(value.get<int64_t>());
  }
  return Digits(value);
}

std::vector<std::pair<int32_t, int32_t>> ItemList(const std::string& text) {
  std::vector<std::pair<int32_t, int32_t>> items;
  if (text.empty()) return items;
  base::Json list = base::ParseJson(text);
  if (!list.is_array()) throw base::JsonError("an item list is not an array");
  for (const base::Json& item : list) {
    if (!item.is_object() || !item.contains("id") || !item.contains("num"))
      throw base::JsonError("an item of a list lacks \"id\" or \"num\"");
    items.emplace_back(Digits(item["id"]), Digits(item["num"]));
  }
  return items;
}

}  // namespace RequirementText
