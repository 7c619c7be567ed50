#include "protocol/session/ResourceCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetBasicResources);
TORV_PROTOCOL_COMMAND(R_ResourcesChange);

}  // namespace TorvProtocol
