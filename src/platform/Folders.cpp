/*
 * Works out where data, configuration and cache live, then creates those folders in a separate
 * step. A given profile decides all three paths and the environment is not consulted; otherwise
 * each XDG variable is tried before a default under the home folder.
 */
#include "platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/scene/Log.h"

namespace platform {

namespace {

constexpr const char* kAppFolder = "torv";

// Tries HOME, then the user's password entry, then the temporary folder, so a path always comes
// back unless the last look-up throws.
std::filesystem::path HomeFolder(const EnvironmentLookup& environment) {
  if (auto home = environment("HOME"); home && !home->empty()) return *home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return std::filesystem::temp_directory_path();
}

std::filesystem::path BaseFolder(const EnvironmentLookup& environment, const char* variable,
                                 const char* fallbackUnderHome) {
  if (auto value = environment(variable); value && !value->empty()) {
    std::filesystem::path path(*value);
    if (path.is_absolute()) return path / kAppFolder;
  }
  // With HOME set to "/home/ann" and no XDG_DATA_HOME, the data folder becomes
  // "/home/ann/.local/share/torv".
  return HomeFolder(environment) / fallbackUnderHome / kAppFolder;
}

}  // namespace

std::optional<std::string> GetEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

Folders ResolveFolders(const std::optional<std::filesystem::path>& profile,
                       const EnvironmentLookup& environment) {
  if (profile) {
    // Made absolute now, so a later change of working directory cannot move the profile.
    const std::filesystem::path root = std::filesystem::absolute(*profile);
    return {root / "data", root / "config", root / "cache"};
  }
  return {BaseFolder(environment, "XDG_DATA_HOME", ".local/share"),
          BaseFolder(environment, "XDG_CONFIG_HOME", ".config"),
          BaseFolder(environment, "XDG_CACHE_HOME", ".cache")};
}

bool CreateFolders(const Folders& folders) {
  bool ok = true;
  for (const auto* folder : {&folders.data, &folders.config, &folders.cache}) {
    std::error_code error;
    const bool created = std::filesystem::create_directories(*folder, error);
    if (error) {
      engine::LogError("Cannot create the folder {}: {}", folder->string(), error.message());
      ok = false;
      // One failure does not stop the others from being made.
      continue;
    }
    // Only a folder made by this call is restricted; one that already existed keeps its
    // permissions.
    if (created) {
      std::filesystem::permissions(*folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
    }
  }
  return ok;
}

}  // namespace platform
