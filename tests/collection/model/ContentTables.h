#pragma once

// The shipped content's tables, packed in memory by the packer's table step and served as the table
// library's files while this lives: the collection's rules are tested on the rows the game ships.

#include <optional>
#include <string>
#include <vector>

#include "datatables/format/RawTable.h"
#include "pack/Pack.h"
#include "pack/Steps.h"
#include "support/battle/ContentBattle.h"

namespace collectiontest {

class ContentTables {
 public:
  ContentTables() : m_Pack(Options()) {
    for (const pack::PackStep& step : pack::PackSteps())
      if (step.name == "tables") step.run(m_Pack);
    ConfigLib::RawTable::SetBytesHandler([this](const std::string& name) { return Bytes(name); });
  }
  ~ContentTables() { ConfigLib::RawTable::SetBytesHandler(nullptr); }
  ContentTables(const ContentTables&) = delete;
  ContentTables& operator=(const ContentTables&) = delete;

 private:
  static pack::PackOptions Options() {
    pack::PackOptions options;
    options.content = battletest::PackedContent::Folder();
    return options;
  }
  std::optional<std::vector<std::uint8_t>> Bytes(const std::string& name) const {
    const auto& archive = m_Pack.Archives().at(std::string(pack::kDataArchive));
    auto entry = archive.find(std::string(pack::kBytesKind) + "/" + name);
    if (entry == archive.end()) return std::nullopt;
    return std::vector<std::uint8_t>(entry->second.bytes.begin(), entry->second.bytes.end());
  }

  pack::Pack m_Pack;
};

}  // namespace collectiontest
