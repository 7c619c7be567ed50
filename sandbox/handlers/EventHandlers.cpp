#include <algorithm>

#include "datatables/ConfigLibInterface.h"
#include "protocol/battle/EventCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Campaign.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

// "Status" of an event result: a won battle, a lost one (both accepted) and a refused report.
constexpr int32_t kEventWon = 1;
constexpr int32_t kEventLost = 2;
constexpr int32_t kEventRefused = 0;

// The sandbox's events run a week at a time, from Monday 00:00 UTC (the epoch began on a Thursday).
constexpr int64_t kWeek = 7 * 86400;
constexpr int64_t kFirstMonday = 4 * 86400;

int32_t SecondsToWeekEnd(int64_t now) {
  return static_cast<int32_t>(kWeek - ((now - kFirstMonday) % kWeek + kWeek) % kWeek);
}

Json* OpenEvent(Account& account, int32_t eventId) {
  Json& info = account.State["EventPveInfo"];
  if (!info.is_object() || !info["OpenEvent"].is_array()) return nullptr;
  for (Json& event : info["OpenEvent"])
    if (event.is_object() && IntOf(event, "EventId") == eventId) return &event;
  return nullptr;
}

// The events open now. An event that opens all day ("-1") closes at the end of the week; its time left is
// counted at each answer.
void AnswerGetEventPveInfo(HandlerContext& context, R_GetEventPveInfo& command) {
  ReplyFromState(context.Player(), "EventPveInfo", command);
  if (!command.sOpenEvent) return;
  for (OpenEventData& event : *command.sOpenEvent)
    if (event.OpenTime == "-1") event.LeftTimeSpan = SecondsToWeekEnd(context.Time.NowSeconds());
}

// A finished event battle, judged like a campaign one: the event must be open with tries left and the
// level one of its section's. A try is taken win or lose.
void AnswerEventPveResult(HandlerContext& context, R_EventPveResult& command) {
  Account& player = context.Player();
  const std::string lid = command.cLId.value_or("");
  command.sStatus = kEventRefused;
  Json* event = OpenEvent(player, command.cEventId);
  const ConfigLib::LevelData* level =
      ConfigLib::ConfigLibInterface::Instance().GetPveLevelDataByType(lid, true);
  if (event && level && level->SId == IntOf(*event, "SId") && IntOf(*event, "LeftTimes") > 0) {
    const std::optional<JudgedBattle> battle = JudgeReplay(command.cReport.value_or(""));
    if (battle && battle->LevelId == lid && TeamIsTheirs(player, *battle, true) &&
        DefendersAreTheLevels(*battle) && RevivesPaid(player, *battle) &&
        ChargeStamina(player, *level, context.Time.NowSeconds())) {
      (*event)["LeftTimes"] = IntOf(*event, "LeftTimes") - 1;
      command.sStatus = battle->Win ? kEventWon : kEventLost;
      if (battle->Win) {
        Json& passes = (*event)["Pass"];
        if (!passes.is_array()) passes = Json::array();
        auto held = std::find_if(passes.begin(), passes.end(),
                                 [&](const Json& pass) { return TextOf(pass, "LId") == lid; });
        const std::string before = held != passes.end() ? TextOf(*held, "Star") : "";
        PayVictory(player, *level, *battle, before, context.Random, command);
        Json record = {{"LId", lid}, {"Win", 1}, {"Star", MergedStars(before, battle->Stars)}};
        if (held != passes.end()) {
          *held = record;
        } else {
          passes.push_back(record);
        }
      }
    }
  }
  if (event) command.sLeftTimes = IntOf(*event, "LeftTimes");
  FillTotals(player, command);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_GetEventPveInfo, AnswerGetEventPveInfo);
TORV_SANDBOX_HANDLER(R_EventPveResult, AnswerEventPveResult);

}  // namespace sandbox
