/*
 * Answers the client's gateway posts and its requests for archive files. A post passes from form
 * to signature to envelope to single commands, and a batch starts only once each command has the
 * expected shape, so the batch code reads fields without checking again. The batch runs in one
 * store transaction with a savepoint around each handler, and replies are kept in that same
 * transaction, so that a retried post gets its first answer rather than a second run. Injected
 * faults are woven in at the stage they imitate.
 */
#include "sandbox/Sandbox.h"

#include <httplib.h>
#include <algorithm>
#include <cctype>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "base/Crypto.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Parse.h"
#include "base/Zlib.h"
#include "protocol/base/Catalogue.h"
#include "protocol/base/ProtocolError.h"
#include "sandbox/Handlers.h"
#include "sandbox/Passwords.h"
#include "sandbox/Tables.h"
#include "sandbox/handlers/State.h"

namespace sandbox {

namespace {

// A scrambled batch far larger than any the client makes is refused before it inflates further.
constexpr size_t kMaxEnvelopeBytes = size_t(16) << 20;
// How many of an account's latest sessions a post may be signed with; older ones are long gone.
constexpr int kSessionsTried = 8;

// Turns down a whole post or file request at the HTTP level. A single failing command goes through
// FailedElement instead, inside a 200 answer.
Answer Refuse(int status, std::string why) {
  return Answer{status, std::move(why) + "\n", "text/plain"};
}

std::optional<int> HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Base64 data may hold '+', which has to arrive as "%2B" (2 * 16 + 11 = 43, the code of '+'),
// since a bare '+' becomes a space. A '%' without two hex digits after it fails the whole text.
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      auto high = HexValue(text[i + 1]);
      auto low = HexValue(text[i + 2]);
      if (!high || !low) return std::nullopt;
      out += char(*high * 16 + *low);
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

bool IsInt32(const Json& value) {
  if (!value.is_number_integer()) return false;
  // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would turn into
  // -1 and pass the range test below.
  if (value.is_number_unsigned())
    return value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
  int64_t number = value.get<int64_t>();
  return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}

// XOR with the repeated key undoes itself. The key must not be empty, as the index is taken modulo
// its size; Post comes here only with a session id it has matched.
std::string Descramble(std::string bytes, std::string_view key) {
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = char(bytes[i] ^ key[i % key.size()]);
  return bytes;
}

// A battle report changed on the way: a digit near its end, among the battle's turns, turned into another.
// Counts the fault down.
void TamperReport(Json& params, int& left) {
  auto report = params.find("Report");
  if (report == params.end() || !report->is_string()) return;
  std::string text = report->get<std::string>();
  if (text.empty()) return;
  // For a report of 1000 characters the search for a digit starts at 900 and runs to the end.
  size_t at = text.size() * 9 / 10;
  while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at])))
    ++at;
  // Without a digit there the report stays as it was and the fault is not used up.
  if (at == text.size()) return;
  // '1' becomes '2' and any other digit becomes '1', so the text surely differs.
  text[at] = text[at] == '1' ? '2' : '1';
  *report = text;
  --left;
}

Json FailedElement(int32_t serial, int64_t code) {
  Json element = Json::object();
  element["o"] = serial;
  element["r"] = code;
  return element;
}

// A fault counts down as it strikes.
bool Strike(int& count) {
  if (count <= 0) return false;
  --count;
  return true;
}

// Whether a checked batch holds a command of that id.
bool HoldsCommand(const Json& commands, int32_t cmdId) {
  // Needs elements that Post has checked: "c" is read as a string without a test.
  for (const Json& element : commands) {
    if (base::ParseNumber<int32_t>(element["c"].get_ref<const std::string&>()) == cmdId) return true;
  }
  return false;
}

bool SafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The bound includes path.size() so that a trailing slash counts: "a/" yields "a" and then an
  // empty segment, which is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

// An empty body gives an empty form, and one '&' at the end is accepted, while "a=1&&b=2" fails on
// the empty pair. Only the first '=' splits a pair, so Base64 padding stays in the value.
std::optional<std::map<std::string, std::string>> ParseForm(std::string_view body) {
  std::map<std::string, std::string> form;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    auto key = PercentDecode(pair.substr(0, equals));
    auto value = PercentDecode(pair.substr(equals + 1));
    if (!key || !value || key->empty() || !form.emplace(*key, *value).second) return std::nullopt;
    start = end + 1;
  }
  return form;
}

