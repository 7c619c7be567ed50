#include "protocol/social/AllianceCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The player's own alliance; "AId" 0 when the player has none.
void AnswerAllianceGetInfo(HandlerContext& context, R_AllianceGetInfo& command) {
  // PENDING(alliance): the alliance's details and members once alliances are stored
  command.sAId = IntOf(context.Player().State, "AllianceId");
}

}  // namespace

TORV_SANDBOX_HANDLER(R_AllianceGetInfo, AnswerAllianceGetInfo);

}  // namespace sandbox
