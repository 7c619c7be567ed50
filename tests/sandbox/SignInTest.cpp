#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Json.h"

#include "platform/TempFolder.h"
#include "protocol/economy/SignInCommands.h"
#include "protocol/session/AccountCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// A starter account has signed in on no day the calendar offers and has finished its first week.
TEST(SandboxSignIn, NothingIsClaimedThatIsNotDue) {
  SandboxProcess sandbox({"--control"});
  WireClient client(sandbox);
  ASSERT_EQ(client.LogIn("device-sign"), 200);

  R_SignawardGetReward day;
  day.cType = 1;
  day.cDay = 1;
  R_SignawardGetReward accumulative;
  accumulative.cType = 2;
  accumulative.cDay = 0;
  R_GetCarnivalRecords records;
  R_GetCarnivalReward carnival;
  carnival.cDay = 1;
  ASSERT_EQ(client.Send({&day, &accumulative, &records, &carnival}).Status, 200);
  EXPECT_EQ(day.sStatus, 0);
  EXPECT_TRUE(day.sNewSource.has_value());
  EXPECT_EQ(accumulative.sStatus, 0);
  EXPECT_EQ(records.sFinish, 1);
  EXPECT_EQ(carnival.sStatus, 0);
}

// An account whose calendar offers day 2 of the month (day 1 taken) and the accumulative award of day 2.
TEST(SandboxSignIn, ADueDayAndADueAccumulativeAwardArePaidOnce) {
  base::Json account = StoredAccount("starter");
  account["SignawardDays"] = base::ParseJson(
      R"({"Month":"2027-03","MonthAwards":["1","0","0"],"TotalDay":2,"TotalAwards":["2_0","5_0"]})");
  account["AwardConfig"]["DailyAwards"] = base::ParseJson(R"([{"m_Day":2,"DayList":[{"Id":61,"Num":7}]}])");
  account["AwardConfig"]["AccumulativeAwards"] =
      base::ParseJson(R"([{"m_Day":2,"DayList":[{"Id":61,"Num":100}]}])");
  const TempFolder dir;  // of this test and process: test programs run side by side
  base::WriteFileAtomic(dir / "starter.json", account.dump());

  SandboxProcess sandbox({"--control", "--accounts", dir.Path().string()});
  WireClient client(sandbox);
  ASSERT_EQ(client.LogIn("device-sign-due"), 200);
  const int32_t diamonds = int32_t(account["Resources"]["Diamond"].get<int64_t>());

  struct Claim {
    int32_t type, day, status, diamonds;
  } claims[] = {
      {1, 1, 0, 0},    // taken before
      {1, 3, 1, 0},    // due, with no reward configured: claimed, nothing paid
      {1, 2, 1, 7},    // due
      {1, 2, 0, 7},    // the same day again
      {2, 5, 0, 7},    // more days than signed
      {2, 2, 1, 107},  // due
      {2, 2, 0, 107},  // again
      {1, 4, 0, 107},  // past the calendar
  };
  for (const Claim& claim : claims) {
    R_SignawardGetReward reply;
    reply.cType = claim.type;
    reply.cDay = claim.day;
    ASSERT_EQ(client.Send({&reply}).Status, 200);
    EXPECT_EQ(reply.sStatus, claim.status) << claim.type << " " << claim.day;
    ASSERT_TRUE(reply.sNewSource.has_value());
    EXPECT_EQ(reply.sNewSource->Diamond, diamonds + claim.diamonds) << claim.type << " " << claim.day;
  }
}

