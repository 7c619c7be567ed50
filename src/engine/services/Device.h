#pragma once

#include <string>
#include <string_view>

#include "engine/services/Service.h"

namespace engine {

enum class NetworkReachability { eNotReachable, eCarrierData, eLocalArea };

// What the game may know of the device it runs on.
class Device : public Service {
 public:
  // Stays the same for this device (or profile) across runs; the configuration may set it.
  virtual const std::string& UniqueId() const = 0;
  virtual const std::string& Model() const = 0;
  virtual const std::string& OperatingSystem() const = 0;
  // The system's language as a two-letter code ("en"), lower case.
  virtual const std::string& Language() const = 0;
  virtual int SystemMemoryMegabytes() const = 0;
  virtual NetworkReachability Reachability() const = 0;
};

// The system clipboard, for pasting into text fields and copying codes.
class Clipboard : public Service {
 public:
  virtual std::string Text() = 0;
  virtual void SetText(std::string_view text) = 0;
};

// Shows web pages outside the game: store pages, the help and notice pages, the game's social page. Only
// http and https addresses, and escaped mailto: ones, are opened; anything else is refused and logged.
class PageOpener : public Service {
 public:
  // False when the address is refused or nothing could open it.
  virtual bool OpenPage(std::string_view url) = 0;
  // A page shown as the game's web view; a desktop shows it in the browser as well.
  virtual bool ShowWebView(std::string_view url) { return OpenPage(url); }
};

// True for an http or https address with a host, made of printable ASCII without spaces, quotes, angle
// brackets or backslashes.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
