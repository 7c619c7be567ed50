#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace drive {

// The archives the run's sandbox publishes: a copy of the packer's output that scripts may damage (an
// archive taken away, or cut short) and put back, or publish anew under another hash, as a content server
// does when an archive changes.
class ArchiveShelf {
 public:
  ArchiveShelf(std::filesystem::path folder, std::filesystem::path keptFolder)
      : m_Folder(std::move(folder)), m_Kept(std::move(keptFolder)) {}

  // The archive's file leaves the shelf: the list still names it.
  void TakeAway(const std::string& name);
  // The archive's file keeps only its first half.
  void Cut(const std::string& name);
  // Every file taken away or cut is put back as it was.
  void Restore();
  // The list names the archive under a new hash, and its file is renamed to match; the bytes stay. Returns
  // the new hash.
  std::string Republish(const std::string& name);
  // The archives the list names whose files are not on the shelf: none on a whole copy, and none when there
  // is no list at all.
  std::vector<std::string> Missing() const;

 private:
  std::filesystem::path ListFile() const;
  // The file the list names for an archive; throws when the list has no such archive.
  std::filesystem::path FileOf(const std::string& name) const;
  void Keep(const std::filesystem::path& file);

  std::filesystem::path m_Folder;
  std::filesystem::path m_Kept;
};

}  // namespace drive
