// How a batch ends when the reply is not what it should be: a gateway that answers one fixed reply.
#include <gtest/gtest.h>

#include "base/Zlib.h"
#include "net/NetTestSupport.h"
#include "platform/LocalHttpServer.h"
#include "protocol/session/SystemCommands.h"

namespace {

using namespace TorvProtocol;
using eState = NetworkEngine::eState;

// Runs two identical commands against canned replies and counts their callbacks apart, so a test
// can tell which element of a batch was applied. The callbacks write to members, which therefore
// have to outlive the engine's hold on the requests.
class Failure : public net_test::NetFixture {
 protected:
  // Queues two commands (serials 1 and 2) against a gateway that answers every post with the reply.
  void SendTwoAgainst(const LocalHttpServer& server) {
    UseGateway(server.Url(""));
    first = std::make_shared<R_GetServerTime>([this](TorvRequest&) { ++firstCalls; });
    second = std::make_shared<R_GetServerTime>([this](TorvRequest&) { ++secondCalls; });
    engine.AddGameRequest(first, true);
    engine.AddGameRequest(second, true);
  }
  // The limit counts pumps, so a batch that never reaches DataError makes the test fail instead of
  // hang.
  bool PumpUntilDataError() {
    return PumpUntil([&] { return engine.GetState() == eState::DataError; }, 100);
  }
  // Falls back to a fixed text when no box is open, so a comparison fails with readable output
  // rather than reading an empty optional.
  std::string BoxText() const { return engine.ShownErrorBox() ? engine.ShownErrorBox()->Text : "(no box)"; }

