#include "simulation/core/SovoDebug.h"

#include <utility>

namespace AILib {

SovoDebug::DebugLogHandler SovoDebug::s_LogHandler;
SovoDebug::DebugLogHandler SovoDebug::s_LogWarningHandler;
SovoDebug::DebugLogHandler SovoDebug::s_LogErrorHandler;
SovoDebug::DebugLogHandler SovoDebug::s_LogGameResultHandler;

void SovoDebug::LogHandler(DebugLogHandler handler) {
  s_LogHandler = std::move(handler);
}
void SovoDebug::LogWarningHandler(DebugLogHandler handler) {
  s_LogWarningHandler = std::move(handler);
}
void SovoDebug::LogErrorHandler(DebugLogHandler handler) {
  s_LogErrorHandler = std::move(handler);
}
void SovoDebug::LogGameResultHandler(DebugLogHandler handler) {
  s_LogGameResultHandler = std::move(handler);
}

void SovoDebug::Log(const std::string& msg) {
  if (s_LogHandler) s_LogHandler(msg);
}

void SovoDebug::LogWarning(const std::string& msg) {
  if (s_LogWarningHandler) s_LogWarningHandler(msg);
}

void SovoDebug::LogError(const std::string& msg) {
  if (s_LogErrorHandler) s_LogErrorHandler(msg);
}

void SovoDebug::Fail(const std::string& message) {
  LogError(message);
  throw SovoAssertException(message);
}

}  // namespace AILib
