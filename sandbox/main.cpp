/*
 * Starts the sandbox server from its command line and turns the way it ended into an exit code.
 * Defaults are set first, options overwrite them, and the finished settings go to one Sandbox that
 * serves until Run returns. The base URL goes to standard output and errors go to standard error.
 */
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "base/CommandLine.h"
#include "sandbox/Sandbox.h"
#include "simulation/core/SovoDebug.h"

namespace {

// Folders beside the program: build/<preset>/bin/torv-sandbox finds the source tree three levels up.
std::filesystem::path BesideProgram(const std::filesystem::path& relative) {
  // /proc/self/exe is Linux's link to the running binary, so the folders do not depend on the
  // working directory; if it cannot be read, the relative path is used from there instead.
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return relative;
  return exe.parent_path() / relative;
}

}  // namespace

int main(int argc, char** argv) {
  sandbox::Settings settings;
  settings.AccountsDir = BesideProgram("../../../sandbox/accounts");
  settings.ArchiveDir = BesideProgram("archives");  // where the packer writes, beside the programs

  base::CommandLine app{"torv-sandbox: a local stand-in for the game server and the content server"};
  app.Add("--port", settings.Port, "port on 127.0.0.1; 0 picks a free one");
  app.Add("--data", settings.DataDir, "folder of the sandbox's store");
  app.Add("--account", settings.Account, "what a new account owns")
      .Checked(base::CommandLine::OneOf(
          std::vector<std::string>(sandbox::kAccountFiles.begin(), sandbox::kAccountFiles.end())));
  app.Add("--accounts", settings.AccountsDir, "folder of the account files");
  app.Add("--archives", settings.ArchiveDir, "the packer's output folder: archives and their list");
  app.Add("--password-salt", settings.PasswordSalt, "the salt of the client's password hash");
  app.AddFlag("--control", settings.Control, "serve the test endpoints under /control/");
  app.Add("--game-version", settings.GameVersion, "the client version that is current");
  app.Add("--check-version", settings.CheckVersion, "clients at or above it are sent to the check server");
  // ViewsOf caps the table's number with this: 3 against a table's 5 leaves 3, 10 leaves 5, and 0
  // leaves none.
  app.Add("--daily-views", settings.DailyViews, "rewarded views a day at most; below 0 the property table's");
  // A value here ends the run before any server exists and becomes the exit code.
  if (std::optional<int> exitCode = app.Parse(argc, argv)) return *exitCode;

  // The economy and simulation libraries report bad data here.
  AILib::SovoDebug::LogErrorHandler(
      [](const std::string& text) { std::fprintf(stderr, "error: %s\n", text.c_str()); });

  try {
    // With --port 0 the port is not known beforehand, so the printed address is how the caller
    // learns it.
    sandbox::Sandbox server(settings);
    // A signal ends the process where it stands: every answered batch is already committed.
    bool served = server.Run([](const std::string& baseUrl) { std::cout << baseUrl << std::endl; });
    if (!served) {
      std::fprintf(stderr, "torv-sandbox: cannot listen on port %d\n", settings.Port);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "torv-sandbox: %s\n", error.what());
    return 1;
  }
  return 0;
}
