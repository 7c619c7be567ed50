/*
 * Registers the six card commands, ids 420001 to 420006, whose request and reply fields the header
 * lays out.
 */
#include "protocol/economy/CardCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetMyCards);
TORV_PROTOCOL_COMMAND(R_RedeemRCCards);
TORV_PROTOCOL_COMMAND(R_SellCards);
TORV_PROTOCOL_COMMAND(R_PromoteTrainerCard);
TORV_PROTOCOL_COMMAND(R_UpgradeTrainerCard);
TORV_PROTOCOL_COMMAND(R_LockTrainerCard);

}  // namespace TorvProtocol
