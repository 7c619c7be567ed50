#pragma once

#include <map>
#include <string>
#include <vector>

#include "datatables/format/RawTable.h"
#include "datatables/format/TableWriter.h"

namespace ConfigLib::testing {

// An in-memory set of table files, installed as the library's byte provider while it lives.
class TableFiles {
 public:
  TableFiles() {
    RawTable::SetBytesHandler([this](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
      ++m_Reads[name];
      auto it = m_Files.find(name);
      if (it == m_Files.end()) return std::nullopt;
      return it->second;
    });
  }
  ~TableFiles() { RawTable::SetBytesHandler(nullptr); }

  void Put(const std::string& name, const TableWriter::Rows& rows, int columns = -1) {
    m_Files[name] = TableWriter::Enciphered(rows, columns < 0 ? TableWriter::Width(rows) : columns);
  }
  void PutBytes(const std::string& name, std::vector<std::uint8_t> bytes) {
    m_Files[name] = std::move(bytes);
  }
  std::vector<std::uint8_t>& Bytes(const std::string& name) { return m_Files.at(name); }
  void Remove(const std::string& name) { m_Files.erase(name); }
  int Reads(const std::string& name) const {
    auto it = m_Reads.find(name);
    return it == m_Reads.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, std::vector<std::uint8_t>> m_Files;
  std::map<std::string, int> m_Reads;
};

// A row with the given cells at their positions and empty cells between them.
inline std::vector<std::string> Cells(std::initializer_list<std::pair<int, std::string>> cells) {
  std::vector<std::string> row;
  for (const auto& [index, text] : cells) {
    if (int(row.size()) <= index) row.resize(index + 1);
    row[index] = text;
  }
  return row;
}

}  // namespace ConfigLib::testing
