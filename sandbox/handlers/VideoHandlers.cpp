#include "protocol/economy/VideoCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// How many rewarded videos are left today.
void AnswerGetDailyWatchVideoTimes(HandlerContext& context, R_GetDailyWatchVideoTimes& command) {
  ReplyFromState(context.Player(), "WatchVideo", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetDailyWatchVideoTimes, AnswerGetDailyWatchVideoTimes);

}  // namespace sandbox
