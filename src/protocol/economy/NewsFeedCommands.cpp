/*
 * Registers the three news-feed commands, ids 510001 to 510003, in order.
 */
#include "protocol/economy/NewsFeedCommands.h"

#include "protocol/base/CommandRegistration.h"

namespace TorvProtocol {

TORV_PROTOCOL_COMMAND(R_GetNewsFeed);
TORV_PROTOCOL_COMMAND(R_GetPvpFeedbacks);
TORV_PROTOCOL_COMMAND(R_GetFeedbackReward);

}  // namespace TorvProtocol
