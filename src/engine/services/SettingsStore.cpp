/*
 * Holds typed settings in memory and tracks in m_Dirty whether they differ from what was last
 * saved or loaded. The getters share Find and the setters share Set, so the type check and the
 * change check work alike for all three types.
 */
#include "engine/services/SettingsStore.h"

namespace engine {

// The pointer leads into m_Values, so use it before the map changes.
const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
  auto it = m_Values.find(std::string(key));
  return it == m_Values.end() ? nullptr : &it->second;
}

bool SettingsStore::Has(std::string_view key) const {
  return Find(key) != nullptr;
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
  const Value* value = Find(key);
  // No conversion takes place: get_if gives null for another type, so a key set with SetInt reads
  // as the fallback in GetFloat.
  const int* number = value ? std::get_if<int>(value) : nullptr;
  return number ? *number : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const Value* value = Find(key);
  const float* number = value ? std::get_if<float>(value) : nullptr;
  return number ? *number : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string(fallback);
}

void SettingsStore::Set(std::string_view key, Value value) {
  auto it = m_Values.find(std::string(key));
  if (it == m_Values.end()) {
    m_Values.try_emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    // Variants of different types compare unequal, so writing 1.0f over the integer 1 replaces it
    // and its type.
    it->second = std::move(value);
  } else {
    // Setting an equal value leaves m_Dirty alone, so it does not call for a save.
    return;
  }
  m_Dirty = true;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void SettingsStore::Delete(std::string_view key) {
  // Erasing an absent key removes nothing and is no change to save.
  if (m_Values.erase(std::string(key)) > 0) m_Dirty = true;
}

void SettingsStore::DeleteAll() {
  if (m_Values.empty()) return;
  m_Values.clear();
  m_Dirty = true;
}

void SettingsStore::Replace(base::OrderedMap<std::string, Value> values) {
  m_Values = std::move(values);
  // The new contents count as saved; unsaved changes to the old values go with them.
  m_Dirty = false;
}

}  // namespace engine