// The calendar follows the sandbox's day: one record a day of the month, the first fetch of a day makes it
// due and counts it, a missed day stays missed, the seventh day counted makes its bonus due, and a new
// month starts over. The account's very first day counts as taken.
TEST(SandboxSignIn, TheCalendarKeepsTheMonthByTheClock) {
  SandboxProcess sandbox({"--control"});
  constexpr int64_t kFeb28Late = 1803857400;  // 2027-02-28 23:30 UTC
  constexpr int64_t kDayMs = 86400 * 1000;
  sandbox.Control("clock", "now=" + std::to_string(kFeb28Late * 1000));
  WireClient client(sandbox);
  struct Calendar {
    std::string month;
    std::vector<std::string> days;
    int32_t total = 0;
    std::vector<std::string> bonuses;
  };
  // Days pass between fetches, so each one logs in afresh, as a phone opening the game does.
  auto fetch = [&client] {
    EXPECT_EQ(client.LogIn("device-month"), 200);
    R_SignawardGetDays reply;
    EXPECT_EQ(client.Send({&reply}).Status, 200);
    Calendar out{reply.sMonth.value_or(""), {}, reply.sTotalDay, {}};
    for (const Text& day : reply.sMonthAwards.value_or(std::vector<Text>{}))
      out.days.push_back(day.value_or("?"));
    for (const Text& bonus : reply.sTotalAwards.value_or(std::vector<Text>{}))
      out.bonuses.push_back(bonus.value_or("?"));
    return out;
  };

  Calendar first = fetch();
  EXPECT_EQ(first.month, "2027-02");
  ASSERT_EQ(first.days.size(), 28u);
  EXPECT_EQ(first.days.at(26), "-1");
  EXPECT_EQ(first.days.at(27), "1") << "the first day is taken";
  EXPECT_EQ(first.total, 1);
  EXPECT_EQ(fetch().total, 1) << "a second fetch of the day counts nothing";

  // Half an hour later it is March: the month starts over, and the first fetch makes the day due.
  sandbox.Control("clock", "skip=" + std::to_string(30 * 60 * 1000));
  struct Day {
    int64_t skipDays;
    int32_t total;
    const char* bonus;  // the last "TotalAwards" entry, or "" for none
  } days[] = {{0, 1, ""}, {1, 2, ""}, {2, 3, ""}, {1, 4, ""}, {1, 5, ""}, {1, 6, ""}, {1, 7, "7_0"}};
  int dayOfMonth = 1;
  Calendar now;
  for (const Day& day : days) {
    if (day.skipDays) sandbox.Control("clock", "skip=" + std::to_string(day.skipDays * kDayMs));
    dayOfMonth += int(day.skipDays);
    now = fetch();
    EXPECT_EQ(now.month, "2027-03");
    ASSERT_EQ(now.days.size(), 31u);
    EXPECT_EQ(now.days.at(size_t(dayOfMonth - 1)), "0") << dayOfMonth;
    EXPECT_EQ(now.total, day.total) << dayOfMonth;
    EXPECT_EQ(now.bonuses.empty() ? "" : now.bonuses.back(), day.bonus) << dayOfMonth;
  }
  EXPECT_EQ(now.days.at(2), "-1") << "the day skipped stays missed";
  EXPECT_EQ(now.days.at(8), "-1") << "days to come are not due";

  R_SignawardGetReward bonus;
  bonus.cType = 2;
  bonus.cDay = 7;
  R_SignawardGetReward today;
  today.cType = 1;
  today.cDay = dayOfMonth;
  ASSERT_EQ(client.Send({&bonus, &today}).Status, 200);
  EXPECT_EQ(bonus.sStatus, 1);
  EXPECT_EQ(today.sStatus, 1);
  now = fetch();
  EXPECT_EQ(now.bonuses.back(), "7_1");
  EXPECT_EQ(now.days.at(size_t(dayOfMonth - 1)), "1");

  sandbox.Control("clock", "skip=" + std::to_string(31 * kDayMs));
  now = fetch();
  EXPECT_EQ(now.month, "2027-04");
  EXPECT_EQ(now.days.size(), 30u);
  EXPECT_EQ(now.total, 1);
  EXPECT_TRUE(now.bonuses.empty());
}

}  // namespace
}  // namespace sandbox_test
