#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/TownShot.h"
#include "datatables/format/RawTable.h"
#include "engine/assets/Resources.h"
#include "pack/Pack.h"
#include "pack/Steps.h"

namespace townshot {

// The shipped content, packed in memory once a process.
inline const pack::Pack& Shipped() {
  static const pack::Pack packed = [] {
    pack::PackOptions options;
    options.content = SourceDir() / "content";
    options.out = std::filesystem::temp_directory_path() / "torv-shipped-content";
    options.followReferences = false;
    return pack::Collect(options);
  }();
  return packed;
}

// The shipped content packed as the build packs it, every reference followed: packing throws on a dangling
// one. Once a process.
inline const pack::Pack& ShippedWithReferences() {
  static const pack::Pack packed = [] {
    pack::PackOptions options;
    options.content = SourceDir() / "content";
    options.out = std::filesystem::temp_directory_path() / "torv-shipped-content";
    return pack::Collect(options);
  }();
  return packed;
}

// The shipped content's packaged resources, as the client finds them beside itself.
class ShippedResources : public engine::Resources {
 public:
  bool Exists(std::string_view path) const override { return Files().count(std::string(path)) > 0; }
  std::optional<std::string> Read(std::string_view path) const override {
    auto found = Files().find(std::string(path));
    if (found == Files().end()) return std::nullopt;
    return found->second;
  }
  std::vector<std::string> List(std::string_view) const override { return {}; }

 private:
  static const std::map<std::string, std::string>& Files() {
    static const std::map<std::string, std::string> files = Shipped().Resources();
    return files;
  }
};

// The shipped data tables as the table library's source, until UseNoTables.
inline void UseShippedTables() {
  const auto& data = Shipped().Archives().at(std::string(pack::kDataArchive));
  ConfigLib::RawTable::SetBytesHandler(
      [&data](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        auto found = data.find(std::string(pack::kBytesKind) + "/" + name);
        if (found == data.end()) return std::nullopt;
        return std::vector<uint8_t>(found->second.bytes.begin(), found->second.bytes.end());
      });
}
inline void UseNoTables() {
  ConfigLib::RawTable::SetBytesHandler(nullptr);
}

}  // namespace townshot
