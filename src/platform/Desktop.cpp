/*
 * Builds the desktop's services in order of need and publishes them together. The folders are
 * settled first, the configuration is read with their help, and the services are made from both;
 * then their raw pointers are gathered in one set and installed. This object owns all the
 * services, so those pointers hold only as long as it lives. Teardown runs the other way:
 * uninstall, save, then destroy.
 */
#include "platform/Desktop.h"

#include "base/CommandLine.h"
#include "base/Crypto.h"
#include "base/Files.h"
#include "engine/scene/Log.h"
#include "platform/CredentialFile.h"
#include "platform/CurlWebClient.h"
#include "platform/DesktopDevice.h"
#include "platform/FileSettingsStore.h"
#include "platform/FolderResources.h"
#include "platform/KeyringCredentials.h"
#include "platform/ZipArchive.h"
#include "platform/standins/StandInGames.h"
#include "platform/standins/StandInNotifications.h"
#include "platform/standins/StandInStore.h"

namespace platform {

void AddDesktopOptions(base::CommandLine& cli, DesktopOptions& options) {
  cli.Add("--profile", options.profile, "Keep all player data under this folder");
  cli.Add("--config", options.configFile, "Read the configuration from this file");
  cli.Add("--set", options.settings, "Set a configuration value: --set key=value");
}

void Desktop::LoadConfig(const DesktopOptions& options) {
  // A file named in the options replaces the default one; the two are not merged.
  const auto file = options.configFile.value_or(m_Folders.config / kConfigFileName);
  if (auto text = base::ReadFile(file)) {
    // The file name is passed along with the text. A missing default file is ordinary and stays
    // silent; only one the user named earns the warning below.
    m_Config.ReadText(*text, file.string());
  } else if (options.configFile) {
    engine::LogWarning("The config file {} cannot be read; the defaults apply", file.string());
  }
  for (const std::string& setting : options.settings) {
    // Splits at the first equals sign, so "a=b=c" sets "a" to "b=c" and "a=" sets an empty value.
    // "a" and "=b" are skipped with a warning, and the remaining settings still apply.
    const size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) {
      engine::LogWarning("--set {}: expected key=value", setting);
      continue;
    }
    m_Config.Set(setting.substr(0, equals), setting.substr(equals + 1));
  }
}

Desktop::Desktop(const DesktopOptions& options) : m_Folders(ResolveFolders(options.profile)) {
  // Comes before the services are made, since several of them are given paths inside these
  // folders.
  CreateFolders(m_Folders);
  LoadConfig(options);

  CurlWebClient::Options web;
  // The struct's own default is the fallback, so without the key the limit stays at 60 seconds.
  web.timeoutSeconds = m_Config.GetFloat("web_timeout", web.timeoutSeconds);
  m_Web = std::make_unique<CurlWebClient>(web);
  m_Settings = std::make_unique<FileSettingsStore>(m_Folders.data / kSettingsFileName);
  // "credentials = file" keeps them in the profile alone, so a scripted run leaves nothing in the keyring.
  if (m_Config.GetString("credentials") != "file")
    m_Credentials = KeyringCredentials::Connect(m_Folders.data.string());
  // The pointer is null here either because the configuration asked for the file or because
  // Connect returned no keyring. From here on there is a credential store in every case.
  if (!m_Credentials) m_Credentials = std::make_unique<CredentialFile>(m_Folders.data / kCredentialsFileName);
  engine::LogInfo("Credentials are kept in the {}", m_Credentials->Kind());
  m_Data = std::make_unique<engine::DataFolder>(m_Folders.data);
  m_Device = std::make_unique<DesktopDevice>(m_Folders.data, m_Config.Find("device_id"));
  m_Clipboard = std::make_unique<DesktopClipboard>();
  m_Pages =
      std::make_unique<DesktopPageOpener>(&DesktopPageOpener::Spawn, m_Config.GetBool("open_pages", true));
  m_Archives = std::make_unique<ZipArchiveOpener>();
  m_Resources = std::make_unique<FolderResources>(m_Config.Has("resources")
                                                      ? std::filesystem::path(m_Config.GetString("resources"))
                                                      : FolderResources::DefaultRoot());

  // The stand-ins' players are made from the device id, which itself never leaves the device this way.
  const std::string player = base::Md5Hex("stand-in player " + m_Device->UniqueId()).substr(0, 16);
  // The stand-in store's price list, as a store's back office would hold it for each product.
  m_Store = std::make_unique<StandInStore>(
      StandInStore::ReadPriceList(m_Config.GetString("store_prices", kStandInStorePrices)));
  m_Adverts = std::make_unique<StandInAdverts>();
  // Both players share the same 16 hex digits and differ in their prefix. The digits depend only
  // on the device id, so the same id yields the same players at each start.
  m_Games = std::make_unique<StandInGamesService>(StandInUser{"local-" + player, "Local Player"});
  m_Social = std::make_unique<StandInSocialNetwork>(StandInUser{"social-" + player, "Local Player"});
  m_Hub = std::make_unique<StandInCommunityHub>();
  m_Notifications =
      std::make_unique<StandInNotifications>(base::Md5Hex("stand-in push " + m_Device->UniqueId()));
  m_Analytics = std::make_unique<StandInAnalytics>();

  // These pointers do not own anything. A service added to this class must also be entered here,
  // before the set is installed.
  m_Set.config = &m_Config;
  m_Set.web = m_Web.get();
  m_Set.settings = m_Settings.get();
  m_Set.credentials = m_Credentials.get();
  m_Set.data = m_Data.get();
  m_Set.device = m_Device.get();
  m_Set.clipboard = m_Clipboard.get();
  m_Set.pages = m_Pages.get();
  m_Set.archives = m_Archives.get();
  m_Set.resources = m_Resources.get();
  m_Set.store = m_Store.get();
  m_Set.adverts = m_Adverts.get();
  m_Set.games = m_Games.get();
  m_Set.social = m_Social.get();
  m_Set.hub = m_Hub.get();
  m_Set.notifications = m_Notifications.get();
  m_Set.analytics = m_Analytics.get();
  // Installed last, so code that looks up a service through this set cannot meet a half-filled
  // one.
  m_Installation.emplace(m_Set);
}

// Uninstalling comes first, while every service still exists, and the two saves follow before the
// members are destroyed. Members go in reverse order of declaration, so m_Web outlives the
// services declared after it.
Desktop::~Desktop() {
  m_Installation.reset();
  m_Settings->Save();
  m_Credentials->Commit();
}

}  // namespace platform
