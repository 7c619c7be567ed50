#include "protocol/social/AllianceCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_AllianceCreate);
TORV_PROTOCOL_COMMAND(R_AllianceEdit);
TORV_PROTOCOL_COMMAND(R_AllianceSearch);
TORV_PROTOCOL_COMMAND(R_AllianceJoinFree);
TORV_PROTOCOL_COMMAND(R_AllianceGetRequests);
TORV_PROTOCOL_COMMAND(R_AllianceSendRequest);
TORV_PROTOCOL_COMMAND(R_AllianceAcceptRequest);
TORV_PROTOCOL_COMMAND(R_AllianceRefuseRequest);
TORV_PROTOCOL_COMMAND(R_AllianceKickOut);
TORV_PROTOCOL_COMMAND(R_AlliancePromoteOfficer);
TORV_PROTOCOL_COMMAND(R_AllianceDemoteOfficer);
TORV_PROTOCOL_COMMAND(R_AllianceLeaderTransfer);
TORV_PROTOCOL_COMMAND(R_AllianceLeave);
TORV_PROTOCOL_COMMAND(R_AllianceGetInfo);
TORV_PROTOCOL_COMMAND(R_AllianceGetInfoByID);
TORV_PROTOCOL_COMMAND(R_AllianceRequestReinforcement);
TORV_PROTOCOL_COMMAND(R_AllianceSendReinforcement);
TORV_PROTOCOL_COMMAND(R_AllianceRepatriateReinforcement);
TORV_PROTOCOL_COMMAND(R_AllianceGetReinforecementInfo);
TORV_PROTOCOL_COMMAND(R_AllianceRecruit);

}  // namespace TorvProtocol
