// The network engine against a real sandbox, over HTTP.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/GameTime.h"
#include "net/NetTestSupport.h"
#include "net/accounts/AccountManager.h"
#include "protocol/session/AccountCommands.h"
#include "protocol/session/ResourceCommands.h"
#include "protocol/session/SystemCommands.h"
#include "support/SandboxProcess.h"

namespace {

using namespace TorvProtocol;
using Json = nlohmann::ordered_json;
using eState = NetworkEngine::eState;

// Drives the engine against a sandbox process. A login's callback stores the new session in a
// member, and LogIn makes the engine read that member through a function. A test can therefore
// swap the session later by assigning to it, without installing a new source.
class Gateway : public net_test::NetFixture {
 protected:
  Gateway() {
    UseGateway(sandbox.Url());
    // Made first, so that the session source it installs is the one the tests replace: a notice's profile
    // request reads the player's name from it.
    AccountManager::instance();
  }

  // Only queues the login; the caller has to pump until the answer arrives. Each answer overwrites
  // the session, including a second login of the same device. A reply without a session id stores
  // an empty one, which LogIn then rejects through IsLoggedIn(). The returned request lets a test
  // read the uid and whether it is done.
  std::shared_ptr<R_DeviceIDLogin> DeviceLogin(const std::string& device, int forceCreate = 0) {
    auto login = std::make_shared<R_DeviceIDLogin>([this](TorvRequest& reply) {
      ++logins;
      auto& answer = dynamic_cast<R_DeviceIDLogin&>(reply);
      session = GatewaySession::Of(answer.sUid, answer.sSessionId.value_or(""));
    });
    login->cDevice_type = 2;
    login->cDevice_id = device;
    login->cDevice_id_renew = "";
    login->cForceCreate = forceCreate;
    login->cSType = 2;
    engine.AddGameRequest(login, true);
    return login;
  }
  // The source is installed only after the answer has filled the session, so the engine never
  // signs with a half-made login here.
  void LogIn(const std::string& device) {
    DeviceLogin(device);
    ASSERT_TRUE(PumpUntilIdle());
    ASSERT_TRUE(session.IsLoggedIn());
    engine.SetSessionSource([this] { return session; });
  }
  // The JSON of every batch the engine posted, as its log shows it.
  std::vector<Json> LoggedBatches() const {
    std::vector<Json> batches;
    for (const auto& line : log.Lines()) {
      size_t at = line.text.find("requestStringData=");
      // Bug reports are logged in the same form. Leaving them out keeps the indices and counts of
      // the tests to game batches.
      if (line.text.find("\"260001\"") != std::string::npos) continue;
      // 18 is the length of "requestStringData=", so parsing starts at the first character of the
      // JSON and takes the rest of the line.
      if (at != std::string::npos) batches.push_back(Json::parse(line.text.substr(at + 18)));
    }
    return batches;
  }

