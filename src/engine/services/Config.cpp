/*
 * Keeps every setting as text in one map and converts it only when a getter asks. The typed
 * getters look up through Find, so a missing key gives the caller's fallback silently, while a
 * value that does not convert gives it with a warning. ReadText feeds the same map through Set, so
 * a later line or source replaces an earlier value of the same key.
 */
#include "engine/services/Config.h"

#include <algorithm>

#include "base/Parse.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {

// The result is a view into the caller's text and lives no longer than it. '\r' counts as space so
// that a line ending in "\r\n" leaves none in the value.
std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && isSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// Only ASCII letters change, whatever the locale; other bytes pass through.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

}  // namespace

void Config::Set(std::string_view key, std::string_view value) {
  m_Values[std::string(key)] = std::string(value);
}

void Config::Unset(std::string_view key) {
  m_Values.erase(std::string(key));
}

bool Config::Has(std::string_view key) const {
  return m_Values.find(std::string(key)) != m_Values.end();
}

std::optional<std::string> Config::Find(std::string_view key) const {
  auto it = m_Values.find(std::string(key));
  if (it == m_Values.end()) return std::nullopt;
  return it->second;
}

std::string Config::GetString(std::string_view key, std::string_view fallback) const {
  auto value = Find(key);
  return value ? *value : std::string(fallback);
}

int Config::GetInt(std::string_view key, int fallback) const {
  auto value = Find(key);
  if (!value) return fallback;
  auto number = base::ParseNumber<int>(*value);
  if (!number) {
    engine::LogWarning("Config: \"{}\" is not a whole number: \"{}\"", key, *value);
    return fallback;
  }
  return *number;
}

float Config::GetFloat(std::string_view key, float fallback) const {
  auto value = Find(key);
  if (!value) return fallback;
  auto number = base::ParseNumber<float>(*value);
  if (!number) {
    engine::LogWarning("Config: \"{}\" is not a number: \"{}\"", key, *value);
    return fallback;
  }
  return *number;
}

bool Config::GetBool(std::string_view key, bool fallback) const {
  auto value = Find(key);
  if (!value) return fallback;
  const std::string word = Lower(*value);
  if (word == "1" || word == "true" || word == "yes" || word == "on") return true;
  if (word == "0" || word == "false" || word == "no" || word == "off") return false;
  engine::LogWarning("Config: \"{}\" is neither on nor off: \"{}\"", key, *value);
  return fallback;
}

int Config::ReadText(std::string_view text, std::string_view sourceName) {
  int taken = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    // On a last line without '\n', find gives npos and the minimum becomes the rest of the text.
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(text.substr(0, end));
    // Removes the line with its '\n'. For a final "a=1", end is 3 and the minimum keeps the count
    // at 3 instead of 4, which leaves the text empty and ends the loop.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#') continue;
    // Only the first '=' splits: "mode = a=b" gives the key "mode" and the value "a=b".
    const size_t equals = line.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
    // A line without '=' also arrives here with an empty key, so `equals + 1` below never works on
    // npos.
    if (key.empty()) {
      engine::LogWarning("{}:{}: expected \"key = value\"", sourceName, lineNumber);
      continue;
    }
    Set(key, Trim(line.substr(equals + 1)));
    // A key that repeats counts each time, so the total can exceed the number of keys stored.
    ++taken;
  }
  return taken;
}

}  // namespace engine
