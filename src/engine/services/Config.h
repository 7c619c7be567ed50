#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"

namespace engine {

// The client's configuration: addresses, keys and switches that a deployment or a test sets, never the
// player. Each reader names its own default; a config file and command-line flags override it. Values are
// texts, converted on reading without regard to the locale.
class Config {
 public:
  void Set(std::string_view key, std::string_view value);
  void Unset(std::string_view key);
  bool Has(std::string_view key) const;

  std::optional<std::string> Find(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  // A value that does not read whole as the type gives the fallback, with a warning.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  // "1", "true", "yes" and "on" are true; "0", "false", "no" and "off" false, in any letter case.
  bool GetBool(std::string_view key, bool fallback = false) const;

  // Reads "key = value" lines; '#' starts a comment line, blank lines are skipped, and spaces around key
  // and value are dropped. A line without '=' or with an empty key is skipped with a warning naming the
  // source and line. Returns the number of values taken.
  int ReadText(std::string_view text, std::string_view sourceName);

  const base::OrderedMap<std::string, std::string>& Values() const { return m_Values; }

 private:
  base::OrderedMap<std::string, std::string> m_Values;
};

}  // namespace engine
