/*
 * Serves text files out of a PackedContent through the engine's resource interface: a path loses
 * its folder prefix and the rest is looked up by name in the pack.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "support/battle/ContentBattle.h"

namespace battletest {

// The packed language files of the content, as the client finds them beside itself under "TEXT/".
class PackedTexts final : public engine::Resources {
 public:
  explicit PackedTexts(const PackedContent& content) : m_Content(content) {}
  bool Exists(std::string_view path) const override { return Read(path).has_value(); }
  std::optional<std::string> Read(std::string_view path) const override {
    constexpr std::string_view kFolder = "TEXT/";
    if (!path.starts_with(kFolder)) return std::nullopt;
    // "TEXT/a.txt" asks the pack for "a.txt"; a name it lacks reads as absent, not as an empty
    // file.
    auto bytes = m_Content.Bytes(std::string(path.substr(kFolder.size())));
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }
  std::vector<std::string> List(std::string_view) const override { return {}; }

 private:
  // Not owned: the content has to outlive this object.
  const PackedContent& m_Content;
};

}  // namespace battletest
