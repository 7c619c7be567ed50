#pragma once

#include <cstdint>

#include "city/economy/EconomyFrame.h"

// Read-only looks at a gathered city: the news feed's summary of population, happiness and the problems
// of unhappy houses, the same for one house, how many inhabitants a lab serves, and whether any two
// objects overlap. None of them writes a record.
namespace CityLib::CityLibUtility {

struct NewsFeedInfo {
  int32_t m_UId = 0;  // The house, or 0 for the whole city.
  int32_t m_Population = 0;
  int32_t m_Happiness = 0;  // Whole percent.
  int32_t m_BoolTrafficJam = 0;
  int32_t m_BoolLackWater = 0;
  int32_t m_BoolLackElectricity = 0;
  int32_t m_BoolLackFireStation = 0;
  int32_t m_BoolLackPliceOffice = 0;
  int32_t m_BoolLackEducation = 0;
  int32_t m_BoolLackHospital = 0;
  int32_t m_BoolPolluted = 0;

  bool operator==(const NewsFeedInfo&) const = default;
};

// Population, population-weighted happiness and, from the houses at the bottom of happiness, what they lack.
NewsFeedInfo ParseNewsFeed(Context& context, int32_t timeNow);
// One house's information, at its position in the list as gathered; all 0 for another kind.
NewsFeedInfo ParseHouseInfo(Context& context, int32_t timeNow, int32_t houseIndex, int32_t cityHallLevel);
// The population of the houses inside the lab's area whose lab buff comes from this lab.
int32_t ParseLabNearbyPopulation(Context& context, int32_t labIndex);
// 1 when no two objects share a cell, else 0.
int32_t ParseLayout(Context& context);

}  // namespace CityLib::CityLibUtility
