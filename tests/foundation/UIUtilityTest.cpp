#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/UIUtility.h"

namespace {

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
  EXPECT_EQ(UIUtility::hexToColor("#FF8000"), (engine::Color32{255, 128, 0, 255}));
  EXPECT_EQ(UIUtility::hexToColor("0x00FF0080"), (engine::Color32{0, 255, 0, 128}));
  EXPECT_EQ(UIUtility::colorToHex(engine::Color(1, 0, 1)), "FF00FF");
  EXPECT_EQ(UIUtility::SetCountText("3", "5", true, true),
            "<color=\"#2df129\">3</color> / <color=\"yellow\">5</color>");
  EXPECT_EQ(UIUtility::SetCountText("3", "5", false, false),
            "<color=\"red\">3</color>/<color=\"yellow\">5</color>");
}

TEST(UIUtilityTest, BattleStarData) {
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
  std::vector<int> empty;
  UIUtility::ShuffleList(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> many{1, 2, 3, 4, 5, 6};
  UIUtility::ShuffleList(many);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
