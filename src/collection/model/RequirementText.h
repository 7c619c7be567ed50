#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "base/OrderedMap.h"

// The JSON texts that table cells hold for prices and requirements. Their numbers are written as JSON
// strings of decimal digits ("num":"30"); a bare JSON number there is a data error, as is anything else that
// does not fit, and throws base::JsonError.
namespace RequirementText {

// A JSON string holding a decimal integer.
int32_t Digits(const base::Json& value);
// A JSON string or a JSON number, read through its text (the evolution options accept both).
int32_t DigitsOrNumber(const base::Json& value);
// [{"id":"63","num":"1000"}, ...] as (id, count) pairs in list order; an empty text is an empty list.
std::vector<std::pair<int32_t, int32_t>> ItemList(const std::string& text);

// The same list as item id -> count in list order; an id listed twice throws.
base::OrderedMap<int32_t, int32_t> ItemRequirements(const std::string& text);
// {"level":"10", ...} as condition -> number; a text that is no object, or a value that is no string of
// digits, throws.
base::OrderedMap<std::string, int32_t> OtherRequirements(const std::string& text);

// A star's evolution options, {"normal": [{"id":"2001","num":"1"}, ...], ...}: option name -> its records
// as written, in the text's order. Absent when the text is no JSON object.
std::optional<base::OrderedMap<std::string, base::Json>> EvolveOptions(std::string_view text);
// A number of an option's record, written as a JSON integer or as a text of one, that fits 32 bits. Absent
// when the record is no object, lacks the key or holds anything else there.
std::optional<int32_t> RecordNumber(const base::Json& record, const char* key);

}  // namespace RequirementText
