#include "protocol/economy/SignInCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The sign-in calendar of the month.
void AnswerSignawardGetDays(HandlerContext& context, R_SignawardGetDays& command) {
  ReplyFromState(context.Player(), "SignawardDays", command);
}

// The carnival, daily and accumulative awards, with the version of that configuration.
void AnswerGetAwardConfig(HandlerContext& context, R_GetAwardConfig& command) {
  ReplyFromState(context.Player(), "AwardConfig", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_SignawardGetDays, AnswerSignawardGetDays);
TORV_SANDBOX_HANDLER(R_GetAwardConfig, AnswerGetAwardConfig);

}  // namespace sandbox
