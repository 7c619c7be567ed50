/*
 * Registers the two rewarded-video commands, whose reply fields the header lists.
 */
#include "protocol/economy/VideoCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetDailyWatchVideoTimes);
TORV_PROTOCOL_COMMAND(R_GetWatchVideoReward);

}  // namespace TorvProtocol
