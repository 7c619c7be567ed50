/*
 * Formats the platform services' messages with fmt and hands the finished text to WriteServiceLog,
 * which drops eInfo and prints the other levels to stderr.
 */
#pragma once

#include <string_view>

#include <fmt/core.h>

namespace engine::detail {

enum class ServiceLogLevel { eInfo, eWarning, eError };

// The one place where the platform services write to the log.
void WriteServiceLog(ServiceLogLevel level, std::string_view text);

template <class... Args>
void ServiceInfo(fmt::format_string<Args...> format, Args&&... args) {
  // The formatted temporary lives until the call returns, so the string_view parameter stays valid
  // throughout. Formatting happens even though this level is then dropped.
  WriteServiceLog(ServiceLogLevel::eInfo, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void ServiceWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteServiceLog(ServiceLogLevel::eWarning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void ServiceError(fmt::format_string<Args...> format, Args&&... args) {
  WriteServiceLog(ServiceLogLevel::eError, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine::detail
