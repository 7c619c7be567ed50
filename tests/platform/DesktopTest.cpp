/*
 * Checks the desktop platform from its parts up to the whole: folder choice, device id, page
 * opening and packaged resources first, then a Desktop that installs them as the engine's
 * services. The parts get their environment, folders and launcher from the test, so the user's own
 * settings do not decide the results. Desktop works through the global engine::Services and takes
 * its services away when it is destroyed, so the tests put it in an inner scope where they look at
 * what it left on disk. Expected warnings are captured from standard error, one capture at a time.
 */
#include "platform/Desktop.h"

#include <gtest/gtest.h>

#include <map>

#include "TempFolder.h"
#include "base/CommandLine.h"
#include "base/Files.h"
#include "engine/assets/Archive.h"
#include "engine/assets/Resources.h"
#include "engine/services/CredentialStore.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsStore.h"
#include "platform/DesktopDevice.h"
#include "platform/FolderResources.h"
#include "platform/Folders.h"

namespace {

platform::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  // The map is captured by copy, since the lookup outlives this call. A missing name gives nullopt
  // and a name set to nothing gives an empty string, so the two can be told apart.
  return [values](const char* name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

TEST(Folders, FollowTheXdgVariablesOrElseTheHomeFolder) {
  auto folders = platform::ResolveFolders(std::nullopt, Environment({{"HOME", "/home/ana"}}));
  EXPECT_EQ(folders.data, "/home/ana/.local/share/torv");
  EXPECT_EQ(folders.config, "/home/ana/.config/torv");
  EXPECT_EQ(folders.cache, "/home/ana/.cache/torv");

  // Each variable is judged by itself: the absolute data path is taken, while the empty cache
  // value counts as unset and falls back to HOME.
  folders = platform::ResolveFolders(std::nullopt, Environment({{"HOME", "/home/ana"},
                                                                {"XDG_DATA_HOME", "/data"},
                                                                {"XDG_CONFIG_HOME", "relative/cfg"},
                                                                {"XDG_CACHE_HOME", ""}}));
  EXPECT_EQ(folders.data, "/data/torv");
  EXPECT_EQ(folders.config, "/home/ana/.config/torv");  // a relative value is ignored
  EXPECT_EQ(folders.cache, "/home/ana/.cache/torv");
}

TEST(Folders, AProfileHoldsEverything) {
  // The profile wins over XDG_DATA_HOME, and its folders get no torv part, since the whole profile
  // belongs to the program. HOME is not needed at all.
  auto folders =
      platform::ResolveFolders(std::filesystem::path("/tmp/p1"), Environment({{"XDG_DATA_HOME", "/data"}}));
  EXPECT_EQ(folders.data, "/tmp/p1/data");
  EXPECT_EQ(folders.config, "/tmp/p1/config");
  EXPECT_EQ(folders.cache, "/tmp/p1/cache");
}

TEST(DesktopDevice, TheIdIsMadeOnceAndKeptUnlessTheConfigurationSetsIt) {
  TempFolder folder;
  const std::string first = platform::DesktopDevice(folder.Path(), std::nullopt).UniqueId();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(platform::DesktopDevice(folder.Path(), std::nullopt).UniqueId(), first);
  // A configured id is used as it stands, without the 32-digit form, and does not replace the
  // stored one: the next line, where an empty setting counts as none, gets the first id back.
  EXPECT_EQ(platform::DesktopDevice(folder.Path(), std::string("device-7")).UniqueId(), "device-7");
  EXPECT_EQ(platform::DesktopDevice(folder.Path(), std::string()).UniqueId(), first);

  EXPECT_NE(platform::DesktopDevice(folder / "other", std::nullopt).UniqueId(), first);

  // Overwrites the stored id with text of the wrong form. The device must log this, make a new id
  // and save it; without the saving, the last check would get yet another id.
  base::WriteFileAtomic(folder / "device-id", "not an id");
  testing::internal::CaptureStderr();
  const std::string renewed = platform::DesktopDevice(folder.Path(), std::nullopt).UniqueId();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(renewed, first);
  EXPECT_EQ(renewed.size(), 32u);
  EXPECT_NE(log.find("damaged"), std::string::npos);
  EXPECT_EQ(platform::DesktopDevice(folder.Path(), std::nullopt).UniqueId(), renewed);
}

TEST(DesktopDevice, DescribesTheMachine) {
  TempFolder folder;
  platform::DesktopDevice device(folder.Path(), std::nullopt);
  EXPECT_FALSE(device.Model().empty());
  EXPECT_EQ(device.OperatingSystem().rfind("Linux", 0), 0u) << device.OperatingSystem();
  EXPECT_GT(device.SystemMemoryMegabytes(), 0);
  EXPECT_GE(device.Language().size(), 2u);
  // The language is the part before the first underscore, hyphen or dot, so de_AT.UTF-8 gives de.
  // C, POSIX and an empty locale name no language and become en, also with an encoding behind
  // them, as in C.UTF-8.
  const std::pair<const char*, const char*> locales[] = {
      {"de_AT.UTF-8", "de"}, {"fr", "fr"},     {"C", "en"}, {"POSIX", "en"}, {"", "en"},
      {"zh-Hant", "zh"},     {"C.UTF-8", "en"}};
  for (const auto& [locale, language] : locales)
    EXPECT_EQ(platform::DesktopDevice::LanguageOfLocale(locale), language);
}

TEST(DesktopPageOpener, HandsTheAddressToTheLauncherAsOneArgumentAndRefusesTheRest) {
  std::vector<std::vector<std::string>> launched;
  platform::DesktopPageOpener opener([&](const std::vector<std::string>& arguments) -> std::optional<pid_t> {
    launched.push_back(arguments);
    return std::nullopt;  // as if no browser could start
  });
  testing::internal::CaptureStderr();
  EXPECT_FALSE(opener.OpenPage("https://example.org/help?a=1&b=$(id)"));
  EXPECT_FALSE(opener.OpenPage("file:///etc/passwd"));
  EXPECT_FALSE(opener.ShowWebView("javascript:alert(1)"));
  EXPECT_FALSE(opener.ShowWebView("http://127.0.0.1/notice"));
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(launched.size(), 2u);
  // The $(id) arrives unchanged and within one argument, so nothing on the way has split or
  // expanded the address.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/help?a=1&b=$(id)"}));
  EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "http://127.0.0.1/notice"}));
  EXPECT_NE(log.find("Refused to open"), std::string::npos);
}

