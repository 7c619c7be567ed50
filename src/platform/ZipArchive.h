#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Archive.h"

namespace platform {

// An archive in ZIP form whose entries are named "<kind>/<name>", read with libzip from a file or from
// bytes in memory. Its table of contents is read once on opening and checked for consistency; an entry
// is read, and its checksum verified, when it is asked for.
class ZipArchive : public engine::Archive {
 public:
  ~ZipArchive() override;

  // Absent, with a log line, when the file or the bytes are not a sound archive.
  static std::unique_ptr<ZipArchive> OpenFile(const std::filesystem::path& path);
  static std::unique_ptr<ZipArchive> OpenMemory(std::string bytes, std::string_view name);

  const std::string& Name() const override { return m_Name; }
  bool IsLoaded() const override { return m_Zip != nullptr; }
  bool Contains(std::string_view kind, std::string_view name) const override;
  std::optional<std::string> Read(std::string_view kind, std::string_view name) override;
  std::vector<std::string> List(std::string_view kind) const override;
  std::vector<engine::ArchiveEntry> Entries() const override;
  void Unload() override;

  // An entry that claims more bytes than this is not read.
  static constexpr int64_t kMaxEntryBytes = int64_t{1} << 30;
  // An entry is read this much at a time.
  static constexpr size_t kReadPieceBytes = size_t{1} << 20;

 private:
  struct Entry {
    engine::ArchiveEntry info;
    uint64_t index = 0;
  };

  ZipArchive(void* zip, std::string name, std::string bytes);
  bool Index();
  const Entry* Find(std::string_view kind, std::string_view name) const;

  void* m_Zip = nullptr;
  std::string m_Name;
  std::string m_Bytes;  // the archive itself when it was opened from memory
  std::vector<Entry> m_Entries;
  std::unordered_map<std::string, size_t> m_ByPath;
};

class ZipArchiveOpener : public engine::ArchiveOpener {
 public:
  std::unique_ptr<engine::Archive> OpenFile(const std::filesystem::path& path) override {
    return ZipArchive::OpenFile(path);
  }
  std::unique_ptr<engine::Archive> OpenMemory(std::string bytes, std::string_view name) override {
    return ZipArchive::OpenMemory(std::move(bytes), name);
  }
};

}  // namespace platform
