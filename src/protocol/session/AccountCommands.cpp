#include "protocol/session/AccountCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_DeviceIDLogin);
TORV_PROTOCOL_COMMAND(R_BindOrvaneAccount);
TORV_PROTOCOL_COMMAND(R_OrvaneAccountLogin);
TORV_PROTOCOL_COMMAND(R_SocialAccountLogin);
TORV_PROTOCOL_COMMAND(R_BindSocialAccount);
TORV_PROTOCOL_COMMAND(R_AccountChangePassword);
TORV_PROTOCOL_COMMAND(R_AccountForgetPassword);
TORV_PROTOCOL_COMMAND(R_DeviceIDCheck);
TORV_PROTOCOL_COMMAND(R_SocialIDCheck);

}  // namespace TorvProtocol
