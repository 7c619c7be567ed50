/*
 * Filters log texts by the switches in Constants and passes the rest to the engine log with a
 * level. Network and mission texts go through Log and so need LOG_ENABLE as well as their own
 * switch, while touch texts depend on theirs alone. DebugTool keeps its enabled state in step with
 * its DEBUG flag.
 */
#include "foundation/DebugUtils.h"

#include "engine/scene/Log.h"

#include "foundation/Constants.h"

namespace {

void Write(engine::LogLevel level, std::string_view text) {
  engine::Log::Write(level, text);
}

}  // namespace

void DebugUtils::Log(std::string_view _log) {
  if (Constants::LOG_ENABLE) Write(engine::LogLevel::eInfo, _log);
}

void DebugUtils::LogNetwork(std::string_view _log) {
  if (Constants::LOG_NETWORK_ENABLE) Log(_log);
}

void DebugUtils::LogMission(std::string_view _log) {
  if (Constants::LOG_MISSION_ENABLE) Log(_log);
}

void DebugUtils::LogTouch(std::string_view _log) {
  if (Constants::LOG_TOUCH_ENABLE) Write(engine::LogLevel::eInfo, fmt::format("TOUCH : {}", _log));
}

void DebugUtils::LogWithColor(std::string_view _log, const engine::Color& _c) {
  if (!Constants::LOG_ENABLE) return;
  // Scales a 0 to 1 component to 0 to 255 and cuts the fraction: 0.5 gives 127, written as 7F.
  auto channel = [](float value) { return static_cast<int>(value * 255); };
  Write(engine::LogLevel::eInfo, fmt::format("<color=#{:02X}{:02X}{:02X}FF>{}</color>", channel(_c.r),
                                             channel(_c.g), channel(_c.b), _log));
}

void DebugUtils::Warning(std::string_view _log) {
  if (Constants::LOG_ENABLE) Write(engine::LogLevel::eWarning, _log);
}

void DebugUtils::WriteError(std::string_view text) {
  if (Constants::LOG_ENABLE) Write(engine::LogLevel::eError, text);
}

TORV_COMPONENT(DebugTool);

void DebugTool::OnFirstFrame() {
  // The check waits for the first frame, so a StartDebug call made before it keeps the component
  // enabled.
  if (!DEBUG) SetEnabled(false);
}

void DebugTool::StartDebug() {
  if (DEBUG) return;
  DEBUG = true;
  SetEnabled(true);
}

void DebugTool::EndDebug() {
  DEBUG = false;
  SetEnabled(false);
}
