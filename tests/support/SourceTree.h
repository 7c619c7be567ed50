#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// The source tree the tests run in: TORV_SOURCE_DIR, or the working folder.
inline std::filesystem::path SourceDir() {
  const char* source = std::getenv("TORV_SOURCE_DIR");
  return source ? source : ".";
}

// A file's bytes as they are; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
