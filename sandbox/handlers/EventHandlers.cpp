#include "protocol/battle/EventCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The events open now.
void AnswerGetEventPveInfo(HandlerContext& context, R_GetEventPveInfo& command) {
  ReplyFromState(context.Player(), "EventPveInfo", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetEventPveInfo, AnswerGetEventPveInfo);

}  // namespace sandbox
