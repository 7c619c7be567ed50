/*
 * Hands both region commands, ids 400001 and 400002, to TORV_PROTOCOL_COMMAND.
 */
#include "protocol/city/RegionCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetRegionsInfo);
TORV_PROTOCOL_COMMAND(R_UnlockRegion);

}  // namespace TorvProtocol
