/*
 * Registers the four mission commands, ids 520001 to 520004, listed in id order.
 */
#include "protocol/economy/MissionCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetMissionList);
TORV_PROTOCOL_COMMAND(R_GetMissionReward);
TORV_PROTOCOL_COMMAND(R_MissionSetConds);
TORV_PROTOCOL_COMMAND(R_SetMissionRead);

}  // namespace TorvProtocol
