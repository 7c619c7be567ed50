#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "engine/services/CredentialStore.h"

namespace platform {

// Credentials in a JSON file that only the owner may read or write, for machines without a keyring. A file
// that others can read is narrowed to the owner on opening, with a warning; a damaged one is set aside and
// reads as empty.
class CredentialFile : public engine::CredentialStore {
 public:
  explicit CredentialFile(std::filesystem::path file);
  ~CredentialFile() override;

  std::optional<std::string> Read(std::string_view key) override;
  bool Write(std::string_view key, std::string_view value) override;
  void Erase(std::string_view key) override;
  void Commit() override;
  const char* Kind() const override { return "file"; }

 private:
  void Load();

  std::filesystem::path m_File;
  base::OrderedMap<std::string, std::string> m_Values;
  bool m_Dirty = false;
};

// Keeps credentials in memory only, for tests and tools.
class MemoryCredentials : public engine::CredentialStore {
 public:
  std::optional<std::string> Read(std::string_view key) override;
  bool Write(std::string_view key, std::string_view value) override;
  void Erase(std::string_view key) override;
  const char* Kind() const override { return "memory"; }

 private:
  base::OrderedMap<std::string, std::string> m_Values;
};

}  // namespace platform
