// The per-service request path: signed forms to a group of alternative addresses.
#include <gtest/gtest.h>

#include "base/Crypto.h"
#include "net/NetTestSupport.h"
#include "net/transport/HttpRequest.h"
#include "net/transport/NetworkDefine.h"
#include "platform/LocalHttpServer.h"
#include "protocol/session/SystemCommands.h"

namespace {

using eState = NetworkEngine::eState;
using Service = NetworkDefine::eService;

// An address counts as IP style only with four numbers, each within a byte: "1.2.3" is too short
// and 256 too large. Port and path make no difference.
TEST(PerServiceAddresses, IpStyleAndRegrouping) {
  struct Case {
    const char* address;
    bool ip;
  };
  const Case cases[] = {{"http://10.0.0.7/gateway.php", true},
                        {"http://127.0.0.1:8080/x", true},
                        {"http://game.example.org:9003/x", false},
                        {"http://1.2.3/x", false},
                        {"http://1.2.3.256/x", false}};
  for (const Case& c : cases)
    EXPECT_EQ(NetworkEngine::IsIPStyle(c.address), c.ip) << c.address;

  // Regrouping replaces the group with the addresses that are not empty, in the order given. With
  // none left the group becomes absent rather than an empty list.
  std::optional<std::vector<std::string>> group;
  NetworkDefine::Regroup(group, "ip", "url");
  EXPECT_EQ(group, (std::vector<std::string>{"ip", "url"}));
  NetworkDefine::Regroup(group, "", "url");
  EXPECT_EQ(group, (std::vector<std::string>{"url"}));
  NetworkDefine::Regroup(group, "", "");
  EXPECT_FALSE(group);

  // The fields are the named address, the IP address and the group. While the group is absent,
  // asking for the addresses puts the IP first; regrouping with the URL first then turns the order
  // round.
  NetworkDefine::Address(Service::Mail) = {"http://mail.example.org/", "http://10.1.1.1/", std::nullopt};
  EXPECT_EQ(NetworkDefine::sURL(Service::Mail),
            (std::vector<std::string>{"http://10.1.1.1/", "http://mail.example.org/"}));
  NetworkDefine::RegroupURLWithURLFirst();
  EXPECT_EQ(NetworkDefine::sURL(Service::Mail)->front(), "http://mail.example.org/");
  EXPECT_FALSE(NetworkDefine::sURL(Service::Chat));
  // The address table is static, so the entry is cleared for the tests that follow.
  NetworkDefine::Address(Service::Mail) = {};
}

class PerService : public net_test::NetFixture {};

// The first address is a port where nothing listens, so the first try fails at once and the second
// goes to the local server. Both tries belong to one request, and its callback sees only the final
// answer.
TEST_F(PerService, AFailedAddressIsRetriedAtTheNextAlternativeAndTheFormIsSigned) {
  LocalHttpServer server({200, R"({"ok":1})"});
  std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
  std::string result;
  auto request = engine.CreateHttpRequestWithUri(
      {closed, server.Url("/")}, "get_friends", HttpRequest::FormFields{{"b", "2"}, {"a", "1"}},
      "signing-key", [&](HttpRequest& answered) { result = answered.Result(); },
      NetworkDefine::APP_FLAG_FRIEND);
  request->SetCanRetryWhenErrorOrTimeout(true);
  EXPECT_EQ(request->Url(), closed + "get_friends");

  // A game command queued later waits behind it.
  auto command = std::make_shared<TorvProtocol::R_GetServerTime>();
  // The request was created first, so it goes out alone and the state is WaitingResponse, not the
  // one for combined batches.
  engine.AddGameRequest(command, true);
  Frame();
  EXPECT_EQ(engine.GetState(), eState::WaitingResponse);
  ASSERT_TRUE(PumpUntil([&] { return !result.empty(); }, 60));
  EXPECT_EQ(result, R"({"ok":1})");
  // The failed try raised the count; the success sets it back to zero.
  EXPECT_EQ(engine.RetryTimes(), 0);
  EXPECT_TRUE(engine.HttpRequests().empty());
  std::string sent = server.LastRequest();
  EXPECT_NE(sent.find("POST /get_friends"), std::string::npos);
  // The fields are sorted by name before signing: b and a were given, a=1&b=2 is sent. The
  // signature is the MD5 of that text with the key appended directly, and goes last as "verify".
  EXPECT_NE(sent.find("a=1&b=2&verify=" + base::Md5Hex("a=1&b=2signing-key")), std::string::npos);
  // The log names the fields, never their values or the signature.
  EXPECT_EQ(log.Count(engine::LogLevel::eInfo, "[data]:a&b"), 2);  // one line a try
  EXPECT_EQ(log.Count(engine::LogLevel::eDebug, base::Md5Hex("a=1&b=2signing-key")), 0);
}

// Covers requests that are not allowed a retry. By default a failure opens the box without running
// the callback; one marked as ignorable gets its callback and leaves the engine idle.
TEST_F(PerService, AFailureThatMayNotBeRetriedOpensTheNoNetworkBox) {
  std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
  int calls = 0;
  engine.CreateHttpRequestWithUri(
      {closed}, "get_mails", std::nullopt, "", [&](HttpRequest&) { ++calls; }, NetworkDefine::APP_FLAG_GAME);
  ASSERT_TRUE(PumpUntil([&] { return engine.GetState() == eState::DataError; }, 30));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine.ShownErrorBox()->Text, "No Network Connection");
  EXPECT_EQ(engine.ErrorCode, NetworkEngine::kCodeServiceTransport);
  EXPECT_TRUE(engine.HttpRequests().empty());

