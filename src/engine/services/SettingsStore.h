#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "base/OrderedMap.h"

#include "engine/services/Service.h"

namespace engine {

// The per-device key-value store of small settings (sound switches, volumes, the language, saved teams...).
// A key holds one integer, float or text; reading it as another type gives the fallback. Changes live in
// memory until Save, which the game calls at the points where losing them would matter.
class SettingsStore : public Service {
 public:
  using Value = std::variant<int, float, std::string>;

  bool Has(std::string_view key) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Delete(std::string_view key);
  void DeleteAll();

  // Keys in the order they were first set.
  const base::OrderedMap<std::string, Value>& Values() const { return m_Values; }
  bool HasUnsavedChanges() const { return m_Dirty; }

  // Writes the changes to lasting storage; the in-memory store keeps them only for the run.
  virtual void Save() { m_Dirty = false; }

 protected:
  void Replace(base::OrderedMap<std::string, Value> values);
  void MarkSaved() { m_Dirty = false; }

 private:
  const Value* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);

  base::OrderedMap<std::string, Value> m_Values;
  bool m_Dirty = false;
};

}  // namespace engine
