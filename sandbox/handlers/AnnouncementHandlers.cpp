#include "protocol/session/AnnouncementCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// 1 when an announcement waits for the player.
void AnswerCheckAnnouncement(HandlerContext& context, R_CheckHasAnnouncement& command) {
  command.sStatus = IntOf(context.Player().State, "Announcement");
}

}  // namespace

TORV_SANDBOX_HANDLER(R_CheckHasAnnouncement, AnswerCheckAnnouncement);

}  // namespace sandbox
