#include "EconomyFixture.h"

namespace economy_test {
namespace {

using CityReports = EconomyTest;

TEST_F(CityReports, TheNewsFeedReportsOnlyWhatUnhappyHousesLack) {
  Add(1, E::CITYHALL_BID, 1, 30, 30);
  const int32_t happy = Add(2, E::HOUSE_BID, 1, 0, 0);
  const int32_t unhappy = Add(3, E::HOUSE_BID, 2, 4, 0);
  E::BuildingInfo info = At(happy);
  info.m_OldBuffIndex = AppendOld({1, 1, 2, 0, 1234});  // Lacks water and electricity, but is happy.
  info.m_OldHappinessIndex = AppendOld({3, 2, 2, 1, 1234, T, 9000, 0, 60, 0, 9000});
  Put(happy, info);
  info = At(unhappy);
  info.m_OldBuffIndex = AppendOld({1, 1, 3, 1, 1234, 9, 256, 0});  // Has water, lacks electricity.
  info.m_OldHappinessIndex = AppendOld({3, 2, 3, 1, 1234, T, 4000, 0, 30, 0, 4000});
  Put(unhappy, info);

  const E::NewsFeedInfo feed = E::ParseNewsFeed(m_Context, T);
  EXPECT_EQ(feed.m_Population, 325);
  EXPECT_EQ(feed.m_Happiness, (90 * 45 + 40 * 280) / 325);
  E::NewsFeedInfo expected;
  expected.m_Population = 325;
  expected.m_Happiness = 46;
  expected.m_BoolLackElectricity = 1;
  EXPECT_EQ(feed, expected);

  // One house's information reports its lacks whatever its happiness; other kinds report nothing.
  const E::NewsFeedInfo house =
      E::ParseHouseInfo(m_Context, T, E::GetBuildingInfoByUId(m_Context, 2).m_UId - 1, 1);
  EXPECT_EQ(house.m_UId, 2);
  EXPECT_EQ(house.m_BoolLackWater, 1);
  EXPECT_EQ(house.m_BoolLackElectricity, 1);
  EXPECT_EQ(E::ParseHouseInfo(m_Context, T, 0, 1), E::NewsFeedInfo{});  // Index 0 holds the city hall.
}

TEST_F(CityReports, ALabCountsTheHousesItServes) {
  const int32_t lab = Add(10, LAB, 1, 10, 10);  // A 3 x 3 lab with a 9 x 9 area: cells 7 to 15.
  const int32_t own = Add(1, E::HOUSE_BID, 1, 8, 8);
  const int32_t other = Add(2, E::HOUSE_BID, 2, 12, 12);
  const int32_t outside = Add(3, E::HOUSE_BID, 3, 30, 30);
  const struct { int32_t index, labUId; } buffs[] = {{own, 10}, {other, 11}, {outside, 10}};
  for (const auto& b : buffs) {
    E::BuildingInfo info = At(b.index);
    info.m_OldBuffIndex = AppendOld({1, 1, info.m_UId, 1, 1234, b.labUId, E::BUFFTYPE_LAB, 0});
    Put(b.index, info);
  }
  EXPECT_EQ(E::ParseLabNearbyPopulation(m_Context, lab), 45);
  EXPECT_EQ(E::ParseLabNearbyPopulation(m_Context, -1), 0);
}

TEST_F(CityReports, LayoutFindsOverlaps) {
  EXPECT_EQ(E::ParseLayout(m_Context), 1);
  Add(1, E::HOUSE_BID, 1, 8, 6);
  Add(2, E::HOUSE_BID, 1, 10, 6);  // Touches the first at its edge.
  Add(40000, E::HOUSE_BID, 1, 8, 8);
  EXPECT_EQ(E::ParseLayout(m_Context), 1);
  Add(3, E::ROAD_BID, 1, 9, 9);  // Inside the house of uid 40,000.
  EXPECT_EQ(E::ParseLayout(m_Context), 0);
}

}  // namespace
}  // namespace economy_test
