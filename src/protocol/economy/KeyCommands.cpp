/*
 * Registers the three key commands, whose fields come from PointCommands.h templates.
 */
#include "protocol/economy/KeyCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetKeys);
TORV_PROTOCOL_COMMAND(R_CostKeys);
TORV_PROTOCOL_COMMAND(R_BuyKeys);

}  // namespace TorvProtocol
