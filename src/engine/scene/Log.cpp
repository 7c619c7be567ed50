#include "engine/scene/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct LogState {
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  LogLevel printLevel = LogLevel::eWarning;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::eDebug:
      return "debug";
    case LogLevel::eInfo:
      return "info";
    case LogLevel::eWarning:
      return "warning";
    case LogLevel::eError:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  if (level >= state.printLevel) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
  // A copy: a listener may add or remove listeners, or log again.
  std::vector<std::pair<int, Listener>> listeners = state.listeners;
  for (auto& [id, listener] : listeners)
    listener(level, text);
}

int Log::AddListener(Listener listener) {
  LogState& state = State();
  int id = state.nextId++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  auto& listeners = State().listeners;
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetPrintLevel(LogLevel level) {
  State().printLevel = level;
}

LogLevel Log::PrintLevel() {
  return State().printLevel;
}

LogCapture::LogCapture() {
  m_Id = Log::AddListener([this](LogLevel level, std::string_view text) {
    m_Lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() {
  Log::RemoveListener(m_Id);
}

int LogCapture::Count(LogLevel atLeast, std::string_view containing) const {
  int count = 0;
  for (const Line& line : m_Lines) {
    if (line.level >= atLeast && line.text.find(containing) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace engine
