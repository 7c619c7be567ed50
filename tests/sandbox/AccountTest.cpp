#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/Crypto.h"
#include "protocol/session/AccountCommands.h"
#include "protocol/session/HeartbeatCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

// The client's password hash with the sandbox's default salt.
std::string Hash(const std::string& password) {
  return base::Md5Hex(password + "k7Qe");
}

void LogInByDevice(WireClient& client, const std::string& device) {
  ASSERT_EQ(client.LogIn(device), 200);
  ASSERT_GT(client.Uid, 0);
  ASSERT_FALSE(client.SessionId.empty());
}

int32_t EmailLogin(WireClient& client, const std::string& email, const std::string& hash,
                   std::optional<LoginData>* info = nullptr) {
  R_OrvaneAccountLogin login;
  login.cEmail = email;
  login.cPassword = hash;
  login.cSType = 2;
  EXPECT_EQ(client.Send({&login}).Status, 200);
  if (info) *info = login.sInfo;
  if (login.sStatus == 1 && login.sInfo) {
    client.Uid = login.sInfo->Uid;
    client.SessionId = login.sInfo->SessionId.value_or("");
  }
  return login.sStatus;
}

// A device named to the control takes that account file at its first login, survives a restart of the
// sandbox, and logs in to the same account later; other devices take the sandbox's own file.
TEST(SandboxAccounts, ADeviceFirstLoginTakesTheAccountFileNamedForIt) {
  SandboxProcess sandbox;
  sandbox.Control("device", "device=phone-a&account=large");
  sandbox.Restart();
  auto gold = [&](const WireClient& client) { return sandbox.AccountState(client.Uid)["Resources"]["Gold"]; };
  WireClient a(sandbox);
  LogInByDevice(a, "phone-a");
  WireClient b(sandbox);
  LogInByDevice(b, "phone-b");
  EXPECT_EQ(gold(a), StoredAccount("large")["Resources"]["Gold"]);
  EXPECT_EQ(gold(b), StoredAccount("starter")["Resources"]["Gold"]);
  WireClient again(sandbox);
  LogInByDevice(again, "phone-a");
  EXPECT_EQ(again.Uid, a.Uid);

  // Only the account files can be named: nothing else becomes a path; and a device named in no UTF-8 is
  // refused like any other form that is none.
  for (const char* form : {"device=phone-c&account=..%2Flarge", "device=phone-c&account=", "account=large",
                           "device=&account=large", "device=phone-%E3&account=large"})
    EXPECT_EQ(sandbox.PostForm("/control/device", form).Status, 400) << form;
}

// The draws seeded again as they were draw the session ids the store already gave: the logins still open
// sessions of their own.
TEST(SandboxAccounts, DrawsSeededAgainStillOpenNewSessions) {
  SandboxProcess sandbox;
  sandbox.Control("seed", "value=5");
  WireClient first(sandbox);
  LogInByDevice(first, "phone-s1");
  sandbox.Control("seed", "value=5");
  WireClient second(sandbox);
  LogInByDevice(second, "phone-s2");
  EXPECT_NE(second.Uid, first.Uid);
  EXPECT_NE(second.SessionId, first.SessionId);
  sandbox.Control("seed", "value=5");
  WireClient again(sandbox);
  LogInByDevice(again, "phone-s1");
  EXPECT_EQ(again.Uid, first.Uid);
  EXPECT_NE(again.SessionId, first.SessionId);
}

TEST(SandboxAccounts, EmailAccountsLogInOnlyWithTheirPasswordHash) {
  SandboxProcess sandbox;
  WireClient owner(sandbox);
  LogInByDevice(owner, "phone-1");
  sandbox.Control("email", "uid=" + std::to_string(owner.Uid) + "&email=ann%40example.org&password=secret1");

  WireClient client(sandbox);
  std::optional<LoginData> info;
  EXPECT_EQ(EmailLogin(client, "ann@example.org", Hash("secret1"), &info), 1);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Uid, owner.Uid);
  EXPECT_EQ(info->Email, "ann@example.org");
  EXPECT_EQ(info->SessionId.value_or("").size(), 32u);

  // A wrong password and an unknown e-mail fail alike, with no login record to take over.
  for (auto [email, hash] : {std::pair{"ann@example.org", Hash("secret2")},
                             {"bob@example.org", Hash("secret1")},
                             {"ann@example.org", std::string("")}}) {
    EXPECT_EQ(EmailLogin(client, email, hash, &info), 0) << email;
    EXPECT_FALSE(info) << email;
  }
}