TEST(DesktopPageOpener, SpawnsWithoutAShell) {
  // A shell would expand the variable; the program gets it as written.
  TempFolder folder;
  const auto out = folder / "argument";
  // The sh here is merely the program being started, chosen because it can write its argument to a
  // file. x becomes its $0 and the last string its $1, which the script prints in quotes, so it is
  // not expanded a second time.
  auto child = platform::DesktopPageOpener::Spawn(
      {"sh", "-c", "printf '%s' \"$1\" > " + out.string(), "x", "$HOME;`id`"});
  ASSERT_TRUE(child);
  int status = 0;
  // The file is complete only once the child has ended, so it must be waited for before reading.
  // This also keeps it from staying behind as a zombie.
  waitpid(*child, &status, 0);
  EXPECT_EQ(base::ReadFile(out), "$HOME;`id`");
  // A program that cannot be found gives no child at all, so the caller learns of it at once
  // rather than from an exit status.
  EXPECT_FALSE(platform::DesktopPageOpener::Spawn({"torv-no-such-program"}));
}

TEST(FolderResources, ReadsAndListsInsideThePackageOnly) {
  TempFolder folder;
  base::WriteFileAtomic(folder / "pack/effects/SelectedEffect.xml", "<Effect/>");
  base::WriteFileAtomic(folder / "pack/effects/MoveEffect.xml", "<Move/>");
  base::WriteFileAtomic(folder / "secret.txt", "outside");
  platform::FolderResources resources(folder / "pack");
  EXPECT_TRUE(resources.Exists("effects/SelectedEffect.xml"));
  // A folder is not a resource, though it exists on disk and can be listed.
  EXPECT_FALSE(resources.Exists("effects"));
  EXPECT_EQ(resources.Read("effects/MoveEffect.xml"), "<Move/>");
  // The names come back sorted and without their folder, although SelectedEffect was written
  // first.
  EXPECT_EQ(resources.List("effects"), (std::vector<std::string>{"MoveEffect.xml", "SelectedEffect.xml"}));
  EXPECT_TRUE(resources.List("").empty());
  testing::internal::CaptureStderr();
  // secret.txt does exist beside the pack, so nullopt here means that the path was refused, not
  // that the file was missing.
  EXPECT_EQ(resources.Read("../secret.txt"), std::nullopt);
  EXPECT_FALSE(resources.Exists("/etc/passwd"));
  EXPECT_TRUE(resources.List("..").empty());
  testing::internal::GetCapturedStderr();
}

