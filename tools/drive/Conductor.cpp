#include "Conductor.h"

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "ArchiveShelf.h"
#include "ClientRun.h"
#include "RunState.h"
#include "SandboxServer.h"

// A build with the leak sanitizer checks each launch as it ends: a launch leaves its process with _exit,
// which skips the check the sanitizer would otherwise make when a program exits.
#if defined(__SANITIZE_ADDRESS__)
#define TORV_DRIVE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define TORV_DRIVE_LEAK_CHECK 1
#endif
#endif
#if defined(TORV_DRIVE_LEAK_CHECK)
#include <sanitizer/lsan_interface.h>
#endif

namespace drive {

namespace {

constexpr uint32_t kDefaultSeed = 1;
constexpr const char* kOwnDeviceId = "drive-device-0001";

// Takes the `player` lines that stand next in the script: the last of them names the phone of the next
// launch.
void TakePlayerLines(const Script& script, RunState& state) {
  while (state.nextStep < script.steps.size() && script.steps[state.nextStep].verb == "player") {
    const Step& step = script.steps[state.nextStep];
    std::cout << script.name << ":" << step.line << ": " << step.Describe() << std::endl;
    state.player = step.words[0].text;
    ++state.nextStep;
  }
}

// The phone of the launch's player: its own device folder and id, and what its first login makes it own.
void SetUpPhone(const Script& script, const RunState& state, const std::filesystem::path& folder,
                LaunchSetup& setup) {
  if (state.player.empty()) {
    setup.profileDir = folder / "device";
    setup.deviceId = kOwnDeviceId;
    setup.accountKind.clear();
    return;
  }
  setup.profileDir = folder / ("device-" + state.player);
  setup.deviceId = "drive-device-" + state.player;
  auto known = script.players.find(state.player);
  setup.accountKind = known == script.players.end() ? std::string() : known->second;
}

std::filesystem::path BesideProgram(const std::filesystem::path& relative) {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return relative;
  return exe.parent_path() / relative;
}

// The run's copy of the packer's archives. A build packing content meanwhile writes an archive's new file,
// drops its old one and writes the list last, so a copy made then can hold a list that names a file it has
// not: the client would stop at the title with a failed download. Such a copy is made again, and a run
// whose copy stays incomplete fails at once, saying why.
void CopyArchives(const std::filesystem::path& from, const std::filesystem::path& to) {
  constexpr int kAttempts = 10;
  std::vector<std::string> missing;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    missing = ArchiveShelf(to, {}).Missing();
    if (missing.empty()) return;
  }
  std::string names;
  for (const std::string& name : missing)
    names += " " + name;
  throw std::runtime_error("the archives in " + from.string() + " lack files their list names (" +
                           names.substr(1) + "): is a build packing content into this tree?");
}

std::filesystem::path MakeRunFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "torv-drive-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the run");
  return pattern;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// Whether memory that nothing reaches any more is left once the launch's client is gone; the sanitizer
// prints its report. Always false in a build without the leak sanitizer, or when its options turn it off.
bool LeakedMemory() {
#if defined(TORV_DRIVE_LEAK_CHECK)
  std::cout.flush();
  return __lsan_do_recoverable_leak_check() != 0;
#else
  return false;
#endif
}

// A line from the other process, without its line break; absent once it has closed its end.
std::optional<std::string> ReadLine(FILE* from) {
  std::string line;
  int c = 0;
  while ((c = fgetc(from)) != EOF) {
    if (c == '\n') return line;
    line.push_back(static_cast<char>(c));
  }
  if (line.empty()) return std::nullopt;
  return line;
}

// One launch, in a process of its own. It talks to the conductor in lines: "server stop" or "server start"
// (answered "ok" or with what went wrong), and at its end the run's state, which ends with "end".
void RunLaunch(const Script& script, RunState state, LaunchSetup setup, int toConductor,
               FILE* fromConductor) {
  setup.askConductor = [toConductor, fromConductor](const std::string& request) {
    if (!WriteAll(toConductor, "server " + request + "\n")) return std::string("the conductor is gone");
    return ReadLine(fromConductor).value_or("the conductor is gone");
  };
  try {
    ClientRun run(script, state, setup);
    run.Play();
  } catch (const std::exception& error) {
    state.failure = error.what();
  }
  if (LeakedMemory() && !state.failure)
    state.failure = script.name + ": launch " + std::to_string(state.launches) +
                    " left memory that nothing holds (the leak sanitizer's report is above)";
  WriteAll(toConductor, "state\n" + state.Serialise());
}

}  // namespace

