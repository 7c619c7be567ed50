#include "datatables/ConfigLibInterface.h"
#include "protocol/economy/VideoCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/Ids.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// The account's views, {"LeftTimes", "Day"}: each server day (from midnight UTC) starts again with the
// property table's number of views. A record without its day, as an account file has it, starts today. The
// sandbox's daily views, when set, cap them.
Json& ViewsOf(HandlerContext& context) {
  Json& views = context.Player().State["WatchVideo"];
  if (!views.is_object()) views = Json::object();
  const int64_t today = context.Time.NowSeconds() / kDaySeconds;
  auto day = views.find("Day");
  if (day == views.end() || !day->is_number_integer() || day->get<int64_t>() != today) {
    views["Day"] = today;
    views["LeftTimes"] = ConfigLib::ConfigLibInterface::Instance().GetPropertyData().WatchVideoNumber;
  }
  if (context.Config.DailyViews >= 0 && IntOf(views, "LeftTimes") > context.Config.DailyViews)
    views["LeftTimes"] = context.Config.DailyViews;
  return views;
}

// How many rewarded videos are left today.
void AnswerGetDailyWatchVideoTimes(HandlerContext& context, R_GetDailyWatchVideoTimes& command) {
  command.sLeftTimes = IntOf(ViewsOf(context), "LeftTimes");
}

// One view watched to the end pays the property table's diamonds while views are left today; past them the
// claim pays nothing, however often the client sends it.
void AnswerGetWatchVideoReward(HandlerContext& context, R_GetWatchVideoReward& command) {
  Account& player = context.Player();
  Json& views = ViewsOf(context);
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
