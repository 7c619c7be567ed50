#include "protocol/social/ChatCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_SendGlobalChat);
TORV_PROTOCOL_COMMAND(R_GetGlobalChat);
TORV_PROTOCOL_COMMAND(R_SendAllianceChat);
TORV_PROTOCOL_COMMAND(R_GetAllianceChat);
TORV_PROTOCOL_COMMAND(R_GetSystemMails);
TORV_PROTOCOL_COMMAND(R_CollectSystemRwd);
TORV_PROTOCOL_COMMAND(R_CheckAllianceChatDelete);
TORV_PROTOCOL_COMMAND(R_CollectAllSystemRwd);

}  // namespace TorvProtocol
