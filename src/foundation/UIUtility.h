#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Color.h"

// Look-ups that turn game values into what a screen shows: names, texts and colours.
class UIUtility {
 public:
  static inline const engine::Color AwakenLevel_0{1, 1, 1, 1};
  static inline const engine::Color AwakenLevel_1{0, 1, 0, 1};
  static inline const engine::Color AwakenLevel_2{0, 0, 1, 1};
  static inline const engine::Color AwakenLevel_3{1, 1, 0, 1};
  static inline const engine::Color AwakenLevel_4{1, 0, 1, 1};

  static std::string GetTierBackground(int tier);
  static std::string GetTextRace(int race);
  static std::string GetTrainerTypeName(int TYPE);
  static std::string GetTextClassName(int MonsterClass);
  static std::string GetValueNameByType(int type);
  static std::string GetMonsterAffinityName(int AffinityType);
  static std::string GetLanguageTextByLanguageType(int LanguageType);
  static std::string GetLanguageTextByLanguageType(std::string_view code);
  static std::string GetWinConditionText(int index);
  // By condition kind: 1 names a monster class, 2 to 5 carry a number, 6 stands alone.
  static std::string GetStarConditionText(int c, int param);
  static std::string SetCountText(std::string_view Text1, std::string_view Text2, bool reqMet,
                                  bool needSpace);
  static std::string colorToHex(const engine::Color& color);
  // "#", "0x" anywhere are dropped; alpha is the fourth pair when exactly eight digits remain, else 255.
  static engine::Color32 hexToColor(std::string_view hex);
  // "a#b#c" as three numbers; 0, 0, 0 unless 0 < first "#" < last "#".
  static std::array<int, 3> ParseBattleStarData(std::string_view m_StarString);

  // Inserts each element at a random position before the end, then moves the first one again.
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    if (list.empty()) return;
    std::random_device device;
    std::mt19937 generator(device());
    auto below = [&](size_t count) {
      return count == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, count - 1)(generator);
    };
    // Shuffled by index, so that the list's first element can be found again for the second move.
    std::vector<size_t> order;
    order.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(below(order.size())), i);
    order.erase(std::find(order.begin(), order.end(), size_t{0}));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(below(order.size())), size_t{0});
    std::vector<T> result;
    result.reserve(list.size());
    for (size_t i : order)
      result.push_back(std::move(list[i]));
    list = std::move(result);
  }
};
