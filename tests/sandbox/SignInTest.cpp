#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Files.h"
#include "base/Json.h"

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
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "torv-signin-accounts";
  std::filesystem::create_directories(dir);
  base::WriteFileAtomic(dir / "starter.json", account.dump());

  SandboxProcess sandbox({"--control", "--accounts", dir.string()});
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
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sandbox_test