TEST(SandboxAccounts, BindingAndPasswordChangesTouchOnlyTheSessionsOwnAccount) {
  SandboxProcess sandbox;
  WireClient first(sandbox);
  LogInByDevice(first, "phone-2");
  WireClient second(sandbox);
  LogInByDevice(second, "phone-3");

  struct BindCase {
    WireClient* client;
    std::string email;
    std::string hash;
    int32_t status;
  };
  std::vector<BindCase> binds = {
      {&first, "cara@example.org", Hash("pass-one"), 1},
      {&second, "cara@example.org", Hash("pass-two"), -1},  // taken by the first account
      {&second, "no-at-sign.org", Hash("pass-two"), -3},
      {&second, "dan@example.org", "plain password", -2},  // only a hash is ever stored
      {&first, "cara@example.org", Hash("pass-one"), 1},   // binding again is harmless
  };
  for (const BindCase& bind : binds) {
    R_BindOrvaneAccount command;
    command.cEmail = bind.email;
    command.cPassword = bind.hash;
    bind.client->Send({&command});
    EXPECT_EQ(command.sStatus, bind.status) << bind.email;
  }

  // The second account cannot re-key the first one's e-mail, nor can anyone without the old password.
  auto change = [](WireClient& client, const std::string& email, const std::string& oldHash) {
    R_AccountChangePassword command;
    command.cEmail = email;
    command.cOldPassword = oldHash;
    command.cNewPassword = Hash("pass-new");
    client.Send({&command});
    return command.sStatus;
  };
  EXPECT_EQ(change(second, "cara@example.org", Hash("pass-one")), 0);
  EXPECT_EQ(change(first, "cara@example.org", Hash("wrong")), 0);
  WireClient anyone(sandbox);
  EXPECT_EQ(EmailLogin(anyone, "cara@example.org", Hash("pass-one")), 1);
  EXPECT_EQ(change(first, "cara@example.org", Hash("pass-one")), 0)
      << "the login above replaced this session";
  EXPECT_EQ(change(anyone, "cara@example.org", Hash("pass-one")), 1);
  EXPECT_EQ(EmailLogin(anyone, "cara@example.org", Hash("pass-one")), 0);
  EXPECT_EQ(EmailLogin(anyone, "cara@example.org", Hash("pass-new")), 1);
}

