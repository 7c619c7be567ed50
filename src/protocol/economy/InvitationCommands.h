#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/base/Command.h"
#include "protocol/records/ResourceRecords.h"

namespace TorvProtocol {

// The invitation module: every player has a code to hand out and may once enter another player's code
// for a reward.

// The player's own code, how many players entered it, and whether the player has claimed the reward for
// entering someone's code (1 only).
struct R_GetMyInvitationInfo : Command<R_GetMyInvitationInfo, 580001, eNesting::Strict> {
  using Command::Command;
  Text sCode;
  int32_t sAwardTimes = 0;
  int32_t sIsGetInvitedAward = 0;

  void Reply(auto& field) {
    field("Code", sCode);
    field("AwardTimes", sAwardTimes);
    field("IsGetInvitedAward", sIsGetInvitedAward);
  }
};

// Enters another player's code, trimmed of white space. "Status" 1: rewarded with "Awards", whose resource
// ids (61 to 67) are already counted in "Res".
struct R_GetMyInvitationRwd : Command<R_GetMyInvitationRwd, 580002, eNesting::Strict> {
  using Command::Command;
  std::optional<ResData> cRes;
  Text cCode;
  int32_t sStatus = 0;
  std::optional<ResData> sRes;
  std::optional<std::vector<GeneralCardData>> sAwards;

  void Request(auto& field) { field("Code", cCode); }
  void Reply(auto& field) {
    field("Status", sStatus);
    field("Res", sRes);
    field("Awards", sAwards);
  }
};

}  // namespace TorvProtocol
