#pragma once

#include <cstdint>
#include <optional>

#include "protocol/base/Command.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The rewarded-video module: a few advert views a day, each worth diamonds.

// The views the player may still claim today.
struct R_GetDailyWatchVideoTimes : Command<R_GetDailyWatchVideoTimes, 570001, eNesting::Strict> {
  using Command::Command;
  int32_t sLeftTimes = 0;

  void Reply(auto& field) { field("LeftTimes", sLeftTimes); }
};

// Claims the reward of one view watched to the end; "Res" holds the totals with the reward credited.
struct R_GetWatchVideoReward : Command<R_GetWatchVideoReward, 570002, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t sLeftTimes = 0;
  std::optional<ResData> sRes;

  void Reply(auto& field) {
    field("LeftTimes", sLeftTimes);
    field("Res", sRes);
  }
};

}  // namespace TorvProtocol
