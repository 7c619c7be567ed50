#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace testsupport {

// The source tree the tests run in: TORV_SOURCE_DIR (CTest sets it), else the first folder above the
// program that holds content/tables (a build tree lies inside its source tree, so a test program run by
// hand from anywhere finds its fixtures), else the working folder.
inline std::filesystem::path SourceDir() {
  if (const char* source = std::getenv("TORV_SOURCE_DIR")) return source;
  std::error_code error;
  for (std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
       !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
    if (std::filesystem::is_directory(dir / "content" / "tables", error)) return dir;
  return ".";
}

// Where pictures for people to look at go: $TORV_SHOT_DIR, else build/shots of the source tree; made if
// missing.
inline std::filesystem::path ShotsDir() {
  const char* folder = std::getenv("TORV_SHOT_DIR");
  std::filesystem::path out = folder ? std::filesystem::path(folder) : SourceDir() / "build" / "shots";
  std::filesystem::create_directories(out);
  return out;
}

// A file's bytes as they are; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
