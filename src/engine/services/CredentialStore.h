#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Service.h"

namespace engine {

// The protected storage for the values that log a player in. The desktop keeps them in the system keyring,
// or, where no keyring answers, in a file only the owner may read. Nothing here is ever logged.
class CredentialStore : public Service {
 public:
  // Absent when the key holds nothing (or the storage cannot be read, which is logged).
  virtual std::optional<std::string> Read(std::string_view key) = 0;
  // False when the storage refused the value (logged, without the value).
  virtual bool Write(std::string_view key, std::string_view value) = 0;
  virtual void Erase(std::string_view key) = 0;
  // Makes the writes so far lasting; storages that write at once do nothing.
  virtual void Commit() {}
  // "keyring", "file" or "memory", for the log and for tests.
  virtual const char* Kind() const = 0;
};

}  // namespace engine
