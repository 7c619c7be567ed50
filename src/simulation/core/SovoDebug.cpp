/*
 * Routes library messages to handlers shared by the whole process and turns failed checks into
 * exceptions. Each setter replaces the previous handler, and an empty function switches that
 * channel off again.
 */
#include "simulation/core/SovoDebug.h"

#include <utility>

namespace AILib {

SovoDebug::DebugLogHandler SovoDebug::m_LogHandler;
SovoDebug::DebugLogHandler SovoDebug::m_LogWarningHandler;
SovoDebug::DebugLogHandler SovoDebug::m_LogErrorHandler;
SovoDebug::DebugLogHandler SovoDebug::m_LogGameResultHandler;

void SovoDebug::LogHandler(DebugLogHandler handler) {
  m_LogHandler = std::move(handler);
}
void SovoDebug::LogWarningHandler(DebugLogHandler handler) {
  m_LogWarningHandler = std::move(handler);
}
void SovoDebug::LogErrorHandler(DebugLogHandler handler) {
  m_LogErrorHandler = std::move(handler);
}
void SovoDebug::LogGameResultHandler(DebugLogHandler handler) {
  m_LogGameResultHandler = std::move(handler);
}

void SovoDebug::Log(const std::string& msg) {
  if (m_LogHandler) m_LogHandler(msg);
}

void SovoDebug::LogWarning(const std::string& msg) {
  if (m_LogWarningHandler) m_LogWarningHandler(msg);
}

void SovoDebug::LogError(const std::string& msg) {
  if (m_LogErrorHandler) m_LogErrorHandler(msg);
}

void SovoDebug::Fail(const std::string& message) {
  // The log call comes first because the throw leaves the function; with no error handler
  // installed, the exception alone still carries the message.
  LogError(message);
  throw SovoAssertException(message);
}

}  // namespace AILib
