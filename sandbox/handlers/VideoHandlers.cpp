#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/VideoCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

constexpr int32_t kDiamond = 61;

// How many rewarded videos are left today.
void AnswerGetDailyWatchVideoTimes(HandlerContext& context, R_GetDailyWatchVideoTimes& command) {
  ReplyFromState(context.Player(), "WatchVideo", command);
}

// One view watched to the end pays the property table's diamonds while views are left today.
void AnswerGetWatchVideoReward(HandlerContext& context, R_GetWatchVideoReward& command) {
  Account& player = context.Player();
  Json& views = player.State["WatchVideo"];
  if (!views.is_object()) views = Json::object();
  int32_t left = IntOf(views, "LeftTimes");
  if (left > 0) {
    views["LeftTimes"] = --left;
    Grant(player, kDiamond,
          ConfigLib::ConfigLibInterface::Instance().GetPropertyData().WatchVideoRewardDiamond);
  }
  command.sLeftTimes = left;
  command.sRes = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetDailyWatchVideoTimes, AnswerGetDailyWatchVideoTimes);
TORV_SANDBOX_HANDLER(R_GetWatchVideoReward, AnswerGetWatchVideoReward);

}  // namespace sandbox
