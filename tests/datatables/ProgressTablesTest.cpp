/*
 * Checks tables for player progress: titles, levels, achievements, missions, feeds, medals and
 * crates. Rows are filled by column index and read back through ConfigLibInterface, which shows
 * where similar tables differ in layout and in what they accept as true. Missing entries give null
 * from some getters and a KeyError from others, so callers have to know which they use.
 */
#include <gtest/gtest.h>

#include "datatables/ConfigLibInterface.h"
#include "datatables/TableFilesFixture.h"

namespace ConfigLib {
namespace {

using testing::Cells;
using testing::TableFiles;

TEST(ProgressTables, TitlesByLevel) {
  TableFiles files;
  files.Put("PlayerTitle", {{"1", "Title_Settler"}, {"10", "Title_Mayor"}, {"20", "Title_Governor"}});
  ConfigLibInterface tables;
  // A title holds from its own level until the next row's, so 9 is still the first title and 15
  // the second, and the last one has no upper end.
  const std::pair<int, const char*> cases[] = {
      {1, "Title_Settler"},   {9, "Title_Settler"}, {10, "Title_Mayor"}, {15, "Title_Mayor"},
      {25, "Title_Governor"}, {0, "Title_Governor"}};  // below the first row runs to the end
  for (auto [level, title] : cases)
    EXPECT_EQ(tables.GetPlayerTitleByLevel(level), title) << level;

  TableFiles none;
  // With no rows there is no last title to run to, so the answer is empty text.
  none.Put("PlayerTitle", {}, 2);
  ConfigLibInterface empty;
  EXPECT_EQ(empty.GetPlayerTitleByLevel(5), "");
}

TEST(ProgressTables, LevelsAchievementsMissionsAndFeeds) {
  TableFiles files;
  files.Put("tPlayerLevel", {{"2", "200", "300", "reward_2"}, {"1", "100", "100", ""}});
  files.Put("tAchievements",
            {Cells({{0, "5"}, {1, "1"}, {6, "10"}, {10, "1"}}), Cells({{0, "5"}, {1, "2"}, {10, "2"}})});
  files.Put("tDailyMissions", {Cells({{0, "1"}, {15, "100"}, {16, "200"}, {17, "daily"}, {19, "not read"}})});
  // Both mission tables fill MissionData but from different cells: start, end and rewards are 15
  // to 17 for daily missions and 17 to 19 for normal ones.
  files.Put("tNormalMissions",
            {Cells({{0, "2"}, {13, "1"}, {14, "3"}, {17, "100"}, {18, "200"}, {19, "one-off"}})});
  files.Put("tNewsFeed", {{"1", "2", "News_Title", "pic", "1", "News_Body", "5"}});
  files.Put("tFeedback", {{"3", "1", "icon_happy", "Feedback_Park"}});
  files.Put("tMedal", {Cells({{0, "1"}, {2, "Medal_Shield"}, {7, "0.5"}, {8, "300"}})});
  files.Put("tMonsterCrates", {Cells({{0, "1"}, {9, "2"}}), Cells({{0, "2"}, {9, "0"}})});
  ConfigLibInterface tables;

  EXPECT_EQ(tables.GetPlayerMaxLevel(), 2);
  EXPECT_EQ(tables.GetPlayerLevelData(2).LevelUpReward, "reward_2");
  EXPECT_THROW(tables.GetPlayerLevelData(3), KeyError);
  EXPECT_TRUE(tables.GetAchievementData(5, 1)->Active);
  EXPECT_FALSE(tables.GetAchievementData(5, 2)->Active);  // only exactly 1
  EXPECT_EQ(tables.GetAchievementData(5, 3), nullptr);
  EXPECT_EQ(tables.GetAchievementDatas().at(5).size(), 2u);
  // The missions are a list by position, so at(0) is the first row although its id is 1.
  const MissionData& daily = tables.GetAllDailyMissions().at(0);
  EXPECT_EQ(daily.StartTime, 100);
  EXPECT_EQ(daily.EndTime, 200);
  EXPECT_EQ(daily.Rewards, "daily");
  const MissionData& oneOff = tables.GetAllNormalMissions().at(0);
  EXPECT_EQ(oneOff.PrerequisiteLevel, 3);
  EXPECT_EQ(oneOff.StartTime, 100);
  EXPECT_EQ(oneOff.Rewards, "one-off");
  EXPECT_EQ(tables.GetNewsFeedData(1)->Weight, 5);
  EXPECT_EQ(tables.GetNewsFeedData(2), nullptr);
  EXPECT_EQ(tables.GetCityFeedbackData(3).Content, "Feedback_Park");
  EXPECT_THROW(tables.GetCityFeedbackData(4), KeyError);
  EXPECT_EQ(tables.GetMedalData(1)->Price, 300);
  // A crate cell of 2 counts as permanent, whereas Active above accepts only 1.
  EXPECT_TRUE(tables.GetShopMonsterCrateDatas().at(1).Permanent);
  EXPECT_FALSE(tables.GetShopMonsterCrateDatas().at(2).Permanent);

  files.Put("tAchievements", {Cells({{0, "5"}, {1, "1"}}), Cells({{0, "5"}, {1, "1"}})});
  // A new object is needed because tables has already loaded and kept the earlier achievements.
  // The pair 5 and 1 may appear only once, while 5 alone may repeat.
  ConfigLibInterface repeated;
  EXPECT_THROW(repeated.GetAchievementDatas(), TableError);
}

}  // namespace
}  // namespace ConfigLib
