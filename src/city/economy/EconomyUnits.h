#pragma once

#include <cstdint>

#include "city/economy/BuildingTables.h"
#include "city/economy/EconomyFrame.h"

// The scales and thresholds that several of the economy's computations share.
namespace CityLib::CityLibUtility {

// Amounts are kept in hundredths of a unit.
inline constexpr int64_t UNITS = 100;
inline constexpr int32_t SECONDS_PER_HOUR = 3600;
// Happiness in hundredths: below UNHAPPY_BELOW a building counts as unhappy, and it never falls under
// HAPPINESS_FLOOR; HAPPINESS_SUM_MAX caps the happiness buffs added up.
inline constexpr int32_t UNHAPPY_BELOW = 4100;
inline constexpr int32_t HAPPINESS_FLOOR = HAPPINESS_BOTTOM * 100;
inline constexpr int64_t HAPPINESS_SUM_MAX = 20000;

// The context's building list, which every computation over the city needs.
inline BuildingInfoList& Buildings(Context& context) {
  return detail::Require(context.s_BuildingInfoList, "building info");
}

}  // namespace CityLib::CityLibUtility
