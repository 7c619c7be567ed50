// torv-drive: plays the real client, with no window, through a script against a sandbox of its own.

#include <csignal>
#include <iostream>
#include <tuple>

#include "Conductor.h"
#include "Script.h"
#include "base/CommandLine.h"

int main(int argc, char** argv) {
  base::CommandLine cli{"torv-drive: plays the game through a script, against a sandbox of its own"};
  drive::DriveOptions options;
  std::string scriptFile;
  cli.Add("--account", options.account,
          "What a new player owns: starter, large, veteran, collector, rival, fresh, builder or menagerie "
          "(over the script's)")
      .Checked(base::CommandLine::OneOf(
          std::vector<std::string>(drive::kAccountKinds.begin(), drive::kAccountKinds.end())));
  cli.Add("--seed", options.seed, "The seed of both sides' randomness (over the script's)");
  cli.Add("--shots", options.shotsDir, "Where the script's pictures go; without it none are drawn");
  cli.AddFlag("--keep", options.keep, "Keep the run's folder (device, sandbox store and log) afterwards");
  std::string size = "1280x720";
  cli.Add("--size", size, "The screen's width and height in pixels, WxH (1280x720)")
      .Checked(
          [](const std::string& text) { return drive::ParseScreenSize(text) ? "" : "not WxH: " + text; });
  cli.AddArgument("script", scriptFile, "The script to play").Required();
  if (std::optional<int> exitCode = cli.Parse(argc, argv)) return *exitCode;
  std::tie(options.screenWidth, options.screenHeight) = *drive::ParseScreenSize(size);

  // A launch or the sandbox that went away ends a write with an error, not the driver.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    drive::Script script = drive::LoadScript(scriptFile);
    return drive::PlayScript(script, options);
  } catch (const drive::ScriptError& error) {
    std::cerr << error.what() << std::endl;
    return 2;
  }
}
