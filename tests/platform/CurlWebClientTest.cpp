/*
 * Runs the HTTP client against a small server on the local machine and checks how each request
 * ends: with a reply, an error, a time-out, an abort or the loss of its client. A request makes
 * progress while it is polled, so the tests drive it as a game loop would, asking IsDone and
 * waiting briefly in between. PollUntilDone does this and measures the slowest single poll, which
 * is compared with kFrameBudget where blocking matters. It also returns when its limit passes, so
 * callers check IsDone afterwards.
 */
#include "platform/CurlWebClient.h"

#include <gtest/gtest.h>

#include <chrono>

#include "LocalHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls as a frame would until the request ends or the limit passes, and returns the longest poll.
std::chrono::milliseconds PollUntilDone(platform::CurlWebClient& client, engine::WebRequest& request,
                                        std::chrono::milliseconds limit) {
  std::chrono::milliseconds longest{0};
  const auto start = Clock::now();
  while (Clock::now() - start < limit) {
    // Only IsDone is timed. The Wait below may sleep up to its 10 ms, and counting it would hide
    // what a frame really pays.
    const auto before = Clock::now();
    const bool done = request.IsDone();
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before));
    if (done) break;
    client.Wait(10);
  }
  return longest;
}

// Far below what a waiting call would take (the silent server's time-out), and loose enough for a loaded
// machine.
constexpr std::chrono::milliseconds kFrameBudget{200};

struct EndCase {
  const char* name;
  LocalHttpServer::Reply reply;
  bool closedPort;
  int status;
  // An empty string is found in any text, so it asks for an error without fixing its wording, as
  // for the closed port.
  const char* errorContains;  // nullptr: success
};

TEST(CurlWebClient, EveryExchangeEndsWithoutBlockingAFrame) {
  const EndCase cases[] = {
      {"ok", {200, "hello", false}, false, 200, nullptr},
      {"server error", {500, "broken", false}, false, 500, "500"},
      {"not found", {404, "", false}, false, 404, "404"},
      {"no content is still 2xx", {204, "", false}, false, 204, nullptr},
      {"closed port", {}, true, 0, ""},
  };
  for (const EndCase& item : cases) {
    SCOPED_TRACE(item.name);
    // Declared before the client, so the server outlives it. It stays empty for the closed-port
    // case, which needs an address where nobody listens.
    std::optional<LocalHttpServer> server;
    std::string url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/";
    if (!item.closedPort) {
      server.emplace(item.reply);
      url = server->Url("/file");
    }
    platform::CurlWebClient client;
    auto request = client.Get(url);
    // Even a request bound to fail reports no error right after Get; the outcome shows only
    // through polling.
    EXPECT_FALSE(request->HasError());
    EXPECT_LT(PollUntilDone(client, *request, std::chrono::seconds(10)), kFrameBudget);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Status(), item.status);
    if (item.errorContains) {
      EXPECT_TRUE(request->HasError());
      EXPECT_NE(request->Error().find(item.errorContains), std::string::npos) << request->Error();
    } else {
      EXPECT_EQ(request->Error(), "");
      EXPECT_EQ(request->Bytes(), item.reply.body);
      // Progress ends at 1 even for the 204 reply, which has no body to measure it by.
      EXPECT_EQ(request->DownloadProgress(), 1.0f);
    }
    // The request is still held here, so a finished transfer must leave the client's count by
    // itself, not when its handle goes.
    EXPECT_EQ(client.InFlight(), 0);
  }
}

TEST(CurlWebClient, SilentServerStaysPollableUntilItsTimeOut) {
  LocalHttpServer server({200, "", true});
  platform::CurlWebClient client;
  engine::WebRequestSpec spec;
  spec.url = server.Url();
  spec.timeoutSeconds = 1.5f;
  auto request = client.Send(spec);

  const auto start = Clock::now();
  int polls = 0;
  // Half a second lies well inside the 1.5 s time-out, so the request must still be open at every
  // poll. With waits of about 10 ms the loop has room for some fifty rounds; more than five are
  // asked for.
  while (Clock::now() - start < std::chrono::milliseconds(500)) {
    const auto before = Clock::now();
    EXPECT_FALSE(request->IsDone());
    EXPECT_LT(Clock::now() - before, kFrameBudget);
    ++polls;
    client.Wait(10);
  }
  EXPECT_GT(polls, 5);
  EXPECT_EQ(request->DownloadProgress(), 0.0f);
  EXPECT_EQ(client.InFlight(), 1);

  EXPECT_LT(PollUntilDone(client, *request, std::chrono::seconds(10)), kFrameBudget);
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->HasError());
  // No reply line ever came, so the status stays 0 and the error alone tells of the time-out.
  EXPECT_EQ(request->Status(), 0);
}

TEST(CurlWebClient, PostsTheFormUrlEncodedInOrder) {
  LocalHttpServer server({200, "[]", false});
  platform::CurlWebClient client;
  engine::WebForm form;
  // The value holds characters that would break the form if sent raw: + becomes %2B, = becomes %3D
  // and & becomes %26. The space becomes %20 and not +, and é becomes its two UTF-8 bytes, %C3%A9.
  // An empty value still sends its key.
  form.Add("u", "12").Add("data", "a+b=c&d é").Add("k", "");
  auto request = client.PostForm(server.Url("/gateway.php"), form);
  PollUntilDone(client, *request, std::chrono::seconds(10));
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Bytes(), "[]");

  const std::string received = server.LastRequest();
  EXPECT_EQ(received.rfind("POST /gateway.php HTTP/1.1", 0), 0u) << received;
  EXPECT_NE(received.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
  // The blank line ends the headers; its four characters are skipped to reach the body.
  const std::string body = received.substr(received.find("\r\n\r\n") + 4);
  EXPECT_EQ(body, "u=12&data=a%2Bb%3Dc%26d%20%C3%A9&k=");
}

TEST(CurlWebClient, OnlyHttpAndHttpsAreSpoken) {
  platform::CurlWebClient client;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    auto request = client.Get(url);
    PollUntilDone(client, *request, std::chrono::seconds(5));
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->HasError());
    EXPECT_EQ(request->Bytes(), "");
  }
}

TEST(CurlWebClient, DroppedAbortedAndOrphanedRequestsEndCleanly) {
  LocalHttpServer server({200, "", true});
  auto client = std::make_unique<platform::CurlWebClient>();

  // The returned handle is a temporary that dies at the end of this statement, which must take the
  // transfer out of the client too.
  client->Get(server.Url());  // dropped at once
  EXPECT_EQ(client->InFlight(), 0);

  auto aborted = client->Get(server.Url());
  aborted->Abort();
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_EQ(aborted->Error(), "Aborted");
  EXPECT_EQ(client->InFlight(), 0);

  auto orphan = client->Get(server.Url());
  client->Update();
  // The client goes first while the caller still holds the request. The request must then be
  // finished with an error and answer without its client, or a caller polling it would wait
  // forever.
  client.reset();
  EXPECT_TRUE(orphan->IsDone());
  EXPECT_TRUE(orphan->HasError());
}

TEST(CurlWebClient, RefusesRepliesLongerThanItsLimit) {
  LocalHttpServer server({200, std::string(5000, 'x'), false});
  platform::CurlWebClient::Options options;
  options.maxReplyBytes = 1000;
  platform::CurlWebClient client(options);
  auto request = client.Get(server.Url());
  PollUntilDone(client, *request, std::chrono::seconds(10));
  ASSERT_TRUE(request->IsDone());
  EXPECT_NE(request->Error().find("longer than 1000"), std::string::npos) << request->Error();
}

}  // namespace