int PlayScript(const Script& script, const DriveOptions& options) {
  std::filesystem::path folder = MakeRunFolder();
  // The client never shows a window, nor makes a sound, whatever display the machine has.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
  std::filesystem::path archives = folder / "archives";
  try {
    CopyArchives(BesideProgram("archives"), archives);
  } catch (const std::exception& error) {
    std::cerr << script.name << ": " << error.what() << std::endl;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 1;
  }

  SandboxServer::Options serverOptions;
  serverOptions.program = BesideProgram("torv-sandbox");
  serverOptions.dataDir = folder / "sandbox";
  serverOptions.archiveDir = archives;
  serverOptions.logFile = folder / "sandbox.log";
  serverOptions.account = options.account.value_or(script.header.account.value_or("starter"));
  SandboxServer server(serverOptions);

  LaunchSetup setup;
  setup.archiveDir = archives;
  setup.keptDir = folder / "archives-kept";
  setup.shotsDir = options.shotsDir;
  setup.screenWidth = options.screenWidth;
  setup.screenHeight = options.screenHeight;
  setup.seed = options.seed.value_or(script.header.seed.value_or(kDefaultSeed));
  if (setup.shotsDir) std::filesystem::create_directories(*setup.shotsDir);

  RunState state;
  int exitCode = 0;
  try {
    server.Start();
    setup.sandboxUrl = server.Url();
    while (true) {
      // A monkey that quit the game plays on first, on the same phone.
      if (state.monkeyFrames == 0) {
        TakePlayerLines(script, state);
        if (state.launches > 0 && state.nextStep >= script.steps.size()) break;
      }
      SetUpPhone(script, state, folder, setup);
      int up[2];
      int down[2];
      if (pipe(up) != 0 || pipe(down) != 0) throw std::runtime_error("cannot make pipes for a launch");
      std::cout.flush();
      pid_t pid = fork();
      if (pid < 0) throw std::runtime_error("cannot start a launch");
      if (pid == 0) {
        close(up[0]);
        close(down[1]);
        FILE* fromConductor = fdopen(down[0], "r");
        RunLaunch(script, state, setup, up[1], fromConductor);
        std::cout.flush();
        // The launch's process ends here: nothing of the conductor's may run its exit steps twice.
        _exit(0);
      }
      close(up[1]);
      close(down[0]);
      FILE* fromLaunch = fdopen(up[0], "r");
      std::optional<RunState> next;
      while (std::optional<std::string> line = ReadLine(fromLaunch)) {
        if (*line == "server stop") {
          server.Stop();
          WriteAll(down[1], "ok\n");
        } else if (*line == "server start") {
          std::string answer = "ok";
          try {
            server.Start();
          } catch (const std::exception& error) {
            answer = error.what();
          }
          WriteAll(down[1], answer + "\n");
        } else if (*line == "state") {
          std::string text;
          while (std::optional<std::string> part = ReadLine(fromLaunch)) {
            text += *part + "\n";
            if (*part == "end") break;
          }
          next = RunState::Parse(text);
        }
      }
      fclose(fromLaunch);
      close(down[1]);
      int status = 0;
      waitpid(pid, &status, 0);
      if (!next) {
        std::string how = WIFSIGNALED(status) ? "was killed by signal " + std::to_string(WTERMSIG(status))
                                              : "ended with code " + std::to_string(WEXITSTATUS(status));
        throw std::runtime_error("the client " + how + " without reporting");
      }
      state = *next;
      if (state.failure) break;
      if (state.nextStep >= script.steps.size() && state.monkeyFrames == 0) break;
    }
    if (!state.failure) {
      for (const AnnouncedError& error : state.announced)
        if (!error.seen)
          state.failure = script.name + ": the announced error \"" + error.text + "\" was never logged";
    }
  } catch (const std::exception& error) {
    state.failure = script.name + ": " + error.what();
  }
  server.Stop();
  if (state.failure) {
    std::cerr << *state.failure << std::endl;
    std::cerr << "The run's folder: " << folder.string() << " (the sandbox's log is sandbox.log)"
              << std::endl;
    exitCode = 1;
  } else {
    std::cout << script.name << ": played through in " << state.launches << " launch"
              << (state.launches == 1 ? "" : "es") << std::endl;
    std::cout << "The run's digest: " << state.digest << std::endl;
    if (options.keep) {
      std::cout << "The run's folder: " << folder.string() << std::endl;
    } else {
      std::error_code error;
      std::filesystem::remove_all(folder, error);
    }
  }
  return exitCode;
}

}  // namespace drive
