/*
 * Drives the process-wide CityStatsManager through its setters and checks both what it stores and
 * what its events report. A Listener subscribed by the fixture records each change, which shows
 * the cases where an event is raised although nothing is stored. The mode decides whether a value
 * is kept, so tests that depend on it set it before the call. The tests on levels and unlocks also
 * load the packed tables, since their thresholds come from there.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "app/modes/Bootstrap.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "foundation/GameTime.h"
#include "support/battle/ContentBattle.h"

namespace {

using Change = std::tuple<int32_t, int32_t, int32_t>;

// Listens to the counters' events the way the city screens do: once, for good.
struct Listener : base::Lifetime {
  // Each entry holds an event's three arguments in order: the new value, the value before it and a
  // third number, which is 0 for happiness, reputation and the shield.
  std::vector<Change> happiness, reputation, builders, shield;
  void Listen(CityStatsManager& stats) {
    stats.OnHappinessChanged.Add(
        this, [this](int32_t a, int32_t b, int32_t c) { happiness.emplace_back(a, b, c); });
    stats.OnReputationChanged.Add(
        this, [this](int32_t a, int32_t b, int32_t c) { reputation.emplace_back(a, b, c); });
    stats.OnConstructionChanged.Add(
        this, [this](int32_t a, int32_t b, int32_t c) { builders.emplace_back(a, b, c); });
    stats.OnShieldTimerChanged.Add(this,
                                   [this](int32_t a, int32_t b, int32_t c) { shield.emplace_back(a, b, c); });
  }
};

// The counters outlive a test, so they are reset on both sides of it. The listener subscribes
// after the first Reset and therefore records nothing from it. It is still alive during the
// second, because members are destroyed after the destructor's body.
struct CityStatsTest : ::testing::Test {
  CityStatsTest() {
    Bootstrap::sCurrentMode = eGameMode::Building;
    stats.Reset();
    listener.Listen(stats);
  }
  ~CityStatsTest() override {
    Bootstrap::sCurrentMode = eGameMode::Building;
    stats.Reset();
  }

  CityStatsManager& stats = *CityStatsManager::getInst();
  Listener listener;
};

TEST_F(CityStatsTest, CountersRaiseTheirEventInEveryModeAndStoreOnlyInTheirOwn) {
  stats.SetHappiness(80);
  Bootstrap::sCurrentMode = eGameMode::Visit;
  stats.SetHappiness(40);
  stats.SetReputation(7);
  EXPECT_EQ(stats.Happiness(), 80) << "a visited city's numbers leave the own";
  EXPECT_EQ(stats.Reputation(), 0);
  Bootstrap::sCurrentMode = eGameMode::Battle;
  stats.SetHappiness(30);
  stats.SetReputation(9);
  EXPECT_EQ(stats.Happiness(), 80);
  EXPECT_EQ(stats.Reputation(), 9) << "a battle stores the reputation";
  // The middle number is the stored value, not the last one reported. The visit's 40 was not kept,
  // so the battle's 30 again reports 80 before it. In the same way reputation 9 reports 0, because
  // the visit's 7 was not kept.
  EXPECT_EQ(listener.happiness, (std::vector<Change>{{80, 0, 0}, {40, 80, 0}, {30, 80, 0}}));
  EXPECT_EQ(listener.reputation, (std::vector<Change>{{7, 0, 0}, {9, 0, 0}}));
}

TEST_F(CityStatsTest, BuildersAreClampedAndTheIdleFollowTheMaximum) {
  // The maximum is held between 1 and 1000, and the idle builders cannot exceed it: 9 of 4 becomes
  // 4.
  stats.SetConstructionMax(0);
  EXPECT_EQ(stats.ConstructionMax(), 1);
  stats.SetConstructionMax(5000);
  EXPECT_EQ(stats.ConstructionMax(), 1000);
  stats.SetConstructionMax(4);
  stats.SetConstructionIdle(9);
  EXPECT_EQ(stats.ConstructionIdle(), 4);
  // Clears the events of the setup, so the list below holds just what lowering the maximum raises.
  listener.builders.clear();
  stats.SetConstructionMax(2);
  EXPECT_EQ(stats.ConstructionIdle(), 2);
  EXPECT_EQ(listener.builders, (std::vector<Change>{{2, 4, 2}})) << "lowered with an event";
  // A number below zero leaves no builder free.
  stats.SetConstructionIdle(-3);
  EXPECT_FALSE(stats.IsEnoughConstruction());
}

TEST_F(CityStatsTest, AShieldCountsFromNowWhenExpiredAndExtendsWhenActive) {
  GameTime::SetServerTime(1800000000);
  const int64_t now = GameTime::GetSecTime();
  // SetShieldTime takes the moment the shield ends, AddShieldTime a length in seconds. This shield
  // ended 100 s ago, so the 3600 s count from now and not from its old end. The next 600 s are
  // added to an end still ahead: 3600 + 600 = 4200.
  stats.SetShieldTime(static_cast<int32_t>(now - 100));
  EXPECT_EQ(stats.ShieldTimer(), 0);
  stats.AddShieldTime(3600);
  EXPECT_EQ(stats.ShieldTime(), now + 3600);
  stats.AddShieldTime(600);
  EXPECT_EQ(stats.ShieldTime(), now + 4200);
  EXPECT_EQ(stats.ShieldTimer(), 4200);
  EXPECT_EQ(listener.shield.back(), Change(4200, 3600, 0));
}

TEST_F(CityStatsTest, TrainerUnlocksWaitForTheServersLevel) {
  // The population rises from 10 to 5000, which would count as a rise, but -1 means that no level
  // has arrived yet, and it stays -1.
  stats.CheckMaxPopLv(5000, 10, false);
  EXPECT_EQ(stats.MaxPopLv(), -1) << "nothing before the detailed user info";
}

// The counters belonged to the process, so a second account after a reboot inherited the first one's shield,
// population level and experience (and so a level-up). The reset list now puts them back; the screens'
// subscriptions stay.
TEST_F(CityStatsTest, AResetPutsTheCountersBackAndKeepsTheSubscribers) {
  stats.InitStats(900, 12, 300);
  stats.SetMaxPopLv(3);
  stats.SetShieldTime(2000000000);
  stats.SetConstructionMax(3);
  stats.SetSystemMessage("Maintenance at noon");
  stats.Reset();
  // Not every counter returns to 0: experience goes back to 50, and the unlock level to -1, its
  // mark for not yet known.
  EXPECT_EQ(stats.PlayerExp(), 50);
  EXPECT_EQ(stats.PlayerLevel(), 0);
  EXPECT_EQ(stats.Reputation(), 0);
  EXPECT_EQ(stats.Population(), 0);
  EXPECT_EQ(stats.MaxPopLv(), -1);
  EXPECT_EQ(stats.ShieldTime(), 0);
  EXPECT_EQ(stats.ShieldTimer(), 0);
  // Only a reset gives 0 here, since SetConstructionMax raises a 0 to 1.
  EXPECT_EQ(stats.ConstructionMax(), 0);
  EXPECT_FALSE(stats.HasSystemMessage());
  // Drops whatever was recorded so far, so that the count below comes from the one SetHappiness
  // call.
  listener.happiness.clear();
  stats.SetHappiness(55);
  EXPECT_EQ(listener.happiness.size(), 1u) << "the events keep their subscribers";
}

TEST_F(CityStatsTest, TheNewsFeedIsKeptOnlyWhenItIsToShow) {
  std::vector<TorvProtocol::NewsFeedDataNet> feed(2);
  // The first argument decides whether the feed shows. With 0 the two entries are dropped, with 1
  // they are kept.
  stats.ParseNewsFeed(0, feed);
  EXPECT_FALSE(stats.ShowNewsFeed);
  EXPECT_TRUE(stats.GetNewsFeedDatas().empty());
  stats.ParseNewsFeed(1, feed);
  EXPECT_TRUE(stats.ShowNewsFeed);
  EXPECT_EQ(stats.GetNewsFeedDatas().size(), 2u);
}

// Experience over the shipped player level table.
struct CityStatsLevelsTest : CityStatsTest {
  // The base fixture is built before these members and destroyed after them, so both of its resets
  // run outside the lifetime of the content.
  battletest::PackedContent content{battletest::PackedContent::Folder()};
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
};

TEST_F(CityStatsLevelsTest, ALevelBeginsAtItsTotalExperience) {
  const int32_t top = tables.GetPlayerMaxLevel();
  ASSERT_GT(top, 2);
  for (int32_t level = 2; level <= top; ++level) {
    const int32_t begins = tables.GetPlayerLevelData(level).TotalExp;
    EXPECT_EQ(begins, tables.GetPlayerLevelData(level - 1).TotalExp + tables.GetPlayerLevelData(level).Exp)
        << "a row's Exp is the step from the level before";
    EXPECT_EQ(stats.GetLevelByExp(begins), level);
    // One point below a level's start still belongs to the level before, which pins the boundary
    // from both sides.
    EXPECT_EQ(stats.GetLevelByExp(begins - 1), level - 1);
    // The top level is left out because its bar reads full from the start, as the last check
    // shows.
    if (level < top) {
      EXPECT_FLOAT_EQ(stats.GetExpProgress(begins), 0);
    }
  }
  // Experience beyond the last row stays at the top level.
  EXPECT_EQ(stats.GetLevelByExp(tables.GetPlayerLevelData(top).TotalExp + 100000), top);
  EXPECT_FLOAT_EQ(stats.GetExpProgress(tables.GetPlayerLevelData(top).TotalExp), 1);
}

// The result screen's bar was worked out from the experience per level and could pass 1 by far; it reads
// as the main screen's bar now.
TEST_F(CityStatsLevelsTest, TheResultBarReadsAsTheMainBar) {
  const int32_t top = tables.GetPlayerMaxLevel();
  for (int32_t level = 1; level < top; ++level) {
    // Halfway from this level to the next: its start plus half of the next row's Exp. The loop
    // ends before the top level, which has no next row.
    const int32_t exp =
        tables.GetPlayerLevelData(level).TotalExp + tables.GetPlayerLevelData(level + 1).Exp / 2;
    stats.SetPlayerExp(exp);
    EXPECT_FLOAT_EQ(stats.GetPlayerExpPercent(), stats.GetExpProgress(exp)) << "level " << level;
    EXPECT_LE(stats.GetPlayerExpPercent(), 1.0f);
  }
}

TEST_F(CityStatsLevelsTest, OnlyARiseAfterTheFirstDerivationIsALevelUp) {
  int rewards = 0;
  Bootstrap::sCurrentMode = eGameMode::Battle;
  stats.PlayerLevelUp = [&rewards] { ++rewards; };
  // PlayerLevel is 0 after the reset, so arriving at level 2 only establishes the level. The step
  // from 2 to 3 is the first that counts as a rise.
  stats.SetPlayerExp(tables.GetPlayerLevelData(2).TotalExp);
  EXPECT_EQ(stats.PlayerLevel(), 2);
  EXPECT_FALSE(stats.IsPlayLevUp) << "the first derivation from 0";
  stats.SetPlayerExp(tables.GetPlayerLevelData(3).TotalExp);
  EXPECT_TRUE(stats.IsPlayLevUp);
  EXPECT_EQ(rewards, 1) << "a battle runs the installed callback";
}

TEST_F(CityStatsLevelsTest, APopulationRiseReachesTheTrainerUnlockLevelItLandsIn) {
  stats.SetMaxPopLv(1);
  // The first argument is the new population and the second the old one, so this is a fall from
  // 650 to 150.
  stats.CheckMaxPopLv(150, 650, false);
  EXPECT_EQ(stats.MaxPopLv(), 1) << "a fall unlocks nothing";
  // The unlock level goes straight from 1 to 3, since it is taken from the rule that 650 lands in
  // and not raised one step at a time.
  stats.CheckMaxPopLv(650, 150, false);
  EXPECT_EQ(stats.MaxPopLv(), 3) << "650 lies in the rule from 600 to 1200";
  stats.SetMaxPopLv(5);
  // 700 lies in the same rule as 650, which stands for level 3, but the 5 already reached is
  // higher and is kept.
  stats.CheckMaxPopLv(700, 650, false);
  EXPECT_EQ(stats.MaxPopLv(), 5) << "the level never falls";
}

}  // namespace
