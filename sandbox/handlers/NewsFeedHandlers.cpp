#include <string>

#include "city/economy/EconomyQueries.h"
#include "protocol/economy/NewsFeedCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/CityEconomy.h"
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

// A server bubble's claim: its stored reward, paid once; the bubble goes. False when the house has none.
bool PayServerBubble(Account& player, R_GetFeedbackReward& command) {
  Json& bubbles = BubblesOf(player);
  for (auto bubble = bubbles.begin(); bubble != bubbles.end(); ++bubble) {
    if (!bubble->is_object() || IntOf(*bubble, "BUId") != command.cBUId) continue;
    command.sRwdId = IntOf(*bubble, "RwdId");
    command.sRwdNum = IntOf(*bubble, "RwdNum");
    Grant(player, command.sRwdId, command.sRwdNum);
    bubbles.erase(bubble);
    command.sSuccess = 1;
    return true;
  }
  return false;
}

// The gift bubble that a happy house floats by itself. The game opens one over a house whose happiness is
// at least 90; after a bubble closes it waits 80 s or more before the next, but a city that is loaded again
// (a relaunch, the way back from a battle) or a house that is moved decides at once, so a fresh bubble can
// follow a claim within seconds. A claim is paid only for one of the player's finished houses that is that
// happy now; the short guard only keeps one bubble from being paid twice.
constexpr int32_t kHouse = 2;
constexpr int32_t kGiftHappiness = 90;
constexpr int64_t kGiftInterval = 2;
constexpr int32_t kGold = 62;
constexpr int32_t kGiftGold = 100;

bool PayHappyHouseGift(Account& player, R_GetFeedbackReward& command, const Clock& clock) {
  const int64_t now = clock.NowSeconds();
  if (!HasEconomyRecords(player)) RecomputeCity(player, clock);
  SettleCity(player, clock.NowMs());
  const CityObjDic city = CityOf(player);
  auto found = city.find(command.cBUId);
  if (found == city.end() || !found->second || found->second->BId != kHouse ||
      found->second->CurState != eBuildingState::Normal)
    return false;
  if (CityLib::CityLibUtility::GetHouseHappiness(*found->second, static_cast<int32_t>(now)) < kGiftHappiness)
    return false;
  Json& gifts = player.State["HouseGifts"];
  if (!gifts.is_object()) gifts = Json::object();
  const std::string house = std::to_string(command.cBUId);
  if (gifts.contains(house) && gifts[house].is_number_integer() &&
      now - gifts[house].get<int64_t>() < kGiftInterval)
    return false;
  gifts[house] = now;
  command.sRwdId = kGold;
  command.sRwdNum = kGiftGold;
  Grant(player, kGold, kGiftGold);
  command.sSuccess = 1;
  return true;
}

// A tapped bubble: a server bubble pays what it holds, a happy house's own gift pays the stand-in's gift;
// anything else is refused in "Success".
void AnswerGetFeedbackReward(HandlerContext& context, R_GetFeedbackReward& command) {
  Account& player = context.Player();
  if (!PayServerBubble(player, command) && command.cType == 1)
    PayHappyHouseGift(player, command, context.Time);
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetNewsFeed, AnswerGetNewsFeed);
TORV_SANDBOX_HANDLER(R_GetPvpFeedbacks, AnswerGetPvpFeedbacks);
TORV_SANDBOX_HANDLER(R_GetFeedbackReward, AnswerGetFeedbackReward);

}  // namespace sandbox
