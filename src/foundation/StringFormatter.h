#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Format.h"

// Formatting with numbered placeholders ("{0}", "{1,6}", "{0:N2}") that never throws: a bad format is logged
// and gives an error text in place of the result.
class StringFormatter {
 public:
  template <class... Args>
  requires(!(std::is_convertible_v<const Args&, const std::vector<base::FormatArg>*> ||
             ...)) static std::string Format(std::string_view format, const Args&... args) {
    const std::vector<base::FormatArg> list{base::FormatArg(args)...};
    return Format(format, &list);
  }
  // A null format gives "Null format"; null arguments give the format and ": NULL ARGS".
  static std::string Format(const char* format, const std::vector<base::FormatArg>* args);
  static std::string Format(std::string_view format, const std::vector<base::FormatArg>* args);

  static std::string getErrorMessage(std::string_view format, std::string_view message);
};
