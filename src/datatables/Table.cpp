/*
 * Runs a table's load steps and passes log text to handlers, dropping it when none is set.
 */
#include "datatables/Table.h"

#include "datatables/DebugUtils.h"

namespace ConfigLib {

void Table::Load() {
  std::string name = GetFileName();
  if (name.empty()) return;
  ReadTable();
  ParseData();
  // Rows and AddUnique read through m_Raw, so call them only while parsing.
  m_Raw.reset();
}

void Table::ReadTable() {
  if (!m_Raw) m_Raw = std::make_unique<RawTable>();
  m_Raw->readBinary(GetFileName());
}

void DebugUtils::Log(const std::string& msg) {
  if (m_LogHandler) m_LogHandler(msg);
}

void DebugUtils::LogError(const std::string& msg) {
  if (m_LogErrorHandler) m_LogErrorHandler(msg);
}

}  // namespace ConfigLib
