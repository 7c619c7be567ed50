/*
 * Answers session commands with literal reply text and compares the fields they fill, and checks
 * the exact text of their parameters. The c fields go out in a request and the s fields come in
 * with a reply. The cases pin down which keys are texts and which are numbers, and how a missing
 * key differs from an empty value. Params are compared as dumped text, so key order counts.
 */
#include <gtest/gtest.h>

#include "ProtocolTestSupport.h"
#include "protocol/session/AccountCommands.h"
#include "protocol/session/AnnouncementCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/SystemCommands.h"

namespace TorvProtocol {
namespace {

using testing::Answer;
using testing::Params;

// OsType and PlatformId go out quoted while TimeZone is a bare number. In the reply, Level, Exp
// and Regtime stay text, but GuideStep and Avatar are converted.
TEST(SessionCommands, UserInfoKeepsSomeNumbersAsText) {
  R_GetUserInfo info;
  info.cNickName = "Mia";
  info.cLn = "EN";
  info.cOsType = "2";
  info.cPlatformId = "2";
  info.cTimeZone = -5;
  info.cDeviceId = "dev";
  EXPECT_EQ(Params(info),
            R"({"NickName":"Mia","Ln":"EN","OsType":"2","PlatformId":"2","TimeZone":-5,"DeviceId":"dev"})");

  ASSERT_TRUE(Answer(info, R"({"Level":"12","Exp":"340","Regtime":"1700000000","GuideStep":"19","Avatar":"3",
                              "IsFirstPvpSearch":"1","CHName":"Harbourtown"})"));
  EXPECT_EQ(info.sLevel, "12");
  EXPECT_EQ(info.sExp, "340");
  EXPECT_EQ(info.sRegtime, "1700000000");
  EXPECT_EQ(info.sGuideStep, 19);
  EXPECT_EQ(info.sAvatar, 3);
  EXPECT_EQ(info.sCHName, "Harbourtown");
  EXPECT_FALSE(info.sReputation);
  EXPECT_THROW(Answer(info, R"({"Level":12})"), ProtocolError);  // a bare number is no text
}

TEST(SessionCommands, ParametersAbsentOrEmpty) {
  R_GetParams absent;
  // A missing key leaves the optional unset, while an empty object below sets it to a record of
  // defaults. Callers can tell the two apart.
  ASSERT_TRUE(Answer(absent, "{}"));
  EXPECT_FALSE(absent.sParams);

  R_GetParams empty;
  ASSERT_TRUE(Answer(empty, R"({"Params":{}})"));
  EXPECT_EQ(empty.sParams, ParamFromServer{});

  R_GetParams full;
  ASSERT_TRUE(Answer(full, R"({"Params":{"GameVersion":"908","CheckVersion":"909",
                                         "AssetDownloadPath":"http://127.0.0.1:8080/assets/"}})"));
  EXPECT_EQ(full.sParams->GameVersion, "908");
  EXPECT_EQ(full.sParams->CheckVersion, "909");
  EXPECT_EQ(full.sParams->AssetDownloadPath, "http://127.0.0.1:8080/assets/");
  // A text missing inside a present record is absent too, not empty.
  EXPECT_FALSE(full.sParams->CheckServer);
}

TEST(SessionCommands, StatusOnlyReplies) {
  R_SetTutorialStep step;
  step.cStep = 11;
  EXPECT_EQ(Params(step), R"({"Step":11})");
  ASSERT_TRUE(Answer(step, R"({"Status":"1"})"));
  EXPECT_EQ(step.sStatus, 1);
  EXPECT_FALSE(step.sRes);
  EXPECT_FALSE(step.sCard);

  R_CheckHasAnnouncement announcement;
  ASSERT_TRUE(Answer(announcement, "{}"));
  // A missing status reads as 0, unlike the records above, which stay unset.
  EXPECT_EQ(announcement.sStatus, 0);

  // The data need not even be an object here: the callback runs for null and for a list as well.
  for (const char* data : {"{}", "null", R"(["x"])"}) {
    R_SetPushToken token;
    EXPECT_TRUE(Answer(token, data)) << data;
  }
}

TEST(SessionCommands, DetailAvatarIsANumber) {
  R_GetUserInfoInDetail detail;
  detail.cUid = 81;
  EXPECT_EQ(Params(detail), R"({"Uid":81})");
  ASSERT_TRUE(Answer(detail, R"({"Uid":"81","Avatar":"7","Description":"","AName":null,"MaxPopLv":"4"})"));
  EXPECT_EQ(detail.sAvatar, 7);
  EXPECT_EQ(detail.sDescription, "");  // empty, not absent
  // Null reads as an absent text.
  EXPECT_FALSE(detail.sAName);
  EXPECT_EQ(detail.sMaxPopLv, 4);
}

TEST(AccountCommands, LoginRequestsAndReplies) {
  R_DeviceIDLogin device;
  device.SerialId = 3;
  device.cDevice_type = 2;
  device.cDevice_id = "abc";
  device.cDevice_id_renew = "";
  // Needed only as the argument of ToDictionary; its value is not checked.
  int hash = 0;
  // The id travels as text and the serial as a number. ForceCreate and SType were not set but are
  // still written as 0, since the sandbox refuses a request with a missing key.
  EXPECT_EQ(device.ToDictionary(hash).dump(),
            R"({"o":3,"c":"370001","p":{"Device_type":2,"Device_id":"abc","Device_id_renew":"",)"
            R"("ForceCreate":0,"SType":0}})");
  ASSERT_TRUE(Answer(device, R"({"Uid":"1001","NickName":"Mia","Avatar":"2","New":"1","SessionId":"9f"})"));
  EXPECT_EQ(device.sUid, 1001);
  // Avatar is text in this reply but a number in R_GetUserInfo and R_GetUserInfoInDetail, so the
  // value cannot be passed between them without conversion.
  EXPECT_EQ(device.sAvatar, "2");
  EXPECT_EQ(device.sSessionId, "9f");

  R_OrvaneAccountLogin email;
  ASSERT_TRUE(Answer(email, R"({"Status":"3"})"));
  EXPECT_EQ(email.sStatus, 3);
  EXPECT_FALSE(email.sInfo);

  R_SocialAccountLogin social;
  ASSERT_TRUE(Answer(social, R"({"Status":"1","Info":{"Uid":"5","SessionId":"s"}})"));
  // Stops the test here if the record is missing, because the next lines dereference it.
  ASSERT_TRUE(social.sInfo);
  EXPECT_EQ(social.sInfo->Uid, 5);
  EXPECT_EQ(social.sInfo->SessionId, "s");
  EXPECT_FALSE(social.sInfo->NickName);
  EXPECT_FALSE(social.sInfo->Email);

  R_DeviceIDCheck check;
  ASSERT_TRUE(Answer(check, R"({"NickName":"x"})"));
  EXPECT_EQ(check.sUid, 0);  // no account

  R_AccountChangePassword change;
  change.cEmail = "a@b.c";
  change.cOldPassword = "0c9669ec677a29edba9daea8a68227df";
  change.cNewPassword = "926bb8e6c62c823e63afbd414e9229a7";
  EXPECT_EQ(Params(change), R"({"Email":"a@b.c","OldPassword":"0cc175b9c0f1b6a831c399e269772661",)"
                            R"("NewPassword":"92eb5ffee6ae2fec3ad71c777531578f"})");
}

}  // namespace
}  // namespace TorvProtocol
