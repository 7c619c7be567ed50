/*
 * Registers the three ranking pages, which share command 310001 and differ in "RankType", and the
 * awards command.
 */
#include "protocol/social/LeaderboardCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetLeaderboardAlliance);
TORV_PROTOCOL_COMMAND(R_GetLeaderboardPlayer);
TORV_PROTOCOL_COMMAND(R_GetLeaderboardFriend);
TORV_PROTOCOL_COMMAND(R_GetLeaderboardAwardsConfig);

}  // namespace TorvProtocol
