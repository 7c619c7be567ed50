#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/graphics/Color.h"

#include "foundation/Singletons.h"

// Where game code writes to the log. Each channel checks its switch in Constants first, so a build can
// silence it whole.
class DebugUtils {
 public:
  static void Log(std::string_view _log);
  static void LogNetwork(std::string_view _log);
  static void LogMission(std::string_view _log);
  static void LogTouch(std::string_view _log);
  // The text in a colour tag of the colour's red, green and blue; its alpha is ignored.
  static void LogWithColor(std::string_view _log, const engine::Color& _c);
  static void Warning(std::string_view _log);
  template <class T>
  static void Error(const T& _log) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
      WriteError(std::string_view(_log));
    else
      WriteError(fmt::format("{}", _log));
  }
  static void Assert(bool) {}
  static void Assert(bool, std::string_view) {}

 private:
  static void WriteError(std::string_view text);
};

// A switch for the debugging tools: the component is enabled only while debugging is on.
class DebugTool : public MonoSingleton<DebugTool> {
 public:
  bool DEBUG = false;

  void OnFirstFrame() override;
  void StartDebug();
  void EndDebug();
};

// A plain record for tests of data screens.
struct TestData {
  int level = 0;
  std::string text;
};
