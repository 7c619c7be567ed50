/*
 * Starts an Xvfb server as a child process, waits for its socket and points DISPLAY at it; the
 * destructor stops the child and reaps it. X clients have to connect after construction, because
 * DISPLAY is set at its end.
 */
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace platform {

// A virtual X display of its own for one test, gone when the test ends.
class VirtualDisplay {
 public:
  // The number falls between 100 and 899: process 12345 gets 100 + 345 = 445.
  VirtualDisplay() : m_Number(100 + static_cast<int>(getpid() % 800)) {
    m_Server = fork();
    if (m_Server == 0) {
      std::string name = ":" + std::to_string(m_Number);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      // Reached only if execl fails; _exit skips the exit handlers inherited from the test
      // process.
      _exit(127);
    }
    std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(m_Number);
    // Gives up after 100 waits of 50 ms, about five seconds.
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_Ready = std::filesystem::exists(socket);
    setenv("DISPLAY", (":" + std::to_string(m_Number)).c_str(), 1);
  }
  ~VirtualDisplay() {
    if (m_Server > 0) {
      kill(m_Server, SIGTERM);
      waitpid(m_Server, nullptr, 0);
    }
  }
  bool Ready() const { return m_Ready; }

 private:
  int m_Number;
  pid_t m_Server = -1;
  bool m_Ready = false;
};

}  // namespace platform
