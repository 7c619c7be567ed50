#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../platform/TempFolder.h"
#include "base/Files.h"
#include "drive/SandboxServer.h"

namespace {

// A loopback port that nothing listens on: bound for a moment, then let go.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

int Lines(const std::filesystem::path& file) {
  std::string text = base::ReadFile(file).value_or("");
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A sandbox killed by a fault closes its port before the system reports it ended. Started again in that
// moment, it must not be taken for one still running: the next exchange would find nobody on the port.
TEST(SandboxServer, OneThatNoLongerListensIsStartedAgain) {
  TempFolder folder;
  const std::filesystem::path program = folder / "fake-sandbox";
  const std::filesystem::path starts = folder / "starts";
  // Says where it listens, as the sandbox does, but never listens: a process on its way out.
  base::WriteFileAtomic(program, "#!/bin/sh\necho $$ >> " + starts.string() + "\necho http://127.0.0.1:" +
                                     std::to_string(ClosedPort()) + "\nexec sleep 60\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);

  drive::SandboxServer server({program, folder / "data", folder / "archives", folder / "log"});
  server.Start();
  ASSERT_TRUE(server.Running());
  EXPECT_EQ(Lines(starts), 1);
  server.Start();
  EXPECT_TRUE(server.Running());
  EXPECT_EQ(Lines(starts), 2);
  server.Stop();
  EXPECT_FALSE(server.Running());
}

}  // namespace
