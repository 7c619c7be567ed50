/*
 * Serves files from a map in memory behind the Resources interface, so tests can fill it directly.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"

namespace engine {

// Packaged resources held in memory, by path.
class MemoryResources : public Resources {
 public:
  std::map<std::string, std::string, std::less<>> files;
  bool Exists(std::string_view path) const override { return files.contains(path); }
  std::optional<std::string> Read(std::string_view path) const override {
    auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  // Matches the folder name plus a slash, so "a" does not pick up "ab/x". Deeper paths keep their
  // rest: "a/b/c" listed under "a" gives "b/c".
  std::vector<std::string> List(std::string_view folder) const override {
    std::vector<std::string> names;
    for (const auto& [path, text] : files) {
      if (path.starts_with(std::string(folder) + "/")) names.push_back(path.substr(folder.size() + 1));
    }
    return names;
  }
};

}  // namespace engine