  // An ignorable one that times out is called back and given up without a box.
  engine.ResetForTests();
  // Follows the reset that takes the engine out of DataError, in which the next request would not
  // leave.
  engine.SetClock([this] { return now; });
  holdClock = false;
  LocalHttpServer silent({200, "", true});
  auto request = engine.CreateHttpRequestWithUri(
      {silent.Url("/")}, "get_ranks", std::nullopt, "", [&](HttpRequest&) { ++calls; },
      NetworkDefine::APP_FLAG_LEARDERBOARD);
  request->SetCanIgnoreWhenErrorOrTimeout(true);
  request->SetFailOperation(HttpRequest::FailOperationType::None);
  // 32 s of frames, enough for the 30 s time-out.
  ASSERT_TRUE(PumpUntil([&] { return calls == 1; }, 32 * 30));
  EXPECT_TRUE(engine.HttpRequests().empty());
  Pump(5);
  EXPECT_FALSE(engine.ShownErrorBox());
  EXPECT_EQ(engine.GetState(), eState::Idle);

  // Once the retries are used up, an ignorable one that times out is still only called back.
  auto giveUp = [&] {
    // Leaves the fail operation at its default, unlike the request above, so ignoring is shown not
    // to depend on that setting.
    auto again = engine.CreateHttpRequestWithUri(
        {silent.Url("/")}, "get_ranks", std::nullopt, "", [&](HttpRequest&) { ++calls; },
        NetworkDefine::APP_FLAG_LEARDERBOARD);
    again->SetCanIgnoreWhenErrorOrTimeout(true);
  };
  // Each time-out adds one to the retry count, the one above included. With a limit of 3, say, the
  // loop runs twice, and the request after it makes four calls in all, which is 1 plus the limit.
  while (engine.RetryTimes() < NetworkDefine::sMaxRetryTime) {
    int before = calls;
    giveUp();
    ASSERT_TRUE(PumpUntil([&] { return calls == before + 1; }, 32 * 30));
  }
  giveUp();
  ASSERT_TRUE(PumpUntil([&] { return calls == 1 + NetworkDefine::sMaxRetryTime; }, 32 * 30));
  Pump(5);
  EXPECT_FALSE(engine.ShownErrorBox());
  EXPECT_EQ(engine.GetState(), eState::Idle);
  EXPECT_TRUE(engine.HttpRequests().empty());
}

}  // namespace
