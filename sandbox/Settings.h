#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sandbox {

// The account files a new account can take its belongings from: AccountsDir/NAME.json.
inline constexpr std::array<std::string_view, 8> kAccountFiles = {
    "fresh", "starter", "large", "veteran", "collector", "rival", "builder", "menagerie"};
inline bool IsAccountFile(std::string_view name) {
  return std::find(kAccountFiles.begin(), kAccountFiles.end(), name) != kAccountFiles.end();
}

// What the sandbox is started with. Every value has a flag of the same name.
struct Settings {
  int Port = 0;  // 0: a free port, announced on the first line of output
  std::filesystem::path DataDir = "sandbox-data";
  std::string Account = "fresh";             // what a new account owns: a file of AccountsDir
  std::filesystem::path AccountsDir;         // the account files (starter.json, large.json)
  std::filesystem::path ArchiveDir;          // the packer's output: the archives and their list
  bool Control = false;                      // the test endpoints under /control/
  std::string PasswordSalt = "k7Qe";         // shared with the client's setting of the same name
  size_t MaxBodyBytes = size_t(4) << 20;     // a larger post is refused unread
  int64_t SessionLifetimeSeconds = 30 * 60;  // a session no post has touched for this long has timed out
  int64_t GameVersion = 908;                 // the client version that is current
  int64_t CheckVersion = 909;                // above the current client: it never moves to the check server
  int DailyViews = -1;                       // rewarded views a day at most; below 0 the property table's
};

}  // namespace sandbox
