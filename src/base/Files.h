#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace base {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file as bytes; absent when it is missing, is a folder or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

enum class FileAccess {
  Shared,     // the usual permissions under the process's umask
  OwnerOnly,  // read and write for the owner alone, from the first byte on (credentials)
};

// Writes the bytes to a temporary file beside the target, flushes it to disk and renames it over the
// target, so that a reader sees the old file or the new one and never a half-written one. Creates missing
// parent folders. Throws FileError, naming the path and the reason, and leaves the old file as it was.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     FileAccess access = FileAccess::Shared);

}  // namespace base
