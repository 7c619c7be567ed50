/*
 * Describes the machine to the game, gives access to the clipboard and opens web pages in the
 * user's browser. The facts about the device are gathered once, on construction, with fallbacks
 * where a source is missing. The clipboard goes through SDL only while its video part is running
 * and otherwise uses a local copy. The page opener starts a separate process for each page and
 * relies on regular Update calls to collect those that have ended.
 */
#include "platform/DesktopDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "base/Files.h"
#include "engine/scene/Log.h"
#include "platform/Folders.h"
#include "platform/ProfileFiles.h"

// POSIX expects the program to declare this itself; posix_spawnp needs it to pass the environment
// on.
extern char** environ;

namespace platform {

namespace {

constexpr const char* kDeviceIdFile = "device-id";

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

// Each draw yields up to eight hex digits, lowest four bits first: 0x1a gives "a", "1" and then
// six zeros. The length is tested in both loops, so the id ends at exactly kDeviceIdLength even if
// that is not a multiple of eight.
std::string NewDeviceId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device source;
  std::string id;
  while (id.size() < profile::kDeviceIdLength) {
    const unsigned value = source();
    for (int shift = 0; shift < 32 && id.size() < profile::kDeviceIdLength; shift += 4)
      id.push_back(kHex[(value >> shift) & 15]);
  }
  return id;
}

// A damaged file is replaced by a new id. If the new one cannot be saved it still serves this run,
// but the next start will make another.
std::string LoadOrMakeDeviceId(const std::filesystem::path& dataFolder) {
  const auto file = dataFolder / kDeviceIdFile;
  if (auto text = base::ReadFile(file)) {
    if (std::optional<std::string> id = profile::ReadDeviceIdText(*text)) return *id;
    engine::LogWarning("The device id file {} is damaged; this device gets a new id", file.string());
  }
  std::string id = NewDeviceId();
  try {
    base::WriteFileAtomic(file, id + "\n", base::FileAccess::OwnerOnly);
  } catch (const std::exception& failure) {
    engine::LogWarning("Cannot keep the device id: {}", failure.what());
  }
  return id;
}

std::string OsReleaseName() {
  const auto text = base::ReadFile("/etc/os-release");
  if (!text) return {};
  std::string_view rest = *text;
  while (!rest.empty()) {
    // With no newline left, find returns npos and the minimum takes the whole rest as the last
    // line. The same clamp below keeps remove_prefix within the view: for "A=1", end is 3 and 3
    // characters are removed, not 4.
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    constexpr std::string_view kKey = "PRETTY_NAME=";
    if (line.substr(0, kKey.size()) != kKey) continue;
    std::string value(line.substr(kKey.size()));
    std::erase(value, '"');
    return value;
  }
  return {};
}

}  // namespace

// "de_AT.UTF-8" gives "de". "C.UTF-8" gives the single letter "c" and "POSIX" gives five letters,
// so both fall back to "en", as does an empty locale.
std::string DesktopDevice::LanguageOfLocale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    code.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  const bool letters = code.size() >= 2 && code.size() <= 3 &&
                       std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return letters ? code : "en";
}

DesktopDevice::DesktopDevice(const std::filesystem::path& dataFolder, std::optional<std::string> idOverride) {
  // A non-empty override wins outright: the id file is then neither read nor created.
  m_UniqueId = idOverride && !idOverride->empty() ? *idOverride : LoadOrMakeDeviceId(dataFolder);

  // Zeroed first, so the fields read as empty strings should uname fail.
  utsname system{};
  uname(&system);
  const auto product = base::ReadFile("/sys/class/dmi/id/product_name");
  const std::string productName = product ? Trimmed(*product) : std::string();
  m_Model = productName.empty() ? std::string("Desktop ") + system.machine : productName;
  const std::string release = OsReleaseName();
  m_OperatingSystem =
      std::string(system.sysname) + " " + system.release + (release.empty() ? "" : " (" + release + ")");

  std::string locale;
  // The usual POSIX precedence, with an empty variable counted as unset. The first non-empty one
  // decides even if it names no language: LC_ALL=C gives "en" although LANG is de_DE.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = GetEnvironment(variable);
    if (value && !value->empty()) {
      locale = *value;
      break;
    }
  }
  m_Language = LanguageOfLocale(locale);

  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf returns -1 for an unknown value, in which case the member keeps its initial value. The
  // product is made in 64 bits: 4194304 pages of 4096 bytes give 16384 megabytes.
  if (pages > 0 && pageSize > 0) m_MemoryMegabytes = static_cast<int>((int64_t{pages} * pageSize) >> 20);
}

// SDL allocates the text it returns, so it is copied and then released with SDL_free.
std::string DesktopClipboard::Text() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return m_Local;
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

// The local copy is set in both cases, so Text can still return it when video is not running.
void DesktopClipboard::SetText(std::string_view text) {
  m_Local = std::string(text);
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(m_Local.c_str());
}

DesktopPageOpener::DesktopPageOpener(Launcher launcher, bool enabled)
    : m_Launcher(std::move(launcher)), m_Enabled(enabled) {}

// Collects children that have already ended; WNOHANG keeps a launcher that is still running from
// holding up the shutdown.
DesktopPageOpener::~DesktopPageOpener() {
  for (pid_t child : m_Children)
    waitpid(child, nullptr, WNOHANG);
}

// Needs at least one argument, since the first names the program. The array points into the
// caller's strings, which outlive the call, and must end with a null pointer.
std::optional<pid_t> DesktopPageOpener::Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const auto& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child can neither read the game's terminal nor write to its standard output; standard
  // error remains shared.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  // Searches PATH for the program and returns an error number directly instead of setting errno.
  const int failure = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) return std::nullopt;
  return child;
}

bool DesktopPageOpener::OpenPage(std::string_view url) {
  if (!engine::IsOpenableUrl(url)) {
    engine::LogWarning(
        "Refused to open the page \"{}\": only http, https and escaped mailto addresses are opened", url);
    return false;
  }
  if (!m_Enabled) {
    engine::LogInfo("Not opening the page {}: pages are switched off", url);
    return false;
  }
  // The address is a separate argument, and Spawn involves no shell, so characters such as "&"
  // keep their plain meaning.
  auto child = m_Launcher({"xdg-open", std::string(url)});
  if (!child) {
    engine::LogWarning("Could not open the page {}: no browser launcher (xdg-open) could be started", url);
    return false;
  }
  m_Children.push_back(*child);
  // True means that the launcher was started, not that a page appeared.
  return true;
}

void DesktopPageOpener::Update() {
  // waitpid returns 0 while the child runs, its id once it has ended and -1 on an error; the last
  // two drop the entry. An id must not be kept after that, because the system may give it to
  // another process.
  std::erase_if(m_Children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
