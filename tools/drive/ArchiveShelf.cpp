/*
 * Damages, restores and renames published archive files for drive scripts, using the JSON list in
 * the same folder to find them. An archive's file name is built from its list entry's name `N` and
 * hash `H`, so list and files must change together. TakeAway and Cut first store a copy through
 * Keep, and Restore copies those back and empties the store. The list is read from disk again on
 * each call, so nothing is cached between them.
 */
#include "ArchiveShelf.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>
#include "Script.h"
#include "base/Crypto.h"
#include "base/Files.h"

#include "base/Json.h"

namespace drive {

namespace {

constexpr std::string_view kListPrefix = "android_bundle_info";

std::string Lower(std::string text) {
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The published file of an archive: "android_" + lower-cased type + "_" + hash + ".download".
std::string PublishedName(const std::string& name, const std::string& hash) {
  // "Monsters" with hash "ab12" gives "android_monsters_ab12.download"; the hash keeps its case.
  return "android_" + Lower(name) + "_" + hash + ".download";
}

base::Json ReadList(const std::filesystem::path& file) {
  std::optional<std::string> text = base::ReadFile(file);
  if (!text) throw ScriptError("the archive list " + file.string() + " cannot be read");
  return base::ParseJson(*text);
}

// Returns a reference into `list`, so the caller must keep that list alive; Republish edits the
// entry through it. Names are matched with their case, though file names are lower-cased.
base::Json& EntryOf(base::Json& list, const std::string& name) {
  base::Json& entries = list.at("BundleInfo");
  for (base::Json& entry : entries)
    if (entry.at("N").get<std::string>() == name) return entry;
  throw ScriptError("the archive list has no archive \"" + name + "\"");
}

}  // namespace

std::filesystem::path ArchiveShelf::ListFile() const {
  std::error_code error;
  // With the error code, a folder that cannot be opened yields an empty loop and ends in the
  // ScriptError below, which Missing relies on.
  for (const auto& entry : std::filesystem::directory_iterator(m_Folder, error)) {
    std::string file = entry.path().filename().string();
    if (file.starts_with(kListPrefix) && file.ends_with(".txt")) return entry.path();
  }
  throw ScriptError("the sandbox publishes no archive list in " + m_Folder.string());
}

std::filesystem::path ArchiveShelf::FileOf(const std::string& name) const {
  base::Json list = ReadList(ListFile());
  const base::Json& entry = EntryOf(list, name);
  return m_Folder / PublishedName(name, entry.at("H").get<std::string>());
}

void ArchiveShelf::Keep(const std::filesystem::path& file) {
  std::filesystem::create_directories(m_Kept);
  std::filesystem::path kept = m_Kept / file.filename();
  // The first copy is the one to put back: a file cut twice is restored whole.
  if (!std::filesystem::exists(kept)) std::filesystem::copy_file(file, kept);
}

void ArchiveShelf::TakeAway(const std::string& name) {
  std::filesystem::path file = FileOf(name);
  // A file already gone is no error here, whereas Cut throws because it has nothing to shorten.
  if (!std::filesystem::exists(file)) return;
  // The copy must come before the removal, or Restore would have nothing to put back.
  Keep(file);
  std::filesystem::remove(file);
}

void ArchiveShelf::Cut(const std::string& name) {
  std::filesystem::path file = FileOf(name);
  if (!std::filesystem::exists(file)) throw ScriptError("the archive " + name + " is not published");
  Keep(file);
  // Integer division: 1001 bytes become 500, and a second cut leaves 250.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

void ArchiveShelf::Restore() {
  std::error_code error;
  if (!std::filesystem::is_directory(m_Kept, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(m_Kept)) {
    // A cut file still exists under its name, so without overwriting the copy would fail.
    std::filesystem::copy_file(entry.path(), m_Folder / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Emptying the store lets the next damage keep a fresh copy, since Keep skips names it already
  // holds.
  std::filesystem::remove_all(m_Kept);
}

std::string ArchiveShelf::Republish(const std::string& name) {
  std::filesystem::path listFile = ListFile();
  base::Json list = ReadList(listFile);
  base::Json& entry = EntryOf(list, name);
  std::string oldHash = entry.at("H").get<std::string>();
  // Derived from the old hash alone, so runs repeat exactly, and publishing twice gives a third
  // hash, not the first again.
  std::string newHash = base::Md5Hex(oldHash + " republished");
  std::filesystem::path oldFile = m_Folder / PublishedName(name, oldHash);
  // Checked before anything changes, so this failure leaves both list and files as they were.
  if (!std::filesystem::exists(oldFile)) throw ScriptError("the archive " + name + " is not published");
  std::filesystem::rename(oldFile, m_Folder / PublishedName(name, newHash));
  entry["H"] = newHash;
  base::WriteFileAtomic(listFile, list.dump(1, '\t'));
  return newHash;
}

std::vector<std::string> ArchiveShelf::Missing() const {
  std::vector<std::string> missing;
  std::filesystem::path listFile;
  try {
    // Only the search for the list is guarded: a list that is found but cannot be read still
    // throws.
    listFile = ListFile();
  } catch (const ScriptError&) {
    return missing;
  }
  base::Json list = ReadList(listFile);
  for (const base::Json& entry : list.at("BundleInfo")) {
    const std::string name = entry.at("N").get<std::string>();
    if (!std::filesystem::exists(m_Folder / PublishedName(name, entry.at("H").get<std::string>())))
      missing.push_back(name);
  }
  return missing;
}

}  // namespace drive
