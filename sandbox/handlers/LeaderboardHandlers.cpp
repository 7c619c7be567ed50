#include "protocol/social/LeaderboardCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The leaderboard prizes: none are configured until the leaderboards are.
void AnswerGetAwardsConfig(HandlerContext&, R_GetLeaderboardAwardsConfig& command) {
  command.sTopAllianceAwards.emplace();
  command.sTopUserAwards.emplace();
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetLeaderboardAwardsConfig, AnswerGetAwardsConfig);

}  // namespace sandbox
