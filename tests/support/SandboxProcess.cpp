/*
 * Runs the sandbox as a child process and speaks HTTP to it, with a client that posts the game's
 * own commands. The constructor makes the data folder and calls Start, which spawns the child,
 * reads its address from its first output line and sets its clock. Kill saves that clock before
 * the signal, and the next Start restores it over the same folder, so a restart continues the same
 * world. WireClient keeps serials, uid and session between batches, so LogIn has to come before
 * commands that need an account.
 */
#include "support/SandboxProcess.h"

#include <algorithm>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/Crypto.h"
#include "base/Zlib.h"
#include "protocol/session/AccountCommands.h"
#include "support/SourceTree.h"

extern char** environ;

namespace sandbox_test {

namespace {

constexpr time_t kNoLimitSeconds = 3600;

// Resolved through the running executable's own link, so the working folder doesn't matter.
std::filesystem::path Beside(const std::string& name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// No limit a loaded machine could reach: judging a battle's replay takes the sandbox seconds of processor
// time, which become tens of seconds while other test programs run beside it. A sandbox that hangs is
// caught by the test's own time limit.
httplib::Client ClientFor(const std::string& url) {
  httplib::Client client(url);
  client.set_connection_timeout(kNoLimitSeconds);
  client.set_read_timeout(kNoLimitSeconds);
  client.set_write_timeout(kNoLimitSeconds);
  return client;
}

}  // namespace

SandboxProcess::SandboxProcess(std::vector<std::string> extraArgs, bool keepLog)
    : m_ExtraArgs(std::move(extraArgs)), m_KeepLog(keepLog) {
  // mkdtemp writes the folder's real name over the X's, so this has to be a writable array and not
  // a pointer to a literal.
  char pattern[] = "/tmp/torv-sandbox-test-XXXXXX";
  m_DataDir = mkdtemp(pattern);
  Start();
}

SandboxProcess::~SandboxProcess() {
  Kill();
  // The error_code overload reports a failed removal instead of throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(m_DataDir, error);
}

void SandboxProcess::Start() {
  // Port 0 lets the system pick a free port, which is why the address has to be read back from the
  // child's output.
  std::vector<std::string> args = {
      Beside("torv-sandbox").string(), "--port", "0", "--data", m_DataDir.string(), "--control"};
  // The shipped account files, unless the test brings its own.
  if (std::find(m_ExtraArgs.begin(), m_ExtraArgs.end(), "--accounts") == m_ExtraArgs.end())
    args.insert(args.end(), {"--accounts", (testsupport::SourceDir() / "sandbox/accounts").string()});
  // New accounts own the starter's town, as the tests were written for it, unless the test names a file.
  if (std::find(m_ExtraArgs.begin(), m_ExtraArgs.end(), "--account") == m_ExtraArgs.end())
    args.insert(args.end(), {"--account", "starter"});
  args.insert(args.end(), m_ExtraArgs.begin(), m_ExtraArgs.end());
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change between here and the spawn.
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const std::string log = (m_DataDir / "stderr.log").string();
  // Opened for appending in the kept data folder, so after a restart Log() returns the output of
  // both runs.
  if (m_KeepLog)
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0600);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this end still open here, a child that died before printing a newline would leave the
  // read below waiting forever instead of seeing the end of the pipe.
  close(pipeFds[1]);
  // A failed ASSERT returns from Start only. m_Pid is then still -1, so a later Kill does nothing.
  ASSERT_EQ(spawned, 0) << "cannot start " << args[0];
  m_Pid = pid;

  // The first line of output is the base address.
  std::string line;
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
    line += c;
  close(pipeFds[0]);
  ASSERT_TRUE(line.starts_with("http://127.0.0.1:")) << "first line: " << line;
  m_Url = line;
  Control("clock", "now=" + std::to_string(m_NowMs));
}

void SandboxProcess::Kill() {
  if (m_Pid <= 0) return;
  // Asked while the process can still answer. Without a 200, m_NowMs keeps its last value and the
  // next Start goes back to that.
  const Reply clock = PostForm("/control/clock", "");
  if (clock.Status == 200) m_NowMs = Json::parse(clock.Body)["now"].get<int64_t>();
  kill(m_Pid, SIGKILL);
  int status = 0;
  // Waits for the process to be gone, so a restart never shares the data folder with its
  // predecessor.
  waitpid(m_Pid, &status, 0);
  m_Pid = -1;
}

std::string SandboxProcess::Log() const {
  std::ifstream file(m_DataDir / "stderr.log", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

SandboxProcess::Reply SandboxProcess::PostForm(const std::string& path, const std::string& body) const {
  httplib::Client client = ClientFor(m_Url);
  auto result = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
  // Status 0 means that no HTTP answer came; the body then holds the client's error text.
  if (!result) return {0, httplib::to_string(result.error())};
  return {result->status, result->body};
}

SandboxProcess::Reply SandboxProcess::Get(const std::string& path) const {
  httplib::Client client = ClientFor(m_Url);
  auto result = client.Get(path.c_str());
  if (!result) return {0, httplib::to_string(result.error())};
  return {result->status, result->body};
}

Json SandboxProcess::Control(const std::string& action, const std::string& form) const {
  Reply reply = PostForm("/control/" + action, form);
  EXPECT_EQ(reply.Status, 200) << action << ": " << reply.Body;
  return reply.Status == 200 ? Json::parse(reply.Body) : Json();
}

Json SandboxProcess::AccountState(int32_t uid) const {
  return Control("account", "uid=" + std::to_string(uid))["State"];
}

Json StoredAccount(const std::string& name) {
  const std::filesystem::path path = testsupport::SourceDir() / "sandbox/accounts" / (name + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path.string() +
                             ": run from the source tree or set TORV_SOURCE_DIR");
  return Json::parse(in);
}

std::string WireClient::Form(const std::vector<TorvRequest*>& commands) {
  Json elements = Json::array();
  for (TorvRequest* command : commands) {
    // Serials start at 1, as 0 marks a command without one. A command posted before keeps its
    // serial, which is what makes Resend a true repeat.
    if (command->SerialId == 0) command->SerialId = ++m_Serial;
    int hash = 0;
    elements.push_back(command->ToDictionary(hash));
  }
  return GatewayForm(Uid, SessionId, elements);
}

WireClient::Result WireClient::Send(const std::vector<TorvRequest*>& commands) {
  SandboxProcess::Reply reply = m_Sandbox.PostForm("/gateway.php", Form(commands));
  Result result{reply.Status, Json(), reply.Body};
  if (reply.Status != 200) return result;
  result.Elements = Json::parse(base::ZlibInflate(reply.Body));
  for (const Json& element : result.Elements) {
    for (TorvRequest* command : commands) {
      // Replies are matched by serial, not by position. A command already done is skipped, so
      // resending a batch doesn't apply its reply twice.
      if (element["o"].get<int32_t>() == command->SerialId && !command->IsDone) command->Respond(element);
    }
  }
  return result;
}

int WireClient::LogIn(const std::string& device) {
  TorvProtocol::R_DeviceIDLogin login;
  login.cDevice_type = 2;
  login.cDevice_id = device;
  login.cDevice_id_renew = "";
  const int status = Send({&login}).Status;
  // Later batches are built with these two; a login that brings no session leaves the session
  // empty.
  SessionId = login.sSessionId.value_or("");
  Uid = login.sUid;
  return status;
}

}  // namespace sandbox_test
