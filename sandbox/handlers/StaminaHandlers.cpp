#include "protocol/economy/StaminaCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The stamina points and when the next one comes.
void AnswerGetStamina(HandlerContext& context, R_GetStamina& command) {
  ReplyFromState(context.Player(), "Stamina", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetStamina, AnswerGetStamina);

}  // namespace sandbox
