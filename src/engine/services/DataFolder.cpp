/*
 * Turns names into paths under one root and works on the files there. The file operations resolve
 * their name through PathOf first, so a refused name fails before the disk is touched. Content
 * written in pieces goes through a Writer: OpenWriter creates a ".part" file beside the target,
 * Append fills it and Commit renames it over the target. The Writer's m_Temporary stays set as
 * long as there is a partial file to remove.
 */
#include "engine/services/DataFolder.h"

#include <system_error>

#include "base/Files.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Log.h"

namespace engine {

std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view name) const {
  // Device files are named "/myteams" as often as "myteams": both mean the file inside the folder.
  while (!name.empty() && name.front() == '/')
    name.remove_prefix(1);
  if (!IsSafeRelativePath(name)) {
    engine::LogWarning("Data folder: refused the file name \"{}\"", name);
    return std::nullopt;
  }
  // Joining an absolute path would discard m_Root, which is why the leading slashes go before the
  // check: "/myteams" joins as "myteams".
  return m_Root / std::filesystem::path(std::string(name));
}

bool DataFolder::Exists(std::string_view name) const {
  auto path = PathOf(name);
  std::error_code error;
  // With an error code the query answers false on failure instead of throwing.
  return path && std::filesystem::is_regular_file(*path, error);
}

int64_t DataFolder::Length(std::string_view name) const {
  auto path = PathOf(name);
  if (!path) return 0;
  std::error_code error;
  const auto size = std::filesystem::file_size(*path, error);
  // On failure file_size returns the largest unsigned value, which the cast would turn into -1, so
  // the error decides first.
  return error ? 0 : static_cast<int64_t>(size);
}

std::optional<std::string> DataFolder::Read(std::string_view name) const {
  auto path = PathOf(name);
  if (!path) return std::nullopt;
  return base::ReadFile(*path);
}

bool DataFolder::Write(std::string_view name, std::string_view bytes) const {
  auto path = PathOf(name);
  if (!path) return false;
  try {
    base::WriteFileAtomic(*path, bytes);
    return true;
  } catch (const std::exception& failure) {
    engine::LogWarning("Data folder: {}", failure.what());
    return false;
  }
}

bool DataFolder::Delete(std::string_view name) const {
  auto path = PathOf(name);
  if (!path) return false;
  std::error_code error;
  std::filesystem::remove(*path, error);
  if (error) engine::LogWarning("Data folder: cannot delete {}: {}", path->string(), error.message());
  // Removing a file that is already absent sets no error, so it counts as deleted.
  return !std::filesystem::exists(*path, error);
}

DataFolder::Writer DataFolder::OpenWriter(std::string_view name) const {
  Writer writer;
  auto path = PathOf(name);
  if (!path) return writer;
  std::error_code error;
  // The error is not examined here: if the folder is missing, opening the stream fails and that is
  // logged.
  std::filesystem::create_directories(path->parent_path(), error);
  writer.m_Target = *path;
  // The partial file shares the target's folder, which keeps Commit's rename within one directory.
  writer.m_Temporary = path->parent_path() / PartialName(path->filename().string());
  writer.m_Stream.open(writer.m_Temporary, std::ios::binary | std::ios::trunc);
  if (!writer.m_Stream.is_open())
    engine::LogWarning("Data folder: cannot create {}", writer.m_Temporary.string());
  return writer;
}

std::string DataFolder::PartialName(std::string_view name) {
  return std::string(name) + ".part";
}

DataFolder::Writer::~Writer() {
  // Empty means that no file was opened or that Commit has already dealt with it.
  if (m_Temporary.empty()) return;
  // Closed before removal, because Windows does not normally delete a file that is still open.
  if (m_Stream.is_open()) m_Stream.close();
  std::error_code error;
  std::filesystem::remove(m_Temporary, error);
}

bool DataFolder::Writer::Append(std::string_view bytes) {
  if (!IsOpen()) return false;
  m_Stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!m_Stream.good()) {
    engine::LogWarning("Data folder: writing {} failed", m_Temporary.string());
    return false;
  }
  // Counts only bytes the stream accepted; they may still sit in its buffer until Commit flushes
  // them.
  m_Written += static_cast<int64_t>(bytes.size());
  return true;
}

bool DataFolder::Writer::Commit() {
  if (!IsOpen()) return false;
  m_Stream.flush();
  // Read after the flush, since a full disk may show only when the buffered bytes go out, and
  // before the close and rename, so a failed write never replaces the old file.
  const bool good = m_Stream.good();
  m_Stream.close();
  std::error_code error;
  if (good) std::filesystem::rename(m_Temporary, m_Target, error);
  if (!good || error) {
    engine::LogWarning("Data folder: cannot write {}: {}", m_Target.string(),
                       good ? error.message() : "write failed");
    std::filesystem::remove(m_Temporary, error);
    m_Temporary.clear();
    return false;
  }
  // Without this the destructor would remove whatever has that partial name by then, perhaps
  // another writer's file.
  m_Temporary.clear();
  return true;
}

}  // namespace engine
