/*
 * Maps relative resource paths onto files below one root folder. Exists, Read and a List of a
 * named folder pass through Resolve, which refuses unsafe paths before the disk is touched.
 */
#include "platform/FolderResources.h"

#include <algorithm>
#include <system_error>

#include "base/Files.h"
#include "engine/scene/Log.h"

namespace platform {

std::filesystem::path FolderResources::DefaultRoot() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the working directory stands in for the program's folder.
  const auto folder = error ? std::filesystem::current_path() : program.parent_path();
  for (auto candidate : {folder / ".." / "share" / "torv" / "resources", folder / "resources"}) {
    if (std::filesystem::is_directory(candidate, error)) return candidate.lexically_normal();
  }
  // Neither candidate exists, so the returned root may name an absent folder; look-ups below it
  // then find nothing.
  return (folder / "resources").lexically_normal();
}

std::optional<std::filesystem::path> FolderResources::Resolve(std::string_view path) const {
  if (!engine::IsSafeRelativePath(path)) {
    engine::LogWarning("Refused the resource path \"{}\"", path);
    return std::nullopt;
  }
  return m_Root / std::filesystem::path(std::string(path));
}

bool FolderResources::Exists(std::string_view path) const {
  auto file = Resolve(path);
  std::error_code error;
  return file && std::filesystem::is_regular_file(*file, error);
}

std::optional<std::string> FolderResources::Read(std::string_view path) const {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  return base::ReadFile(*file);
}

std::vector<std::string> FolderResources::List(std::string_view folder) const {
  std::vector<std::string> names;
  std::filesystem::path directory = m_Root;
  // An empty folder name means the root itself and skips Resolve.
  if (!folder.empty()) {
    auto resolved = Resolve(folder);
    if (!resolved) return names;
    directory = *resolved;
  }
  std::error_code error;
  // A folder that cannot be opened yields an end iterator, hence an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
