/*
 * Registers the seven commands of the friends module, 380001 to 380007; their fields and reply
 * rules stand in the header.
 */
#include "protocol/social/FriendCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetFriendsList);
TORV_PROTOCOL_COMMAND(R_RequestFriend);
TORV_PROTOCOL_COMMAND(R_AcceptRequest);
TORV_PROTOCOL_COMMAND(R_DelOneFriend);
TORV_PROTOCOL_COMMAND(R_RefuseRequest);
TORV_PROTOCOL_COMMAND(R_GetRequestList);
TORV_PROTOCOL_COMMAND(R_SearchPlayer);

}  // namespace TorvProtocol
