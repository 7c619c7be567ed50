/*
 * Serves table files and texts to the host and the table library from two maps in memory. The
 * constructor installs handlers that look a name up at the time of the call, so a test may add
 * files after the fixture is built. A name that was never put is answered with nullopt, as a
 * missing file.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/host/data/HostAssets.h"
#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"

namespace battlehost::testing {

// The host's archives in memory: table files (served to the table library directly and through the
// host's data archive) and texts by archive, installed while the fixture lives.
class HostFiles {
 public:
  HostFiles() {
    HostAssets::SetSources(
        [this](eHostArchive archive, const std::string& name) -> std::optional<std::string> {
          auto found = m_Texts.find({archive, name});
          if (found == m_Texts.end()) return std::nullopt;
          return found->second;
        },
        [this](eHostArchive archive, const std::string& name) { return Table(archive, name); });
    ConfigLib::RawTable::SetBytesHandler(
        [this](const std::string& name) { return Table(eHostArchive::Data, name); });
  }
  ~HostFiles() {
    // The handlers capture this, so they are removed before the maps they read are destroyed; for
    // the same reason the fixture can't be copied.
    HostAssets::SetSources(nullptr, nullptr);
    ConfigLib::RawTable::SetBytesHandler(nullptr);
  }
  HostFiles(const HostFiles&) = delete;
  HostFiles& operator=(const HostFiles&) = delete;

  // A negative column count takes the width from the rows; putting the same name again replaces
  // the table.
  void Put(const std::string& name, const ConfigLib::TableWriter::Rows& rows, int columns = -1) {
    m_Tables[name] =
        ConfigLib::TableWriter::Enciphered(rows, columns < 0 ? ConfigLib::TableWriter::Width(rows) : columns);
  }
  void PutText(eHostArchive archive, const std::string& name, std::string text) {
    m_Texts[{archive, name}] = std::move(text);
  }

 private:
  std::optional<std::vector<std::uint8_t>> Table(eHostArchive archive, const std::string& name) const {
    auto found = m_Tables.find(name);
    // Tables exist in the data archive only, so a table's name asked of another archive counts as
    // missing.
    if (archive != eHostArchive::Data || found == m_Tables.end()) return std::nullopt;
    return found->second;
  }

  std::map<std::string, std::vector<std::uint8_t>> m_Tables;
  std::map<std::pair<eHostArchive, std::string>, std::string> m_Texts;
};

}  // namespace battlehost::testing
