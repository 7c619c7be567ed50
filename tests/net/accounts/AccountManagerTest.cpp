// The account manager against a real sandbox over HTTP, and, for replies no sound server sends, with the
// reply filled in by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaign/SavedTeamInfo.h"
#include "net/accounts/AccountFixture.h"
#include "net/accounts/AccountManagerUtility.h"
#include "protocol/session/AccountCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "protocol/social/AllianceCommands.h"

namespace {

using namespace TorvProtocol;

class AccountExchanges : public account_test::AccountFixture {
 protected:
  AccountExchanges() { UseGateway(sandbox.Url()); }

  // A device login as the title screen's Start makes it, through to the reply.
  int32_t LogInByDevice() {
    int32_t answered = -1;
    Accounts().Request_DeviceIdLogin(device.m_Id, device.m_Id, false, [&](int32_t uid) { answered = uid; });
    EXPECT_TRUE(PumpUntilIdle());
    return answered;
  }

  sandbox_test::SandboxProcess sandbox;
};

TEST_F(AccountExchanges, AutoLoginTriesTheStoredLoginsInOrderAndSendsOnlyOne) {
  struct Case {
    const char* name;
    AccountManager::StoredAccount stored;
    int32_t expectedCmd;  // 0: nothing sent
  };
  const std::string hash = AccountManagerUtility::ComputePasswordHash("harbour");
  for (const Case& c :
       {Case{"nothing", {}, 0}, Case{"all three", {"a@b.c", hash, "g-1", ""}, R_OrvaneAccountLogin::kCmdId},
        Case{"an e-mail without its hash", {"a@b.c", "", "g-1", "device-x"}, R_SocialAccountLogin::kCmdId},
        Case{"a device", {"", "", "", "device-0001"}, R_DeviceIDLogin::kCmdId}}) {
    SCOPED_TRACE(c.name);
    Reboot();
    AccountManager::SaveAccountInfo(c.stored.email, c.stored.pwd, c.stored.socialId, c.stored.deviceId);
    EXPECT_EQ(Accounts().AutoLogin([](int32_t) {}), c.expectedCmd != 0);
    ASSERT_EQ(engine.TorvRequests().size(), c.expectedCmd ? 1u : 0u);
    if (c.expectedCmd) {
      EXPECT_EQ(engine.TorvRequests().front()->CmdId, c.expectedCmd);
    }
  }
}

TEST_F(AccountExchanges, AStoredDeviceLoginSendsTheNewIdOnlyAfterItChanged) {
  AccountManager::SaveAccountInfo("", "", "", "device-0001");
  Accounts().AutoLogin([](int32_t) {});
  EXPECT_EQ(Queued<R_DeviceIDLogin>()->cDevice_id_renew, "");

  ASSERT_TRUE(PumpUntilIdle());
  int32_t uid = Accounts().AccountInfo().mUId();
  ASSERT_GT(uid, 0);

  // The phone reports another id now: the same account answers, and the new id is kept.
  Reboot();
  device.m_Id = "device-0002";
  int32_t answered = -1;
  ASSERT_TRUE(Accounts().AutoLogin([&](int32_t value) { answered = value; }));
  auto login = Queued<R_DeviceIDLogin>();
  EXPECT_EQ(login->cDevice_id, "device-0001");
  EXPECT_EQ(login->cDevice_id_renew, "device-0002");
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(answered, uid);
  EXPECT_EQ(AccountManager::LoadAccountInfo().deviceId, "device-0002");
}

TEST_F(AccountExchanges, ADeviceLoginFillsTheRecordAndStoresOnlyTheDevice) {
  AccountManager::SaveAccountInfo("old@b.c", "0d537d90b7a3a5c6583217fc1dbc3f53", "", "");
  int32_t uid = LogInByDevice();
  ASSERT_GT(uid, 0);
  const AccountInfo& info = Accounts().AccountInfo();
  EXPECT_EQ(info.mUId(), uid);
  EXPECT_FALSE(info.SessionId().empty());
  EXPECT_TRUE(info.mIsNew);
  EXPECT_EQ(Accounts().StateFlag(), 0);
  AccountManager::StoredAccount stored = AccountManager::LoadAccountInfo();
  EXPECT_EQ(stored.email, "");
  EXPECT_EQ(stored.pwd, "");
  EXPECT_EQ(stored.deviceId, device.m_Id);

  // The session of the reply keys the very next post: a command that needs a login goes through.
  auto resources = std::make_shared<R_GetBasicResources>();
  engine.AddGameRequest(resources, true);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(resources->ResultFlag, 0);
  EXPECT_TRUE(resources->sRes);

  ASSERT_FALSE(analytics.Events().empty());
  const auto& event = analytics.Events().back();
  EXPECT_EQ(event.name, "Account_Info");
  EXPECT_EQ(event.fields.at(0),
            (std::pair<std::string, engine::AnalyticsValue>{"User_ID", std::to_string(uid)}));
  EXPECT_EQ(event.fields.at(2).first, "Social_ID");
  EXPECT_EQ(event.fields.at(3), (std::pair<std::string, engine::AnalyticsValue>{"Device_ID", ""}));
  EXPECT_FALSE(Leaks(info.SessionId()));
  EXPECT_FALSE(Leaks(device.m_Id));
}

TEST_F(AccountExchanges, AnEmailLoginStoresTheHashAndAsksForTheAlliance) {
  int32_t uid = LogInByDevice();
  ASSERT_GT(uid, 0);
  sandbox.Control("email",
                  "uid=" + std::to_string(uid) + "&email=mirela%40harbour.example&password=harbour1");
  Reboot();

  const std::string hash = AccountManagerUtility::ComputePasswordHash("harbour1");
  std::vector<int32_t> statuses;
  Accounts().Request_OrvaneAccountLogin("mirela@harbour.example",
                                        AccountManagerUtility::ComputePasswordHash("wrong!"),
                                        [&](int32_t status) { statuses.push_back(status); });
  ASSERT_TRUE(PumpUntilIdle());
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_NE(statuses[0], 1);
  EXPECT_EQ(Accounts().AccountInfo().mUId(), 0);
  EXPECT_EQ(AccountManager::LoadAccountInfo().deviceId, device.m_Id) << "a failed login stores nothing";

  Accounts().Request_OrvaneAccountLogin("mirela@harbour.example", hash,
                                        [&](int32_t status) { statuses.push_back(status); });
  ASSERT_TRUE(PumpUntilIdle());
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[1], 1);
  const AccountInfo& info = Accounts().AccountInfo();
  EXPECT_EQ(info.mUId(), uid);
  EXPECT_EQ(info.mPwd, hash);
  EXPECT_TRUE(info.LoggedInByOrvaneAccount());
  AccountManager::StoredAccount stored = AccountManager::LoadAccountInfo();
  EXPECT_EQ(stored.email, "mirela@harbour.example");
  EXPECT_EQ(stored.pwd, hash);
  EXPECT_EQ(stored.deviceId, "");
  EXPECT_FALSE(info.hasAlliance) << "the alliance reply came: none";
  EXPECT_TRUE(log.Count(engine::LogLevel::eInfo, "Alliance::Not listed in any alliance") > 0);
  EXPECT_FALSE(Leaks(hash));
  EXPECT_FALSE(Leaks(info.SessionId()));
  for (const auto& report : sandbox.Control("bugs"))
    EXPECT_EQ(report.dump().find(hash), std::string::npos);
}

