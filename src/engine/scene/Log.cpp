/*
 * Carries each line to standard error and to the registered listeners through one mutex-guarded
 * state. A write prints and copies the listener list under the lock, then calls the copies after
 * releasing it. Captures are ordinary listeners, registered for as long as they live. Exception
 * texts are worked out here as well, for callers that log what they caught.
 */
#include "engine/scene/Log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/ExceptionText.h"

namespace engine {

namespace {

// Lines may come from a library's own thread, so the state is locked; listeners run outside the lock.
struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextId = 1;
  LogLevel printLevel = LogLevel::eWarning;
};

LogState& State() {
  // Built on first use, so lines logged during static initialisation find it ready.
  static LogState state;
  return state;
}

}  // namespace

std::string ExceptionText(const std::exception& error) {
  const char* message = error.what();
  if (message && *message) return message;
  const char* mangled = typeid(error).name();
  int status = 0;
  // The demangler returns a malloc'd buffer, hence free as the deleter; on failure it returns null
  // and the raw name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  return std::string(status == 0 && demangled ? demangled.get() : mangled) + " (no message)";
}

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
  std::vector<std::pair<int, Listener>> listeners;
  {
    std::lock_guard lock(state.mutex);
    if (level >= state.printLevel) {
      // The precision bounds the read, since a string_view need not end in a null.
      std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    // A copy: a listener may add or remove listeners, or log again.
    listeners = state.listeners;
  }
  // Lines are written from inside exception handlers, so a listener that throws must not take them along.
  for (auto& [id, listener] : listeners) {
    // Each listener has its own try, so one failure does not keep the line from the next. The
    // failure goes straight to stderr: logging it would call the same listener again.
    try {
      listener(level, text);
    } catch (...) {
      std::fprintf(stderr, "[error] A log listener failed on a line\n");
    }
  }
}

int Log::AddListener(Listener listener) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.nextId++;
  state.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  auto& listeners = state.listeners;
  // An unknown id matches nothing and is ignored.
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetPrintLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().printLevel = level;
}

LogLevel Log::PrintLevel() {
  std::lock_guard lock(State().mutex);
  return State().printLevel;
}

LogCapture::LogCapture() {
  // The listener holds this object's address, which is why captures cannot be copied.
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
    // An empty search text is found in every line, so the default counts by level alone.
    if (line.level >= atLeast && line.text.find(containing) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace engine
