/*
 * Answers the system message command with the text under "SysMessage" in the player's state, empty
 * when missing or not a string.
 */
#include "protocol/session/SysMessageCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

void AnswerGetSysMessage(HandlerContext& context, R_GetSysMessage& command) {
  command.sBody = TextOf(context.Player().State, "SysMessage");
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetSysMessage, AnswerGetSysMessage);

}  // namespace sandbox
