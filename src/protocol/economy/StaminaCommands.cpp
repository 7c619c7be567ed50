/*
 * Registers the three stamina commands; their types come complete from the header.
 */
#include "protocol/economy/StaminaCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetStamina);
TORV_PROTOCOL_COMMAND(R_CostStamina);
TORV_PROTOCOL_COMMAND(R_BuyStamina);

}  // namespace TorvProtocol
