#include <chrono>
#include <string>
#include <vector>

#include "protocol/economy/SignInCommands.h"
#include "sandbox/Handlers.h"
#include "sandbox/handlers/Grants.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

using namespace TorvProtocol;

enum : int32_t { kMonthDay = 1, kAccumulative = 2 };
enum : int32_t { kRefused = 0, kClaimed = 1 };

Json& SectionToChange(Account& account, const char* key) {
  Json& section = account.State[key];
  if (!section.is_object()) section = Json::object();
  return section;
}

// Grants the rewards of that day of an award list in the account's award configuration.
void GrantDay(Account& account, const char* list, int32_t day) {
  const Json& config = Section(account, "AwardConfig");
  auto awards = config.find(list);
  if (awards == config.end() || !awards->is_array()) return;
  const Json* found = nullptr;
  for (const Json& award : *awards)
    if (award.is_object() && IntOf(award, "m_Day") == day) found = &award;  // a later entry wins
  if (!found) return;
  auto rewards = found->find("DayList");
  if (rewards == found->end() || !rewards->is_array()) return;
  for (const Json& reward : *rewards)
    if (reward.is_object()) Grant(account, IntOf(reward, "Id"), IntOf(reward, "Num"));
}

// Turns the claimable state of a day in a list of day states into claimed; false when it is not claimable.
bool ClaimDay(Json& states, int32_t day) {
  if (!states.is_array() || day < 1 || static_cast<size_t>(day) > states.size()) return false;
  Json& state = states.at(static_cast<size_t>(day - 1));
  if (!state.is_string() || state.get<std::string>() != "0") return false;
  state = "1";
  return true;
}

constexpr const char* kMissed = "-1";
constexpr const char* kDue = "0";
constexpr const char* kTaken = "1";

// The accumulative days of the account's award configuration.
std::vector<int32_t> AccumulativeDays(const Account& account) {
  std::vector<int32_t> out;
  const Json& config = Section(account, "AwardConfig");
  auto awards = config.find("AccumulativeAwards");
  if (awards == config.end() || !awards->is_array()) return out;
  for (const Json& award : *awards)
    if (award.is_object()) out.push_back(IntOf(award, "m_Day"));
  return out;
}

// Brings the calendar to the sandbox's day (UTC): a new month starts over with every day missed; the first
// fetch of a day makes it due and counts it, and a total that reaches an accumulative day makes that award
// due. The very first fetch of an account is its first day, which counts as taken.
void SignInToday(Account& account, int64_t nowSeconds) {
  using namespace std::chrono;
  const year_month_day today{floor<days>(sys_seconds{seconds{nowSeconds}})};
  const unsigned monthDays = unsigned(year_month_day_last{today.year(), month_day_last{today.month()}}.day());
  const unsigned monthNumber = unsigned(today.month());
  const std::string month =
      std::to_string(int(today.year())) + (monthNumber < 10 ? "-0" : "-") + std::to_string(monthNumber);
  Json& calendar = SectionToChange(account, "SignawardDays");
  const bool firstEver = TextOf(calendar, "Month").empty();
  if (TextOf(calendar, "Month") != month || !calendar["MonthAwards"].is_array() ||
      calendar["MonthAwards"].size() != monthDays) {
    calendar["Month"] = month;
    calendar["MonthAwards"] = Json::array();
    for (unsigned day = 0; day < monthDays; ++day)
      calendar["MonthAwards"].push_back(kMissed);
    calendar["TotalDay"] = 0;
    calendar["TotalAwards"] = Json::array();
  }
  Json& record = calendar["MonthAwards"].at(unsigned(today.day()) - 1);
  if (!record.is_string() || record.get<std::string>() != kMissed) return;
  record = firstEver ? kTaken : kDue;
  const int32_t total = IntOf(calendar, "TotalDay") + 1;
  calendar["TotalDay"] = total;
  if (!calendar["TotalAwards"].is_array()) calendar["TotalAwards"] = Json::array();
  for (int32_t day : AccumulativeDays(account))
    if (day == total) {
      calendar["TotalAwards"].push_back(std::to_string(day) + "_0");
      break;
    }
}

// The sign-in calendar of the month, as of today.
void AnswerSignawardGetDays(HandlerContext& context, R_SignawardGetDays& command) {
  SignInToday(context.Player(), context.Time.NowSeconds());
  ReplyFromState(context.Player(), "SignawardDays", command);
}

// A day of the month or an accumulative award, each once and only when it is due.
void AnswerSignawardGetReward(HandlerContext& context, R_SignawardGetReward& command) {
  Account& player = context.Player();
  Json& days = SectionToChange(player, "SignawardDays");
  command.sStatus = kRefused;
  if (command.cType == kMonthDay) {
    if (ClaimDay(days["MonthAwards"], command.cDay)) {
      GrantDay(player, "DailyAwards", command.cDay);
      command.sStatus = kClaimed;
    }
  } else if (command.cType == kAccumulative && IntOf(days, "TotalDay") >= command.cDay) {
    Json& totals = days["TotalAwards"];
    const std::string due = std::to_string(command.cDay) + "_0";
    if (totals.is_array()) {
      for (Json& entry : totals) {
        if (!entry.is_string() || entry.get<std::string>() != due) continue;
        entry = std::to_string(command.cDay) + "_1";
        GrantDay(player, "AccumulativeAwards", command.cDay);
        command.sStatus = kClaimed;
        break;
      }
    }
  }
  command.sNewSource = TotalsOf(player);
}

// The carnival, daily and accumulative awards, with the version of that configuration.
void AnswerGetAwardConfig(HandlerContext& context, R_GetAwardConfig& command) {
  ReplyFromState(context.Player(), "AwardConfig", command);
}

// The seven-day sign-in of a new player; an account without one has finished it.
void AnswerGetCarnivalRecords(HandlerContext& context, R_GetCarnivalRecords& command) {
  command.sFinish = 1;
  ReplyFromState(context.Player(), "CarnivalRecords", command);
}

void AnswerGetCarnivalReward(HandlerContext& context, R_GetCarnivalReward& command) {
  Account& player = context.Player();
  Json& records = SectionToChange(player, "CarnivalRecords");
  command.sStatus = kRefused;
  if (IntOf(records, "Finish", 1) == 0 && ClaimDay(records["ReardLogs"], command.cDay)) {
    GrantDay(player, "CarnivalAwards", command.cDay);
    command.sStatus = kClaimed;
  }
  command.sNewSource = TotalsOf(player);
}

}  // namespace

TORV_SANDBOX_HANDLER(R_SignawardGetDays, AnswerSignawardGetDays);
TORV_SANDBOX_HANDLER(R_SignawardGetReward, AnswerSignawardGetReward);
TORV_SANDBOX_HANDLER(R_GetAwardConfig, AnswerGetAwardConfig);
TORV_SANDBOX_HANDLER(R_GetCarnivalRecords, AnswerGetCarnivalRecords);
TORV_SANDBOX_HANDLER(R_GetCarnivalReward, AnswerGetCarnivalReward);

}  // namespace sandbox
