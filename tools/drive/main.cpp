// torv-drive: plays the real client, with no window, through a script against a sandbox of its own.

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <tuple>

#include "Conductor.h"
#include "Script.h"

int main(int argc, char** argv) {
  CLI::App cli{"torv-drive: plays the game through a script, against a sandbox of its own"};
  drive::DriveOptions options;
  std::string scriptFile;
  cli.add_option("--account", options.account,
                 "What a new player owns: starter, large or veteran (over the script's)")
      ->check(CLI::IsMember({"starter", "large", "veteran"}));
  cli.add_option("--seed", options.seed, "The seed of both sides' randomness (over the script's)");
  cli.add_option("--shots", options.shotsDir, "Where the script's pictures go; without it none are drawn");
  cli.add_flag("--keep", options.keep, "Keep the run's folder (device, sandbox store and log) afterwards");
  std::string size = "1280x720";
  cli.add_option("--size", size, "The screen's width and height in pixels, WxH (1280x720)")
      ->check([](const std::string& text) { return drive::ParseScreenSize(text) ? "" : "not WxH: " + text; });
  cli.add_option("script", scriptFile, "The script to play")->required();
  CLI11_PARSE(cli, argc, argv);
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
