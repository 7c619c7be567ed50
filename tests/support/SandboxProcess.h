#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/base/TorvRequest.h"
#include "support/GatewayForm.h"

namespace sandbox_test {

using Json = nlohmann::ordered_json;

// A torv-sandbox of the test's own, started beside the test executable on a free port, with the control
// endpoints on, over a fresh data folder. With `keepLog` its standard error goes to a file of that folder
// (`Log()` reads it) rather than to the test's.
//
// Its clock stands still at kStartMs (a weekday's morning, far from the turn of a day, week or month) and
// moves only when the test moves it, so that no answer depends on how long the machine took between two
// posts or on the hour the test ran. A restart picks up the time the sandbox had when it was killed.
class SandboxProcess {
 public:
  static constexpr int64_t kStartMs = 1'800'000'000'300;  // 2027-01-15 08:00:00.300 UTC, a Friday

  explicit SandboxProcess(std::vector<std::string> extraArgs = {}, bool keepLog = false);
  ~SandboxProcess();

  void Start();
  // SIGKILL: the process ends wherever it stands.
  void Kill();
  void Restart() {
    Kill();
    Start();
  }

  const std::string& Url() const { return m_Url; }
  const std::filesystem::path& DataDir() const { return m_DataDir; }
  // What the sandbox wrote to standard error so far; empty unless it keeps its log.
  std::string Log() const;

  // An HTTP exchange with the sandbox: the status and the body.
  struct Reply {
    int Status = 0;
    std::string Body;
  };
  Reply PostForm(const std::string& path, const std::string& body) const;
  Reply Get(const std::string& path) const;
  // A control endpoint; fails the test unless it answers 200.
  Json Control(const std::string& action, const std::string& form = "") const;
  // What the sandbox stores of an account (its "State": resources, buildings, monsters, ...).
  Json AccountState(int32_t uid) const;

 private:
  std::vector<std::string> m_ExtraArgs;
  bool m_KeepLog = false;
  std::filesystem::path m_DataDir;
  std::string m_Url;
  int m_Pid = -1;
  int64_t m_NowMs = kStartMs;
};

// A stored account from the source tree's sandbox/accounts (testsupport::SourceDir), parsed;
// throws, naming the file, when it cannot be read, so a test run from elsewhere fails rather than aborts.
Json StoredAccount(const std::string& name);

// The client's side of the wire, built from the shared commands: the envelope, plain before login and
// scrambled after, the signature, and each reply element handed to its command by serial.
class WireClient {
 public:
  explicit WireClient(const SandboxProcess& sandbox) : m_Sandbox(sandbox) {}

  int32_t Uid = 0;
  std::string SessionId;

  struct Result {
    int Status = 0;    // the HTTP status
    Json Elements;     // the inflated reply array (null unless the status is 200)
    std::string Body;  // the body as it came, or what went wrong
  };

  // Gives each command its serial (unless it has one), posts them as one batch and applies the reply.
  Result Send(const std::vector<TorvRequest*>& commands);
  // The same batch again, under the serials it already has.
  Result Resend(const std::vector<TorvRequest*>& commands) { return Send(commands); }
  // The form of a batch, as Send would post it.
  std::string Form(const std::vector<TorvRequest*>& commands);
  // Logs in as the account of that device (a phone's), keeps its uid and session, and says the HTTP status.
  int LogIn(const std::string& device);

 private:
  const SandboxProcess& m_Sandbox;
  int32_t m_Serial = 0;
};

}  // namespace sandbox_test
