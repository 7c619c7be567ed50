#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A list's saved sort choice as the device's settings keep it: one compact JSON object a player,
// {"m_SortShowHide":[...],"m_SrotBy":N,"m_SrotWay":N}, under a prefix followed by the player's user id. The
// key is always the present player's, so a second account on the device keeps settings of its own.
struct SortSettings {
  std::optional<std::vector<int32_t>> m_SortShowHide;
  int32_t m_SrotBy = 0;
  int32_t m_SrotWay = 0;

  // The prefix followed by the logged-in player's user id.
  static std::string KeyFor(std::string_view prefix);
  static int32_t PresentUserId();
  // Whether any text is saved under the key.
  static bool IsSaved(const std::string& key);
  // Absent when nothing is saved under the key; a text that is not such an object is logged and read as
  // absent too, so the list starts from its defaults.
  static std::optional<SortSettings> Read(const std::string& key);
  // The settings a saved text holds; absent, with what is wrong in the error, when it is not such an object
  // (flags that are no list, a member missing, a number that is no whole 32-bit number). Any bytes read.
  static std::optional<SortSettings> Parse(std::string_view text, std::string& error);
  // Writes the settings and saves the store at once. An absent flag list is written as an empty array.
  void Write(const std::string& key) const;
  std::string ToJson() const;
};
