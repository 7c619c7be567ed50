#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Script.h"

namespace drive {

struct DriveOptions {
  std::optional<std::string> account;  // over the script's own
  std::optional<uint32_t> seed;        // over the script's own
  std::optional<std::filesystem::path> shotsDir;
  bool keep = false;       // leave the run's folder in place
  int screenWidth = 1280;  // the phone's screen, in pixels
  int screenHeight = 720;
};

// Plays a whole script: makes the run's folder (the player's device, the sandbox's store and its published
// archives), starts the sandbox, and starts the client once per launch, each launch a fresh process that goes
// on where the last one stopped. It owns the sandbox throughout, so a launch asks it to stop or start it.
// Returns the process's exit code: 0 when the script played through.
int PlayScript(const Script& script, const DriveOptions& options);

}  // namespace drive
