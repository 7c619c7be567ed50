/*
 * Hands both event commands, ids 540001 and 540002, to TORV_PROTOCOL_COMMAND.
 */
#include "protocol/battle/EventCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetEventPveInfo);
TORV_PROTOCOL_COMMAND(R_EventPveResult);

}  // namespace TorvProtocol
