#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The localised texts: one key file lists the keys in id order, one file per language lists the texts in
// the same order. Look-ups go by key or by id in the language that is loaded; the update counter moves
// whenever the language changes, and every `TextLoc` label follows it within a frame.
class TextManager {
 public:
  enum LANGUAGE {
    EN = 0,
    FR = 1,
    SP = 2,
    PT = 3,
    IT = 4,
    GM = 5,
    RU = 6,
    CN = 7,
    JP = 8,
    KR = 9,
    TCN = 10,
    NA = 11
  };
  static constexpr int LANGUAGE_COUNT = 11;
  static constexpr std::string_view HEADERNAME = "Text_TEXT_HEAD";
  static const std::array<std::string, LANGUAGE_COUNT> FILENAME;

  static TextManager& GetInstance();

  // The loaded language's text, or the empty string for an unknown key or id.
  const std::string& GetText(std::string_view key) const;
  const std::string& GetText(int32_t id) const;

  // Makes a language the loaded one: true on success or when nothing had to be read, false when its file
  // could not be read.
  bool LoadLanguage(LANGUAGE lan);
  // The next LoadLanguage reads the key file and the language again.
  void Clear();

  // Selects the current language without loading it; raises the counter.
  void SetCurLanguage(LANGUAGE lan);
  LANGUAGE currentLanguage() const { return m_CurrentLanguage; }
  void currentLanguage(LANGUAGE lan) { SetCurLanguage(lan); }

  int32_t UpdateCount() const { return m_UpdateCount; }
  // Refreshes every active label at once.
  void ForceUpdateAllText();

  int32_t GetTextCount() const { return textsCount; }
  const std::unordered_map<std::string, int32_t>& GetTextHeader() const { return headerDictionary; }

  // A service of its own, for tests; the game uses GetInstance().
  TextManager();

 private:
  // The strings of a key or language file, or nothing (logged) when it is missing or damaged.
  std::optional<std::vector<std::string>> ReadTextFile(std::string_view name) const;
  void LoadHeader();

  LANGUAGE m_CurrentLanguage = NA;
  std::optional<std::vector<std::string>> texts;
  int32_t textsCount = 0;
  std::unordered_map<std::string, int32_t> headerDictionary;
  bool mHasLoadHeader = false;
  LANGUAGE mCurrentLoadedLanguage = NA;
  int32_t m_UpdateCount = 1;
};
