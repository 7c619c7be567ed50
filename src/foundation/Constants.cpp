/*
 * Turns a dotted version text into one comparable number and caches it, so the built-in text is
 * parsed on the first read unless an explicit parse has already filled the cache.
 */
#include "foundation/Constants.h"

#include <charconv>
#include <stdexcept>
#include <string>

int32_t Constants::EXE_VERSION() {
  if (!exe_version) GenExeVersion(EXE_VERSION_STR);
  return *exe_version;
}

int32_t Constants::GenExeVersion(std::string_view exeVersionStr) {
  int32_t version = 0;
  size_t start = 0;
  while (true) {
    size_t dot = exeVersionStr.find('.', start);
    std::string_view part = exeVersionStr.substr(start, dot == std::string_view::npos ? dot : dot - start);
    int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size())
      throw std::invalid_argument("not a version: \"" + std::string(exeVersionStr) + "\"");
    version = version * 100 + value;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // The cache is written only after every part has parsed, so a throw leaves the earlier value in
  // place.
  exe_version = version;
  return version;
}
