/*
 * Gives the program one shared set of service pointers, s_Installed, which Install replaces whole.
 * The accessors go through Require, so asking for an absent service throws, while Update simply
 * passes over it. Update runs the installed services in a fixed order each frame and contains
 * their exceptions. ScopedServices swaps a set in and out through the same Install.
 */
#include "engine/services/Services.h"

#include <exception>
#include <stdexcept>

#include "engine/assets/Archive.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Log.h"
#include "engine/services/CredentialStore.h"
#include "engine/services/Device.h"
#include "engine/services/GamesService.h"
#include "engine/services/Notifications.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SocialNetwork.h"
#include "engine/services/Store.h"
#include "engine/services/WebRequest.h"

namespace engine {

namespace {

// Holds borrowed pointers: whoever installs a service must keep it alive until another set has
// replaced this one.
ServiceSet s_Installed;

// Turns a null pointer into an exception that names the service: a null `web` gives "No web
// service is installed".
template <class T>
T& Require(T* service, const char* name) {
  if (!service) throw std::logic_error(std::string("No ") + name + " service is installed");
  return *service;
}

}  // namespace

// Like the accessors below, this reads the set at the moment of the call. A reference kept across
// an Install still refers to the earlier service.
Config& Services::GetConfig() {
  return Require(s_Installed.config, "configuration");
}
WebClient& Services::Web() {
  return Require(s_Installed.web, "web");
}
SettingsStore& Services::Settings() {
  return Require(s_Installed.settings, "settings");
}
CredentialStore& Services::Credentials() {
  return Require(s_Installed.credentials, "credential");
}
DataFolder& Services::Data() {
  return Require(s_Installed.data, "data folder");
}
Device& Services::GetDevice() {
  return Require(s_Installed.device, "device");
}
Clipboard& Services::GetClipboard() {
  return Require(s_Installed.clipboard, "clipboard");
}
PageOpener& Services::Pages() {
  return Require(s_Installed.pages, "page opener");
}
ArchiveOpener& Services::Archives() {
  return Require(s_Installed.archives, "archive");
}
Resources& Services::GetResources() {
  return Require(s_Installed.resources, "resource");
}
Store& Services::GetStore() {
  return Require(s_Installed.store, "store");
}
Adverts& Services::GetAdverts() {
  return Require(s_Installed.adverts, "advert");
}
GamesService& Services::Games() {
  return Require(s_Installed.games, "games");
}
SocialNetwork& Services::Social() {
  return Require(s_Installed.social, "social network");
}
CommunityHub& Services::Hub() {
  return Require(s_Installed.hub, "community hub");
}
Notifications& Services::GetNotifications() {
  return Require(s_Installed.notifications, "notification");
}
Analytics& Services::GetAnalytics() {
  return Require(s_Installed.analytics, "analytics");
}

// Refers to the live set, so a later Install changes what the caller sees; copy it to keep it.
const ServiceSet& Services::Installed() {
  return s_Installed;
}

void Services::Install(const ServiceSet& services) {
  s_Installed = services;
}

void Services::Update() {
  // Copied first: a callback may install another set.
  const ServiceSet set = s_Installed;
  // The configuration and the data folder are absent because they do not derive from Service.
  // Converting the others to Service* needs their full definitions, hence the includes above. The
  // array order is the update order, with web first.
  Service* const all[] = {set.web,   set.settings, set.credentials, set.device,        set.clipboard,
                          set.pages, set.archives, set.resources,   set.store,         set.adverts,
                          set.games, set.social,   set.hub,         set.notifications, set.analytics};
  for (Service* service : all) {
    if (!service) continue;
    // The try sits inside the loop so that a throwing service loses only the rest of its own
    // Update.
    try {
      service->Update();
    } catch (const std::exception& failure) {
      engine::LogError("A platform service's callback failed: {}", failure.what());
    } catch (...) {
      engine::LogError("A platform service's callback failed");
    }
  }
}

// The member initializer copies the current set before the body replaces it; installing first
// would save the new set as the previous one.
ScopedServices::ScopedServices(const ServiceSet& services) : m_Previous(Services::Installed()) {
  Services::Install(services);
}

// Puts back the saved set whatever was installed in between, so nested scopes must end in reverse
// order, as local variables do.
ScopedServices::~ScopedServices() {
  Services::Install(m_Previous);
}

}  // namespace engine
