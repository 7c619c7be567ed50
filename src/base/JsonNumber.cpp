/*
 * Narrows JSON integers to 32 bits by checking the range at the stored width before the cast.
 * Text, where it is accepted, goes through ParseNumber instead.
 */
#include "base/JsonNumber.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "base/Parse.h"

namespace base {

std::optional<int32_t> Int32Of(const Json& value) {
  // Tested first because is_number_integer() is true for unsigned values too, and a huge one read
  // as int64_t could turn negative.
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
  // Floats end here, even whole ones such as 3.0.
  return std::nullopt;
}

std::optional<int32_t> Int32OrTextOf(const Json& value) {
  if (value.is_string()) return ParseNumber<int32_t>(value.get_ref<const std::string&>());
  return Int32Of(value);
}

}  // namespace base
