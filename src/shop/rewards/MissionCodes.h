#pragma once

#include <cstdint>
#include <string>

#include "base/Format.h"

#include "shop/rewards/MissionsManager.h"

// The missions' categories and states as numbers, the mission that the first steps guide to, and the spans
// that a mission's time left is told in.
namespace mission_codes {

inline constexpr int kNotBegun = int(MissionsManager::STATUS::NOT_BEGIN);
inline constexpr int kDoing = int(MissionsManager::STATUS::DOING);
inline constexpr int kFinished = int(MissionsManager::STATUS::FINISHED);
inline constexpr int kPicked = int(MissionsManager::STATUS::PICEKD);

inline constexpr int kNormal = int(MissionsManager::CATEGORY_TYPE::NORMAL);
inline constexpr int kDaily = int(MissionsManager::CATEGORY_TYPE::DAILY);
inline constexpr int kEvent = int(MissionsManager::CATEGORY_TYPE::EVENT);

inline constexpr int kGuidedMission = 58;
inline constexpr int kGuidedLevel = 1;

inline constexpr int64_t kMinute = 60;
inline constexpr int64_t kHour = 3600;
inline constexpr int64_t kDay = 86400;

// A clock's hours, minutes or seconds: two digits.
inline std::string TwoDigits(int64_t value) {
  return base::Format("{0:00}", value);
}

}  // namespace mission_codes
