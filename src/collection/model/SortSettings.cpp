/*
 * Keeps a list's sort settings in the preferences store, one text per player. KeyFor reads the
 * present user id on each call, so a key built before a change of account still names the earlier
 * player's settings.
 */
#include "collection/model/SortSettings.h"

#include "foundation/DebugUtils.h"
#include "foundation/PrefsManager.h"
#include "net/accounts/AccountManager.h"

int32_t SortSettings::PresentUserId() {
  return AccountManager::instance().AccountInfo().mUId();
}

std::string SortSettings::KeyFor(std::string_view prefix) {
  return std::string(prefix) + std::to_string(PresentUserId());
}

// True for a text that cannot be parsed as well, so Read can still come back absent after this.
bool SortSettings::IsSaved(const std::string& key) {
  return !PrefsManager::getInst()->GetString(key).empty();
}

std::optional<SortSettings> SortSettings::Read(const std::string& key) {
  const std::string text = PrefsManager::getInst()->GetString(key);
  if (text.empty()) return std::nullopt;
  std::string error;
  std::optional<SortSettings> settings = Parse(text, error);
  if (!settings)
    DebugUtils::Warning("The sort settings under " + key + " cannot be read (" + error +
                        "); the list starts from its defaults");
  return settings;
}

void SortSettings::Write(const std::string& key) const {
  PrefsManager& prefs = *PrefsManager::getInst();
  prefs.SetString(key, ToJson());
  prefs.Save();
}
