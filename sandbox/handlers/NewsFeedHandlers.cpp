#include "protocol/economy/NewsFeedCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// What happened in the city while the player was away.
void AnswerGetNewsFeed(HandlerContext& context, R_GetNewsFeed& command) {
  ReplyFromState(context.Player(), "NewsFeed", command);
}

// The feedback bubbles over the player's houses, kept in the account's "Bubbles": [{"BUId", "FeedbackId",
// "RwdId", "RwdNum", "LeftTime"}]. The stand-in places none of its own.
Json& BubblesOf(Account& player) {
  Json& bubbles = player.State["Bubbles"];
  if (!bubbles.is_array()) bubbles = Json::array();
  return bubbles;
}

void AnswerGetPvpFeedbacks(HandlerContext& context, R_GetPvpFeedbacks& command) {
  command.sBubbles = StateReader::List<BubbleData>(BubblesOf(context.Player()));
}

// A tapped bubble pays its reward once and goes; a house without one is refused in "Success".
void AnswerGetFeedbackReward(HandlerContext& context, R_GetFeedbackReward& command) {
  Account& player = context.Player();
  Json& bubbles = BubblesOf(player);
  for (auto bubble = bubbles.begin(); bubble != bubbles.end(); ++bubble) {
    if (!bubble->is_object() || IntOf(*bubble, "BUId") != command.cBUId) continue;
    command.sRwdId = IntOf(*bubble, "RwdId");
    command.sRwdNum = IntOf(*bubble, "RwdNum");
    Grant(player, command.sRwdId, command.sRwdNum);
    bubbles.erase(bubble);
    command.sSuccess = 1;
    break;
  }
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetNewsFeed, AnswerGetNewsFeed);
TORV_SANDBOX_HANDLER(R_GetPvpFeedbacks, AnswerGetPvpFeedbacks);
TORV_SANDBOX_HANDLER(R_GetFeedbackReward, AnswerGetFeedbackReward);

}  // namespace sandbox