TEST_F(AccountExchanges, ALoginThatSaysSuccessWithoutItsRecordIsAFailedLogin) {
  for (bool social : {false, true}) {
    SCOPED_TRACE(social ? "games service" : "e-mail");
    Reboot();
    AccountManager::SaveAccountInfo("", "", "", "device-0001");
    int32_t status = -1;
    auto callback = [&](int32_t value) { status = value; };
    if (social) {
      Accounts().Request_SocialAccountLogin("g-1", callback);
      auto login = Queued<R_SocialAccountLogin>();
      login->sStatus = 1;
      Answer(*login);
    } else {
      Accounts().Request_OrvaneAccountLogin("a@b.c", "0d537d90b7a3a5c6583217fc1dbc3f53", callback);
      auto login = Queued<R_OrvaneAccountLogin>();
      login->sStatus = 1;
      Answer(*login);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Accounts().AccountInfo().mUId(), 0);
    EXPECT_EQ(Accounts().StateFlag(), 0);
    EXPECT_EQ(AccountManager::LoadAccountInfo().deviceId, "device-0001") << "nothing stored";
    EXPECT_EQ(Queued<R_AllianceGetInfo>(), nullptr);
  }
}

TEST_F(AccountExchanges, ADeviceLoginWithoutAnAccountChangesNothingButIsStillCounted) {
  AccountManager::SaveAccountInfo("", "", "g-1", "");
  int32_t answered = -1;
  Accounts().Request_DeviceIdLogin("device-0001", "device-0001", false, [&](int32_t uid) { answered = uid; });
  Answer(*Queued<R_DeviceIDLogin>());  // Uid 0
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(Accounts().AccountInfo().mUId(), 0);
  EXPECT_EQ(Accounts().AccountInfo().mAvatar, "guest");
  EXPECT_EQ(AccountManager::LoadAccountInfo().socialId, "g-1");
  ASSERT_FALSE(analytics.Events().empty());
  EXPECT_EQ(analytics.Events().back().name, "Account_Info");
}

