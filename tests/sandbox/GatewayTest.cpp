#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "base/Crypto.h"
#include "base/Zlib.h"
#include "protocol/city/CityCommands.h"
#include "protocol/economy/ShopCommands.h"
#include "protocol/session/AccountCommands.h"
#include "protocol/session/BugReportCommands.h"
#include "protocol/session/HeartbeatCommands.h"
#include "protocol/session/ProfileCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "protocol/session/SystemCommands.h"
#include "support/SandboxProcess.h"

namespace sandbox_test {
namespace {

using namespace TorvProtocol;

constexpr int64_t kTimedOut = 77778;
constexpr int64_t kLoggedInElsewhere = 77773;

struct Login {
  int32_t sUid = 0;
  int32_t sNew = 0;
  Text sSessionId;
};

// A device login as the client makes it, taking over the session on success.
Login DeviceLogin(WireClient& client, const std::string& device, int32_t forceCreate = 0) {
  R_DeviceIDLogin login;
  login.cDevice_type = 2;
  login.cDevice_id = device;
  login.cDevice_id_renew = "";
  login.cForceCreate = forceCreate;
  EXPECT_EQ(client.Send({&login}).Status, 200);
  EXPECT_TRUE(login.IsDone);
  if (login.sUid > 0) {
    client.Uid = login.sUid;
    client.SessionId = login.sSessionId.value_or("");
  }
  return {login.sUid, login.sNew, login.sSessionId};
}

// The account that a device check names; 0 for none.
int32_t CheckDevice(WireClient& client, const std::string& device) {
  R_DeviceIDCheck check;
  check.cDevice_type = 2;
  check.cDevice_id = device;
  EXPECT_EQ(client.Send({&check}).Status, 200);
  return check.sUid;
}

void Beat(R_HeartBeat& beat, const WireClient& client) {
  beat.cSessionId = client.SessionId;
  beat.cIsFirst = 2;
  beat.cOsType = 2;
}

// A test names a newer game in the start-up parameters, and then the current one again. The relaunched client
// repeats its first serial, and is answered afresh: the start-up parameters are never a kept reply.
TEST(Sandbox, TheVersionControlChangesTheStartUpParameters) {
  SandboxProcess sandbox;
  WireClient client(sandbox);
  WireClient relaunched(sandbox);
  sandbox.Control("version", "game=910");
  R_GetParams newer;
  ASSERT_EQ(client.Send({&newer}).Status, 200);
  ASSERT_TRUE(newer.sParams);
  EXPECT_EQ(newer.sParams->GameVersion, "910");
  EXPECT_EQ(newer.sParams->CheckVersion, "909");  // untouched
  sandbox.Control("version", "game=908&check=911");
  R_GetParams current;
  ASSERT_EQ(relaunched.Send({&current}).Status, 200);
  ASSERT_TRUE(current.sParams);
  EXPECT_EQ(current.sParams->GameVersion, "908");
  EXPECT_EQ(current.sParams->CheckVersion, "911");
  EXPECT_EQ(sandbox.PostForm("/control/version", "").Status, 400);
}

TEST(Sandbox, FreshDeviceStartsWithPlainPostsAndLogsInToTheStarterAccount) {
  SandboxProcess sandbox;
  WireClient client(sandbox);

  R_GetParams params;
  R_DeviceIDCheck check;
  check.cDevice_type = 2;
  check.cDevice_id = "device-a";
  ASSERT_EQ(client.Send({&params, &check}).Status, 200);
  ASSERT_TRUE(params.IsDone && params.sParams);
  EXPECT_GT(std::stoi(params.sParams->CheckVersion.value()), 908);
  EXPECT_LE(std::stoi(params.sParams->GameVersion.value()), 908);
  EXPECT_TRUE(params.sParams->AssetDownloadPath.value().ends_with("/"));
  EXPECT_EQ(params.sParams->CheckServer, sandbox.Url() + "/gateway.php");
  ASSERT_TRUE(check.IsDone);
  EXPECT_EQ(check.sUid, 0);
  EXPECT_EQ(check.sGoogleplayAccount, "0");

  Login login = DeviceLogin(client, "device-a");
  EXPECT_GT(login.sUid, 0);
  EXPECT_EQ(login.sNew, 1);
  EXPECT_EQ(login.sSessionId.value_or("").size(), 32u);

  // From here on the posts are scrambled with the session.
  R_GetUserInfo info;
  info.cNickName = "";
  info.cLn = "EN";
  info.cOsType = "2";
  info.cPlatformId = "";
  info.cDeviceId = "device-a";
  R_GetBasicResources resources;
  R_GetMyBuildings buildings;
  R_HeartBeat beat;
  Beat(beat, client);
  auto result = client.Send({&info, &resources, &buildings, &beat});
  ASSERT_EQ(result.Status, 200);
  ASSERT_EQ(result.Elements.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(result.Elements[i]["o"], info.SerialId + int(i)) << "in order";
  EXPECT_TRUE(info.IsDone && resources.IsDone && buildings.IsDone && beat.IsDone);
  EXPECT_EQ(info.sGuideStep, 100);
  EXPECT_EQ(info.sIsFirstPvpSearch, 1);
  ASSERT_TRUE(resources.sRes);
  EXPECT_GT(resources.sRes->Gold, 0);
  ASSERT_TRUE(buildings.sBuildings);
  EXPECT_FALSE(buildings.sBuildings->empty());
  EXPECT_EQ(beat.sStatus, 1);

  // The device's next check names the account; its next login is the same account, not a new one.
  WireClient again(sandbox);
  EXPECT_EQ(CheckDevice(again, "device-a"), login.sUid);
  Login relogin = DeviceLogin(again, "device-a");
  EXPECT_EQ(relogin.sUid, login.sUid);
  EXPECT_EQ(relogin.sNew, 0);
  EXPECT_NE(relogin.sSessionId, login.sSessionId);

  // The first session has been replaced: its heartbeat says so in "Status", other commands fail.
  R_HeartBeat oldBeat;
  Beat(oldBeat, client);
  R_GetBasicResources oldResources;
  client.Send({&oldBeat, &oldResources});
  EXPECT_EQ(oldBeat.sStatus, 2);
  EXPECT_FALSE(oldResources.IsDone);
  EXPECT_EQ(oldResources.ResultFlag, 77773);
}

TEST(Sandbox, NewGameAndRenewedDeviceIds) {
  SandboxProcess sandbox;
  WireClient first(sandbox);
  int32_t original = DeviceLogin(first, "device-b").sUid;

  // Force-create makes a new account that takes the device over.
  WireClient second(sandbox);
  Login created = DeviceLogin(second, "device-b", 1);
  EXPECT_GT(created.sUid, original);
  EXPECT_EQ(created.sNew, 1);

  // A device whose id changed keeps its account under the new id.
  WireClient third(sandbox);
  R_DeviceIDLogin renewed;
  renewed.cDevice_type = 2;
  renewed.cDevice_id = "device-b";
  renewed.cDevice_id_renew = "device-b2";
  third.Send({&renewed});
  EXPECT_EQ(renewed.sUid, created.sUid);
  EXPECT_EQ(sandbox.Control("account", "uid=" + std::to_string(created.sUid))["DeviceId"], "device-b2");
}

TEST(Sandbox, LostReplyIsAnsweredAgainWithoutRunningTheCommandsTwice) {
  SandboxProcess sandbox;
  WireClient client(sandbox);

  // Before login: a retried device login with force-create makes one account, not two.
  sandbox.Control("fault", "kind=lose");
  R_DeviceIDLogin login;
  login.cDevice_type = 2;
  login.cDevice_id = "device-c";
  login.cDevice_id_renew = "";
  login.cForceCreate = 1;
  EXPECT_EQ(client.Send({&login}).Status, 503);
  EXPECT_FALSE(login.IsDone);
  ASSERT_EQ(client.Resend({&login}).Status, 200);
  ASSERT_TRUE(login.IsDone);
  client.Uid = login.sUid;
  client.SessionId = login.sSessionId.value();

  WireClient other(sandbox);
  EXPECT_EQ(DeviceLogin(other, "device-d", 1).sUid, login.sUid + 1) << "the lost login ran once";

  // Before login serials start at 1 in every run of a client, so a kept answer there expires: the same
  // post ten minutes later is a new login.
  sandbox.Control("clock", "skip=" + std::to_string(11 * 60 * 1000));
  R_DeviceIDLogin later;
  later.cDevice_type = 2;
  later.cDevice_id = "device-c";
  later.cDevice_id_renew = "";
  later.cForceCreate = 1;
  later.SerialId = login.SerialId;
  WireClient newRun(sandbox);
  newRun.Send({&later});
  EXPECT_EQ(later.sUid, login.sUid + 2);

  // After login: a notice is handed over once, by the beat whose reply was lost and then retried.
  sandbox.Control("notice", "uid=" + std::to_string(client.Uid) + "&nid=8");
  sandbox.Control("fault", "kind=lose");
  R_HeartBeat beat;
  Beat(beat, client);
  EXPECT_EQ(client.Send({&beat}).Status, 503);
  ASSERT_EQ(client.Resend({&beat}).Status, 200);
  ASSERT_TRUE(beat.sNotices);
  ASSERT_EQ(beat.sNotices->size(), 1u);
  EXPECT_EQ((*beat.sNotices)[0].NId, 8);
  R_HeartBeat next;
  Beat(next, client);
  client.Send({&next});
  ASSERT_TRUE(next.sNotices);
  EXPECT_TRUE(next.sNotices->empty());
}

TEST(Sandbox, ARelaunchedClientLogsInAfreshAndIsNotHandedItsLastRunsReplies) {
  SandboxProcess sandbox;
  WireClient client(sandbox);
  R_DeviceIDLogin login;
  login.cDevice_type = 2;
  login.cDevice_id = "device-r";
  login.cDevice_id_renew = "";
  login.cForceCreate = 0;
  ASSERT_EQ(client.Send({&login}).Status, 200);
  client.Uid = login.sUid;
  client.SessionId = login.sSessionId.value();
  R_HeartBeat beat;
  Beat(beat, client);
  ASSERT_EQ(client.Send({&beat}).Status, 200);

  // A minute later the app starts again: its serials start at 1 and its login is the same post.
  sandbox.Control("clock", "skip=" + std::to_string(60 * 1000));
  R_DeviceIDLogin again;
  again.cDevice_type = 2;
  again.cDevice_id = "device-r";
  again.cDevice_id_renew = "";
  again.cForceCreate = 0;
  again.SerialId = login.SerialId;
  WireClient newRun(sandbox);
  ASSERT_EQ(newRun.Send({&again}).Status, 200);
  EXPECT_EQ(again.sUid, login.sUid);
  ASSERT_TRUE(again.sSessionId);
  EXPECT_NE(*again.sSessionId, client.SessionId) << "a session of its own, not the last run's";
}

// The same post again, as a client whose reply was lost sends it.
WireClient::Result Retry(WireClient& client, TorvRequest& command) {
  command.IsDone = false;
  command.ResultFlag = 0;
  return client.Resend({&command});
}

// A kept answer serves a retry of its post. A session that a later login replaced, or that timed out, is
// retried by nobody once its last post is more than ten minutes old (the client gives up after three
// retries of 30 s): its kept answers go, and the same post is then answered as that session now stands.
TEST(Sandbox, TheRepliesOfEndedSessionsGoOnceNoRetryCanReachThem) {
  SandboxProcess sandbox;
  WireClient replaced(sandbox);
  ASSERT_EQ(replaced.LogIn("device-replaced"), 200);
  R_SetCityName first;
  first.cCHName = "Old Harbour";
  ASSERT_EQ(replaced.Send({&first}).Status, 200);
  WireClient idle(sandbox);
  ASSERT_EQ(idle.LogIn("device-idle"), 200);
  R_SetCityName idled;
  idled.cCHName = "Quiet Vale";
  ASSERT_EQ(idle.Send({&idled}).Status, 200);
  WireClient relaunched(sandbox);
  ASSERT_EQ(relaunched.LogIn("device-replaced"), 200);

  ASSERT_EQ(Retry(replaced, first).Status, 200);
  EXPECT_EQ(first.ResultFlag, 0) << "a retry soon after is answered as before";
  EXPECT_EQ(first.sStatus, 1);

  sandbox.Control("clock", "skip=" + std::to_string(11 * 60 * 1000));
  R_SetCityName live;
  live.cCHName = "New Harbour";
  ASSERT_EQ(relaunched.Send({&live}).Status, 200);
  ASSERT_EQ(Retry(replaced, first).Status, 200);
  EXPECT_EQ(first.ResultFlag, kLoggedInElsewhere) << "the replaced session's answers are gone";
  ASSERT_EQ(Retry(idle, idled).Status, 200);
  EXPECT_EQ(idled.ResultFlag, 0) << "a session eleven minutes quiet may still be retried";

  sandbox.Control("clock", "skip=" + std::to_string(20 * 60 * 1000));
  ASSERT_EQ(Retry(relaunched, live).Status, 200);
  EXPECT_EQ(live.ResultFlag, 0) << "the live session keeps its answers";
  sandbox.Control("clock", "skip=" + std::to_string(11 * 60 * 1000));
  ASSERT_EQ(Retry(idle, idled).Status, 200);
  EXPECT_EQ(idled.ResultFlag, kTimedOut) << "the answers of a session quiet for 31 minutes are gone";
}

TEST(Sandbox, KilledAndRestartedItKeepsEveryAnsweredCommand) {
  SandboxProcess sandbox;
  WireClient client(sandbox);
  Login login = DeviceLogin(client, "device-e");
  sandbox.Control("notice", "uid=" + std::to_string(client.Uid) + "&nid=6");
  R_HeartBeat beat;
  Beat(beat, client);
  ASSERT_EQ(client.Send({&beat}).Status, 200);

  sandbox.Restart();
  WireClient resumed(sandbox);
  resumed.Uid = client.Uid;
  resumed.SessionId = client.SessionId;
  // The session survived, and the beat answered before the kill is answered the same way again.
  R_HeartBeat again;
  Beat(again, resumed);
  again.SerialId = beat.SerialId;
  ASSERT_EQ(resumed.Send({&again}).Status, 200);
  ASSERT_TRUE(again.sNotices);
  ASSERT_EQ(again.sNotices->size(), 1u);
  EXPECT_EQ((*again.sNotices)[0].NId, 6);
  WireClient check(sandbox);
  EXPECT_EQ(DeviceLogin(check, "device-e").sUid, login.sUid);
}

TEST(Sandbox, AFaultAimedAtACommandStrikesOnlyThePostsThatHoldIt) {
  SandboxProcess sandbox;
  WireClient client(sandbox);
  DeviceLogin(client, "device-k");
  const std::string beatCmd = std::to_string(R_HeartBeat::kCmdId);

  sandbox.Control("fault", "kind=refuse&count=1&cmd=" + beatCmd);
  R_GetBasicResources resources;
  EXPECT_EQ(client.Send({&resources}).Status, 200) << "a post without the command is not refused";
  R_HeartBeat refused;
  Beat(refused, client);
  EXPECT_EQ(client.Send({&refused}).Status, 503);
  EXPECT_EQ(client.Resend({&refused}).Status, 200) << "the fault struck once";

  // Killed once the batch is kept: the process ends without an answer, and once restarted it answers the
  // same post from what it kept, handing the notice over once.
  sandbox.Control("notice", "uid=" + std::to_string(client.Uid) + "&nid=6");
  sandbox.Control("fault", "kind=kill&count=1&cmd=" + beatCmd);
  R_HeartBeat killed;
  Beat(killed, client);
  EXPECT_NE(client.Send({&killed}).Status, 200);
  EXPECT_FALSE(killed.IsDone);
  sandbox.Restart();
  ASSERT_EQ(client.Resend({&killed}).Status, 200);
  ASSERT_TRUE(killed.sNotices);
  ASSERT_EQ(killed.sNotices->size(), 1u);
  EXPECT_EQ((*killed.sNotices)[0].NId, 6);
  R_HeartBeat next;
  Beat(next, client);
  client.Send({&next});
  ASSERT_TRUE(next.sNotices);
  EXPECT_TRUE(next.sNotices->empty()) << "the killed beat ran once";
}

TEST(Sandbox, EachCommandIsAnsweredInOrderAndFailuresStayWithTheirCommand) {
  SandboxProcess sandbox;
  WireClient client(sandbox);

  // Before login only the start-up and login commands run.
  R_GetBasicResources early;
  R_GetServerTime time;
  client.Send({&early, &time});
  EXPECT_EQ(early.ResultFlag, 77778);
  EXPECT_TRUE(time.IsDone);

  DeviceLogin(client, "device-f");
  R_OpenCardCrate unhandled;  // in the protocol, but no handler: the shop offers no card crate
  unhandled.cId = 1;
  R_GetBasicResources resources;
  auto result = client.Send({&unhandled, &resources});
  ASSERT_EQ(result.Status, 200);
  EXPECT_EQ(result.Elements[0]["r"], 404);
  EXPECT_TRUE(resources.IsDone) << "the command after a failing one still runs";

  // An injected result code strikes one command; the rest of the batch applies.
  sandbox.Control("fault", "kind=result&cmd=430001&code=77778");
  R_HeartBeat beat;
  Beat(beat, client);
  R_GetBasicResources after;
  client.Send({&beat, &after});
  EXPECT_EQ(beat.ResultFlag, 77778);
  EXPECT_TRUE(after.IsDone);
}

TEST(Sandbox, GarbageIsRefusedAndChangesNothing) {
  SandboxProcess sandbox;
  WireClient client(sandbox);
  R_DeviceIDLogin login;
  login.cDevice_type = 2;
  login.cDevice_id = "device-g";
  login.cDevice_id_renew = "";
  std::string form = client.Form({&login});
  std::string json = R"({"u":0,"t":1,"s":"","d":[{"o":1,"c":"370001","p":{}}]})";
  std::string deep(200, '[');
  // Well formed and signed: only its size is wrong.
  std::string padded = R"({"u":0,"t":0,"s":"","d":[]})" + std::string(5 << 20, ' ');

  struct Case {
    const char* what;
    std::string body;
    int status;
  };
  std::vector<Case> cases = {
      {"not a form", "garbage", 400},
      {"no signature", "u=0&data=" + UrlEncode(json), 400},
      {"wrong signature", form.substr(0, form.size() - 4) + "0000", 403},
      {"not JSON", "u=0&data=oops&k=" + base::Md5Hex("oops"), 400},
      {"too deep", "u=0&data=" + deep + "&k=" + base::Md5Hex(deep), 400},
      {"count is wrong",
       "u=0&data=" + UrlEncode(R"({"u":0,"t":2,"s":"","d":[]})") +
           "&k=" + base::Md5Hex(R"({"u":0,"t":2,"s":"","d":[]})"),
       400},
      {"scrambled without a session", "u=5&data=AAAA&k=" + base::Md5Hex("AAAAnone"), 403},
      {"under the limit",
       "u=0&data=" + UrlEncode(padded.substr(0, 1 << 20)) + "&k=" + base::Md5Hex(padded.substr(0, 1 << 20)),
       200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sandbox.PostForm("/gateway.php", c.body).Status, c.status) << c.what;

  // The refused posts created no account for the device.
  EXPECT_EQ(CheckDevice(client, "device-g"), 0);

  // Parameters of the wrong shape fail their command alone.
  std::string bad = R"({"u":0,"t":1,"s":"","d":[{"o":9,"c":"370008","p":{"Device_id":7}}]})";
  auto reply = sandbox.PostForm("/gateway.php", "u=0&data=" + UrlEncode(bad) + "&k=" + base::Md5Hex(bad));
  ASSERT_EQ(reply.Status, 200);
  Json elements = Json::parse(base::ZlibInflate(reply.Body));
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]["o"], 9);
  EXPECT_EQ(elements[0]["r"], 400);
}

// A raw HTTP exchange on a connection of its own: the first request, and once its whole answer is in, the
// second on the same connection. What came back until the sandbox closed the connection, or "" when it
// stays open and silent past a generous limit.
std::string RawExchange(const SandboxProcess& sandbox, const std::string& first, const std::string& second) {
  const int port = std::stoi(sandbox.Url().substr(sandbox.Url().rfind(':') + 1));
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      send(fd, first.data(), first.size(), MSG_NOSIGNAL) != ssize_t(first.size())) {
    close(fd);
    return answer;
  }
  bool secondSent = false;
  constexpr int kLimitMs = 10000;
  pollfd wait{fd, POLLIN, 0};
  while (poll(&wait, 1, kLimitMs) == 1) {
    char chunk[4096];
    const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) break;  // closed
    answer.append(chunk, size_t(got));
    const size_t head = answer.find("\r\n\r\n");
    const size_t length = answer.find("Content-Length: ");
    if (!secondSent && head != std::string::npos && length != std::string::npos &&
        answer.size() >= head + 4 + std::stoul(answer.substr(length + 16))) {
      secondSent = true;
      send(fd, second.data(), second.size(), MSG_NOSIGNAL);
    }
  }
  close(fd);
  return answer;
}

