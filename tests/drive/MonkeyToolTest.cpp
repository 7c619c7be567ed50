#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "../platform/TempFolder.h"
#include "RunCommand.h"
#include "base/Files.h"
#include "support/SourceTree.h"

namespace {

// Runs tools/monkey on one seed over a build folder whose torv-drive only prints the given log and exits
// with the given code, as a real run that passed or failed would.
Outcome RunMonkeyOver(const TempFolder& folder, const std::string& log, int exitCode) {
  const std::filesystem::path bin = folder / "build/bin";
  std::filesystem::create_directories(bin);
  base::WriteFileAtomic(folder / "log.txt", log);
  const std::filesystem::path drive = bin / "torv-drive";
  base::WriteFileAtomic(drive, "#!/bin/sh\ncat '" + (folder / "log.txt").string() + "'\nexit " +
                                   std::to_string(exitCode) + "\n");
  chmod(drive.c_str(), 0755);
  return RunCommand("TMPDIR=" + folder.Path().string() + " " +
                    (testsupport::SourceDir() / "tools/monkey").string() + " --build " +
                    (folder / "build").string() + " --frames 10 7");
}

// A seed's line names the reason it failed, not just the step, whatever failed it.
TEST(MonkeyTool, SaysWhyEachSeedFailedAndWhatAPassedOneSaw) {
  const struct {
    const char* log;
    int exitCode;
    const char* summary;
  } cases[] = {
      {"monkey.txt:2: monkey 10\n[error] tapCount(T)= 1\n"
       "monkey.txt:2: monkey 10: the monkey cannot leave the screen: torv_city > ScreenHandler_MsgBoxUI "
       "stayed\n",
       1, "monkey.txt:2: monkey 10: the monkey cannot leave the screen: torv_city > ScreenHandler_MsgBoxUI"},
      {"monkey.txt:2: monkey 10\n"
       "monkey.txt:2: monkey 10: the client shows other resources than the sandbox stored (shown:stored): "
       "Gold 6000:6001\n",
       1, "(shown:stored): Gold 6000:6001"},
      {"monkey.txt:2: monkey 10\n  the game quit; the monkey plays on in the next launch\n"
       "monkey.txt: the client was killed by signal 11 without reporting\n",
       1, "monkey.txt: the client was killed by signal 11 without reporting"},
      {"monkey.txt:2: monkey 10\n==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1\n"
       "monkey.txt: the client was killed by signal 6 without reporting\n",
       1, "==1==ERROR: AddressSanitizer: heap-use-after-free"},
      {"monkey.txt:2: monkey 10\n\n=================================================================\n"
       "==9==ERROR: LeakSanitizer: detected memory leaks\n\nDirect leak of 64 byte(s) in 1 object(s)\n"
       "monkey.txt: launch 1 left memory that nothing holds (the leak sanitizer's report is above)\n",
       1, "==9==ERROR: LeakSanitizer: detected memory leaks"},
      {"monkey.txt:2: monkey 10\n  the monkey saw 2 scenes and screens: torv_city ScreenHandler_MainUI\n"
       "  the client and the sandbox agree on the resources: gold 10, faith 0, diamonds 0, medals 0\n",
       0, "  the client and the sandbox agree on the resources: gold 10"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const Outcome outcome = RunMonkeyOver(folder, c.log, c.exitCode);
    const bool passed = c.exitCode == 0;
    EXPECT_EQ(outcome.exitCode, passed ? 0 : 1) << outcome.output;
    EXPECT_NE(outcome.output.find(passed ? "seed 7: passed" : "seed 7: FAILED (exit 1)"), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find(c.summary), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find(passed ? "monkey: 1 passed, 0 failed" : "monkey: 0 passed, 1 failed"),
              std::string::npos)
        << outcome.output;
  }
}

// A run that played through but never set the client's resources beside the sandbox's is no pass: its line
// and the summary say so, its log is kept, and the tool exits with a code of its own (3), so that CI fails.
TEST(MonkeyTool, NamesARunThatComparedNoResourcesApart) {
  TempFolder folder;
  const Outcome outcome =
      RunMonkeyOver(folder,
                    "monkey.txt:2: monkey 10\n  the monkey saw 2 scenes and screens: torv_city torv_battle\n"
                    "  resources not compared: the monkey could not get back to the town from torv_battle\n",
                    0);
  EXPECT_EQ(outcome.exitCode, 3) << outcome.output;
  EXPECT_NE(outcome.output.find("seed 7: UNCOMPARED"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("  resources not compared: the monkey could not get back"), std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("monkey: 0 passed, 0 failed\n"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("monkey: 1 played through without comparing resources (seeds 7)"),
            std::string::npos)
      << outcome.output;
}

// Each run that played through says which of the game's screens it never came onto, and the summary counts,
// screen by screen, the runs that reached it; a failed run's screens count too when it printed them.
TEST(MonkeyTool, TalliesTheGameScreensEachRunReached) {
  TempFolder folder;
  const std::filesystem::path bin = folder / "build/bin";
  std::filesystem::create_directories(bin);
  const std::string screens[] = {"  game screen the shop: 2\n  game screen the calendar: 0\n",
                                 "  game screen the shop: 1\n  game screen the calendar: 0\n", ""};
  const std::string endings[] = {"  the client and the sandbox agree on the resources: gold 10\n",
                                 "  the client and the sandbox agree on the resources: gold 10\n",
                                 "monkey.txt:2: monkey 10: the client was killed by signal 11\n"};
  for (int seed = 1; seed <= 3; ++seed)
    base::WriteFileAtomic(
        folder / ("log-" + std::to_string(seed) + ".txt"),
        "monkey.txt:2: monkey 10\n  the monkey saw 1 scenes and screens:\n    torv_city 1\n" +
            screens[seed - 1] + endings[seed - 1]);
  const std::filesystem::path drive = bin / "torv-drive";
  base::WriteFileAtomic(drive, "#!/bin/sh\nfor a; do [ \"$prev\" = --seed ] && s=$a; prev=$a; done\ncat '" +
                                   folder.Path().string() + "/log-'$s.txt\n[ $s -lt 3 ]\n");
  chmod(drive.c_str(), 0755);
  const Outcome outcome = RunCommand("TMPDIR=" + folder.Path().string() + " " +
                                     (testsupport::SourceDir() / "tools/monkey").string() + " --build " +
                                     (folder / "build").string() + " --frames 10 1 2 3");
  EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("seed 1: passed in"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("  never reached: the calendar\n"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("in how many of the 2 runs that played through the monkey reached each:\n"
                                "  the shop: 2\n  the calendar: 0\n"),
            std::string::npos)
      << outcome.output;
}

}  // namespace
