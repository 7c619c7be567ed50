#include "protocol/economy/NewsFeedCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// What happened in the city while the player was away.
void AnswerGetNewsFeed(HandlerContext& context, R_GetNewsFeed& command) {
  ReplyFromState(context.Player(), "NewsFeed", command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetNewsFeed, AnswerGetNewsFeed);

}  // namespace sandbox
