/*
 * Passes each call straight to the engine's settings store, looked up anew every time, so this
 * class holds no values of its own. Its Clear is empty, so clearing managers leaves the stored
 * settings alone.
 */
#include "foundation/PrefsManager.h"

#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"

void PrefsManager::SetInt(std::string_view key, int Value) {
  engine::Services::Settings().SetInt(key, Value);
}

int PrefsManager::GetInt(std::string_view key) const {
  // The fallback makes a stored 0 and a missing key look the same to the caller.
  return engine::Services::Settings().GetInt(key, 0);
}

void PrefsManager::SetFloat(std::string_view key, float Value) {
  engine::Services::Settings().SetFloat(key, Value);
}

float PrefsManager::GetFloat(std::string_view key) const {
  return engine::Services::Settings().GetFloat(key, 0);
}

void PrefsManager::SetString(std::string_view key, std::string_view Value) {
  engine::Services::Settings().SetString(key, Value);
}

std::string PrefsManager::GetString(std::string_view key) const {
  return engine::Services::Settings().GetString(key, {});
}

void PrefsManager::DeleteKey(std::string_view key) {
  engine::Services::Settings().Delete(key);
}

void PrefsManager::DeleateAll() {
  engine::Services::Settings().DeleteAll();
}

void PrefsManager::Save() {
  engine::Services::Settings().Save();
}
