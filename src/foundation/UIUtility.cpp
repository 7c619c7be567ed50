#include "foundation/UIUtility.h"

#include <charconv>

#include <fmt/format.h>

#include "datatables/texts/TextManager.h"
#include "foundation/StringFormatter.h"

namespace {

const std::string& Text(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

int HexPair(std::string_view text, size_t at) {
  int value = 0;
  if (at + 2 <= text.size()) std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
  return value;
}

int NumberOr0(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::string UIUtility::GetTierBackground(int tier) {
  static constexpr std::string_view kNames[] = {"BG_N", "BG_R", "BG_SR", "BG_SSR"};
  return std::string(tier >= 1 && tier <= 4 ? kNames[tier - 1] : kNames[0]);
}

std::string UIUtility::GetTextRace(int race) {
  static constexpr std::string_view kRaces[] = {"Machine", "Nature", "Beast", "Element", "Mystique", "Alien"};
  return std::string(race >= 1 && race <= 6 ? kRaces[race - 1] : kRaces[0]);
}

std::string UIUtility::GetTrainerTypeName(int TYPE) {
  static constexpr std::string_view kTypes[] = {"Attack Type", "Defense Type", "Health Type", "Agility Type"};
  return TYPE >= 1 && TYPE <= 4 ? std::string(kTypes[TYPE - 1]) : std::string();
}

std::string UIUtility::GetTextClassName(int MonsterClass) {
  // Attack, Tank, Support, Mage, Ranger, Raider.
  static constexpr std::string_view kKeys[] = {"Monster_Class_01", "Monster_Class_05", "Monster_Class_04",
                                               "Monster_Class_03", "Monster_Class_02", "Monster_Class_06"};
  if (MonsterClass < 1 || MonsterClass > 6) return "null";
  return Text(kKeys[MonsterClass - 1]);
}

std::string UIUtility::GetValueNameByType(int type) {
  static constexpr std::string_view kKeys[] = {"Monster_Stats_Attack", "Monster_Stats_PhysicalDefence",
                                               "Monster_Stats_HitPoint", "Monster_Stats_Agility",
                                               "Monster_Stats_Crital"};
  return Text(type >= 1 && type <= 5 ? kKeys[type - 1] : std::string_view());
}

std::string UIUtility::GetMonsterAffinityName(int AffinityType) {
  // Water, Fire, Air, Earth, Lightning by their numbers from 1.
  static constexpr std::string_view kNames[] = {"Water", "Fire", "Air", "Earth", "Lightning"};
  std::string key = "Element_";
  if (AffinityType >= 1 && AffinityType <= 5) key += kNames[AffinityType - 1];
  return Text(key);
}

namespace {

constexpr std::string_view kLanguageKeys[] = {
    "General_Language_en", "General_Language_fr",    "General_Language_it",   "General_Language_es",
    "General_Language_pt", "General_Language_de",    "General_Language_ru",   "General_Language_ja",
    "General_Language_ko", "General_Language_zh_cn", "General_Language_zh_tw"};
constexpr std::string_view kLanguageCodes[] = {"EN", "FR", "IT", "SP", "PT", "GM",
                                               "RU", "JP", "KR", "CN", "TW"};

}  // namespace

std::string UIUtility::GetLanguageTextByLanguageType(int LanguageType) {
  return Text(LanguageType >= 0 && LanguageType <= 10 ? kLanguageKeys[LanguageType] : std::string_view());
}

std::string UIUtility::GetLanguageTextByLanguageType(std::string_view code) {
  for (size_t i = 0; i < std::size(kLanguageCodes); ++i) {
    if (kLanguageCodes[i] == code) return Text(kLanguageKeys[i]);
  }
  return Text({});
}

std::string UIUtility::GetWinConditionText(int index) {
  return Text(fmt::format("Battle_WinCondition_{:02}", index));
}

std::string UIUtility::GetStarConditionText(int c, int param) {
  static constexpr std::string_view kClasses[] = {"Attack", "Tank", "Support", "Mage", "Ranger", "Raider"};
  const TextManager& texts = TextManager::GetInstance();
  if (c == 1) {
    std::string_view name = param >= 1 && param <= 6 ? kClasses[param - 1] : std::string_view();
    std::string className = name.empty() ? std::to_string(param) : std::string(name);
    return StringFormatter::Format(texts.GetText(1070), className);
  }
  if (c >= 2 && c <= 5) return StringFormatter::Format(texts.GetText(1069 + c), param);
  if (c == 6) return texts.GetText(1075);
  return {};
}

std::string UIUtility::SetCountText(std::string_view Text1, std::string_view Text2, bool reqMet,
                                    bool needSpace) {
  return fmt::format("<color=\"{}\">{}</color>{}<color=\"yellow\">{}</color>", reqMet ? "#2df129" : "red",
                     Text1, needSpace ? " / " : "/", Text2);
}

std::string UIUtility::colorToHex(const engine::Color& color) {
  engine::Color32 c = engine::Color32::From(color);
  return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

engine::Color32 UIUtility::hexToColor(std::string_view hex) {
  std::string digits;
  for (size_t i = 0; i < hex.size(); ++i) {
    if (hex[i] == '#') continue;
    if (hex[i] == '0' && i + 1 < hex.size() && hex[i + 1] == 'x') {
      ++i;
      continue;
    }
    digits += hex[i];
  }
  engine::Color32 color;
  color.r = static_cast<uint8_t>(HexPair(digits, 0));
  color.g = static_cast<uint8_t>(HexPair(digits, 2));
  color.b = static_cast<uint8_t>(HexPair(digits, 4));
  color.a = digits.size() == 8 ? static_cast<uint8_t>(HexPair(digits, 6)) : 255;
  return color;
}

std::array<int, 3> UIUtility::ParseBattleStarData(std::string_view m_StarString) {
  size_t i = m_StarString.find('#');
  size_t j = m_StarString.rfind('#');
  if (m_StarString.empty() || i == std::string_view::npos || i == 0 || i >= j) return {0, 0, 0};
  return {NumberOr0(m_StarString.substr(0, i)), NumberOr0(m_StarString.substr(i + 1, j - i - 1)),
          NumberOr0(m_StarString.substr(j + 1))};
}
