#pragma once

#include <memory>
#include <string>

#include "engine/services/CredentialStore.h"

namespace platform {

// Credentials in the desktop's keyring (the freedesktop secret service, through libsecret), filed under the
// profile's data folder so that two profiles never share a login.
class KeyringCredentials : public engine::CredentialStore {
 public:
  // Absent when no keyring answers on the session bus; nothing is started to make one answer.
  static std::unique_ptr<KeyringCredentials> Connect(std::string profile);

  std::optional<std::string> Read(std::string_view key) override;
  bool Write(std::string_view key, std::string_view value) override;
  void Erase(std::string_view key) override;
  const char* Kind() const override { return "keyring"; }

 private:
  explicit KeyringCredentials(std::string profile) : m_Profile(std::move(profile)) {}

  std::string m_Profile;
};

}  // namespace platform
