#include "protocol/session/HeartbeatCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_HeartBeat);

}  // namespace TorvProtocol
