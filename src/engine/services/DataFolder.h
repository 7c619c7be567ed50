#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The persistent data folder: cached archives, the device's own files ("myteams", "mycam", ...) and
// snapshots. Names are relative paths under the folder with "/" between parts; a name that is empty,
// absolute-looking past its leading slashes, or holds "..", a backslash or a control character is refused, so
// no name built from a server's answer reaches outside the folder.
class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root) : m_Root(std::move(root)) {}

  const std::filesystem::path& Root() const { return m_Root; }
  // The full path of a name; absent for a refused name (logged).
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;

  bool Exists(std::string_view name) const;
  // Bytes in the file; 0 when it is missing or refused.
  int64_t Length(std::string_view name) const;
  std::optional<std::string> Read(std::string_view name) const;
  // Whole-file write, atomic: readers see the old file or the new one. False on failure (logged).
  bool Write(std::string_view name, std::string_view bytes) const;
  // True when the file is gone afterwards.
  bool Delete(std::string_view name) const;

  // A file written in pieces: it appears under its name only on Commit, whole; dropped uncommitted, it
  // leaves nothing behind.
  class Writer {
   public:
    Writer(Writer&&) noexcept = default;
    Writer& operator=(Writer&&) noexcept = default;
    ~Writer();
    bool IsOpen() const { return m_Stream.is_open() && m_Stream.good(); }
    bool Append(std::string_view bytes);
    // Flushes and renames into place; false on failure (logged), when nothing replaces the old file.
    bool Commit();
    int64_t Written() const { return m_Written; }

   private:
    friend class DataFolder;
    Writer() = default;
    std::filesystem::path m_Target;
    std::filesystem::path m_Temporary;
    std::ofstream m_Stream;
    int64_t m_Written = 0;
  };
  // A writer that is not open (IsOpen false) when the name is refused or the file cannot be created.
  Writer OpenWriter(std::string_view name) const;
  // The file a writer fills before its commit. A process stopped mid-write leaves it behind, so code that
  // drops a file written this way drops this one with it.
  static std::string PartialName(std::string_view name);

 private:
  std::filesystem::path m_Root;
};

}  // namespace engine