  std::shared_ptr<R_GetServerTime> first, second;
  int firstCalls = 0;
  int secondCalls = 0;
};

// Leaves the third field of the reply at its default; the tests that need a silent server set it
// to true.
LocalHttpServer::Reply Compressed(const std::string& json) {
  return {200, base::ZlibCompress(json)};
}

// Each element is applied on its own. Serial 1 fails to read, so its callback is skipped and the
// box takes its serial, its command and code 401. Serial 2 is applied at its first mention and is
// no longer waiting at the second.
TEST_F(Failure, AnUnreadableElementEndsInTheUnreadableBoxAfterTheOthersApply) {
  // Serial 1's "SvrTime" is a number where text belongs; serial 2 is named twice.
  LocalHttpServer server(Compressed(
      R"([{"o":1,"r":0,"d":{"SvrTime":5}},{"o":2,"r":0,"d":{"SvrTime":"9"}},{"o":2,"r":0,"d":{"SvrTime":"9"}}])"));
  SendTwoAgainst(server);
  ASSERT_TRUE(PumpUntilDataError());
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(secondCalls, 1) << "a serial named twice runs its callback once";
  EXPECT_EQ(BoxText(), "Response data error: 1, cmd:110001, code:401");
  // One bug report naming the command, and the reply is never read again.
  ASSERT_TRUE(PumpUntil([&] { return server.Requests() == 2 && engine.BugReportsInFlight() == 0; }, 100));
  // Ten more pumps give a second reading of the same reply the chance to show itself as a further
  // request.
  Pump(10);
  EXPECT_EQ(server.Requests(), 2);
  // Posts() counts batches only, while the server counts the bug report as well: one batch and one
  // report make two requests.
  EXPECT_EQ(Posts(), 1);
  EXPECT_NE(server.LastRequest().find("260001"), std::string::npos);
}

// An exception from a callback is contained within its own element: serial 2 still runs, and the
// box shows the same code 401 as for data that can't be read.
TEST_F(Failure, ACallbackThatThrowsEndsTheBatchTheSameWay) {
  LocalHttpServer server(Compressed(R"([{"o":1,"r":0,"d":{}},{"o":2,"r":0,"d":{}}])"));
  UseGateway(server.Url(""));
  int later = 0;
  engine.AddGameRequest(
      std::make_shared<R_GetServerTime>([](TorvRequest&) { throw std::runtime_error("boom"); }), true);
  engine.AddGameRequest(std::make_shared<R_GetServerTime>([&](TorvRequest&) { ++later; }), true);
  ASSERT_TRUE(PumpUntilDataError());
  EXPECT_EQ(later, 1);
  EXPECT_EQ(BoxText(), "Response data error: 1, cmd:110001, code:401");
  ASSERT_TRUE(PumpUntil([&] { return server.Requests() == 2; }, 100));
}

// Start() drops the queue while the reply is still being worked through. Serial 2's element then
// has no command to apply to, so its callback stays at zero and the engine is left idle rather
// than in an error state.
TEST_F(Failure, ACallbackThatRestartsTheEngineEndsTheBatchWithoutABox) {
  LocalHttpServer server(Compressed(R"([{"o":1,"r":0,"d":{}},{"o":2,"r":0,"d":{}}])"));
  UseGateway(server.Url(""));
  int later = 0;
  engine.AddGameRequest(std::make_shared<R_GetServerTime>([this](TorvRequest&) { engine.Start(); }), true);
  engine.AddGameRequest(std::make_shared<R_GetServerTime>([&](TorvRequest&) { ++later; }), true);
  Pump(5);
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(engine.ShownErrorBox());
  EXPECT_EQ(engine.GetState(), eState::Idle);
  EXPECT_TRUE(engine.TorvRequests().empty());
}

TEST_F(Failure, RepliesThatAreNotAnswersOpenTheDataErrorBox) {
  struct Case {
    LocalHttpServer::Reply reply;
    const char* text;
    bool reported;  // an unreadable body is sent as a bug report
  };
  // The box names a command only if the failing element's serial is queued. Serial 1 with result 2
  // gives "1, cmd:110001, code:2"; serial 9 matches nothing, so its result 5 appears with zeros
  // for serial and command. An object instead of an array, text that is not JSON and an element
  // without "o" give zeros throughout. Only the body that does not inflate gets 401 and a report.
  const Case cases[] = {
      {Compressed(R"({"o":1,"r":0})"), "Response data error: 0, cmd:0, code:0", false},
      {Compressed("not json"), "Response data error: 0, cmd:0, code:0", false},
      {{200, "plain text, not a zlib stream"}, "Response data error: 0, cmd:0, code:401", true},
      {Compressed(R"([{"o":1,"r":2},{"o":2,"r":0,"d":{}}])"), "Response data error: 1, cmd:110001, code:2",
       false},
      {Compressed(R"([{"o":9,"r":5},{"o":1,"r":0,"d":{}},{"o":2,"r":0,"d":{}}])"),
       "Response data error: 0, cmd:0, code:5", false},
      {Compressed(R"([{"r":0},{"o":1,"r":0,"d":{}},{"o":2,"r":0,"d":{}}])"),
       "Response data error: 0, cmd:0, code:0", false},
  };
  for (const Case& c : cases) {
    // Without the reset the state would still be DataError from the previous case and the wait
    // would end at once. Serials also have to begin at 1 again, because the replies name 1 and 2.
    // The clock is installed anew after it.
    engine.ResetForTests();
    engine.SetClock([this] { return now; });
    firstCalls = secondCalls = 0;
    // A new server for each case starts its request count at zero, which the last check relies on.
    LocalHttpServer server(c.reply);
    SendTwoAgainst(server);
    ASSERT_TRUE(PumpUntilDataError()) << c.text;
    EXPECT_EQ(BoxText(), c.text);
    EXPECT_EQ(engine.ShownErrorBox()->Title, "Network Error");
    Pump(5);
    EXPECT_EQ(server.Requests(), c.reported ? 2 : 1) << c.text;
  }
}

// A command the reply does not mention is not an error: the engine returns to Idle and keeps the
// command, with its serial, for a later batch.
TEST_F(Failure, AnAnswerToSomeCommandsLeavesTheRestQueuedUnderTheirSerials) {
  LocalHttpServer server(Compressed(R"([{"o":1,"r":0,"d":{}}])"));
  SendTwoAgainst(server);
  ASSERT_TRUE(PumpUntil([&] { return firstCalls == 1; }, 10));
  EXPECT_EQ(engine.GetState(), eState::Idle);
  ASSERT_EQ(engine.TorvRequests().size(), 1u);
  EXPECT_EQ(engine.TorvRequests().front()->SerialId, 2);
  // The rest waits for the interval between batches, then goes again.
  ASSERT_TRUE(PumpUntil([&] { return server.Requests() == 2; }, 30));
  // This is "o":2, in percent-encoding. The envelope can be searched as text because nobody is
  // logged in, so it travels uncompressed. The closing comma keeps serial 2 from matching 20 or
  // 21.
  EXPECT_NE(server.LastRequest().find("%22o%22%3A2%2C"), std::string::npos);
  EXPECT_EQ(server.LastRequest().find("%22o%22%3A1%2C"), std::string::npos);
  EXPECT_EQ(secondCalls, 0);
}

// Silence ends in its own state, Timeout, after four posts, and unlike a refused post it sends no
// bug report.
TEST_F(Failure, AServerThatNeverAnswersTimesOutFourTimesAndReportsNothing) {
  LocalHttpServer server({200, "", true});
  // The time-out is measured on the fixture's clock, so the clock has to run on while the reply is
  // outstanding.
  holdClock = false;
  SendTwoAgainst(server);
  Frame();
  EXPECT_EQ(Posts(), 1);
  Pump(int(30 * 30));  // 30 s is not yet a time-out
  EXPECT_EQ(Posts(), 1);
  // Four tries at 32 s and 30 frames a second: 30 s for each time-out and some slack for the gap
  // before the next post.
  ASSERT_TRUE(PumpUntil([&] { return engine.GetState() == eState::Timeout; }, 4 * 32 * 30));
  EXPECT_EQ(Posts(), 4);
  EXPECT_EQ(BoxText(), "No Network Connection");
  Pump(60);
  EXPECT_EQ(engine.BugReportsInFlight(), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::eInfo, "\"260001\""), 0);
  // In Timeout nothing leaves until the launcher starts the engine again, which drops the queue.
  engine.AddGameRequest(std::make_shared<R_GetServerTime>(), true);
  Pump(30);
  EXPECT_EQ(Posts(), 4);
  engine.Start();
  EXPECT_TRUE(engine.TorvRequests().empty());
  EXPECT_EQ(engine.GetState(), eState::Idle);
}

// The server holds every reply back, so no report can finish and the count shows how many are open
// at once. It rises to 3, which also shows that Stop() does not keep a report from being sent.
TEST_F(Failure, ANewBugReportLetsTheOneInFlightFinish) {
  LocalHttpServer server({200, "", true});
  UseGateway(server.Url(""));
  engine.SendBugReport("first");
  engine.SendBugReport("second");
  EXPECT_EQ(engine.BugReportsInFlight(), 2u);
  engine.Stop();
  engine.SendBugReport("sent while the network is off");
  EXPECT_EQ(engine.BugReportsInFlight(), 3u);
}

}  // namespace
