#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The unlocked regions (0 to 24) of a player's city; the key is spelled "Ouid" here.
struct R_GetRegionsInfo : Command<R_GetRegionsInfo, 400001> {
  using Command::Command;
  int32_t cOuid = 0;
  std::optional<std::vector<int32_t>> sRegions;

  void Request(auto& field) { field("Ouid", cOuid); }
  void Reply(auto& field) { field("Regions", sRegions); }
};

// Unlocks one region; "Status" 1 means it was unlocked.
struct R_UnlockRegion : Command<R_UnlockRegion, 400002> {
  using Command::Command;
  std::optional<ResData> cRes;
  int32_t cIndex = 0;
  int32_t sStatus = 0;
  std::optional<ResData> sRes;

  void Request(auto& field) { field("Index", cIndex); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Res", sRes);
  }
};

}  // namespace TorvProtocol
