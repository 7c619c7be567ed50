/*
 * Registers the five sign-in commands, 240001 to 240005: the first two serve the calendar, the
 * last two the seven-day sign-in.
 */
#include "protocol/economy/SignInCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_SignawardGetDays);
TORV_PROTOCOL_COMMAND(R_SignawardGetReward);
TORV_PROTOCOL_COMMAND(R_GetAwardConfig);
TORV_PROTOCOL_COMMAND(R_GetCarnivalRecords);
TORV_PROTOCOL_COMMAND(R_GetCarnivalReward);

}  // namespace TorvProtocol
