/*
 * Checks a command line parser that writes the words it reads into variables bound to its options.
 * The tests share one declaration, a struct holding the parser beside its variables, and make a
 * new one for each parse because parsing changes them. TryParse gives nullopt when the words fit
 * and otherwise a message, while Parse prints and gives an exit code, or nullopt when the program
 * should go on.
 */
#include <gtest/gtest.h>

#include "base/CommandLine.h"

namespace {

// A line with one of each kind, as the programs declare theirs.
struct Line {
  // The parser keeps hold of the fields below and writes to them when it parses, so a Line must
  // stay where it was made: a copy's parser would still write into the first one.
  base::CommandLine cli{"test: a line of each kind"};
  int32_t width = 1280;
  std::optional<uint32_t> seed;
  std::optional<std::filesystem::path> profile;
  std::string account = "starter";
  std::vector<std::string> settings;
  int64_t version = 908;
  bool quiet = false;
  std::string script;

  // The type of the variable decides how an option reads: an optional stays empty when the option
  // is not given, a vector collects each use, and a plain value keeps its default.
  Line() {
    cli.Add("--width", width, "width").Checked(base::CommandLine::InRange(320, 7680));
    cli.Add("--seed", seed, "seed");
    cli.Add("--profile", profile, "profile");
    cli.Add("--account", account, "account").Checked(base::CommandLine::OneOf({"starter", "large"}));
    cli.Add("--set", settings, "key=value");
    cli.Add("--game-version", version, "version");
    cli.AddFlag("-q,--quiet", quiet, "quiet");
    cli.AddArgument("script", script, "the script").Required();
  }
};

TEST(CommandLine, ReadsEachKindOfOptionAndLeavesTheRestAsTheyWere) {
  Line line;
  EXPECT_EQ(line.cli.TryParse({"--width=960", "--seed", "7", "-q", "--quiet", "--set", "a=1", "--set=b=2",
                               "run.txt", "--profile", "/tmp/p q"}),
            std::nullopt);
  EXPECT_EQ(line.width, 960);
  EXPECT_EQ(line.seed, 7u);
  EXPECT_TRUE(line.quiet);
  EXPECT_EQ(line.settings, (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(line.script, "run.txt");
  EXPECT_EQ(line.profile, std::filesystem::path("/tmp/p q"));
  EXPECT_EQ(line.account, "starter");
  EXPECT_EQ(line.version, 908);

  // A value may start with a dash; an unsigned one still refuses it.
  Line negative;
  EXPECT_EQ(negative.cli.TryParse({"--seed", "-5", "s"}), "--seed: cannot read \"-5\"");
  Line dashes;
  // A bare "--" ends the options, so the next word is taken as the script although it is spelled
  // like one, and width keeps its 1280.
  EXPECT_EQ(dashes.cli.TryParse({"--", "--width"}), std::nullopt);
  EXPECT_EQ(dashes.script, "--width");
  EXPECT_EQ(dashes.width, 1280);
}

TEST(CommandLine, RefusesWhatTheLineCannotMean) {
  struct Case {
    std::vector<std::string> words;
    const char* wrong;
  };
  // Where another fault is tested, "s" fills the required script so that its absence cannot be the
  // error. 4294967296 is 2^32, one more than a uint32_t holds, and must be refused, not wrapped to
  // 0.
  for (const Case& c : std::vector<Case>{
           {{"s", "--height", "5"}, "there is no option --height"},
           {{"s", "--width", "960", "--width=800"}, "--width is given twice"},
           {{"s", "--width"}, "--width needs a value"},
           {{"s", "--width", "wide"}, "--width: cannot read \"wide\""},
           {{"s", "--width", " 960"}, "--width: cannot read \" 960\""},
           {{"s", "--width", "100"}, "--width: not within 320 to 7680"},
           {{"s", "--account=huge"}, "--account: one of starter, large"},
           {{"s", "--quiet=yes"}, "--quiet takes no value"},
           {{"s", "t"}, "\"t\" is more than the line takes"},
           {{"--quiet"}, "script is required"},
           {{"s", "--seed", "4294967296"}, "--seed: cannot read \"4294967296\""},
       }) {
    Line line;
    EXPECT_EQ(line.cli.TryParse(c.words), std::string(c.wrong)) << c.words.back();
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndEndsTheProgram) {
  Line line;
  // The script is missing here, yet --help still ends with 0. The usage line shows the first word
  // without its directory.
  const char* argv[] = {"/usr/bin/test-program", "--width", "960", "--help"};
  testing::internal::CaptureStdout();
  EXPECT_EQ(line.cli.Parse(4, argv), 0);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, line.cli.Help());
  for (const char* text :
       {"test: a line of each kind", "Usage: test-program [options] script", "-q, --quiet", "--width VALUE",
        "--set VALUE", "key=value (repeatable)", "the script (required)", "--help"})
    EXPECT_NE(printed.find(text), std::string::npos) << text;
  EXPECT_EQ(printed.find("quiet (repeatable)"), std::string::npos);

  Line wrong;
  const char* bad[] = {"test-program", "--nothing"};
  testing::internal::CaptureStderr();
  // The script is missing here too, but the unknown option is what gets reported, on stderr and
  // with exit code 2.
  EXPECT_EQ(wrong.cli.Parse(2, bad), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "there is no option --nothing\nRun with --help for the options.\n");
  Line right;
  const char* good[] = {"test-program", "s"};
  EXPECT_EQ(right.cli.Parse(2, good), std::nullopt);
}

}  // namespace
