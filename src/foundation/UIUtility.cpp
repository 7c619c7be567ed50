/*
 * Maps numbers from game data to sprite names, sprites, colours and texts, and drives the input
 * switch and the screen fade. The sprite getters build a name and hand it to Sprite, which tries
 * the content archive first and the packaged pictures second; the text getters build a key and
 * pass it to the text manager. Most game values count from 1, while language numbers count from 0.
 * The fade functions share one static reference, so they all act on the same object; the rest
 * keeps no state of its own.
 */
#include "foundation/UIUtility.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include <fmt/format.h>

#include "app/archives/SovoAssetBundleManager.h"
#include "app/caches/AssetCaches.h"
#include "app/scenes/LoadingFade.h"
#include "app/tutorial/TutorialManager.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"
#include "foundation/StringFormatter.h"
#include "textidx/StarConditions.h"

namespace {

// Returns the text manager's own string by reference; the public getters copy it when they return
// by value.
const std::string& Text(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

// Reads two hex digits starting at the given position. Text too short for a full pair gives 0, as
// does a pair whose first character is no hex digit; the size check also keeps from_chars inside
// the buffer.
int HexPair(std::string_view text, size_t at) {
  int value = 0;
  if (at + 2 <= text.size()) std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
  return value;
}

// Accepts a number only when it fills the whole text: "12" gives 12, while "12a", " 12", an empty
// text and a number too large for int give 0.
int NumberOr0(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The sprite archives of the asset bundle list that these sprites live in.
constexpr int kSpriteTrainer = 24;
constexpr int kSpriteMonster = 27;
constexpr int kSpriteMonsterAwake = 28;
constexpr int kSpriteMonsterClass = 30;
constexpr int kSpriteBattle = 31;
constexpr int kSpriteCard = 33;
constexpr int kSpriteElement = 35;

// Tutorial sub-steps at which input must stay on: their one control is the next thing to tap.
constexpr int kKeepInputSubSteps[] = {202, 252, 303,  305,  352,  452,   612,   614,   632,  802,
                                      952, 954, 4102, 5102, 7102, 10102, 11102, 13104, 13106};
// Kept on too, but only while that step waits for its start.
constexpr int kKeepInputWhileWaiting = 13101;

// The template of the fade, among the screen templates.
constexpr const char* kFadeTemplate = "FadeObj";

// The one fade reference behind CreateFadeObj, DestroyFadeObj and FadeObj. It is returned by
// reference so that they can replace or clear it, and it is created on the first call.
engine::Ref<engine::SceneObject>& FadeObject() {
  static engine::Ref<engine::SceneObject> fade;
  return fade;
}

// Chooses by an index that counts from 1, so index 2 returns the second name. Anything outside the
// list gives an empty string, which Sprite turns into null without a search or a log line.
std::string Pick(std::initializer_list<std::string_view> names, int index) {
  if (index < 1 || index > static_cast<int>(names.size())) return {};
  return std::string(names.begin()[index - 1]);
}

}  // namespace

std::shared_ptr<engine::Sprite> UIUtility::Sprite(const std::string& name, int bundleType) {
  if (name.empty()) return nullptr;
  // A sprite archive that the archive list names serves its sprites; before the list is read, for the
  // archives the content server does not have, and for a picture the archive lacks, the packaged picture of
  // that name does.
  auto type = static_cast<SovoAssetBundleType>(bundleType);
  // The range check comes first so that GetBundle is not asked for a number outside the archive
  // types. An empty root hash counts as an archive that is not listed.
  if (type >= SovoAssetBundleType::Building && type < SovoAssetBundleType::Count &&
      !SovoAssetBundleManager::Instance().GetBundle(type).Root().Hash().empty()) {
    SovoAssetBundle& bundle = SovoAssetBundleManager::Instance().GetBundle(type);
    // A failed load does not return here; control falls through to the packaged pictures below.
    if (bundle.LoadAsset("sprite", name)) return SpriteCache::GetSprite(name, type);
  }
  // The packaged pictures belong to the current scene's templates, so without a scene the result
  // is null, with no log line.
  if (!engine::Scene::HasCurrent()) return nullptr;
  engine::TemplateLibrary* templates = engine::Scene::Current().Templates();
  if (!templates || !templates->Sprites().Has(name)) {
    DebugUtils::Error(fmt::format("No sprite {} in sprite archive {}", name, bundleType));
    return nullptr;
  }
  // Get can still throw for a name that Has accepts; the exception is logged and becomes null, so
  // screens need only handle a missing sprite.
  try {
    return templates->Sprites().Get(name);
  } catch (const std::exception& error) {
    DebugUtils::Error(error.what());
    return nullptr;
  }
}

// Levels 1 to 4 choose green, yellow, orange and purple. Level 0 and all others get blue, so the
// name is never empty.
std::string UIUtility::MonsterAwakeSpriteName(int AwakenLevel) {
  std::string name =
      Pick({"Number_BG_green", "Number_BG_yellow", "Number_BG_orange", "Number_BG_purple"}, AwakenLevel);
  return name.empty() ? "Number_BG_blue" : name;
}

std::string UIUtility::MonsterClassSpriteName(int MonsterClass) {
  return Pick({"Class_attacker01", "Class_tank01", "Class_support01", "Class_mage01", "Class_ranger01",
               "Class_assassin01"},
              MonsterClass);
}

std::string UIUtility::MonsterTierSpriteName(int tier) {
  return Pick({"SSR-N", "SSR-R", "SSR-SR", "SSR-SSR"}, tier);
}

// The zero is a fixed part of the name and not padding: star 3 gives "trainer_BG_03".
std::string UIUtility::TrainerCardBgName(int star) {
  return "trainer_BG_0" + std::to_string(star);
}

// Pads the number to two digits: 3 gives "card_03" and 12 gives "card_12".
std::string UIUtility::CardFrameNameByStar(int StarCount) {
  return fmt::format("card_{:02}", StarCount);
}

std::string UIUtility::TrainerTypeSpriteName(int TYPE) {
  return Pick({"slot1", "slot2", "slot3", "slot4"}, TYPE);
}

std::string UIUtility::MonsterAffinitySpriteName(int AffinityType) {
  return Pick({"element_water", "element_fire", "element_wind", "element_earth", "element_lighting"},
              AffinityType);
}

// Clamping means there is a name for every input: 0 gives "Button_Moster_1" and 9 gives
// "Button_Moster_4".
std::string UIUtility::MonsterRaritySpriteName(int Rraity) {
  return "Button_Moster_" + std::to_string(std::clamp(Rraity, 1, 4));
}

std::shared_ptr<engine::Sprite> UIUtility::GetMonsterAwakeSp(int AwakenLevel) {
  return Sprite(MonsterAwakeSpriteName(AwakenLevel), kSpriteMonsterAwake);
}

std::shared_ptr<engine::Sprite> UIUtility::GetMonsterClassSp(int MonsterClass) {
  return Sprite(MonsterClassSpriteName(MonsterClass), kSpriteMonsterClass);
}

std::shared_ptr<engine::Sprite> UIUtility::GetMonsterTierSpt(int tier) {
  return Sprite(MonsterTierSpriteName(tier), kSpriteMonster);
}

std::shared_ptr<engine::Sprite> UIUtility::GetTrainerCardBg(int star) {
  return Sprite(TrainerCardBgName(star), kSpriteTrainer);
}

std::shared_ptr<engine::Sprite> UIUtility::GetCardFrameByStar(int StarCount) {
  return Sprite(CardFrameNameByStar(StarCount), kSpriteCard);
}

std::shared_ptr<engine::Sprite> UIUtility::GetTrainerTypeSp(int TYPE) {
  return Sprite(TrainerTypeSpriteName(TYPE), kSpriteTrainer);
}

void UIUtility::SetMonsterAffinity(engine::UIImage* mImage, int AffinityType) {
  if (!mImage) return;
  mImage->SetSprite(Sprite(MonsterAffinitySpriteName(AffinityType), kSpriteElement));
}

void UIUtility::SetMonsterRraity(engine::UIImage* mImage, int Rraity) {
  if (!mImage) {
    DebugUtils::Error("mImage is null");
    return;
  }
  mImage->SetSprite(Sprite(MonsterRaritySpriteName(Rraity), kSpriteBattle));
}

// Level 0 shares the default case with every value outside 1 to 4, so an unexpected level is shown
// in white.
engine::Color UIUtility::GetMonsterNameColor(int awakenLevel) {
  switch (awakenLevel) {
    case 1:
      return AwakenLevel_1;
    case 2:
      return AwakenLevel_2;
    case 3:
      return AwakenLevel_3;
    case 4:
      return AwakenLevel_4;
    default:
      return AwakenLevel_0;
  }
}

void UIUtility::ChangeToGrey(engine::UIImage* img) {
  if (img) img->SetGray(true);
}

void UIUtility::ChangeToGrey(const std::vector<engine::UIImage*>& imgs) {
  for (engine::UIImage* img : imgs)
    ChangeToGrey(img);
}

void UIUtility::ShowRefused(engine::SceneObject* button) {
  if (!button) return;
  // The theme's disabled tint (Button.xml's m_DisabledColor).
  constexpr engine::Color kRefusedDim{0xD0 / 255.0f, 0xD0 / 255.0f, 0xD0 / 255.0f, 0xE0 / 255.0f};
  for (engine::Graphic* graphic : button->GetComponentsInChildren<engine::Graphic>(true)) {
    // The grey flag doubles as the mark that a graphic has been dimmed. Without this test each
    // call would multiply the colour again: a white channel would go from about 0.82 to 0.67 on
    // the second call.
    if (graphic->Gray()) continue;
    graphic->SetGray(true);
    graphic->SetColor(graphic->GetColor() * kRefusedDim);
  }
}

void UIUtility::RestoreColor(engine::UIImage* img) {
  if (!img) return;
  img->SetGray(false);
  img->SetMaterial(nullptr);
}

void UIUtility::RestoreColor(const std::vector<engine::UIImage*>& imgs) {
  for (engine::UIImage* img : imgs)
    RestoreColor(img);
}

// Decides from its arguments alone. A finished tutorial never refuses, whatever the sub-step.
// Sub-step 13101 is tested before the list because its answer depends on waiting; 202 is in the
// list and refuses either way, and 203 is not and allows the switch.
bool UIUtility::TutorialRefusesDisable(bool allFinished, int curSubStep, bool waitingForStart) {
  if (allFinished) return false;
  if (curSubStep == kKeepInputWhileWaiting) return waitingForStart;
  return std::find(std::begin(kKeepInputSubSteps), std::end(kKeepInputSubSteps), curSubStep) !=
         std::end(kKeepInputSubSteps);
}

// Only switching off can be refused; switching on always reaches the event system. A refused call
// returns silently, so a caller cannot assume that input is off afterwards.
void UIUtility::EnableUIEvent(bool enable) {
  const TutorialManager& tutorial = *TutorialManager::Instance();
  if (!enable && TutorialRefusesDisable(tutorial.AllFinished(), tutorial.CurSubStep(),
                                        tutorial.State() == eTutorialState::WaitForStart))
    return;
  engine::EventSystem::SetInputEnabled(enable);
}

// Reuses the existing fade or makes one, then passes the request and the callback to its
// LoadingFade component. The callback is moved into that component, so it must not be used here
// afterwards.
void UIUtility::CreateFadeObj(bool fadeIn, bool immediately, bool autoDestroy,
                              std::function<void()> callback) {
  engine::Ref<engine::SceneObject>& fade = FadeObject();
  // An existing fade is kept, so a fade out acts on the same object that an earlier fade in used.
  // Without a current scene nothing can be made and the reference stays empty.
  if (!fade && engine::Scene::HasCurrent()) {
    try {
      engine::SceneObject& made = engine::Scene::Current().Instantiate(kFadeTemplate);
      made.SetPersistent();  // it covers the scene change it is made for
      fade = &made;
    } catch (const std::exception& error) {
      // After a failure the reference is still empty, so control goes on to the branch below that
      // runs the callback.
      DebugUtils::Error(fmt::format("The fade cannot be made: {}", error.what()));
    }
  }
  LoadingFade* loading = fade ? fade->GetComponent<LoadingFade>() : nullptr;
  if (!loading) {
    // With no fade to play, the callback runs at once, before this function returns. Callers that
    // continue their work in it, such as a scene change, would otherwise never go on.
    if (callback) callback();
    return;
  }
  if (fadeIn) {
    loading->FadeIn(immediately, autoDestroy, std::move(callback));
  } else {
    loading->FadeOut(immediately, autoDestroy, std::move(callback));
  }
}

void UIUtility::DestroyFadeObj() {
  engine::Ref<engine::SceneObject>& fade = FadeObject();
  if (fade) engine::Destroy(*fade);
  // Clearing the reference makes the next CreateFadeObj build a new object instead of using the
  // destroyed one.
  fade = nullptr;
}

engine::SceneObject* UIUtility::FadeObj() {
  return FadeObject().Get();
}

// Tiers outside 1 to 4 fall back to the first background, unlike MonsterTierSpriteName, which
// gives an empty name for them.
std::string UIUtility::GetTierBackground(int tier) {
  static constexpr std::string_view kNames[] = {"BG_N", "BG_R", "BG_SR", "BG_SSR"};
  return std::string(tier >= 1 && tier <= 4 ? kNames[tier - 1] : kNames[0]);
}

std::string UIUtility::GetTextRace(int race) {
  static constexpr std::string_view kRaces[] = {"Machine", "Nature", "Beast", "Element", "Mystique", "Alien"};
  return std::string(race >= 1 && race <= 6 ? kRaces[race - 1] : kRaces[0]);
}

// These words are returned as they stand, without a text lookup; types outside 1 to 4 give an
// empty string.
std::string UIUtility::GetTrainerTypeName(int TYPE) {
  static constexpr std::string_view kTypes[] = {"Attack Type", "Defense Type", "Health Type", "Agility Type"};
  return TYPE >= 1 && TYPE <= 4 ? std::string(kTypes[TYPE - 1]) : std::string();
}

// The key numbers do not follow the class numbers, so the table order matters: class 2 uses
// "Monster_Class_05" and class 5 uses "Monster_Class_02". A class outside 1 to 6 gives the literal
// word "null".
std::string UIUtility::GetTextClassName(int MonsterClass) {
  // Attack, Tank, Support, Mage, Ranger, Raider.
  static constexpr std::string_view kKeys[] = {"Monster_Class_01", "Monster_Class_05", "Monster_Class_04",
                                               "Monster_Class_03", "Monster_Class_02", "Monster_Class_06"};
  if (MonsterClass < 1 || MonsterClass > 6) return "null";
  return Text(kKeys[MonsterClass - 1]);
}

// Types 1 to 5 pick a key by position; any other type sends an empty key to the text manager.
std::string UIUtility::GetValueNameByType(int type) {
  static constexpr std::string_view kKeys[] = {"Monster_Stats_Attack", "Monster_Stats_PhysicalDefence",
                                               "Monster_Stats_HitPoint", "Monster_Stats_Agility",
                                               "Monster_Stats_Crital"};
  return Text(type >= 1 && type <= 5 ? kKeys[type - 1] : std::string_view());
}

// Affinity 3 looks up "Element_Air", though its sprite is called "element_wind". Outside 1 to 5
// the bare prefix "Element_" is looked up.
std::string UIUtility::GetMonsterAffinityName(int AffinityType) {
  // Water, Fire, Air, Earth, Lightning by their numbers from 1.
  static constexpr std::string_view kNames[] = {"Water", "Fire", "Air", "Earth", "Lightning"};
  std::string key = "Element_";
  if (AffinityType >= 1 && AffinityType <= 5) key += kNames[AffinityType - 1];
  return Text(key);
}

namespace {

// Parallel to kLanguageCodes: the same position in both means the same language, so entries must
// be added, removed or moved in both. Position 3, for example, pairs "General_Language_es" with
// "SP". The upper bound 10 in the numeric lookup follows the table's length too.
constexpr std::string_view kLanguageKeys[] = {
    "General_Language_en", "General_Language_fr",    "General_Language_it",   "General_Language_es",
    "General_Language_pt", "General_Language_de",    "General_Language_ru",   "General_Language_ja",
    "General_Language_ko", "General_Language_zh_cn", "General_Language_zh_tw"};
constexpr std::string_view kLanguageCodes[] = {"EN", "FR", "IT", "SP", "PT", "GM",
                                               "RU", "JP", "KR", "CN", "TW"};

}  // namespace

// Language numbers start at 0, so 0 takes the first key and 10 the last.
std::string UIUtility::GetLanguageTextByLanguageType(int LanguageType) {
  return Text(LanguageType >= 0 && LanguageType <= 10 ? kLanguageKeys[LanguageType] : std::string_view());
}

// The code must match exactly, including case: "EN" finds the first key, while "en" matches
// nothing and ends at the empty key.
std::string UIUtility::GetLanguageTextByLanguageType(std::string_view code) {
  for (size_t i = 0; i < std::size(kLanguageCodes); ++i) {
    if (kLanguageCodes[i] == code) return Text(kLanguageKeys[i]);
  }
  return Text({});
}

// The number is padded to two digits to form the key: 3 gives "Battle_WinCondition_03".
std::string UIUtility::GetWinConditionText(int index) {
  return Text(fmt::format("Battle_WinCondition_{:02}", index));
}

std::string UIUtility::GetStarConditionText(int c, int param) {
  static constexpr std::string_view kClasses[] = {"Attack", "Tank", "Support", "Mage", "Ranger", "Raider"};
  const TextManager& texts = TextManager::GetInstance();
  if (c == 1) {
    std::string_view name = param >= 1 && param <= 6 ? kClasses[param - 1] : std::string_view();
    // A class number outside 1 to 6 is put into the sentence as digits, so param 2 inserts "Tank"
    // and param 9 inserts "9".
    std::string className = name.empty() ? std::to_string(param) : std::string(name);
    return StringFormatter::Format(texts.GetText(TextIdx::StarCondition_UseOnlyClass), className);
  }
  static constexpr int32_t kCounted[] = {TextIdx::StarCondition_DefeatOpponents,
                                         TextIdx::StarCondition_UseMonsters, TextIdx::StarCondition_InTime,
                                         TextIdx::StarCondition_AllyLosses};
  // Kinds 2 to 5 index the table from 0, so kind 4 takes StarCondition_InTime. Their order in
  // kCounted must therefore stay that of the kinds.
  if (c >= 2 && c <= 5) return StringFormatter::Format(texts.GetText(kCounted[c - 2]), param);
  if (c == 6) return texts.GetText(TextIdx::StarCondition_DefeatAll);
  return {};
}

// Fetches the configuration row, then formats its text with the row's parameter, or leaves a class
// condition to the two-argument overload.
std::string UIUtility::GetStarConditionText(int index) {
  const ConfigLib::TableStarsConditionData& row =
      ConfigLib::ConfigLibInterface::Instance().GetStarConfigByStar(index);
  // A class condition names the class; the others put the row's number into their words.
  if (row.m_Condition == 1) return GetStarConditionText(row.m_Condition, row.m_Param);
  const std::string& id = row.m_TextID;
  int number = 0;
  auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  const TextManager& texts = TextManager::GetInstance();
  // The id counts as a number only if all of it parses: "120" is looked up by number, while "120a"
  // or digits too large for int are looked up as a key.
  const bool byNumber = !id.empty() && error == std::errc() && end == id.data() + id.size();
  return StringFormatter::Format(byNumber ? texts.GetText(number) : texts.GetText(id), row.m_Param);
}

// The first text is green when the requirement is met and red when it is not; the second is always
// yellow. Both are inserted unescaped, so tags inside them take effect.
std::string UIUtility::SetCountText(std::string_view Text1, std::string_view Text2, bool reqMet,
                                    bool needSpace) {
  return fmt::format("<color=\"{}\">{}</color>{}<color=\"yellow\">{}</color>", reqMet ? "#2df129" : "red",
                     Text1, needSpace ? " / " : "/", Text2);
}

// Gives six upper-case digits without "#" and drops the alpha: channels 255, 128, 0 give "FF8000".
// Reading that back with hexToColor gives alpha 255.
std::string UIUtility::colorToHex(const engine::Color& color) {
  engine::Color32 c = engine::Color32::From(color);
  return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

engine::Color32 UIUtility::hexToColor(std::string_view hex) {
  std::string digits;
  for (size_t i = 0; i < hex.size(); ++i) {
    if (hex[i] == '#') continue;
    // Only a lower-case "x" makes the prefix; the extra increment skips it along with the zero.
    if (hex[i] == '0' && i + 1 < hex.size() && hex[i + 1] == 'x') {
      ++i;
      continue;
    }
    digits += hex[i];
  }
  engine::Color32 color;
  // Pairs are read by position, and a missing one counts as 0: "#FF80" gives red 255, green 128
  // and blue 0.
  color.r = static_cast<uint8_t>(HexPair(digits, 0));
  color.g = static_cast<uint8_t>(HexPair(digits, 2));
  color.b = static_cast<uint8_t>(HexPair(digits, 4));
  color.a = digits.size() == 8 ? static_cast<uint8_t>(HexPair(digits, 6)) : 255;
  return color;
}

// Splits at the first and last "#", so "1#20#3" gives 1, 20, 3. With more separators the middle
// part holds a "#" and reads as 0: "1#2#3#4" gives 1, 0, 4.
std::array<int, 3> UIUtility::ParseBattleStarData(std::string_view m_StarString) {
  size_t i = m_StarString.find('#');
  size_t j = m_StarString.rfind('#');
  // With a single "#" both searches find the same position, so "5#6" is rejected here as well.
  if (m_StarString.empty() || i == std::string_view::npos || i == 0 || i >= j) return {0, 0, 0};
  return {NumberOr0(m_StarString.substr(0, i)), NumberOr0(m_StarString.substr(i + 1, j - i - 1)),
          NumberOr0(m_StarString.substr(j + 1))};
}
