#include "protocol/session/SystemCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetServerTime);
TORV_PROTOCOL_COMMAND(R_GetParams);

}  // namespace TorvProtocol
