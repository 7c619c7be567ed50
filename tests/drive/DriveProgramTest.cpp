#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/TempFolder.h"
#include "RunCommand.h"
#include "base/Files.h"

namespace {

// Plays a script through the real torv-drive beside this test, against its own sandbox.
Outcome Play(const TempFolder& folder, const std::string& script, const std::string& flags = "") {
  std::filesystem::path file = folder / "script.txt";
  base::WriteFileAtomic(file, script);
  std::filesystem::path drive = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "torv-drive";
  // The run's folder goes inside the test's own, so that a failed run's folder is removed with it.
  return RunCommand("TMPDIR=" + folder.Path().string() + " " + drive.string() + " " + flags + " " +
                    file.string());
}

// A run fails, naming the line, on each kind of fault a script must not pass over.
TEST(DriveProgram, FailsOnWhatAPlayerCouldNotDoOrShouldNotSee) {
  TempFolder folder;
  const struct {
    const char* script;
    int exitCode;
    const char* message;
  } cases[] = {
      {"wait \"Start\"\ntap Version\n", 1, "script.txt:2: tap Version: cannot tap Version: it takes no taps"},
      {"wait \"Start\"\nexpect Version \"1.0.0\" 1f\n", 1, "Version shows \"0.9.8\", not \"1.0.0\""},
      {"server stop\nwait 5s\n", 1, "an error was logged that the script did not announce"},
      {"expect-error \"a line nobody writes\"\nwait 1f\n", 1, "\"a line nobody writes\" was never logged"},
      {"wait NoSuchScreen 10f\n", 1, "NoSuchScreen did not show within 10 frames"},
      {"wait 1f\njump\n", 2, "script.txt:2: unknown verb \"jump\""},
  };
  for (const auto& c : cases) {
    Outcome outcome = Play(folder, c.script);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.script << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.script << outcome.output;
  }
}

TEST(DriveProgram, PlaysThroughAndCarriesTheClockAcrossALaunch) {
  TempFolder folder;
  Outcome outcome = Play(folder,
                         "wait \"Start\"\n"
                         "expect Version \"0.9.8\"\n"
                         "away 31s\n"
                         "skip 10m\n"
                         "key Escape\n"
                         "type \"hi\"\n"
                         "wheel TitleUI 2\n"
                         "relaunch\n"
                         "server stop\n"
                         "expect-error \"No Network Connection\"\n"
                         "wait DialogError\n"
                         "server start\n"
                         "relaunch\n"
                         "wait \"Start\"\n");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("played through in 3 launches"), std::string::npos) << outcome.output;
}

// The digest of what the client and the sandbox said to each other.
std::string DigestOf(const Outcome& outcome) {
  const std::string marker = "The run's digest: ";
  size_t at = outcome.output.find(marker);
  if (at == std::string::npos) return {};
  return outcome.output.substr(at + marker.size(), 32);
}

// The same script and seed give the same run, down to every byte on the wire; another seed another one.
TEST(DriveProgram, TheSameScriptAndSeedGiveTheSameRun) {
  TempFolder folder;
  const std::string script =
      "wait \"Start\"\n"
      "tap \"Start\"\n"
      "wait \"Unpacking the town...\"\n"
      "wait CityManager\n"
      "relaunch\n"
      "wait 2s\n";
  Outcome first = Play(folder, script, "--seed 7");
  Outcome again = Play(folder, script, "--seed 7");
  Outcome other = Play(folder, script, "--seed 8");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(DigestOf(first).size(), 32u) << first.output;
  EXPECT_EQ(DigestOf(first), DigestOf(again));
  EXPECT_NE(DigestOf(first), DigestOf(other));
}

// Two phones on one sandbox: each player logs in from its own device folder and id, a new one as the
// account its first line names, and comes back to its own account; the digest spans both phones.
TEST(DriveProgram, PlaysTwoPlayersOnOneSandbox) {
  TempFolder folder;
  const std::string script =
      "player a large\n"
      "wait \"Start\"\n"
      "tap \"Start\"\n"
      "wait CityManager\n"
      "expect GoldGauge/Amount \"400000\"\n"
      "expect PlayerName \"Guest_1\"\n"
      "player b\n"
      "wait \"Start\"\n"
      "tap \"Start\"\n"
      "wait CityManager\n"
      "expect GoldGauge/Amount \"6000\"\n"
      "expect PlayerName \"Guest_2\"\n"
      "player a\n"
      "wait CityManager\n"
      "expect PlayerName \"Guest_1\"\n"
      "expect GoldGauge/Amount \"400000\"\n";
  Outcome first = Play(folder, script, "--keep");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("played through in 3 launches"), std::string::npos) << first.output;
  const std::string marker = "The run's folder: ";
  const size_t at = first.output.find(marker);
  ASSERT_NE(at, std::string::npos) << first.output;
  const size_t end = first.output.find('\n', at);
  const std::filesystem::path run = first.output.substr(at + marker.size(), end - at - marker.size());
  EXPECT_TRUE(std::filesystem::is_directory(run / "device-a")) << run;
  EXPECT_TRUE(std::filesystem::is_directory(run / "device-b")) << run;
  // No launch played the run's own phone.
  EXPECT_FALSE(std::filesystem::exists(run / "device")) << run;

  Outcome again = Play(folder, script);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(DigestOf(first), DigestOf(again));
  EXPECT_EQ(DigestOf(first).size(), 32u);
}

// An error announced on one phone may come on the next; one that comes on none fails the run.
TEST(DriveProgram, AnnouncedErrorsSpanThePhones) {
  TempFolder folder;
  Outcome seen = Play(folder,
                      "player a\n"
                      "expect-error \"No Network Connection\"\n"
                      "player b\n"
                      "server stop\n"
                      "wait DialogError\n"
                      "server start\n");
  EXPECT_EQ(seen.exitCode, 0) << seen.output;
  Outcome unseen = Play(folder, "player a\nexpect-error \"a line nobody writes\"\nplayer b\nwait 1f\n");
  EXPECT_EQ(unseen.exitCode, 1) << unseen.output;
  EXPECT_NE(unseen.output.find("\"a line nobody writes\" was never logged"), std::string::npos)
      << unseen.output;
}

}  // namespace
