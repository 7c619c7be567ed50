#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Config.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "platform/Folders.h"

namespace base {
class CommandLine;
}

namespace platform {

class CurlWebClient;
class DesktopClipboard;
class DesktopDevice;
class DesktopPageOpener;
class FileSettingsStore;
class FolderResources;
class StandInAdverts;
class StandInAnalytics;
class StandInCommunityHub;
class StandInGamesService;
class StandInNotifications;
class StandInSocialNetwork;
class StandInStore;
class ZipArchiveOpener;

// How the desktop client was started.
struct DesktopOptions {
  std::optional<std::filesystem::path> profile;     // everything under this folder instead of the XDG ones
  std::optional<std::filesystem::path> configFile;  // instead of "torv.conf" in the config folder
  std::vector<std::string> settings;                // "key=value", over the config file
};

// Adds --profile DIR, --config FILE and --set KEY=VALUE (repeatable) to a program's command line.
void AddDesktopOptions(base::CommandLine& cli, DesktopOptions& options);

// Every platform service of the desktop, made from the options and installed in engine::Services for as
// long as this lives. The configuration is the built-in defaults of each reader, then the config file,
// then the --set flags. Keys read here: "device_id" (the device's id instead of the one made for the
// profile), "resources" (the folder of packaged resources), "web_timeout" (seconds for one web exchange),
// "open_pages" (false keeps the browser shut, for scripted runs) and "credentials" ("file" keeps them in the
// owner-only file of the profile even where a keyring answers).
class Desktop {
 public:
  explicit Desktop(const DesktopOptions& options);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const Folders& GetFolders() const { return m_Folders; }
  engine::Config& GetConfig() { return m_Config; }
  const engine::ServiceSet& Installed() const { return m_Set; }

  // The stand-ins, for the scripted driver and tests to steer.
  StandInStore& StoreStandIn() { return *m_Store; }
  StandInAdverts& AdvertsStandIn() { return *m_Adverts; }
  StandInGamesService& GamesStandIn() { return *m_Games; }
  StandInSocialNetwork& SocialStandIn() { return *m_Social; }
  StandInCommunityHub& HubStandIn() { return *m_Hub; }
  StandInNotifications& NotificationsStandIn() { return *m_Notifications; }
  StandInAnalytics& AnalyticsStandIn() { return *m_Analytics; }

  static constexpr const char* kConfigFileName = "torv.conf";
  // The products' prices at the stand-in store (setting "store_prices"): the diamond packs and the starter
  // pack.
  static constexpr const char* kStandInStorePrices =
      "torv.diamonds.pouch=0.99,torv.diamonds.chest=4.99,torv.diamonds.vault=9.99,torv.starter.pack=4.99";
  static constexpr const char* kSettingsFileName = "settings.json";
  static constexpr const char* kCredentialsFileName = "credentials.json";

 private:
  void LoadConfig(const DesktopOptions& options);

  Folders m_Folders;
  engine::Config m_Config;
  std::unique_ptr<CurlWebClient> m_Web;
  std::unique_ptr<FileSettingsStore> m_Settings;
  std::unique_ptr<engine::CredentialStore> m_Credentials;
  std::unique_ptr<engine::DataFolder> m_Data;
  std::unique_ptr<DesktopDevice> m_Device;
  std::unique_ptr<DesktopClipboard> m_Clipboard;
  std::unique_ptr<DesktopPageOpener> m_Pages;
  std::unique_ptr<ZipArchiveOpener> m_Archives;
  std::unique_ptr<FolderResources> m_Resources;
  std::unique_ptr<StandInStore> m_Store;
  std::unique_ptr<StandInAdverts> m_Adverts;
  std::unique_ptr<StandInGamesService> m_Games;
  std::unique_ptr<StandInSocialNetwork> m_Social;
  std::unique_ptr<StandInCommunityHub> m_Hub;
  std::unique_ptr<StandInNotifications> m_Notifications;
  std::unique_ptr<StandInAnalytics> m_Analytics;
  engine::ServiceSet m_Set;
  std::optional<engine::ScopedServices> m_Installation;
};

}  // namespace platform
