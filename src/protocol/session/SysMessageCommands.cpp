#include "protocol/session/SysMessageCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetSysMessage);

}  // namespace TorvProtocol
