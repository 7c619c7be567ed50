/*
 * Hands the four campaign commands to TORV_PROTOCOL_COMMAND, in id order from 170001 to 170004.
 */
#include "protocol/battle/PveCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetPvePassInfo);
TORV_PROTOCOL_COMMAND(R_PveResult);
TORV_PROTOCOL_COMMAND(R_PveReadStory);
TORV_PROTOCOL_COMMAND(R_PveStartBattle);

}  // namespace TorvProtocol
