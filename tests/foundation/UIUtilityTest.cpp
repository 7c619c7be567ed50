/*
 * Checks the interface helpers: names and sprites chosen by number, colours and count texts, star
 * data, shuffling, input blocking, greying and the fade object. The name functions return plain
 * text and are tested alone; the sprite setters also need a scene with a template library, because
 * they turn those names into pictures. Input and the fade object are static state, so their tests
 * leave input enabled and the fade object destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/UIUtility.h"
#include "platform/ImageCodec.h"
#include "support/SourceTree.h"

namespace {

// Values out of range do not all end alike: race 9 gives the first entry, trainer type 5 gives an
// empty text, and class 7 gives the word "null".
TEST(UIUtilityTest, NamesFallBackToTheirFirstEntry) {
  EXPECT_EQ(UIUtility::GetTierBackground(0), "BG_N");
  EXPECT_EQ(UIUtility::GetTierBackground(4), "BG_SSR");
  EXPECT_EQ(UIUtility::GetTextRace(9), "Machine");
  EXPECT_EQ(UIUtility::GetTextRace(6), "Alien");
  EXPECT_EQ(UIUtility::GetTrainerTypeName(2), "Defense Type");
  EXPECT_EQ(UIUtility::GetTrainerTypeName(5), "");
  EXPECT_EQ(UIUtility::GetTextClassName(7), "null");
  EXPECT_EQ(UIUtility::GetStarConditionText(9, 1), "") << "an unknown condition kind has no text";
}

TEST(UIUtilityTest, ColoursAndCountTexts) {
  // The prefix may be # or 0x. Six digits mean full alpha; with eight, the last pair is the alpha,
  // here 0x80 = 128.
  EXPECT_EQ(UIUtility::hexToColor("#FF8000"), (engine::Color32{255, 128, 0, 255}));
  EXPECT_EQ(UIUtility::hexToColor("0x00FF0080"), (engine::Color32{0, 255, 0, 128}));
  EXPECT_EQ(UIUtility::colorToHex(engine::Color(1, 0, 1)), "FF00FF");
  // The flags decide the first number's colour and the spaces around the slash. Both change
  // together here, so these two calls do not tell which flag does which.
  EXPECT_EQ(UIUtility::SetCountText("3", "5", true, true),
            "<color=\"#2df129\">3</color> / <color=\"yellow\">5</color>");
  EXPECT_EQ(UIUtility::SetCountText("3", "5", false, false),
            "<color=\"red\">3</color>/<color=\"yellow\">5</color>");
}

TEST(UIUtilityTest, BattleStarData) {
  // Fewer than three parts or an empty first part gives three zeros, while an unreadable part
  // costs only its own place: "2#x#3" keeps 2 and 3. With four parts the first and last are kept
  // and the middle reads as 0.
  struct Case {
    const char* text;
    std::array<int, 3> stars;
  } cases[] = {{"1#0#1", {1, 0, 1}}, {"3#2", {0, 0, 0}},   {"#1#2", {0, 0, 0}},
               {"", {0, 0, 0}},      {"2#x#3", {2, 0, 3}}, {"1#2#3#4", {1, 0, 4}}};
  for (const Case& c : cases)
    EXPECT_EQ(UIUtility::ParseBattleStarData(c.text), c.stars) << c.text;
}

TEST(UIUtilityTest, ShuffleKeepsEveryElement) {
  std::vector<int> one{7};
  UIUtility::ShuffleList(one);
  EXPECT_EQ(one, std::vector<int>{7});
  // Lists of no or one element have nothing to swap and must come back unchanged.
  std::vector<int> empty;
  UIUtility::ShuffleList(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> many{1, 2, 3, 4, 5, 6};
  UIUtility::ShuffleList(many);
  // The order is random, so only the sorted contents can be compared.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace

namespace {

TEST(UIUtilitySpritesTest, SpriteNamesByValueWithTheirFallbacks) {
  // The functions share one signature, so a pointer to each lets a single loop check them
  // together.
  struct Case {
    std::string (*name)(int);
    int value;
    const char* expected;
  };
  // Out of range, awake levels fall back to blue, and class, tier, trainer type and affinity to an
  // empty name. Rarity ends at its nearest entry, 0 at the first and 9 at the fourth. Card frames
  // pad the star to two digits, so 3 gives card_03 and 12 gives card_12.
  const Case cases[] = {
      {UIUtility::MonsterAwakeSpriteName, 1, "Number_BG_green"},
      {UIUtility::MonsterAwakeSpriteName, 4, "Number_BG_purple"},
      {UIUtility::MonsterAwakeSpriteName, 0, "Number_BG_blue"},
      {UIUtility::MonsterAwakeSpriteName, 5, "Number_BG_blue"},
      {UIUtility::MonsterClassSpriteName, 6, "Class_assassin01"},
      {UIUtility::MonsterClassSpriteName, 7, ""},
      {UIUtility::MonsterTierSpriteName, 3, "SSR-SR"},
      {UIUtility::MonsterTierSpriteName, 0, ""},
      {UIUtility::TrainerCardBgName, 5, "trainer_BG_05"},
      {UIUtility::CardFrameNameByStar, 3, "card_03"},
      {UIUtility::CardFrameNameByStar, 12, "card_12"},
      {UIUtility::TrainerTypeSpriteName, 4, "slot4"},
      {UIUtility::TrainerTypeSpriteName, 0, ""},
      {UIUtility::MonsterAffinitySpriteName, 3, "element_wind"},
      {UIUtility::MonsterAffinitySpriteName, 5, "element_lighting"},
      {UIUtility::MonsterAffinitySpriteName, 6, ""},
      {UIUtility::MonsterRaritySpriteName, 0, "Button_Moster_1"},
      {UIUtility::MonsterRaritySpriteName, 9, "Button_Moster_4"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.name(c.value), c.expected) << c.expected << " from " << c.value;
  EXPECT_EQ(UIUtility::GetMonsterNameColor(2), UIUtility::AwakenLevel_2);
  EXPECT_EQ(UIUtility::GetMonsterNameColor(7), UIUtility::AwakenLevel_0);
}

TEST(UIUtilitySpritesTest, SpritesComeFromThePackagedPicturesOfTheirNames) {
  platform::InstallImageCodec();  // the pictures are SVG
  engine::Scene scene;
  engine::TemplateLibrary library;
  library.AddContentFolders(testsupport::SourceDir() / "content");
  // The helpers are given no library, only names, so the scene must have one before the first
  // sprite is asked for.
  scene.SetTemplates(&library);
  auto awake = UIUtility::GetMonsterAwakeSp(1);
  // Fatal, because the next line reads through the pointer.
  ASSERT_NE(awake, nullptr);
  EXPECT_EQ(awake->name, "Number_BG_green");
  auto& image = scene.Create("element").AddComponent<engine::UIImage>();
  UIUtility::SetMonsterAffinity(&image, 2);
  ASSERT_NE(image.GetSprite(), nullptr);
  EXPECT_EQ(image.GetSprite()->name, "element_fire");
  UIUtility::SetMonsterAffinity(&image, 9);
  EXPECT_EQ(image.GetSprite(), nullptr) << "an affinity without a sprite clears it";
  UIUtility::SetMonsterRraity(&image, 7);
  EXPECT_EQ(image.GetSprite()->name, "Button_Moster_4");
  EXPECT_EQ(UIUtility::GetMonsterClassSp(0), nullptr);
}

TEST(UIUtilityInputTest, TheTutorialKeepsInputOnAtItsSingleControlSteps) {
  // Step 303 refuses whatever the last argument, which is false here; step 13101 refuses only when
  // it is true. Refusing means that input stays on.
  EXPECT_TRUE(UIUtility::TutorialRefusesDisable(false, 303, false));
  EXPECT_FALSE(UIUtility::TutorialRefusesDisable(false, 304, false));
  EXPECT_FALSE(UIUtility::TutorialRefusesDisable(true, 303, false)) << "a finished tutorial refuses nothing";
  EXPECT_TRUE(UIUtility::TutorialRefusesDisable(false, 13101, true));
  EXPECT_FALSE(UIUtility::TutorialRefusesDisable(false, 13101, false));

  UIUtility::EnableUIEvent(false);
  EXPECT_FALSE(engine::EventSystem::InputEnabled());
  // Input is static state, so it is turned on again for the tests that follow.
  UIUtility::EnableUIEvent(true);
  EXPECT_TRUE(engine::EventSystem::InputEnabled());
}

TEST(UIUtilityImageTest, GreyAndBackAndTheFadeObjectLivesUntilDestroyed) {
  engine::Scene scene;
  auto& a = scene.Create("a").AddComponent<engine::UIImage>();
  auto& b = scene.Create("b").AddComponent<engine::UIImage>();
  // A null entry in the list is passed over, and the images after it are still greyed.
  UIUtility::ChangeToGrey(std::vector<engine::UIImage*>{&a, nullptr, &b});
  EXPECT_TRUE(a.Gray());
  EXPECT_TRUE(b.Gray());
  UIUtility::RestoreColor(&a);
  EXPECT_FALSE(a.Gray());
  EXPECT_TRUE(b.Gray());
  UIUtility::SetMonsterAffinity(nullptr, 1);
  // Made after the affinity call, so the one error counted below comes from the rarity call alone.
  engine::LogCapture log;
  UIUtility::SetMonsterRraity(nullptr, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::eError, "mImage is null"), 1);

  engine::TemplateLibrary library;
  // A small template under the name the fade helper asks for, with only the parts listed here, so
  // no content folder is needed.
  library.AddSource("FadeObj", R"(<Object with="RectTransform Canvas CanvasGroup"/>)");
  scene.SetTemplates(&library);
  int done = 0;
  UIUtility::CreateFadeObj(true, false, false, [&] { ++done; });
  // This reference turns false once the object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::SceneObject> fade(UIUtility::FadeObj());
  ASSERT_TRUE(fade);
  UIUtility::CreateFadeObj(false, false, false, [&] { ++done; });
  EXPECT_EQ(UIUtility::FadeObj(), fade.Get()) << "made once";
  // Both callbacks have run although no frame has passed since the calls.
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(fade->IsPersistent());
  UIUtility::DestroyFadeObj();
  scene.Frame(0.1f);
  EXPECT_FALSE(fade);
  EXPECT_EQ(UIUtility::FadeObj(), nullptr);
}

// The refused look reaches the icon and the word under the button, not only its round, and dims once.
TEST(UIUtilityImageTest, ARefusedButtonGreysAndDimsAllItShowsOnce) {
  engine::Scene scene;
  engine::SceneObject& button = scene.Create("button");
  auto& round = button.AddComponent<engine::UIImage>();
  auto& icon = scene.Create("icon", &button).AddComponent<engine::UIImage>();
  engine::SceneObject& hidden = scene.Create("label", &button);
  auto& word = hidden.AddComponent<engine::Label>();
  // An inactive child must be greyed too, or it would appear in its normal colours when shown
  // later.
  hidden.SetActive(false);
  // Its own colour is not white, so a tint multiplied into it can be told from one that replaces
  // it.
  icon.SetColor(engine::Color(1, 0.5f, 0, 1));

  UIUtility::ShowRefused(&button);
  // A second call must not tint again: red would fall from 208/255, about 0.82, to about 0.67, and
  // the checks below would fail.
  UIUtility::ShowRefused(&button);
  UIUtility::ShowRefused(nullptr);
  for (const engine::Graphic* graphic : std::vector<const engine::Graphic*>{&round, &icon, &word}) {
    EXPECT_TRUE(graphic->Gray());
    EXPECT_LT(graphic->GetColor().a, 0.9f) << "dimmed";
  }
  EXPECT_NEAR(icon.GetColor().r, 208.0f / 255.0f, 1e-4f);
  EXPECT_NEAR(icon.GetColor().g, 0.5f * 208.0f / 255.0f, 1e-4f) << "its own colour kept under the tint, once";
  // 224/255 is about 0.88, which is why the loop above can ask for less than 0.9.
  EXPECT_NEAR(round.GetColor().a, 224.0f / 255.0f, 1e-4f);
}

}  // namespace
