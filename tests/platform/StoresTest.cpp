/*
 * Checks the two file-backed stores by writing through one object and reading through a second one
 * opened on the same path, as a restart would. Inner scopes matter here: the first object's
 * destructor writes what was not yet saved, so it has to end before the second one opens. Damaged
 * files are written by hand first, with stderr captured around the constructor because that is
 * where the file is read and the complaint logged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "base/Files.h"
#include "platform/CredentialFile.h"
#include "platform/FileSettingsStore.h"

namespace {

// Keeps the read, write and execute bits of owner, group and others; the set-id and sticky bits
// are masked off, so results compare directly with owner_read | owner_write.
std::filesystem::perms PermissionsOf(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

TEST(FileSettingsStore, KeepsIntegersFloatsAndTextsAcrossRuns) {
  TempFolder folder;
  const auto file = folder / "settings.json";
  {
    platform::FileSettingsStore store(file);
    store.SetInt("isSFX", 0);
    // The smallest int, written as a subtraction because 2147483648 does not fit in an int.
    store.SetInt("gameLanguageIndex", -2147483647 - 1);
    store.SetFloat("musicVolume", 0.1f);
    store.SetFloat("sfxVolume", 1.0f);
    store.SetString("account_social_nickname42", "Ünïcode \"quoted\"");
    store.Save();
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.SetInt("unsaved", 1);  // saved by the destructor
  }
  platform::FileSettingsStore again(file);
  EXPECT_EQ(again.GetInt("isSFX", 5), 0);
  EXPECT_EQ(again.GetInt("gameLanguageIndex"), -2147483647 - 1);
  EXPECT_EQ(again.GetFloat("musicVolume"), 0.1f);
  EXPECT_EQ(again.GetFloat("sfxVolume"), 1.0f);
  // Saved as a float, so the integer getter gives its default even though 1.0 is whole: the type
  // has to survive the file along with the value.
  EXPECT_EQ(again.GetInt("sfxVolume", -1), -1);
  EXPECT_EQ(again.GetString("account_social_nickname42"), "Ünïcode \"quoted\"");
  EXPECT_EQ(again.GetInt("unsaved"), 1);
}

TEST(FileSettingsStore, ADamagedFileGivesDefaultsAndALogLineAndIsKeptAside) {
  // One case for each way to be unusable: cut short, valid JSON that is not an object, bytes that
  // are not UTF-8, an empty file, and very deep nesting.
  const char* damaged[] = {"{\"isSFX\": 1, ", "[1, 2]", "\xff\xfe garbage", "",
                           "{\"a\":"
                           "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]"
                           "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    TempFolder folder;
    const auto file = folder / "settings.json";
    base::WriteFileAtomic(file, text);
    testing::internal::CaptureStderr();
    platform::FileSettingsStore store(file);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.Values().empty());
    EXPECT_NE(log.find("damaged"), std::string::npos) << log;
    EXPECT_EQ(base::ReadFile(folder / "settings.json.damaged"), text);
    // The store stays usable after the damage: a new save puts a readable file at the original
    // path.
    store.SetInt("isSFX", 1);
    store.Save();
    EXPECT_EQ(platform::FileSettingsStore(file).GetInt("isSFX"), 1);
  }
}

TEST(FileSettingsStore, SkipsValuesThatAreNoNumberOrText) {
  TempFolder folder;
  base::WriteFileAtomic(folder / "settings.json",
                        R"({"a": 1, "b": [1], "c": null, "d": "x", "e": 3000000000, "f": 1e300,
                            "g": 18446744073709551615})");
  testing::internal::CaptureStderr();
  platform::FileSettingsStore store(folder / "settings.json");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_FALSE(store.Has("b"));
  EXPECT_FALSE(store.Has("c"));
  EXPECT_EQ(store.GetString("d"), "x");
  // 3000000000 is above the largest int, 2147483647, so it is kept as a float instead of being
  // dropped or wrapped.
  EXPECT_EQ(store.GetFloat("e"), 3e9f);  // too wide for an integer setting
  EXPECT_EQ(store.GetFloat("g"), 1.8446744e19f);
  EXPECT_FALSE(store.Has("f"));  // past float's range: it would be written back as null
}

TEST(CredentialFile, IsTheOwnersAloneAndSurvivesARestart) {
  TempFolder folder;
  const auto file = folder / "credentials.json";
  {
    platform::CredentialFile store(file);
    EXPECT_EQ(store.Read("account_email"), std::nullopt);
    store.Write("account_email", "a@b.c");
    store.Write("account_pwd", "0123456789abcdef0123456789abcdef");
    store.Write("account_device_id", "");
    store.Commit();
    EXPECT_EQ(PermissionsOf(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Erased after Commit, so only the destructor can carry this change to the file.
    store.Erase("account_email");
  }
  platform::CredentialFile again(file);
  EXPECT_EQ(again.Read("account_email"), std::nullopt);
  EXPECT_EQ(again.Read("account_pwd"), "0123456789abcdef0123456789abcdef");
  // An empty value is a stored value, distinct from the nullopt of a key that is absent.
  EXPECT_EQ(again.Read("account_device_id"), "");
}

TEST(CredentialFile, NarrowsAFileOthersCouldReadAndSetsADamagedOneAside) {
  TempFolder folder;
  const auto file = folder / "credentials.json";
  base::WriteFileAtomic(file, R"({"account_pwd": "hash"})");
  // Sets the mode outright, so the starting point does not depend on the umask.
  chmod(file.c_str(), 0644);
  testing::internal::CaptureStderr();
  {
    platform::CredentialFile store(file);
    EXPECT_EQ(store.Read("account_pwd"), "hash");
  }
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("could be read by others"), std::string::npos) << log;
  EXPECT_EQ(PermissionsOf(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // The string and the object are never closed, so the parse fails right after the secret, where
  // an error message quoting its input would show it.
  base::WriteFileAtomic(file, R"({"account_pwd": "secret-hash)", base::FileAccess::OwnerOnly);
  testing::internal::CaptureStderr();
  platform::CredentialFile damaged(file);
  log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(damaged.Read("account_pwd"), std::nullopt);
  EXPECT_NE(log.find("damaged"), std::string::npos);
  EXPECT_EQ(log.find("secret-hash"), std::string::npos) << "a secret reached the log";
}

}  // namespace
