#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/base/TorvRequest.h"
#include "sandbox/Clock.h"
#include "sandbox/Settings.h"
#include "sandbox/Store.h"

namespace sandbox {

// Where the session of a post stands. Only a Live session may run commands that need a login.
enum class eSessionState { None, Live, Replaced, Expired };

// Result codes of a reply element that the client answers with its own boxes.
inline constexpr int64_t kCodeSessionTimedOut = 77778;
inline constexpr int64_t kCodeLoggedInElsewhere = 77773;
// A command the sandbox could not read, has no handler for, or whose handler failed.
inline constexpr int64_t kCodeUnreadable = 400;
inline constexpr int64_t kCodeNoHandler = 404;
inline constexpr int64_t kCodeHandlerFailed = 500;

// How long a client may still retry a post: it gives up after three retries of 30 s each, and ten minutes
// leave room. A post before login may be retried with the same serials by the same client; a new run of a
// client starts its serials at 1 again, so such a kept reply counts only for so long. A session that a later
// login replaced, or that timed out, is retried by nobody once its last post is that old: its kept replies
// go. A command may also arrive that much later than the client decided it.
inline constexpr int64_t kRetryReachSeconds = 10 * 60;

// What a handler sees of the post it answers.
struct HandlerContext {
  Store& Db;
  const Settings& Config;
  Clock& Time;
  std::mt19937_64& Random;
  std::string BaseUrl;  // "http://127.0.0.1:PORT"
  int32_t Uid = 0;      // the session's account; 0 before login
  std::string SessionId;
  eSessionState SessionState = eSessionState::None;

  // The session's account; throws when there is none (the gateway lets only logged-in posts reach
  // handlers that need it).
  Account& Player();
  void SavePlayer();
  // A new random session id for a login of this account.
  std::string OpenSession(int32_t uid);
  // A new account owning what an account file holds: the named one (kAccountFiles), else the configured one.
  Account CreateAccount(std::string_view accountFile = {});
  // A line for standard error once the batch is committed: a command undone, or a batch that fails, tells
  // nothing of what it never kept.
  void LogOnCommit(std::string line) { m_CommitLog.push_back(std::move(line)); }

  std::optional<Account> m_Player;
  std::vector<std::string> m_CommitLog;
};

// A handler's refusal of a request that the client should never have sent (another player's object, a
// value out of range): the command is answered with a failure code and changes nothing.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HandlerOptions {
  bool BeforeLogin = false;   // runs in a post without a session (start-up parameters, device login ...)
  bool EndedSession = false;  // runs for a replaced or timed-out session and answers that in its reply
  bool Repeatable = false;    // only reads: answered afresh every time, never from a kept reply
};

using HandlerFunc = std::function<void(HandlerContext&, TorvRequest&)>;

struct Handler {
  HandlerFunc Run;
  HandlerOptions Options;
};

// The handlers by command class name; each handler file registers its module's handlers when linked in.
class Handlers {
 public:
  static bool Register(const char* className, HandlerFunc run, HandlerOptions options);
  static const Handler* Find(const char* className);
};

template <class C>
bool RegisterHandler(const char* className, void (*run)(HandlerContext&, C&), HandlerOptions options = {}) {
  return Handlers::Register(
      className,
      [run](HandlerContext& context, TorvRequest& command) { run(context, static_cast<C&>(command)); },
      options);
}

}  // namespace sandbox

// In a handler file, once per command class: TORV_SANDBOX_HANDLER(R_GetParams, AnswerGetParams, {...});
#define TORV_SANDBOX_HANDLER(Class, Function, ...)       \
  [[maybe_unused]] static const bool s_Handler_##Class = \
      ::sandbox::RegisterHandler<::TorvProtocol::Class>(#Class, &Function __VA_OPT__(, ) __VA_ARGS__)
