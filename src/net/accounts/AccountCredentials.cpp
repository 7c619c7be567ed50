// The stored credentials: e-mail, password hash, games-service id and device id, in the platform's
// protected storage. An earlier client kept them in the plain settings; a value found only there is moved
// over on its first reading.
#include <array>

#include "engine/services/CredentialStore.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "foundation/DebugUtils.h"
#include "foundation/PrefsManager.h"
#include "net/accounts/AccountManager.h"

namespace {

constexpr std::array<std::string_view, 4> kKeys = {PrefsManager::ACCOUNT_EMAIL, PrefsManager::ACCOUNT_PWD,
                                                   PrefsManager::ACCOUNT_SOCIAL_ID,
                                                   PrefsManager::ACCOUNT_DEVICE_ID};

// Drops a value the plain settings still hold, so that it can never come back in place of a newer one.
bool ForgetPlainValue(std::string_view key) {
  engine::SettingsStore* settings = engine::Services::Installed().settings;
  if (!settings || !settings->Has(key)) return false;
  settings->Delete(key);
  return true;
}

std::string ReadCredential(std::string_view key) {
  engine::CredentialStore& store = engine::Services::Credentials();
  if (std::optional<std::string> value = store.Read(key)) return *value;
  engine::SettingsStore* settings = engine::Services::Installed().settings;
  if (!settings || !settings->Has(key)) return {};
  std::string legacy = settings->GetString(key);
  if (legacy.empty()) return {};
  // The plain copy goes only once the protected one is safely written.
  if (store.Write(key, legacy)) {
    store.Commit();
    settings->Delete(key);
    settings->Save();
  } else {
    DebugUtils::Warning("A stored login could not be moved to the protected storage; it stays where it was");
  }
  return legacy;
}

}  // namespace

void AccountManager::SaveAccountInfo(const std::string& email, const std::string& pwd,
                                     const std::string& socialId, const std::string& deviceId) {
  engine::CredentialStore& store = engine::Services::Credentials();
  const std::array<const std::string*, 4> values = {&email, &pwd, &socialId, &deviceId};
  bool plainChanged = false;
  for (size_t i = 0; i < kKeys.size(); ++i) {
    if (values[i]->empty())
      store.Erase(kKeys[i]);
    else if (!store.Write(kKeys[i], *values[i]))
      DebugUtils::Warning("A login could not be stored; the next start will ask again");
    plainChanged |= ForgetPlainValue(kKeys[i]);
  }
  store.Commit();
  if (plainChanged) PrefsManager::getInst()->Save();
}

AccountManager::StoredAccount AccountManager::LoadAccountInfo() {
  return StoredAccount{ReadCredential(kKeys[0]), ReadCredential(kKeys[1]), ReadCredential(kKeys[2]),
                       ReadCredential(kKeys[3])};
}
