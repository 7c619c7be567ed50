#pragma once

#include <filesystem>

#include "engine/services/SettingsStore.h"

namespace platform {

// The settings store kept as a JSON object in one file: integers, floats and texts as JSON numbers and
// strings. A file that cannot be read as such is set aside under ".damaged" with a log line, and the store
// starts from its defaults.
class FileSettingsStore : public engine::SettingsStore {
 public:
  explicit FileSettingsStore(std::filesystem::path file);
  ~FileSettingsStore() override;

  const std::filesystem::path& File() const { return m_File; }
  // Writes the file when something changed; a failure is logged and the changes stay unsaved.
  void Save() override;

 private:
  void Load();

  std::filesystem::path m_File;
};

}  // namespace platform
