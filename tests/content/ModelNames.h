#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/SourceTree.h"

namespace townshot {

// The names of the templates in a folder of content/models and its subfolders, sorted.
inline std::vector<std::string> ModelsIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::recursive_directory_iterator(testsupport::SourceDir() / "content" /
                                                                        "models" / folder))
    if (item.path().extension() == ".xml") names.push_back(item.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace townshot
