#pragma once

#include <cstdint>

namespace sandbox {

// What several handlers name alike: the resources' item ids, the buildings that gate a command, a reply's
// status, a day (the road's building id is in CityGrid.h).
inline constexpr int32_t kDiamond = 61;
inline constexpr int32_t kGold = 62;
inline constexpr int32_t kFaith = 63;
inline constexpr int32_t kSupplies = 64;
inline constexpr int32_t kStamina = 65;
inline constexpr int32_t kMedal = 66;
inline constexpr int32_t kKey = 67;

inline constexpr int32_t kCityHall = 1;
inline constexpr int32_t kFactory = 3;
inline constexpr int32_t kShrine = 4;
inline constexpr int32_t kResearchLab = 30;

inline constexpr int32_t kStatusDone = 1;
inline constexpr int32_t kStatusRefused = 2;

inline constexpr int64_t kDaySeconds = 24 * 60 * 60;

}  // namespace sandbox