TEST_F(AccountExchanges, BindingAGamesServiceIdKeepsAnEmailLoginAndReplacesADeviceLogin) {
  for (bool byEmail : {true, false}) {
    SCOPED_TRACE(byEmail ? "logged in by e-mail" : "logged in by device");
    Reboot();
    if (byEmail) {
      Accounts().AccountInfo().mEmail = "a@b.c";
      AccountManager::SaveAccountInfo("a@b.c", "0d537d90b7a3a5c6583217fc1dbc3f53", "", "");
    } else {
      AccountManager::SaveAccountInfo("", "", "", "device-0001");
    }
    int32_t status = -1;
    Accounts().Request_BindSocialAccount("g-7", "Seven", [&](int32_t value) { status = value; });
    auto bind = Queued<R_BindSocialAccount>();
    bind->sStatus = 1;
    Answer(*bind);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Accounts().AccountInfo().mSocialId, "g-7");
    AccountManager::StoredAccount stored = AccountManager::LoadAccountInfo();
    EXPECT_EQ(stored.email, byEmail ? "a@b.c" : "");
    EXPECT_EQ(stored.socialId, byEmail ? "" : "g-7");
    EXPECT_EQ(stored.deviceId, "");
  }
}

TEST_F(AccountExchanges, APasswordChangeStoresTheNewHashOnlyWhenTheServerTookIt) {
  const std::string oldHash = AccountManagerUtility::ComputePasswordHash("harbour1");
  const std::string newHash = AccountManagerUtility::ComputePasswordHash("harbour2");
  Accounts().AccountInfo().mEmail = "a@b.c";
  Accounts().AccountInfo().mPwd = oldHash;
  AccountManager::SaveAccountInfo("a@b.c", oldHash, "", "");
  for (int32_t status : {0, 1}) {
    Accounts().Request_ChangePassword("a@b.c", oldHash, newHash, [](int32_t) {});
    auto change = Queued<R_AccountChangePassword>();
    change->sStatus = status;
    Answer(*change);
    engine.Start();
    EXPECT_EQ(AccountManager::LoadAccountInfo().pwd, status == 1 ? newHash : oldHash);
    EXPECT_EQ(Accounts().AccountInfo().mPwd, status == 1 ? newHash : oldHash);
  }
}

TEST_F(AccountExchanges, AnAllianceReplyWithoutAnAllianceLeavesTheOldName) {
  Accounts().RequestAllianceGetInfo();
  auto info = Queued<R_AllianceGetInfo>();
  info->sAId = 12;
  info->sAName = "Harbour Guard";
  Answer(*info);
  EXPECT_TRUE(Accounts().AccountInfo().hasAlliance);
  EXPECT_EQ(Accounts().AccountInfo().mAId, 12);
  engine.Start();

  Accounts().RequestAllianceGetInfo();
  Answer(*Queued<R_AllianceGetInfo>());
  EXPECT_FALSE(Accounts().AccountInfo().hasAlliance);
  EXPECT_EQ(Accounts().AccountInfo().mAId, 0);
  EXPECT_EQ(Accounts().AccountInfo().mAllianceName(), "Harbour Guard");
}

TEST_F(AccountExchanges, LogoutForgetsEveryLoginAndStartsAFreshRecord) {
  ASSERT_GT(LogInByDevice(), 0);
  SavedTeamInfo& teams = SavedTeamInfo::instance();
  teams.ClearTeamPrefs();  // whatever an earlier test held, so that the save below writes
  std::filesystem::create_directories(std::filesystem::path(teams.TeamsFilePath()).parent_path());
  teams.Save(1, 14, 15, 0);
  ASSERT_TRUE(std::filesystem::exists(teams.TeamsFilePath()));
  Accounts().Logout();
  EXPECT_FALSE(std::filesystem::exists(teams.TeamsFilePath())) << "the next account finds no team file";
  EXPECT_EQ(teams.GetMonsterIds(1, true), std::vector<int32_t>{});
  AccountManager::StoredAccount stored = AccountManager::LoadAccountInfo();
  EXPECT_EQ(stored.email + stored.pwd + stored.socialId + stored.deviceId, "");
  EXPECT_EQ(Accounts().AccountInfo().mUId(), 0);
  EXPECT_EQ(Accounts().AccountInfo().mAvatar, "guest");
  EXPECT_EQ(Accounts().GetAccountName(), "Guest_0");
  Accounts().AccountInfo().SetUId(77);
  EXPECT_EQ(Accounts().GetAccountName(), "Guest_77");
  EXPECT_FALSE(engine.CurrentSession().IsLoggedIn()) << "the batches speak for nobody again";
}

TEST_F(AccountExchanges, AReplyForAManagerThatARebootDroppedGoesNowhere) {
  int calls = 0;
  Accounts().Request_DeviceIdCheck("device-0001",
                                   [&](int32_t, auto&, auto&, auto&, auto&, auto&) { ++calls; });
  auto check = Queued<R_DeviceIDCheck>();
  AccountManager::ReleaseInstance();
  Answer(*check);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Accounts().StateFlag(), 0);
}

}  // namespace
