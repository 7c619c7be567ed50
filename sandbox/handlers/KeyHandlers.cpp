#include "protocol/economy/KeyCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The keys and when the next one comes.
void AnswerGetKeys(HandlerContext& context, R_GetKeys& command) {
  ReplyFromState(context.Player(), "Keys", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetKeys, AnswerGetKeys);

}  // namespace sandbox
