// The four stored credentials: kept in the protected storage, one login method at a time, and taken over
// from the plain settings where an earlier client left them.
#include <gtest/gtest.h>

#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "net/accounts/AccountManager.h"
#include "platform/CredentialFile.h"

namespace {

// A protected storage that refuses every write, as a locked keyring might.
class RefusingCredentials : public platform::MemoryCredentials {
 public:
  // Only writing is replaced; reading and erasing are inherited from the memory store.
  bool Write(std::string_view, std::string_view) override { return false; }
};

// The settings and the credentials are declared before m_Services, which is built from their
// addresses and must be destroyed before them.
class StoredCredentials : public ::testing::Test {
 protected:
  StoredCredentials() : m_Services(Set(credentials)) {}

  // The store is a parameter so that a test can put a refusing one over the same settings.
  engine::ServiceSet Set(engine::CredentialStore& store) {
    engine::ServiceSet set;
    set.settings = &settings;
    set.credentials = &store;
    return set;
  }

  engine::SettingsStore settings;
  platform::MemoryCredentials credentials;
  engine::ScopedServices m_Services;
};

TEST_F(StoredCredentials, EverySaveWritesAllFourAndAnEmptyValueClearsItsKey) {
  AccountManager::SaveAccountInfo("mirela@harbour.example", "0dc3336accd26ecffd68c0246183b100", "", "");
  AccountManager::StoredAccount stored = AccountManager::LoadAccountInfo();
  EXPECT_EQ(stored.email, "mirela@harbour.example");
  EXPECT_EQ(stored.pwd, "0dc3336accd26ecffd68c0246183b100");
  EXPECT_EQ(stored.socialId, "");
  EXPECT_EQ(stored.deviceId, "");

  // This save carries the device id alone, so the e-mail and hash of the save before must
  // disappear. Otherwise two login methods would be stored side by side.
  AccountManager::SaveAccountInfo("", "", "", "device-0001");
  stored = AccountManager::LoadAccountInfo();
  EXPECT_EQ(stored.email, "");
  EXPECT_EQ(stored.pwd, "");
  EXPECT_FALSE(credentials.Read("account_pwd")) << "cleared, not kept as an empty value";
  EXPECT_EQ(stored.deviceId, "device-0001");
  EXPECT_TRUE(settings.Values().empty()) << "nothing of a login reaches the plain settings";
}

TEST_F(StoredCredentials, ALoginLeftInThePlainSettingsMovesToTheProtectedStorage) {
  settings.SetString("account_email", "old@harbour.example");
  settings.SetString("account_pwd", "0dc3336accd26ecffd68c0246183b100");
  settings.SetString("account_social_nicknameg-1", "Old Friend");
  // Loading does the move: the values are returned, written to the protected storage and then
  // removed from the plain settings.
  AccountManager::StoredAccount stored = AccountManager::LoadAccountInfo();
  EXPECT_EQ(stored.email, "old@harbour.example");
  EXPECT_EQ(stored.pwd, "0dc3336accd26ecffd68c0246183b100");
  EXPECT_EQ(credentials.Read("account_email"), "old@harbour.example");
  EXPECT_EQ(credentials.Read("account_pwd"), "0dc3336accd26ecffd68c0246183b100");
  EXPECT_FALSE(settings.Has("account_email"));
  EXPECT_FALSE(settings.Has("account_pwd"));
  EXPECT_TRUE(settings.Has("account_social_nicknameg-1")) << "names seen stay in the settings";
}

TEST_F(StoredCredentials, APlainLoginStaysWhereItIsWhileTheProtectedStorageRefusesIt) {
  RefusingCredentials refusing;
  // The inner scope puts the refusing store in place of the fixture's until the test ends.
  engine::ScopedServices services(Set(refusing));
  settings.SetString("account_device_id", "device-0001");
  // The refused write does not stop the load, which still returns the plain value. Removing that
  // value before a successful write would lose the login.
  EXPECT_EQ(AccountManager::LoadAccountInfo().deviceId, "device-0001");
  EXPECT_EQ(settings.GetString("account_device_id"), "device-0001") << "never lost on the way";
}

TEST_F(StoredCredentials, ANewSaveDropsAnOldPlainValueSoItCannotComeBack) {
  RefusingCredentials refusing;
  {
    // The load in this block cannot move the old value, so it stays in the plain settings. When
    // the block ends the fixture's writable store is in use again.
    engine::ScopedServices services(Set(refusing));
    settings.SetString("account_device_id", "device-old");
    AccountManager::LoadAccountInfo();
  }
  // The device id is empty here, yet the save must also erase the plain "device-old". If it
  // stayed, the next load would find it there and move it back as a second login.
  AccountManager::SaveAccountInfo("", "", "g-1", "");
  AccountManager::StoredAccount stored = AccountManager::LoadAccountInfo();
  EXPECT_EQ(stored.socialId, "g-1");
  EXPECT_EQ(stored.deviceId, "") << "the old device login is gone with the save";
  EXPECT_FALSE(settings.Has("account_device_id"));
}

}  // namespace
