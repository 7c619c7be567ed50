/*
 * Loads the settings once, when the store is built, and writes them back on Save or, if changes
 * are still pending, at destruction. The JSON form is left to the profile functions, while the
 * handling of an absent, damaged or partly usable file is decided here.
 */
#include "platform/FileSettingsStore.h"

#include <system_error>

#include "base/Files.h"
#include "engine/scene/Log.h"
#include "platform/ProfileFiles.h"

namespace platform {

FileSettingsStore::FileSettingsStore(std::filesystem::path file) : m_File(std::move(file)) {
  Load();
}

FileSettingsStore::~FileSettingsStore() {
  if (HasUnsavedChanges()) Save();
}

void FileSettingsStore::Load() {
  const auto text = base::ReadFile(m_File);
  if (!text) return;  // a first run
  profile::SettingsText read;
  try {
    read = profile::ReadSettingsText(*text);
  } catch (const std::exception& failure) {
    std::filesystem::path aside = m_File;
    aside += ".damaged";
    std::error_code error;
    // With an error_code a failed rename cannot throw out of the constructor.
    std::filesystem::rename(m_File, aside, error);
    engine::LogWarning("Settings file {} is damaged ({}); starting from the defaults, the file is kept as {}",
                       m_File.string(), failure.what(), aside.string());
    return;
  }
  for (const std::string& key : read.skipped)
    engine::LogWarning("Settings file {}: skipped \"{}\", which is no number or text", m_File.string(), key);
  Replace(std::move(read.values));
}

void FileSettingsStore::Save() {
  // Even with nothing changed, an absent file is written.
  if (!HasUnsavedChanges() && std::filesystem::exists(m_File)) return;
  try {
    base::WriteFileAtomic(m_File, profile::WriteSettingsText(Values()));
    // Reached only when the write did not throw, so after a failure the next Save tries again.
    MarkSaved();
  } catch (const std::exception& failure) {
    engine::LogWarning("Cannot save the settings: {}", failure.what());
  }
}

}  // namespace platform
