#pragma once

#include <concepts>
#include <optional>
#include <string_view>

namespace base {

// Numbers read from text the same way on every machine: no locale, no partial reads, no silent wrap.
// Surrounding white space and a leading '+' are allowed; anything else that is not the number, or a value
// outside the type's range, gives absent. Floats accept "1.5", "-2e3", ".5" and "5."; not hex, "inf" or
// "nan".
template <typename T>
requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T> std::optional<T> ParseNumber(
                                                            std::string_view text);

// "True" or "False" in any case (and "1" or "0"), with surrounding white space allowed.
std::optional<bool> ParseBool(std::string_view text);

// The number, or the fallback when the text is not one.
template <typename T>
T ParseNumberOr(std::string_view text, T fallback) {
  return ParseNumber<T>(text).value_or(fallback);
}

}  // namespace base
