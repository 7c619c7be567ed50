#include <gtest/gtest.h>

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
  R_DeviceIDLogin login;
  login.cDevice_type = 2;
  login.cDevice_id = "device-sign";
  login.cDevice_id_renew = "";
  ASSERT_EQ(client.Send({&login}).Status, 200);
  client.SessionId = login.sSessionId.value_or("");
  client.Uid = login.sUid;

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

}  // namespace
}  // namespace sandbox_test
