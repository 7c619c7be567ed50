#pragma once

#include <filesystem>

#include "engine/assets/Resources.h"

namespace platform {

// The packaged resources as files under one folder: the one the configuration names, or the one installed
// beside the program.
class FolderResources : public engine::Resources {
 public:
  explicit FolderResources(std::filesystem::path root) : m_Root(std::move(root)) {}

  // "<program folder>/../share/torv/resources", else "<program folder>/resources", whichever exists first.
  static std::filesystem::path DefaultRoot();

  const std::filesystem::path& Root() const { return m_Root; }
  bool Exists(std::string_view path) const override;
  std::optional<std::string> Read(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder) const override;

 private:
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;

  std::filesystem::path m_Root;
};

}  // namespace platform
