#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace AILib {

// What a failed check of the library throws: the host catches it, stops the simulation and reports it.
class SovoAssertException : public std::runtime_error {
 public:
  explicit SovoAssertException(const std::string& message) : std::runtime_error(message) {}
};

// The library's logging and assertion facility. It reaches the host only through four process-wide
// callbacks; with none installed, logging does nothing.
class SovoDebug {
 public:
  using DebugLogHandler = std::function<void(const std::string& _input)>;

  static void LogHandler(DebugLogHandler handler);
  static void LogWarningHandler(DebugLogHandler handler);
  static void LogErrorHandler(DebugLogHandler handler);
  static void LogGameResultHandler(DebugLogHandler handler);

  static void Log(const std::string& msg);
  static void LogWarning(const std::string& msg);
  static void LogError(const std::string& msg);

  // Logs the message as an error and throws it when the condition fails. Always on, release builds too.
  static void Assert(bool condition, const std::string& message) {
    if (!condition) Fail(message);
  }
  // The same for a fixed text, which becomes a string only when the check fails: checks run in the
  // simulation's innermost loops.
  static void Assert(bool condition, const char* message) {
    if (!condition) Fail(message);
  }
  [[noreturn]] static void Fail(const std::string& message);

 private:
  static DebugLogHandler m_LogHandler;
  static DebugLogHandler m_LogWarningHandler;
  static DebugLogHandler m_LogErrorHandler;
  static DebugLogHandler m_LogGameResultHandler;
};

}  // namespace AILib
