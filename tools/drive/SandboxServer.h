#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace drive {

// The run's own torv-sandbox: started beside the driver on a port of its own, with the test endpoints on,
// over the run's data folder. Stopping it ends the process at once, as a crash or a pulled cable would;
// starting it again keeps the port, so the client finds it where it was.
class SandboxServer {
 public:
  struct Options {
    std::filesystem::path program;
    std::filesystem::path dataDir;
    std::filesystem::path archiveDir;
    std::filesystem::path logFile;  // its standard error
    std::string account = "starter";
  };

  explicit SandboxServer(Options options) : m_Options(std::move(options)) {}
  ~SandboxServer();
  SandboxServer(const SandboxServer&) = delete;
  SandboxServer& operator=(const SandboxServer&) = delete;

  // Throws std::runtime_error when the program does not start or does not say where it listens.
  void Start();
  void Stop();
  bool Running() const { return m_Pid > 0; }
  // "http://127.0.0.1:PORT", kept across a stop.
  const std::string& Url() const { return m_Url; }

 private:
  Options m_Options;
  int m_Pid = -1;
  int m_Port = 0;
  std::string m_Url;
};

}  // namespace drive
