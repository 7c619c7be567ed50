#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace engine {

enum class LogLevel { eDebug, eInfo, eWarning, eError };

const char* LogLevelName(LogLevel level);

// The process-wide log. Lines go to every listener and, at or above the printed level, to standard error.
class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view text);
  // Returns an id for RemoveListener. A listener added or removed while a line is written takes effect from
  // the next line.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Lines below this level are not printed (listeners still get them). Warning by default.
  static void SetPrintLevel(LogLevel level);
  static LogLevel PrintLevel();
};

template <class... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
  Log::Write(LogLevel::eDebug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  Log::Write(LogLevel::eInfo, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log::Write(LogLevel::eWarning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log::Write(LogLevel::eError, fmt::format(format, std::forward<Args>(args)...));
}

// Keeps every line written while it lives, for tests and for tools that report what went wrong.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return m_Lines; }
  // The lines at or above a level that contain the text.
  int Count(LogLevel atLeast, std::string_view containing = {}) const;

 private:
  int m_Id = 0;
  std::vector<Line> m_Lines;
};

}  // namespace engine