// A post that declares a body over the limit is answered 413 at once, without its body being read, and the
// connection, on which that body would still stand, is closed: a request after it there gets no answer.
TEST(Sandbox, APostDeclaringTooLargeABodyIsAnswered413AndItsConnectionClosed) {
  SandboxProcess sandbox;
  const std::string page = "GET /pages/help.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const std::string kept = RawExchange(
      sandbox, page, "GET /pages/help.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(kept.find("HTTP/1.1 200 "), 0u) << kept;
  EXPECT_NE(kept.find("HTTP/1.1 200 ", 1), std::string::npos) << "an ordinary connection is kept: " << kept;

  const std::string answer = RawExchange(sandbox,
                                         "POST /gateway.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                         "application/x-www-form-urlencoded\r\nContent-Length: " +
                                             std::to_string((4 << 20) + 1) + "\r\n\r\n",
                                         page);
  EXPECT_EQ(answer.find("HTTP/1.1 413 "), 0u) << answer;
  EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
  EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << "closed after the answer: " << answer;
  EXPECT_EQ(sandbox.Get("/pages/help.html").Status, 200) << "the sandbox serves on";
}

TEST(Sandbox, ArchivesAreServedFromTheirFolderOnly) {
  char pattern[] = "/tmp/torv-sandbox-archives-XXXXXX";
  std::filesystem::path archives = mkdtemp(pattern);
  std::filesystem::create_directories(archives / "sub");
  {
    std::ofstream(archives / "android_bundle_info_3f2a.txt") << R"({"BundleInfo":[]})";
    std::ofstream(archives / "sub" / "city.zip") << "zip bytes";
  }
  SandboxProcess sandbox({"--archives", archives.string()});
  WireClient client(sandbox);
  R_GetParams params;
  client.Send({&params});
  ASSERT_TRUE(params.sParams);
  EXPECT_EQ(params.sParams->AndroidBundleInfoHash, "_3f2a");

  std::string base = "/archives/";
  EXPECT_EQ(sandbox.Get(base + "android_bundle_info_3f2a.txt").Body, R"({"BundleInfo":[]})");
  EXPECT_EQ(sandbox.Get(base + "sub/city.zip").Body, "zip bytes");
  EXPECT_EQ(sandbox.Get(base + "missing.zip").Status, 404);
  for (const char* path :
       {"../sandbox.sqlite", "sub/../../x", "%2e%2e/sandbox.sqlite", "sub/%2E%2E/%2E%2E/x"}) {
    int status = sandbox.Get(base + path).Status;
    EXPECT_TRUE(status == 400 || status == 404) << path << " gave " << status;
    EXPECT_NE(status, 200) << path;
  }
  std::filesystem::remove_all(archives);
}

