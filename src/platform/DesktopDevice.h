#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Device.h"

namespace platform {

// This computer as the game sees it. The unique id is made once per data folder and kept there, so each
// profile is a device of its own; the configuration can set it instead.
class DesktopDevice : public engine::Device {
 public:
  DesktopDevice(const std::filesystem::path& dataFolder, std::optional<std::string> idOverride);

  const std::string& UniqueId() const override { return m_UniqueId; }
  const std::string& Model() const override { return m_Model; }
  const std::string& OperatingSystem() const override { return m_OperatingSystem; }
  const std::string& Language() const override { return m_Language; }
  int SystemMemoryMegabytes() const override { return m_MemoryMegabytes; }
  engine::NetworkReachability Reachability() const override {
    return engine::NetworkReachability::eLocalArea;
  }

  // The language code of a locale name such as "de_AT.UTF-8"; "en" for "C", "POSIX" or nothing.
  static std::string LanguageOfLocale(std::string_view locale);

 private:
  std::string m_UniqueId;
  std::string m_Model;
  std::string m_OperatingSystem;
  std::string m_Language;
  int m_MemoryMegabytes = 0;
};

// The clipboard of the window system while a window is open, else one kept inside the process.
class DesktopClipboard : public engine::Clipboard {
 public:
  std::string Text() override;
  void SetText(std::string_view text) override;

 private:
  std::string m_Local;
};

// Opens pages in the user's browser by running "xdg-open" with the address as its one argument, never
// through a shell. Addresses other than http and https are refused.
class DesktopPageOpener : public engine::PageOpener {
 public:
  // Runs a program given as its argument list; returns the child's id, or absent when it could not start.
  using Launcher = std::function<std::optional<pid_t>(const std::vector<std::string>& arguments)>;

  // A switched-off opener refuses every page with an info line; scripted runs keep the browser shut so.
  explicit DesktopPageOpener(Launcher launcher = &DesktopPageOpener::Spawn, bool enabled = true);
  ~DesktopPageOpener() override;

  bool OpenPage(std::string_view url) override;
  // Collects the browser launchers that have finished.
  void Update() override;

  static std::optional<pid_t> Spawn(const std::vector<std::string>& arguments);

 private:
  Launcher m_Launcher;
  bool m_Enabled = true;
  std::vector<pid_t> m_Children;
};

}  // namespace platform
