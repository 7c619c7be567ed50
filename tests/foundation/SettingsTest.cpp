/*
 * Checks saved preferences against a store that counts its saves, and the conversion of version
 * texts to numbers. Preferences go through the settings service, which a scope replaces with the
 * test's own store. The current version is static, so its test puts it back at the end.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "foundation/Constants.h"
#include "foundation/PrefsManager.h"

namespace {

// Counts what reaches lasting storage.
class CountingStore : public engine::SettingsStore {
 public:
  int saves = 0;
  void Save() override {
    ++saves;
    // The base must still save, or the store would go on reporting unsaved changes.
    engine::SettingsStore::Save();
  }
};

TEST(PrefsManagerTest, MissingKeysReadAsZeroAndWritesAreSeenBeforeSave) {
  CountingStore store;
  // Declared after the store, so the scope ends first and the service does not outlive what it
  // points to.
  engine::ScopedServices scope({.settings = &store});
  PrefsManager& prefs = *PrefsManager::getInst();

  EXPECT_EQ(prefs.GetInt("never"), 0);
  EXPECT_EQ(prefs.GetFloat("never"), 0.0f);
  EXPECT_EQ(prefs.GetString("never"), "");

  std::string speedKey = std::string(PrefsManager::BATTLE_SPEED) + "1001";
  prefs.SetInt(speedKey, 3);
  prefs.SetFloat("zoom", 2);
  prefs.SetString(PrefsManager::ACCOUNT_EMAIL, "a@b.c");
  EXPECT_EQ(prefs.GetInt(speedKey), 3);
  EXPECT_EQ(prefs.GetFloat("zoom"), 2.0f);
  EXPECT_EQ(prefs.GetString("account_email"), "a@b.c");
  EXPECT_EQ(store.saves, 0) << "setters keep changes in memory";
  prefs.Save();
  EXPECT_EQ(store.saves, 1);
  EXPECT_FALSE(store.HasUnsavedChanges());

  prefs.DeleteKey(speedKey);
  EXPECT_EQ(prefs.GetInt(speedKey), 0);
  EXPECT_EQ(prefs.GetString("account_email"), "a@b.c");
  prefs.DeleateAll();
  EXPECT_FALSE(store.Has("account_email"));
}

TEST(ConstantsTest, VersionNumbersCountHundredsPerPart) {
  EXPECT_EQ(Constants::EXE_VERSION(), 908);
  EXPECT_EQ(Constants::GenExeVersion("1.2.3"), 10203);
  EXPECT_EQ(Constants::EXE_VERSION(), 10203) << "a generated version becomes the current one";
  // A part above 99 carries into the next: 10 * 100 and 9 * 100 + 100 both make 1000.
  EXPECT_EQ(Constants::GenExeVersion("0.10.0"), 1000);
  EXPECT_EQ(Constants::GenExeVersion("0.9.100"), 1000);
  EXPECT_THROW(Constants::GenExeVersion("0.x.1"), std::invalid_argument);
  EXPECT_THROW(Constants::GenExeVersion("1..2"), std::invalid_argument);
  Constants::GenExeVersion(Constants::EXE_VERSION_STR);
}

}  // namespace
