#include "protocol/session/AnnouncementCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_CheckHasAnnouncement);

}  // namespace TorvProtocol
