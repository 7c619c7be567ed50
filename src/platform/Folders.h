#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Where the client keeps what lasts between runs. By default the XDG base folders of the user; with a
// profile folder, everything under it, so that a test or a second player starts from nothing.
struct Folders {
  std::filesystem::path data;    // settings, credentials file, device id, cached archives, device files
  std::filesystem::path config;  // the configuration file
  std::filesystem::path cache;   // what may be thrown away
};

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The process's environment.
std::optional<std::string> GetEnvironment(const char* name);

// Resolves the folders without touching the disk. An XDG variable that is empty or not an absolute path is
// ignored, as the XDG rules say.
Folders ResolveFolders(const std::optional<std::filesystem::path>& profile,
                       const EnvironmentLookup& environment = GetEnvironment);

// Creates the folders, readable by the owner alone. False (logged) when one cannot be made.
bool CreateFolders(const Folders& folders);

}  // namespace platform
