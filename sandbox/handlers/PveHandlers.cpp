#include "protocol/battle/PveCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The levels passed and the story reached.
void AnswerGetPvePassInfo(HandlerContext& context, R_GetPvePassInfo& command) {
  ReplyFromState(context.Player(), "PvePassInfo", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetPvePassInfo, AnswerGetPvePassInfo);

}  // namespace sandbox