TEST(Desktop, AProfileKeepsEverythingAndFlagsOverrideTheConfigFile) {
  TempFolder profile;
  // device_id is also given as a flag below and web_timeout is not, so one run shows both the flag
  // winning and the file's value holding where no flag speaks.
  base::WriteFileAtomic(profile / "config/torv.conf",
                        "device_id = from-file\nweb_timeout = 5\nopen_pages = off\n");
  platform::DesktopOptions options;
  base::CommandLine cli{"torv"};
  platform::AddDesktopOptions(cli, options);
  // Kept in a variable because argv points into its text until Parse is done.
  const std::string root = profile.Path().string();
  const char* argv[] = {"torv",  "--profile",          root.c_str(), "--set", "device_id=from-flag",
                        "--set", "resources=/opt/pack"};
  ASSERT_EQ(cli.Parse(static_cast<int>(std::size(argv)), argv), std::nullopt);
  ASSERT_EQ(options.profile, profile.Path());

  {
    testing::internal::CaptureStderr();
    platform::Desktop desktop(options);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(desktop.GetFolders().data, profile / "data");
    EXPECT_EQ(engine::Services::GetDevice().UniqueId(), "from-flag");
    EXPECT_EQ(engine::Services::GetConfig().GetInt("web_timeout"), 5);
    EXPECT_FALSE(engine::Services::Pages().OpenPage("https://example.org"));  // pages are switched off
    EXPECT_EQ(&engine::Services::Data(), desktop.Installed().data);
    EXPECT_EQ(engine::Services::Data().Root(), profile / "data");
    // 0 differs from the default of 1 that the second run passes, so reading 0 there proves that
    // the value was stored.
    engine::Services::Settings().SetInt("isMusic", 0);
    engine::Services::Credentials().Write("account_device_id", "abc");
    engine::Services::Update();
  }
  EXPECT_THROW(engine::Services::Settings(), std::logic_error);  // uninstalled with the desktop
  EXPECT_TRUE(std::filesystem::exists(profile / "data/settings.json"));
  EXPECT_TRUE(std::filesystem::is_directory(profile / "cache"));

  // A second run on the same profile without flags: the id falls back to the file's, which shows
  // that the flag was never written into the configuration.
  platform::DesktopOptions plain;
  plain.profile = profile.Path();
  testing::internal::CaptureStderr();
  platform::Desktop again(plain);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine::Services::Settings().GetInt("isMusic", 1), 0);
  EXPECT_EQ(engine::Services::GetDevice().UniqueId(), "from-file");
  // Without a credentials setting, the store's kind can depend on the machine, so the value is
  // checked only when it is the file store in this profile.
  if (std::string(engine::Services::Credentials().Kind()) == "file") {
    EXPECT_EQ(engine::Services::Credentials().Read("account_device_id"), "abc");
  }
}

TEST(Desktop, TheCredentialsCanBeKeptInTheProfileAlone) {
  TempFolder profile;
  platform::DesktopOptions options;
  options.profile = profile.Path();
  // The same key=value form that --set takes on the command line. It fixes the store to the file
  // kind, so here the kind can be asserted outright.
  options.settings = {"credentials=file"};
  testing::internal::CaptureStderr();
  {
    platform::Desktop desktop(options);
    EXPECT_STREQ(engine::Services::Credentials().Kind(), "file");
    engine::Services::Credentials().Write("account_email", "ada@example.org");
  }
  testing::internal::GetCapturedStderr();
  // Checked after the desktop is gone, so the file must outlast the run that wrote it.
  EXPECT_TRUE(std::filesystem::exists(profile / "data" / platform::Desktop::kCredentialsFileName));
}

}  // namespace