// Every byte the sandbox keeps in its data folder: the store, its log, whatever else.
std::string DataFolderBytes(const SandboxProcess& sandbox) {
  std::string bytes;
  for (const auto& entry : std::filesystem::directory_iterator(sandbox.DataDir())) {
    std::ifstream file(entry.path(), std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return bytes;
}

std::vector<std::string> StoredPasswords(const SandboxProcess& sandbox) {
  SQLite::Database db((sandbox.DataDir() / "sandbox.sqlite").string(), SQLite::OPEN_READONLY);
  SQLite::Statement query(db, "SELECT password_hash FROM accounts WHERE password_hash != '' ORDER BY uid");
  std::vector<std::string> stored;
  while (query.executeStep())
    stored.push_back(query.getColumn(0).getString());
  return stored;
}

TEST(SandboxAccounts, TheStoreKeepsNoPasswordHashAnyoneCouldLogInWith) {
  SandboxProcess sandbox;
  WireClient player(sandbox);
  LogInByDevice(player, "phone-7");
  R_BindOrvaneAccount bind;
  bind.cEmail = "eve@example.org";
  bind.cPassword = Hash("first-pass");
  player.Send({&bind});
  ASSERT_EQ(bind.sStatus, 1);
  R_AccountChangePassword change;
  change.cEmail = "eve@example.org";
  change.cOldPassword = Hash("first-pass");
  change.cNewPassword = Hash("second-pass");
  player.Send({&change});
  ASSERT_EQ(change.sStatus, 1);
  WireClient other(sandbox);
  LogInByDevice(other, "phone-8");
  sandbox.Control("email",
                  "uid=" + std::to_string(other.Uid) + "&email=fay%40example.org&password=third-pass");

  // Logins work with what the client sends; a retried login gets its kept reply.
  WireClient anyone(sandbox);
  EXPECT_EQ(EmailLogin(anyone, "eve@example.org", Hash("second-pass")), 1);
  EXPECT_EQ(EmailLogin(anyone, "eve@example.org", Hash("first-pass")), 0);
  EXPECT_EQ(EmailLogin(anyone, "fay@example.org", Hash("third-pass")), 1);

  const std::string bytes = DataFolderBytes(sandbox);
  for (const char* password : {"first-pass", "second-pass", "third-pass"}) {
    EXPECT_EQ(bytes.find(Hash(password)), std::string::npos) << password;
    EXPECT_EQ(bytes.find(password), std::string::npos) << password;
  }
  // Each account its own salt: the same password seals apart.
  std::vector<std::string> stored = StoredPasswords(sandbox);
  ASSERT_EQ(stored.size(), 2u);
  for (const std::string& seal : stored)
    EXPECT_TRUE(seal.starts_with("scrypt$")) << seal;
  EXPECT_NE(stored[0], stored[1]);
}

TEST(SandboxAccounts, AStoreWrittenBeforeSealingStillLogsIn) {
  SandboxProcess sandbox;
  WireClient player(sandbox);
  LogInByDevice(player, "phone-9");
  sandbox.Kill();
  {
    // As an older sandbox kept it: the client's hash as sent.
    SQLite::Database db((sandbox.DataDir() / "sandbox.sqlite").string(), SQLite::OPEN_READWRITE);
    SQLite::Statement update(db, "UPDATE accounts SET email = ?, password_hash = ? WHERE uid = ?");
    update.bind(1, "gus@example.org");
    update.bind(2, Hash("old-pass"));
    update.bind(3, player.Uid);
    ASSERT_EQ(update.exec(), 1);
  }
  sandbox.Start();

  WireClient client(sandbox);
  std::optional<LoginData> info;
  EXPECT_EQ(EmailLogin(client, "gus@example.org", Hash("old-pass"), &info), 1);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Uid, player.Uid);
  EXPECT_EQ(EmailLogin(client, "gus@example.org", Hash("other-pass")), 0);
  // The old row was sealed on opening, and its hash is gone from the files.
  EXPECT_EQ(DataFolderBytes(sandbox).find(Hash("old-pass")), std::string::npos);
  ASSERT_EQ(StoredPasswords(sandbox).size(), 1u);
  EXPECT_TRUE(StoredPasswords(sandbox)[0].starts_with("scrypt$"));
}

TEST(SandboxAccounts, GamesServiceIdsBindOnceAndLogIn) {
  SandboxProcess sandbox;
  WireClient client(sandbox);
  R_SocialIDCheck unknown;
  unknown.cSId = "gp-77";
  unknown.cSType = 2;
  client.Send({&unknown});
  EXPECT_EQ(unknown.sUid, 0);

  auto bind = [](WireClient& by, const char* name) {
    R_BindSocialAccount command;
    command.cSId = "gp-77";
    command.cSType = 2;
    command.cSAccount = name;
    by.Send({&command});
    return command.sStatus;
  };
  LogInByDevice(client, "phone-4");
  EXPECT_EQ(bind(client, "Player Seven"), 1);
  WireClient other(sandbox);
  LogInByDevice(other, "phone-5");
  EXPECT_EQ(bind(other, "Thief"), -1) << "bound to the first account";

  WireClient fresh(sandbox);
  R_SocialAccountLogin login;
  login.cSId = "gp-77";
  login.cSType = 2;
  fresh.Send({&login});
  EXPECT_EQ(login.sStatus, 1);
  ASSERT_TRUE(login.sInfo);
  EXPECT_EQ(login.sInfo->Uid, client.Uid);
  EXPECT_EQ(login.sInfo->SId, "gp-77");

  // The device check now names the bound games-service account.
  R_DeviceIDCheck check;
  check.cDevice_type = 2;
  check.cDevice_id = "phone-4";
  fresh.Send({&check});
  EXPECT_EQ(check.sGoogleplayAccount, "Player Seven");
}

TEST(SandboxAccounts, AnIdleSessionTimesOut) {
  SandboxProcess sandbox;
  WireClient client(sandbox);
  LogInByDevice(client, "phone-6");
  // Posts keep the session alive; half an hour without one ends it.
  sandbox.Control("clock", "skip=" + std::to_string(29 * 60 * 1000));
  R_GetBasicResources alive;
  client.Send({&alive});
  EXPECT_TRUE(alive.IsDone);
  sandbox.Control("clock", "skip=" + std::to_string(31 * 60 * 1000));

  R_HeartBeat beat;
  beat.cSessionId = client.SessionId;
  beat.cIsFirst = 2;
  beat.cOsType = 2;
  R_GetBasicResources late;
  client.Send({&beat, &late});
  EXPECT_EQ(beat.sStatus, 3);
  EXPECT_EQ(late.ResultFlag, 77778);
}

}  // namespace
}  // namespace sandbox_test
