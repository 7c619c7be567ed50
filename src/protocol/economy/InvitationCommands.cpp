/*
 * Registers the two invitation commands, ids 580001 and 580002.
 */
#include "protocol/economy/InvitationCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetMyInvitationInfo);
TORV_PROTOCOL_COMMAND(R_GetMyInvitationRwd);

}  // namespace TorvProtocol
