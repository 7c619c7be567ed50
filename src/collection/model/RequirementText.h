#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Json.h"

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

}  // namespace RequirementText
