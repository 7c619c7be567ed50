#pragma once

namespace engine {

class Adverts;
class Analytics;
class ArchiveOpener;
class Clipboard;
class CommunityHub;
class Config;
class CredentialStore;
class DataFolder;
class Device;
class GamesService;
class Notifications;
class PageOpener;
class Resources;
class SettingsStore;
class SocialNetwork;
class Store;
class WebClient;

// The platform services the game runs on. Whoever starts the program (the desktop client, a tool or a test)
// owns them and installs them here; the game reaches them only through these interfaces. A service that was
// not installed throws std::logic_error naming it when asked for.
struct ServiceSet {
  Config* config = nullptr;
  WebClient* web = nullptr;
  SettingsStore* settings = nullptr;
  CredentialStore* credentials = nullptr;
  DataFolder* data = nullptr;
  Device* device = nullptr;
  Clipboard* clipboard = nullptr;
  PageOpener* pages = nullptr;
  ArchiveOpener* archives = nullptr;
  Resources* resources = nullptr;
  Store* store = nullptr;
  Adverts* adverts = nullptr;
  GamesService* games = nullptr;
  SocialNetwork* social = nullptr;
  CommunityHub* hub = nullptr;
  Notifications* notifications = nullptr;
  Analytics* analytics = nullptr;
};

class Services {
 public:
  static Config& GetConfig();
  static WebClient& Web();
  static SettingsStore& Settings();
  static CredentialStore& Credentials();
  static DataFolder& Data();
  static Device& GetDevice();
  static Clipboard& GetClipboard();
  static PageOpener& Pages();
  static ArchiveOpener& Archives();
  static Resources& GetResources();
  static Store& GetStore();
  static Adverts& GetAdverts();
  static GamesService& Games();
  static SocialNetwork& Social();
  static CommunityHub& Hub();
  static Notifications& GetNotifications();
  static Analytics& GetAnalytics();

  static const ServiceSet& Installed();
  // Replaces the whole set; pass an empty one to uninstall.
  static void Install(const ServiceSet& services);
  // Once a frame, from the frame loop: moves web transfers on and delivers the services' callbacks.
  // A callback that throws is logged and the others still run.
  static void Update();
};

// Installs a set for as long as it lives and puts the previous one back afterwards; for tests.
class ScopedServices {
 public:
  explicit ScopedServices(const ServiceSet& services);
  ~ScopedServices();
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  ServiceSet m_Previous;
};

}  // namespace engine
