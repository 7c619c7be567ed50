#include "protocol/session/ProfileCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetUserInfo);
TORV_PROTOCOL_COMMAND(R_SetTutorialStep);
TORV_PROTOCOL_COMMAND(R_GetUserInfoInDetail);
TORV_PROTOCOL_COMMAND(R_SetUserDescription);
TORV_PROTOCOL_COMMAND(R_SetUserAvatar);
TORV_PROTOCOL_COMMAND(R_SetUserName);
TORV_PROTOCOL_COMMAND(R_GetUpgradeRewards);
TORV_PROTOCOL_COMMAND(R_SetPushToken);

}  // namespace TorvProtocol
