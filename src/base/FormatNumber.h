#pragma once

#include <string>
#include <string_view>

#include "base/Format.h"

namespace base::detail {

// A number with a standard ("N2", "F1", "X4", ...) or custom ("0.##", "#,##0", ...) format, or "G" when the
// format is empty. Throws FormatError on a format that does not apply.
std::string FormatNumber(const FormatArg::Value& value, std::string_view spec);

// Throws FormatError naming the pattern.
[[noreturn]] void FailFormat(std::string_view what, std::string_view pattern);

}  // namespace base::detail