// A bug report is told on standard error only once its batch is kept: a batch whose commit fails keeps no
// report and tells of none; sent again, it is kept and told once.
TEST(Sandbox, ABugReportIsLoggedOnlyOnceItsBatchIsCommitted) {
  SandboxProcess sandbox({}, true);
  WireClient client(sandbox);
  sandbox.Control("fault", "kind=commit");
  R_ReportBug report;
  report.cBug = "the gauge froze";
  EXPECT_EQ(client.Send({&report}).Status, 500);
  EXPECT_TRUE(sandbox.Control("bugs").empty());
  EXPECT_EQ(sandbox.Log().find("the gauge froze"), std::string::npos) << sandbox.Log();

  ASSERT_EQ(client.Resend({&report}).Status, 200);
  EXPECT_EQ(sandbox.Control("bugs").size(), 1u);
  const std::string log = sandbox.Log();
  const std::string told = "bug report from account 0:\nthe gauge froze\n";
  const size_t at = log.find(told);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find("the gauge froze", at + told.size()), std::string::npos) << "told once";

  // What anyone may send reaches the terminal without its control characters.
  R_ReportBug escape;
  escape.cBug = "red\x1b[31m\rline";
  ASSERT_EQ(client.Send({&escape}).Status, 200);
  EXPECT_NE(sandbox.Log().find("red\\x1b[31m\\x0dline\n"), std::string::npos) << sandbox.Log();
  EXPECT_EQ(sandbox.Log().find('\x1b'), std::string::npos);
  EXPECT_EQ(sandbox.Control("bugs")[1]["text"], "red\x1b[31m\rline") << "kept as sent";
}

TEST(Sandbox, BugReportsAreKeptWithTheirAccount) {
  SandboxProcess sandbox;
  WireClient client(sandbox);
  R_ReportBug early;
  early.cBug = "before login";
  client.Send({&early});
  DeviceLogin(client, "device-h");
  R_ReportBug late;
  late.cBug = "after login";
  client.Send({&late});

  Json bugs = sandbox.Control("bugs");
  ASSERT_EQ(bugs.size(), 2u);
  EXPECT_EQ(bugs[0]["uid"], 0);
  EXPECT_EQ(bugs[0]["text"], "before login");
  EXPECT_EQ(bugs[1]["uid"], client.Uid);
  EXPECT_EQ(bugs[1]["text"], "after login");
}

}  // namespace
}  // namespace sandbox_test
