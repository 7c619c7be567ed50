/*
 * Turns a format and its argument list into text, with null input and formatting exceptions
 * answered by a readable string, so callers get something to display on those paths too.
 */
#include "foundation/StringFormatter.h"

#include "engine/scene/Log.h"

std::string StringFormatter::Format(const char* format, const std::vector<base::FormatArg>* args) {
  if (format == nullptr) return "Null format";
  return Format(std::string_view(format), args);
}

std::string StringFormatter::Format(std::string_view format, const std::vector<base::FormatArg>* args) {
  if (args == nullptr) return std::string(format) + ": NULL ARGS";
  try {
    return base::FormatArgs(format, *args);
  } catch (const std::exception& error) {
    // The log entry and the returned text both carry the format, so a bad one can be traced from
    // either.
    engine::LogError("Error in StringFormatter: format={} error={}", format, error.what());
    return getErrorMessage(format, error.what());
  }
}

std::string StringFormatter::getErrorMessage(std::string_view format, std::string_view message) {
  return "FORMAT ERROR=\"" + std::string(message) + "\" format=\"" + std::string(format) + "\"";
}
