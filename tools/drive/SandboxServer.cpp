#include "SandboxServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace drive {

namespace {

constexpr int kStartMilliseconds = 20000;

// The first line the program writes, or empty when it closes its output or the time is up.
std::string ReadFirstLine(int fd, int timeoutMs) {
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    ssize_t got = read(fd, &c, 1);
    if (got <= 0) return {};
    if (c == '\n') return line;
    line.push_back(c);
  }
}

// True when something on the loopback takes connections on the port. A sandbox always listens while it
// runs; one that is ending closes its socket before the system reports it as ended.
bool Listening(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

}  // namespace

SandboxServer::~SandboxServer() {
  Stop();
}

void SandboxServer::Start() {
  // A sandbox that ended itself (a kill fault) is reaped and started again. It may still be on its way out,
  // its port already closed and the process not yet reaped: that one is waited for, not taken as running.
  if (Running() && waitpid(m_Pid, nullptr, WNOHANG) == m_Pid) m_Pid = -1;
  if (Running() && !Listening(m_Port)) Stop();
  if (Running()) return;
  std::vector<std::string> args = {
      m_Options.program.string(), "--port",     std::to_string(m_Port),        "--data",
      m_Options.dataDir.string(), "--archives", m_Options.archiveDir.string(), "--account",
      m_Options.account,          "--control"};
  // A stopped sandbox's port may linger for a moment before it can be taken again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("cannot make a pipe for the sandbox");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start the sandbox");
    if (pid == 0) {
      dup2(out[1], STDOUT_FILENO);
      int log = open(m_Options.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (log >= 0) dup2(log, STDERR_FILENO);
      close(out[0]);
      std::vector<char*> argv;
      for (std::string& arg : args)
        argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string url = ReadFirstLine(out[0], kStartMilliseconds);
    close(out[0]);
    if (url.starts_with("http://")) {
      m_Pid = pid;
      m_Url = url;
      m_Port = std::stoi(url.substr(url.rfind(':') + 1));
      return;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (m_Port == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  throw std::runtime_error("the sandbox " + m_Options.program.string() + " did not start; see " +
                           m_Options.logFile.string());
}

void SandboxServer::Stop() {
  if (!Running()) return;
  if (waitpid(m_Pid, nullptr, WNOHANG) == m_Pid) {
    m_Pid = -1;
    return;
  }
  kill(m_Pid, SIGKILL);
  waitpid(m_Pid, nullptr, 0);
  m_Pid = -1;
}

}  // namespace drive