  // As a member it is constructed before the constructor body runs, which needs its address.
  sandbox_test::SandboxProcess sandbox;
  GatewaySession session;
  int logins = 0;
};

TEST_F(Gateway, CommandsOfOneFrameShareABatchAndALaterOneWaitsForTheNext) {
  int answered = 0;
  auto count = [&](TorvRequest&) { ++answered; };
  engine.AddGameRequest(std::make_shared<R_GetServerTime>(count), true);
  engine.AddGameRequest(std::make_shared<R_GetParams>(count), true);
  // A null request is ignored and uses up no serial: the batch still holds two commands, and the
  // next command gets serial 3.
  engine.AddGameRequest(nullptr, true);
  Frame();
  EXPECT_EQ(engine.GetState(), eState::WaitingCombinedResponse);
  // The engine is now waiting for the combined reply, so another update must not post the batch
  // again.
  engine.Update();  // a second driver in the same frame
  EXPECT_EQ(Posts(), 1);
  auto late = std::make_shared<R_GetServerTime>(count);
  // Queued while the first batch is out, so it can't join it. The reply alone does not release it
  // either: the post count stays at 1 until the interval between batches has passed.
  engine.AddGameRequest(late, true);
  Frame();  // the reply of the first batch
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(Posts(), 1);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(answered, 3);

  std::vector<Json> batches = LoggedBatches();
  ASSERT_EQ(batches.size(), 2u);
  // "t" is the number of commands in "d".
  EXPECT_EQ(batches[0]["t"], 2);
  EXPECT_EQ(batches[0]["d"][0]["o"], 1);
  EXPECT_EQ(batches[0]["d"][1]["c"], "110002");
  EXPECT_EQ(batches[1]["d"][0]["o"], late->SerialId);
  EXPECT_EQ(late->SerialId, 3);
}

// Stop() holds the queue back but still accepts commands; Start() is what empties it. The dropped
// command had already taken serial 1, so the one queued after the restart gets 2.
TEST_F(Gateway, AStoppedEngineKeepsItsQueueUntilStartDropsIt) {
  engine.Stop();
  engine.AddGameRequest(std::make_shared<R_GetServerTime>(), true);
  Pump(30);
  EXPECT_EQ(Posts(), 0);
  EXPECT_EQ(engine.TorvRequests().size(), 1u);
  engine.Start();
  EXPECT_TRUE(engine.TorvRequests().empty());
  auto time = std::make_shared<R_GetServerTime>();
  engine.AddGameRequest(time, true);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_TRUE(time->IsDone);
  EXPECT_EQ(time->SerialId, 2) << "serials go on across a restart";
}

TEST_F(Gateway, ALoggedInClientIsScrambledAndSigned) {
  LogIn("device-scrambled");
  auto resources = std::make_shared<R_GetBasicResources>();
  engine.AddGameRequest(resources, true);
  ASSERT_TRUE(PumpUntilIdle());
  // The sandbox answers a command that needs a login only to a post signed and scrambled with the session.
  EXPECT_TRUE(resources->IsDone);
  EXPECT_EQ(resources->ResultFlag, 0);
  EXPECT_TRUE(resources->sRes);
  EXPECT_FALSE(engine.ShownErrorBox());
}

// A connection that can't be made is tried four times in all. The engine then drops its queue,
// hides the waiting hint and stays in DataError, where newly queued commands are held.
TEST_F(Gateway, WithTheServerDownFourPostsEndInTheNoNetworkBox) {
  sandbox.Kill();
  engine.AddGameRequest(std::make_shared<R_GetServerTime>(), true);
  ASSERT_TRUE(PumpUntil([&] { return engine.CombinedRetryTimes() == 1; }));
  EXPECT_TRUE(engine.IsWaitingHintShown());
  // Each new post leaves half a second after the one before.
  std::vector<float> postedAt;
  ASSERT_TRUE(PumpUntil([&] {
    // The condition runs at every pump and so doubles as a recorder. With the list empty it waits
    // for the second post, with one entry for the third, and so on: the first post is not noted,
    // and four posts give three times.
    if (Posts() > int(postedAt.size()) + 1) postedAt.push_back(now);
    return engine.GetState() == eState::DataError;
  }));
  ASSERT_EQ(postedAt.size(), 3u);
  // Compares the third and fourth posts. Posts can leave only on a frame, hence the tolerance of
  // two frames, about 0.07 s.
  EXPECT_NEAR(postedAt[2] - postedAt[1], 0.5f, 2 * kFrame);
  EXPECT_EQ(Posts(), 4);
  ASSERT_TRUE(engine.ShownErrorBox());
  EXPECT_EQ(engine.ShownErrorBox()->Title, "Network Error");
  EXPECT_EQ(engine.ShownErrorBox()->Text, "No Network Connection");
  EXPECT_FALSE(engine.IsWaitingHintShown());
  EXPECT_TRUE(engine.TorvRequests().empty());

  // Nothing more leaves until the reboot; the box's OK reports it.
  engine.AddGameRequest(std::make_shared<R_GetServerTime>(), true);
  Pump(30);
  EXPECT_EQ(Posts(), 4);
  // Confirming the box is what sends the event; its first field carries the title of the box.
  engine.ShownErrorBox()->OnOk();
  ASSERT_FALSE(analytics.Events().empty());
  EXPECT_EQ(analytics.Events().back().name, "SYS_Reboot");
  EXPECT_EQ(std::get<std::string>(analytics.Events().back().fields.at(0).second), "Network Error");
}

TEST_F(Gateway, RefusedPostsAreRetriedThenTheFailureIsReportedOnce) {
  // Exactly four refusals use up the four tries. The bug report that follows is the fifth request
  // and gets through, so the sandbox can list it.
  sandbox.Control("fault", "kind=refuse&count=4");
  engine.AddGameRequest(std::make_shared<R_GetServerTime>(), true);
  ASSERT_TRUE(PumpUntil([&] { return engine.GetState() == eState::DataError; }));
  EXPECT_EQ(Posts(), 4);
  EXPECT_EQ(engine.ShownErrorBox()->Text, "No Network Connection");
  ASSERT_TRUE(PumpUntil([&] { return engine.BugReportsInFlight() == 0; }));
  Pump(5);
  Json bugs = sandbox.Control("bugs");
  ASSERT_EQ(bugs.size(), 1u);
  EXPECT_EQ(bugs[0]["text"], "id:0 content:HTTP status 503");
}

// The fault hits one of two commands in the same batch. The other is applied as usual; the failing
// one keeps its callback from running, and ErrorCmdId records it as the cause of the box.
TEST_F(Gateway, AResultCodeOpensItsBoxAndTheOtherElementsStillApply) {
  LogIn("device-timed-out");
  sandbox.Control("fault", "kind=result&cmd=130001&code=77778");
  bool timeAnswered = false;
  bool resourcesAnswered = false;
  engine.AddGameRequest(std::make_shared<R_GetServerTime>([&](TorvRequest&) { timeAnswered = true; }), true);
  engine.AddGameRequest(
      std::make_shared<R_GetBasicResources>([&](TorvRequest&) { resourcesAnswered = true; }), true);
  ASSERT_TRUE(PumpUntil([&] { return engine.GetState() == eState::DataError; }));
  EXPECT_TRUE(timeAnswered);
  EXPECT_FALSE(resourcesAnswered);
  EXPECT_EQ(engine.ShownErrorBox()->Title, "Warning");
  EXPECT_EQ(engine.ShownErrorBox()->Text, "Session Timed Out");
  EXPECT_EQ(engine.ErrorCmdId, 130001);
  EXPECT_TRUE(engine.TorvRequests().empty());
  EXPECT_FALSE(engine.IsHeartBeatEnabled());
}

// The sandbox carries out the post but its reply never arrives, so the client has to send it
// again. That is harmless only because the retry repeats the same serials, by which the work is
// not done twice.
TEST_F(Gateway, ALostReplyIsRetriedUnderItsSerialAndRunsOnce) {
  sandbox.Control("fault", "kind=lose");
  auto login = DeviceLogin("device-lost", 1);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(login->IsDone);
  std::vector<Json> batches = LoggedBatches();
  ASSERT_EQ(batches.size(), 2u);
  // The whole command list is compared, serials and parameters included. A retry that took a new
  // serial would differ here.
  EXPECT_EQ(batches[0]["d"], batches[1]["d"]);
  // An answer sets the retry count back to zero, so the next failure has all its tries again.
  EXPECT_EQ(engine.CombinedRetryTimes(), 0);

  // The next account made is the next uid: the lost login made one account, not two.
  int32_t first = login->sUid;
  DeviceLogin("device-other", 1);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(session.Uid, first + 1);

  // Logged in: the beat whose reply was lost hands its notice over once, so one system message is asked.
  engine.SetSessionSource([this] { return session; });
  sandbox.Control("notice", "uid=" + std::to_string(session.Uid) + "&nid=1");
  sandbox.Control("fault", "kind=lose");
  engine.StartHeartBeat();
  ASSERT_TRUE(PumpUntilIdle());
  // 480 frames are 16 s, just past the 15 s of idleness after which a beat is due.
  Pump(16 * 30);  // and the next beat
  ASSERT_TRUE(PumpUntilIdle());
  int beats = 0;
  int messages = 0;
  for (const Json& batch : LoggedBatches()) {
    // Looks at the first command of a batch only, which is enough here because no batch puts a
    // beat or a message behind another command.
    beats += batch["d"][0]["c"] == "430001" ? 1 : 0;
    messages += batch["d"][0]["c"] == "450001" ? 1 : 0;
  }
  EXPECT_EQ(beats, 3) << "a lost beat, its retry and the next beat";
  EXPECT_EQ(messages, 1);
}

// Follows one session through its life: no beat without a login, a first beat at once, later ones
// after 15 s of idleness, and the end when another login takes the account over.
TEST_F(Gateway, HeartbeatsKeepTheSessionAndBringNotices) {
  engine.StartHeartBeat();
  EXPECT_TRUE(engine.TorvRequests().empty()) << "no beat before login";

  LogIn("device-beating");
  engine.StartHeartBeat();
  ASSERT_EQ(engine.TorvRequests().size(), 1u);
  EXPECT_EQ(engine.TorvRequests().front()->CmdId, 430001);
  ASSERT_TRUE(PumpUntilIdle());

  // Idle for 15 s: the next beat, which brings the notices of a system message and of changed user data.
  sandbox.Control("notice", "uid=" + std::to_string(session.Uid) + "&nid=1");
  sandbox.Control("notice", "uid=" + std::to_string(session.Uid) + "&nid=8");
  size_t before = LoggedBatches().size();
  // 435 frames bring the clock to 14.5 s without a beat. The next wait allows 60 frames, or 2 s,
  // so the beat has to fall around the 15 s mark. Two batches are expected: the beat itself and
  // the commands that its two notices call for.
  Pump(int(14.5f * 30));
  EXPECT_EQ(LoggedBatches().size(), before);
  ASSERT_TRUE(PumpUntil([&] { return LoggedBatches().size() == before + 2; }, 60));
  std::vector<Json> batches = LoggedBatches();
  // "IsFirst" is 2 on an ordinary later beat and becomes 3 on the one that marks an online minute.
  EXPECT_EQ(batches[before]["d"][0]["p"]["IsFirst"], 2);
  ASSERT_EQ(batches[before + 1]["d"].size(), 2u);
  EXPECT_EQ(batches[before + 1]["d"][0]["c"], "450001");
  EXPECT_EQ(batches[before + 1]["d"][1]["c"], "120001");

  // A minute of server time later the beat marks the online minute.
  GameTime::SetServerTime(int32_t(GameTime::GetSecTime() + 61));
  ASSERT_TRUE(PumpUntil([&] { return LoggedBatches().size() == before + 3; }, 20 * 30));
  EXPECT_EQ(LoggedBatches().back()["d"][0]["p"]["IsFirst"], 3);
  // The server time is static state shared with other tests, so the 61 seconds added above are
  // taken off again.
  GameTime::SetServerTime(int32_t(GameTime::GetSecTime() - 61));

  // Another login of the same account replaces the session: the beat says so and the heartbeat stops.
  GatewaySession mine = session;
  // The second login's callback overwrites the session with the new one. Putting the saved session
  // back makes the engine beat with the one that has just been replaced, as the first device
  // would.
  DeviceLogin("device-beating");
  ASSERT_TRUE(PumpUntilIdle());
  session = mine;
  ASSERT_TRUE(PumpUntil([&] { return engine.ShownErrorBox().has_value(); }, 20 * 30));
  EXPECT_EQ(engine.ShownErrorBox()->Title, "Network Error");
  EXPECT_EQ(engine.ShownErrorBox()->Text,
            "Your account is logged on other devices, pls change your account!");
  EXPECT_FALSE(engine.IsHeartBeatEnabled());
  // This box leaves the engine idle rather than in DataError; only the heartbeat is switched off.
  EXPECT_EQ(engine.GetState(), eState::Idle);
}

// Commands queued with false wait for the half-second interval. Since they keep the client from
// ever being idle, the 15 s rule never applies and the two-minute limit alone brings the second
// beat.
TEST_F(Gateway, UnhurriedCommandsLeaveEveryHalfSecondAndABusyClientStillBeatsEveryTwoMinutes) {
  LogIn("device-busy");
  engine.StartHeartBeat();
  ASSERT_TRUE(PumpUntilIdle());
  float started = now;
  // Searches every command of each batch, because under this load a beat can share a batch with
  // others and need not come first.
  auto beats = [&] {
    int count = 0;
    for (const Json& batch : LoggedBatches()) {
      for (const Json& command : batch["d"])
        count += command["c"] == "430001" ? 1 : 0;
    }
    return count;
  };
  ASSERT_EQ(beats(), 1);
  int postsBefore = Posts();
  // Something is queued at every pump, so the queues are never empty when the beat is judged.
  auto busyUntil = [&](float seconds) {
    while (now - started < seconds) {
      engine.AddGameRequest(std::make_shared<R_GetServerTime>(), false);
      Frame();
    }
  };
  busyUntil(10);
  // A batch at the first pump at least 0.5 s after the one before.
  EXPECT_GE(Posts() - postsBefore, 18);
  // Half a second is 15 frames, so 10 s allow 20 batches at most. If rounding in the clock pushes
  // a batch to the 16th frame, 300 frames still give 18, the lower limit.
  EXPECT_LE(Posts() - postsBefore, 20);
  // The second beat has to fall between 119.5 s and 121 s after the start, so both sides of the
  // two-minute limit are checked.
  busyUntil(119.5f);
  EXPECT_EQ(beats(), 1);
  busyUntil(121);
  EXPECT_EQ(beats(), 2);
}

// Produces each kind of output first: log lines of a login and a beat, the report on a garbled
// reply, a report sent by hand and the event of the box. It then searches all of them for both
// secrets.
TEST_F(Gateway, NoLogLineReportOrEventHoldsASessionOrDeviceId) {
  LogIn("device-secret-7f3e");
  engine.StartHeartBeat();
  ASSERT_TRUE(PumpUntilIdle());
  sandbox.Control("fault", "kind=garble");
  engine.AddGameRequest(std::make_shared<R_GetBasicResources>(), true);
  ASSERT_TRUE(PumpUntil([&] { return engine.GetState() == eState::DataError; }));
  EXPECT_EQ(engine.ShownErrorBox()->Text.substr(0, 20), "Response data error:");
  ASSERT_TRUE(PumpUntil([&] { return engine.BugReportsInFlight() == 0; }));
  engine.SendBugReport("a report of its own");
  ASSERT_TRUE(PumpUntil([&] { return engine.BugReportsInFlight() == 0; }));
  engine.ShownErrorBox()->OnOk();

  Json bugs = sandbox.Control("bugs");
  ASSERT_EQ(bugs.size(), 2u);
  int unreadable = 0;
  for (const Json& bug : bugs)
    unreadable += bug["text"].get<std::string>().starts_with("id:0 content:") ? 1 : 0;
  EXPECT_EQ(unreadable, 1) << "the unreadable reply is reported by its length";
  // With nothing captured the loops below would pass without having checked a line.
  ASSERT_FALSE(log.Lines().empty());
  for (const std::string& secret : {session.SessionId, std::string("device-secret-7f3e")}) {
    for (const auto& line : log.Lines())
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    for (const Json& bug : bugs)
      EXPECT_EQ(bug["text"].get<std::string>().find(secret), std::string::npos);
    for (const auto& event : analytics.Events()) {
      for (const auto& [key, value] : event.fields) {
        // Event fields can hold several types; only text fields can contain one of these strings,
        // so the others are passed over.
        if (auto* text = std::get_if<std::string>(&value)) {
          EXPECT_EQ(text->find(secret), std::string::npos);
        }
      }
    }
  }
}

}  // namespace
