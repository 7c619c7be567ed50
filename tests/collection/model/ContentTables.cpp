/*
 * The constructor runs only the packer's "tables" step and installs a handler that serves the
 * packed bytes to the table library by name; the destructor removes the handler.
 */
#include "collection/model/ContentTables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datatables/format/RawTable.h"
#include "pack/Pack.h"
#include "pack/Steps.h"
#include "support/battle/ContentBattle.h"

namespace collectiontest {
namespace {

pack::PackOptions Options() {
  pack::PackOptions options;
  options.content = battletest::PackedContent::Folder();
  return options;
}

}  // namespace

ContentTables::ContentTables() : m_Pack(std::make_unique<pack::Pack>(Options())) {
  for (const pack::PackStep& step : pack::PackSteps())
    if (step.name == "tables") step.run(*m_Pack);
  const pack::Pack& packed = *m_Pack;
  // The lambda holds the pack by reference: m_Pack keeps it alive until after the destructor body
  // has cleared the handler.
  ConfigLib::RawTable::SetBytesHandler(
      [&packed](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
        const auto& archive = packed.Archives().at(std::string(pack::kDataArchive));
        auto entry = archive.find(std::string(pack::kBytesKind) + "/" + name);
        // An unpacked name answers nullopt, whereas a missing data archive throws from at().
        if (entry == archive.end()) return std::nullopt;
        return std::vector<std::uint8_t>(entry->second.bytes.begin(), entry->second.bytes.end());
      });
}

ContentTables::~ContentTables() {
  ConfigLib::RawTable::SetBytesHandler(nullptr);
}

}  // namespace collectiontest
