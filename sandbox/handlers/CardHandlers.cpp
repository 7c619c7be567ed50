#include "protocol/economy/CardCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The cards and trainer cards the player holds.
void AnswerGetMyCards(HandlerContext& context, R_GetMyCards& command) {
  ReplyFromState(context.Player(), "Cards", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetMyCards, AnswerGetMyCards);

}  // namespace sandbox
