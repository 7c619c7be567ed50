/*
 * Hands the three achievement commands to TORV_PROTOCOL_COMMAND: the fetch, the update and the
 * reward.
 */
#include "protocol/economy/AchievementCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetAchievements);
TORV_PROTOCOL_COMMAND(R_UpdateAchievement);
TORV_PROTOCOL_COMMAND(R_GetAchievementReward);

}  // namespace TorvProtocol
