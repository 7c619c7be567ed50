#pragma once

#include <functional>
#include <string>

namespace ConfigLib {

using DebugLogHandler = std::function<void(const std::string&)>;

// The table library's log: the host points it at its own log. With no handler set a line is dropped.
class DebugUtils {
 public:
  static void Log(const std::string& msg);
  static void LogError(const std::string& msg);

  static void LogHandler(DebugLogHandler handler) { m_LogHandler = std::move(handler); }
  static void LogWarningHandler(DebugLogHandler handler) { m_LogWarningHandler = std::move(handler); }
  static void LogErrorHandler(DebugLogHandler handler) { m_LogErrorHandler = std::move(handler); }

 private:
  static inline DebugLogHandler m_LogHandler;
  static inline DebugLogHandler m_LogWarningHandler;  // stored for the host; the library writes no warning
  static inline DebugLogHandler m_LogErrorHandler;
};

}  // namespace ConfigLib