// The settings are moved into m_Settings first, so the later initialisers read the member and not
// the parameter. This leans on m_Settings being declared before m_Store. The comma expression
// creates the data folder before the store opens its file there.
Sandbox::Sandbox(Settings settings)
    : m_Settings(std::move(settings)),
      m_Store(
          (std::filesystem::create_directories(m_Settings.DataDir), m_Settings.DataDir / "sandbox.sqlite")),
      m_Random(std::random_device{}()),
      m_Server(std::make_unique<httplib::Server>()) {
  UseTablesOf(m_Settings.ArchiveDir);
}

// Defined here because the header only forward-declares httplib::Server, and the unique_ptr needs
// the complete type to destroy it.
Sandbox::~Sandbox() = default;

Answer Sandbox::Post(std::string_view body) {
  auto form = ParseForm(body);
  if (!form || !form->count("u") || !form->count("data") || !form->count("k") || form->size() != 3) {
    return Refuse(400, "not a gateway form");
  }
  auto uid = base::ParseNumber<int32_t>((*form)["u"]);
  const std::string& data = (*form)["data"];
  const std::string& signature = (*form)["k"];
  if (!uid || *uid < 0) return Refuse(400, "bad user id");

  // The checks above read only the body. From here on the faults, the store, the random generator
  // and the run counts are used, so the lock is held until the answer is made, through the whole
  // batch.
  std::lock_guard lock(m_Mutex);
  // A fault tied to one command has to wait until the commands are parsed, so it strikes further
  // down.
  if (m_Faults.PostCmd == 0 && Strike(m_Faults.Refuse)) return Refuse(503, "refused by a fault");

  // The signature tells the mode: the data alone before login, the data with the session id after.
  bool plain = base::Md5Hex(data) == signature;
  std::string sessionId;
  if (!plain) {
    // User id 0 stands for no account, so there are no sessions to try.
    if (*uid == 0) return Refuse(403, "bad signature");
    // The form does not say which session signed it, so each candidate id is appended to the data
    // until a digest matches.
    for (const Session& session : m_Store.SessionsOf(*uid, kSessionsTried)) {
      if (base::Md5Hex(data + session.Id) == signature) {
        sessionId = session.Id;
        break;
      }
    }
    if (sessionId.empty()) return Refuse(403, "bad signature");
  }

  std::string text;
  if (plain) {
    text = data;
  } else {
    // A signed post is unwrapped in the order Base64, XOR with the session id, zlib. A plain one
    // is the JSON text itself.
    auto scrambled = base::Base64Decode(data);
    if (!scrambled) return Refuse(400, "data is not Base64");
    try {
      text = base::ZlibInflate(Descramble(std::move(*scrambled), sessionId), kMaxEnvelopeBytes);
    } catch (const base::ZlibError&) {
      return Refuse(400, "data does not inflate");
    }
  }
  auto envelope = base::TryParseJson(text);
  if (!envelope || !envelope->is_object()) return Refuse(400, "the envelope is not a JSON object");
  const Json& env = *envelope;
  auto u = env.find("u");
  auto t = env.find("t");
  auto s = env.find("s");
  auto d = env.find("d");
  // "u" must repeat the form's user id and "t" must equal the length of "d", so two commands need
  // a "t" of 2.
  if (env.size() != 4 || u == env.end() || t == env.end() || s == env.end() || d == env.end() ||
      !IsInt32(*u) || u->get<int64_t>() != *uid || !IsInt32(*t) || !d->is_array() ||
      t->get<int64_t>() != int64_t(d->size()) || !(s->is_string() || s->is_null())) {
    return Refuse(400, "malformed envelope");
  }
  // A null "s" counts as no session. That fits only a plain post; a plain post that names a
  // session is refused too.
  std::string envelopeSession = s->is_string() ? s->get<std::string>() : "";
  if (envelopeSession != sessionId) return Refuse(403, "the envelope names another session");
  // One malformed command refuses the post before any of them runs. RunBatch relies on this when
  // it reads "o" and "c" and parses the id unchecked.
  for (const Json& element : *d) {
    auto o = element.is_object() ? element.find("o") : element.end();
    auto c = element.is_object() ? element.find("c") : element.end();
    if (o == element.end() || c == element.end() || !IsInt32(*o) || !c->is_string() ||
        !base::ParseNumber<int32_t>(c->get<std::string>()) ||
        (element.contains("p") && !element["p"].is_object()) || element.size() > 3) {
      return Refuse(400, "malformed command");
    }
  }
  // Strike comes last so that the count falls only for a post that holds the command.
  if (m_Faults.PostCmd != 0 && HoldsCommand(*d, m_Faults.PostCmd) && Strike(m_Faults.Refuse))
    return Refuse(503, "refused by a fault");
  return RunBatch(*uid, sessionId, plain, *d);
}

