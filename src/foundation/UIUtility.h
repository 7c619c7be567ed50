#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Color.h"
#include "foundation/RandomMath.h"

namespace engine {
class SceneObject;
class UIImage;
struct Sprite;
}  // namespace engine

struct ShopResultListData;

// Look-ups that turn game values into what a screen shows: names, texts and colours.
class UIUtility {
 public:
  static inline const engine::Color AwakenLevel_0{1, 1, 1, 1};
  static inline const engine::Color AwakenLevel_1{0, 1, 0, 1};
  static inline const engine::Color AwakenLevel_2{0, 0, 1, 1};
  static inline const engine::Color AwakenLevel_3{1, 1, 0, 1};
  static inline const engine::Color AwakenLevel_4{1, 0, 1, 1};

  // Sprites of game values, from the sprite archive of their kind; the names alone for callers that need
  // them. A value without a sprite gives the empty name.
  static std::string MonsterAwakeSpriteName(int AwakenLevel);
  static std::string MonsterClassSpriteName(int MonsterClass);
  static std::string MonsterTierSpriteName(int tier);
  static std::string TrainerCardBgName(int star);
  static std::string CardFrameNameByStar(int StarCount);
  static std::string TrainerTypeSpriteName(int TYPE);
  static std::string MonsterAffinitySpriteName(int AffinityType);
  static std::string MonsterRaritySpriteName(int Rraity);
  static std::shared_ptr<engine::Sprite> GetMonsterAwakeSp(int AwakenLevel);
  static std::shared_ptr<engine::Sprite> GetMonsterClassSp(int MonsterClass);
  static std::shared_ptr<engine::Sprite> GetMonsterTierSpt(int tier);
  static std::shared_ptr<engine::Sprite> GetTrainerCardBg(int star);
  static std::shared_ptr<engine::Sprite> GetCardFrameByStar(int StarCount);
  static std::shared_ptr<engine::Sprite> GetTrainerTypeSp(int TYPE);
  // The element's sprite on the image (cleared for an affinity without one); a missing image is left alone.
  static void SetMonsterAffinity(engine::UIImage* mImage, int AffinityType);
  // "Button_Moster_" and the rarity clamped to 1 to 4; a missing image is logged.
  static void SetMonsterRraity(engine::UIImage* mImage, int Rraity);
  // The name colour of a monster of that awaken level (MonsterInfo::AwakenLevel).
  static engine::Color GetMonsterNameColor(int awakenLevel);

  // Disabled buttons and unaffordable choices are drawn grey; RestoreColor gives the image its own look back.
  static void ChangeToGrey(engine::UIImage* img);
  static void ChangeToGrey(const std::vector<engine::UIImage*>& imgs);
  static void RestoreColor(engine::UIImage* img);
  static void RestoreColor(const std::vector<engine::UIImage*>& imgs);
  // A button that still takes a tap, only to say why it refuses, looks as a disabled one does: every image
  // and word on it grey and dimmed by the theme's disabled colour. Calling it again changes nothing more.
  static void ShowRefused(engine::SceneObject* button);

  // Switches the UI's pointer and touch input on or off. Switching off is refused at the tutorial steps
  // whose one control must stay reachable.
  static void EnableUIEvent(bool enable);
  // Whether the tutorial forbids switching input off now.
  static bool TutorialRefusesDisable(bool allFinished, int curSubStep, bool waitingForStart);

  // The full-screen fade used around scene loads: made from its template on first use and kept (across
  // scene loads) until DestroyFadeObj.
  static void CreateFadeObj(bool fadeIn, bool immediately, bool autoDestroy, std::function<void()> callback);
  static void DestroyFadeObj();
  static engine::SceneObject* FadeObj();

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
  // The text of a star's condition row in the star configuration (its text id, by number or by key).
  static std::string GetStarConditionText(int index);
  static std::string SetCountText(std::string_view Text1, std::string_view Text2, bool reqMet,
                                  bool needSpace);
  static std::string colorToHex(const engine::Color& color);
  // "#", "0x" anywhere are dropped; alpha is the fourth pair when exactly eight digits remain, else 255.
  static engine::Color32 hexToColor(std::string_view hex);
  // "a#b#c" as three numbers; 0, 0, 0 unless 0 < first "#" < last "#".
  static std::array<int, 3> ParseBattleStarData(std::string_view m_StarString);

  // Fills a crate result's cell of a results list by its children's names ("name/text", "item/img",
  // "item/number", "head/img", "head/bg", "tag/tier", "Newanm"); without a row the cell is hidden.
  static void SetOneResultPanel(engine::SceneObject* cell, const ShopResultListData* row);

  // Inserts each element at a random position before the end, then moves the first one again.
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    if (list.empty()) return;
    std::mt19937 generator(RandomUtil::FreshSeed());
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

  // A sprite of a game value from its sprite archive (an archive type's number), or the packaged picture
  // of that name while the archive is not listed; null (and a log line) when there is none.
  static std::shared_ptr<engine::Sprite> Sprite(const std::string& name, int bundleType);
};
