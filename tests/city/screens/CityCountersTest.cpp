/*
 * Checks the city's counters by setting figures in the shared CityStatsManager and reading the
 * label that a counter writes. A figure set before the counter is made shows after one frame,
 * while a later change runs up over time, so those tests let more than a second pass before
 * reading the final text.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/modes/Bootstrap.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/CityCounters.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "ui/CounterFixture.h"

namespace {

class CityCountersTest : public uitest::CounterFixture {
 protected:
  void SetUp() override {
    CounterFixture::SetUp();
    // The mode and clean figures are in place before a test makes its counter, because a counter
    // starts from what the manager holds.
    Bootstrap::sCurrentMode = eGameMode::Building;
    m_Stats.Reset();
  }
  void TearDown() override {
    m_Stats.Reset();
    CounterFixture::TearDown();
  }

  CityStatsManager& m_Stats = *CityStatsManager::getInst();
};

TEST_F(CityCountersTest, EachCounterStartsFromTheFigureHeldNowInItsOwnFormat) {
  m_Stats.SetHappiness(73);
  m_Stats.SetPopulation(120);
  MakeCounter<HappinessCountDisplayer>();
  m_Player.RunFrames(1);
  EXPECT_EQ(m_Label->Text(), "73 %");
  MakeCounter<PopulationCountDisplayer>();
  m_Player.RunFrames(1);
  EXPECT_EQ(m_Label->Text(), "120");
}

TEST_F(CityCountersTest, ANegativeReputationShowsZero) {
  MakeCounter<ReputationCountDisplayer>();
  m_Player.RunFrames(1);
  m_Stats.SetReputation(-5);
  Run(1.5f);
  EXPECT_EQ(m_Label->Text(), "0");
  m_Stats.SetReputation(12);
  Run(1.5f);
  EXPECT_EQ(m_Label->Text(), "12");
}

TEST_F(CityCountersTest, BuildersShowIdleOverAllGreyWhenNoneIsIdle) {
  m_Stats.SetConstructionMax(3);
  m_Stats.SetConstructionIdle(0);
  MakeCounter<ConstructionCountDisplayer>();
  m_Player.RunFrames(1);
  EXPECT_EQ(m_Label->Text(), "0/3");
  // Kept from the state with no idle builder, to be compared once the label has turned white.
  const engine::Color busy = m_Label->GetColor();
  m_Stats.SetConstructionIdle(2);
  Run(1.5f);
  EXPECT_EQ(m_Label->Text(), "2/3");
  EXPECT_EQ(m_Label->GetColor(), engine::Color(1, 1, 1, 1));
  EXPECT_NE(busy, m_Label->GetColor());
}

TEST_F(CityCountersTest, APopulationChangeRunsUpOverAboutASecond) {
  m_Stats.SetPopulation(100);
  MakeCounter<PopulationCountDisplayer>();
  m_Player.RunFrames(1);
  m_Stats.SetPopulation(1000);
  // Half a second falls within the run-up, so the text lies strictly between 100 and 1000; after
  // 1.2 seconds in all it has arrived.
  Run(0.5f);
  const int halfway = std::stoi(m_Label->Text());
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 1000);
  Run(0.7f);
  EXPECT_EQ(m_Label->Text(), "1000");
}

}  // namespace
