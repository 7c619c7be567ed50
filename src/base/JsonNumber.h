#pragma once

#include <cstdint>
#include <optional>

#include "base/Json.h"

namespace base {

// A JSON integer that fits 32 bits. Anything else, a wider integer included, is no such number: reading it
// with get<int32_t>() would wrap it into another value.
std::optional<int32_t> Int32Of(const Json& value);

// A JSON integer that fits 32 bits or a text of one (base::ParseNumber); anything else is none.
std::optional<int32_t> Int32OrTextOf(const Json& value);

}  // namespace base