namespace {

// The reply of a command that the server turned down without running it: "Status" 0, the request's own
// fields as they came, and the player's totals where the reply carries them. Null for a command whose reply
// has no "Status".
std::optional<Json> RefusedUnrun(HandlerContext& context, const TorvProtocol::ReceivedCommand& received) {
  const TorvProtocol::Schema schema = received.Info->ReplySchema();
  auto has = [&](const char* key) {
    return std::any_of(schema.begin(), schema.end(),
                       [&](const TorvProtocol::SchemaField& field) { return field.Key == key; });
  };
  if (!has("Status")) return std::nullopt;
  // The handler has not run, so the fields written here are still those the request brought.
  Json data = received.Info->WriteReply(*received.Command);
  if (!data.is_object()) data = Json::object();
  // Numbers travel as text.
  data["Status"] = "0";
  if (has("Res")) {
    const TorvProtocol::ResData totals = TotalsOf(context.Player());
    data["Res"] = Json{{"Gold", std::to_string(totals.Gold)},
                       {"Faith", std::to_string(totals.Faith)},
                       {"Diamond", std::to_string(totals.Diamond)},
                       {"Medals", std::to_string(totals.Medals)}};
  }
  return data;
}

}  // namespace

Answer Sandbox::RunBatch(int32_t uid, const std::string& sessionId, bool plain, const Json& commands) {
  // Read once, so that session age, retry limits and kept replies of the batch all go by the same
  // time.
  int64_t now = m_Clock.NowSeconds();
  HandlerContext context{m_Store, m_Settings,          m_Clock, m_Random, m_BaseUrl, 0,
                         "",      eSessionState::None, {},      {}};
  // Kept replies are looked up by scope and serial: posts before login share one scope, while each
  // session has its own.
  std::string scope = plain ? "plain" : sessionId;
  if (!plain) {
    // Post found this session under the same lock, so the result is used without a test.
    std::optional<Session> session = m_Store.FindSession(sessionId);
    context.Uid = uid;
    context.SessionId = sessionId;
    // Replaced is tested before age, so a session that is both is answered as logged in elsewhere.
    // Expiry needs a gap above the lifetime: with 600 s, a session last seen 600 s ago is Live and
    // one seen 601 s ago is Expired.
    context.SessionState = session->Replaced ? eSessionState::Replaced
                           : now - session->LastSeen > m_Settings.SessionLifetimeSeconds
                               ? eSessionState::Expired
                               : eSessionState::Live;
  }

  Json replies = Json::array();
  try {
    // Everything up to Commit stands or falls together: forgotten replies, handlers' changes,
    // newly kept replies and the session's last-seen time.
    m_Store.Begin();
    // Kept answers before login count for a while only; older ones would only fill the store.
    if (plain) m_Store.ForgetReplies(scope, now - kRetryReachSeconds);
    m_Store.ForgetEndedSessionsReplies(now - kRetryReachSeconds, now - m_Settings.SessionLifetimeSeconds);
    // A post signed with a session shows that its login's reply arrived: that login is no longer retried,
    // and the same login sent again is a new run of the client, which must get a session of its own rather
    // than the old one, whose kept replies would hand it the city as it was at the last run's start.
    if (!plain && context.SessionState == eSessionState::Live)
      m_Store.ForgetRepliesNaming("plain", sessionId);
    for (const Json& element : commands) {
      int32_t serial = element["o"].get<int32_t>();
      const std::string& cmdText = element["c"].get_ref<const std::string&>();
      int32_t cmdId = *base::ParseNumber<int32_t>(cmdText);
      Json params = element.contains("p") ? element["p"] : Json::object();
      // The report is changed before the hash is taken, so the hash belongs to the altered report
      // and not to the one sent.
      if (m_Faults.Tamper > 0) TamperReport(params, m_Faults.Tamper);
      // Scope and serial go into the salt, so the same password in two requests leaves different
      // digests, while an exact retry yields the same hash.
      std::string requestHash = base::Md5Hex(
          cmdText + "\n" + ParamsForDigest(params, scope + "\n" + std::to_string(serial)).dump());

      Json reply;
      TorvProtocol::ReceivedCommand received;
      const Handler* handler = nullptr;
      std::string unreadable;
      try {
        // Only a ProtocolError is held to this one command; another exception from here reaches
        // the outer catch and fails the batch.
        received = TorvProtocol::Catalogue::ReadRequest(cmdId, params);
        handler = Handlers::Find(received.Info->Name);
      } catch (const TorvProtocol::ProtocolError& error) {
        unreadable = error.what();
      }
      // A command that only reads is answered afresh: a relaunched client's first posts repeat the serials
      // of its last run, and a kept answer would hand it what was true then.
      bool repeatable = handler && handler->Options.Repeatable;
      // A hit skips the faults, the session checks and the handler below, so a retried command
      // takes effect once. Replies of a session are looked up with a limit of 0, those before
      // login with the retry reach.
      if (auto kept = repeatable ? std::nullopt
                                 : m_Store.KeptReply(scope, serial, requestHash,
                                                     plain ? now - kRetryReachSeconds : 0)) {
        replies.push_back(base::ParseJson(*kept));
        continue;
      }
      // From here the first step that sets a reply decides it: each later step acts only while the
      // reply is still null.
      if (!unreadable.empty()) {
        std::fprintf(stderr, "sandbox: command %d unreadable: %s\n", cmdId, unreadable.c_str());
        reply = FailedElement(serial, kCodeUnreadable);
      }
      if (reply.is_null() && !handler) {
        std::fprintf(stderr, "sandbox: no handler for %s (%d)\n", received.Info->Name, cmdId);
        reply = FailedElement(serial, kCodeNoHandler);
      }
      // Stands before the session checks, so the injected code also replaces the answers they
      // would give.
      if (reply.is_null() && m_Faults.ResultCount > 0 &&
          (m_Faults.ResultCmd == 0 || m_Faults.ResultCmd == cmdId)) {
        --m_Faults.ResultCount;
        reply = FailedElement(serial, m_Faults.ResultCode);
      }
      // A handler with neither option needs a Live session; the others pass on to the next check.
      if (reply.is_null() && !handler->Options.BeforeLogin && !handler->Options.EndedSession) {
        if (context.SessionState == eSessionState::None || context.SessionState == eSessionState::Expired) {
          reply = FailedElement(serial, kCodeSessionTimedOut);
        } else if (context.SessionState == eSessionState::Replaced) {
          reply = FailedElement(serial, kCodeLoggedInElsewhere);
        }
      }
      // A handler for ended sessions still needs some session, even if it is marked BeforeLogin as
      // well.
      if (reply.is_null() && handler->Options.EndedSession && context.SessionState == eSessionState::None) {
        reply = FailedElement(serial, kCodeSessionTimedOut);
      }
      // Unlike ResultCmd, a StatusCmd of 0 does not mean any command. If the reply has no
      // "Status", the fault is not used up and the command runs as usual.
      if (reply.is_null() && m_Faults.StatusCount > 0 && m_Faults.StatusCmd == cmdId) {
        if (std::optional<Json> refused = RefusedUnrun(context, received)) {
          --m_Faults.StatusCount;
          reply = Json::object();
          reply["o"] = serial;
          reply["r"] = 0;
          reply["d"] = std::move(*refused);
        }
      }
      if (reply.is_null()) {
        // Counted before the run and held in memory, so a handler that fails counts too and a
        // rollback does not take it back. Kept replies never get here.
        ++m_Ran[{context.Uid, cmdId}];
        m_Store.Savepoint();
        // Each handler loads the account anew. A copy left by a command that was rolled back would
        // otherwise carry its undone changes into the next save.
        context.m_Player.reset();
        const size_t logged = context.m_CommitLog.size();
        try {
          handler->Run(context, *received.Command);
          // Saved inside the savepoint, so a failing save undoes the handler's work as well.
          context.SavePlayer();
          m_Store.ReleaseSavepoint();
          reply = Json::object();
          reply["o"] = serial;
          reply["r"] = 0;
          reply["d"] = received.Info->WriteReply(*received.Command);
        } catch (const std::exception& error) {
          // Undoes this command alone. Earlier commands keep their changes, later ones still run,
          // and the log lines added since the savepoint are dropped.
          m_Store.RollbackSavepoint();
          context.m_CommitLog.resize(logged);
          std::fprintf(stderr, "sandbox: %s refused: %s\n", received.Info->Name, error.what());
          reply = FailedElement(serial, kCodeHandlerFailed);
        }
      }
      // Failure replies are kept too, so a retry sees the same failure. The reply is written to
      // text before the next line moves it away.
      if (!repeatable) m_Store.KeepReply(scope, serial, requestHash, reply.dump(), now);
      replies.push_back(std::move(reply));
    }
    // Only a Live session is renewed, so posting with a timed-out one does not revive it.
    if (context.SessionState == eSessionState::Live) m_Store.TouchSession(sessionId, now);
    const bool struck = m_Faults.PostCmd == 0 || HoldsCommand(commands, m_Faults.PostCmd);
    // Thrown before Commit, so the fault takes the same way out as a real failure and the batch is
    // rolled back.
    if (struck && Strike(m_Faults.Commit)) throw std::runtime_error("the commit failed by a fault");
    m_Store.Commit();
  } catch (const std::exception& error) {
    // Rollback can throw as well; that second error is swallowed so that the first one is logged
    // and the client still gets its 500.
    try {
      m_Store.Rollback();
    } catch (const std::exception&) {
    }
    std::fprintf(stderr, "sandbox: batch failed: %s\n", error.what());
    return Refuse(500, "the batch failed");
  }

  for (const std::string& line : context.m_CommitLog)
    std::fprintf(stderr, "%s\n", line.c_str());
  // The faults below strike after the commit, so the client's retry finds its kept replies. Each
  // returns or ends the process, so one post uses up at most one of them.
  bool struck = m_Faults.PostCmd == 0 || HoldsCommand(commands, m_Faults.PostCmd);
  if (struck && Strike(m_Faults.Kill)) {
    // The batch is committed: a sandbox killed here restarts with its answers kept.
    std::fprintf(stderr, "sandbox: killed by a fault after the batch\n");
    std::fflush(stderr);
    std::_Exit(0);
  }
  if (struck && Strike(m_Faults.Lose)) return Refuse(503, "reply lost by a fault");
  if (struck && Strike(m_Faults.Garble))
    return Answer{200, "this is not a zlib stream", "application/octet-stream"};
  return Answer{200, base::ZlibCompress(replies.dump()), "application/octet-stream"};
}

Answer Sandbox::Archive(std::string_view path) {
  // Checked before joining, because an absolute path on the right of the '/' operator would
  // replace the archive folder.
  if (!SafeRelativePath(path)) return Refuse(400, "bad archive path");
  if (m_Settings.ArchiveDir.empty()) return Refuse(404, "no archives");
  std::filesystem::path file = m_Settings.ArchiveDir / std::filesystem::path(std::string(path));
  std::error_code error;
  // With the error_code overload a file system error reads as "no such archive" instead of
  // throwing.
  if (!std::filesystem::is_regular_file(file, error)) return Refuse(404, "no such archive");
  std::optional<std::string> bytes = base::ReadFile(file);
  if (!bytes) return Refuse(404, "no such archive");
  bool text = file.extension() == ".txt";
  return Answer{200, std::move(*bytes), text ? "text/plain" : "application/octet-stream"};
}

}  // namespace sandbox
