/*
 * Keeps credentials as key and value pairs in memory, with one store that mirrors them to a file
 * and one that does not. The file store loads on construction, notes changes in a dirty flag, and
 * rewrites the whole file on Commit or destruction. Reads are answered from memory, so a change
 * made to the file by another program is not noticed after loading.
 */
#include "platform/CredentialFile.h"

#include <system_error>

#include "base/Files.h"
#include "engine/scene/Log.h"
#include "platform/ProfileFiles.h"

namespace platform {

CredentialFile::CredentialFile(std::filesystem::path file) : m_File(std::move(file)) {
  Load();
}

// Commit turns a std::exception from the save into a warning, which matters here because an
// exception that leaves a destructor ends the program.
CredentialFile::~CredentialFile() {
  Commit();
}

void CredentialFile::Load() {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto status = fs::status(m_File, error);
  // A missing file is the ordinary first start: the store stays empty, without a warning.
  if (error || !fs::exists(status)) return;
  // Mode 0644 masked with 0077 leaves 0044, so 0600 is asked for; a file already at 0600 is left
  // alone.
  const auto others = fs::perms::group_all | fs::perms::others_all;
  if ((status.permissions() & others) != fs::perms::none) {
    engine::LogWarning("The credentials file {} could be read by others; it is now the owner's alone",
                       m_File.string());
    fs::permissions(m_File, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, error);
  }
  const auto text = base::ReadFile(m_File);
  if (!text) {
    engine::LogWarning("Cannot read the credentials file {}", m_File.string());
    return;
  }
  try {
    m_Values = profile::ReadCredentialsText(*text);
  } catch (const std::exception&) {
    // The reason may quote the file, and so a secret: it stays out of the log.
    fs::path aside = m_File;
    // Appends to the name itself, giving "credentials.json.damaged" for "credentials.json". Moving
    // the file aside keeps the next Commit from overwriting it.
    aside += ".damaged";
    fs::rename(m_File, aside, error);
    m_Values.clear();
    engine::LogWarning("The credentials file {} is damaged; it is kept as {} and the player logs in anew",
                       m_File.string(), aside.string());
  }
}

std::optional<std::string> CredentialFile::Read(std::string_view key) {
  auto it = m_Values.find(std::string(key));
  if (it == m_Values.end()) return std::nullopt;
  return it->second;
}

bool CredentialFile::Write(std::string_view key, std::string_view value) {
  // Storing an equal value leaves the flag alone and so causes no rewrite. True means the value is
  // held in memory, not that it is on disk.
  auto [it, added] = m_Values.try_emplace(std::string(key), std::string(value));
  if (!added) {
    if (it->second == value) return true;
    it->second = std::string(value);
  }
  m_Dirty = true;
  return true;
}

void CredentialFile::Erase(std::string_view key) {
  if (m_Values.erase(std::string(key)) > 0) m_Dirty = true;
}

void CredentialFile::Commit() {
  if (!m_Dirty) return;
  try {
    base::WriteFileAtomic(m_File, profile::WriteCredentialsText(m_Values), base::FileAccess::OwnerOnly);
    // Cleared only once the write has returned, so after a failure the next Commit or the
    // destructor tries again.
    m_Dirty = false;
  } catch (const std::exception& failure) {
    engine::LogWarning("Cannot save the credentials: {}", failure.what());
  }
}

std::optional<std::string> MemoryCredentials::Read(std::string_view key) {
  auto it = m_Values.find(std::string(key));
  if (it == m_Values.end()) return std::nullopt;
  return it->second;
}

bool MemoryCredentials::Write(std::string_view key, std::string_view value) {
  m_Values.insert_or_assign(std::string(key), std::string(value));
  return true;
}

void MemoryCredentials::Erase(std::string_view key) {
  m_Values.erase(std::string(key));
}

}  // namespace platform
