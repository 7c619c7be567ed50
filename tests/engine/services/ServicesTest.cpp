/*
 * Checks the engine's services one by one: stored settings, configuration text, URL and path
 * checks, file access below one folder, the set of installed services and the callback queue. Most
 * tests build their own object and need no shared state; the Services tests install a set through
 * ScopedServices, which puts the previous one back at the end of its scope. Problems that are
 * logged rather than thrown are read by capturing stderr around the calls that cause them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "base/Files.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/services/CallbackQueue.h"
#include "engine/services/Config.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"

namespace {

TEST(SettingsStore, KeysHoldOneTypeAndOtherTypesReadAsTheFallback) {
  engine::SettingsStore store;
  store.SetInt("isMusic", 1);
  store.SetFloat("musicVolume", 0.25f);
  store.SetString("battle_speed", "2");
  EXPECT_EQ(store.GetInt("isMusic"), 1);
  EXPECT_EQ(store.GetFloat("musicVolume"), 0.25f);
  EXPECT_EQ(store.GetString("battle_speed"), "2");
  // The stored text "2" is not converted to a number: a read as another type gives the fallback,
  // just as a missing key does.
  EXPECT_EQ(store.GetInt("battle_speed", -1), -1);
  EXPECT_EQ(store.GetFloat("isMusic", -1), -1);
  EXPECT_EQ(store.GetString("missing", "none"), "none");

  store.SetString("isMusic", "yes");  // a key may change its type
  EXPECT_EQ(store.GetInt("isMusic", 7), 7);
  EXPECT_EQ(store.GetString("isMusic"), "yes");
  store.Delete("isMusic");
  EXPECT_FALSE(store.Has("isMusic"));

  std::vector<std::string> order;
  for (const auto& [key, value] : store.Values())
    order.push_back(key);
  // Values lists keys in the order they were first set, not alphabetically, and the deleted
  // isMusic has left no gap.
  EXPECT_EQ(order, (std::vector<std::string>{"musicVolume", "battle_speed"}));
}

TEST(SettingsStore, OnlyRealChangesCountAsUnsaved) {
  engine::SettingsStore store;
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetInt("a", 1);
  EXPECT_TRUE(store.HasUnsavedChanges());
  store.Save();
  // Setting the value a key already holds and deleting a key that is absent both leave the store
  // as saved.
  store.SetInt("a", 1);
  store.Delete("b");
  EXPECT_FALSE(store.HasUnsavedChanges());
  // The store still holds "a", so this removes something and counts as a change.
  store.DeleteAll();
  EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST(Config, ReadsKeyValueLinesAndSkipsBadOnesNamingTheLine) {
  engine::Config config;
  testing::internal::CaptureStderr();
  const int taken = config.ReadText(
      "# gateway of the local server\n"
      "gateway = http://127.0.0.1:8080/gateway.php\n"
      "\n"
      "  salt=a=b \r\n"
      "no equals sign\n"
      "= value without key\n"
      "empty =\n",
      "torv.conf");
  const std::string log = testing::internal::GetCapturedStderr();
  // The three taken are gateway, salt and empty. The comment and the blank line are passed over,
  // but both still count towards the line numbers in the log, which is why the bad lines are 5 and
  // 6.
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(config.GetString("gateway"), "http://127.0.0.1:8080/gateway.php");
  // The first equals sign splits the line and later ones belong to the value. Spaces and the
  // carriage return around key and value are trimmed.
  EXPECT_EQ(config.GetString("salt"), "a=b");
  EXPECT_TRUE(config.Has("empty"));
  // A key with nothing after its equals sign is present, so the fallback "x" is not used.
  EXPECT_EQ(config.GetString("empty", "x"), "");
  EXPECT_NE(log.find("torv.conf:5"), std::string::npos) << log;
  EXPECT_NE(log.find("torv.conf:6"), std::string::npos) << log;
}

TEST(Config, TypedReadsFallBackOnTextsThatAreNotTheType) {
  engine::Config config;
  config.ReadText(
      "port = 8080\nbad = 12x\nscale = 1.5\nwide = 99999999999\non = Yes\noff = off\nmaybe = perhaps", "t");
  testing::internal::CaptureStderr();
  EXPECT_EQ(config.GetInt("port"), 8080);
  // The whole text has to be a number: "12x" is not read as 12.
  EXPECT_EQ(config.GetInt("bad", -1), -1);
  // 99999999999 does not fit a 32-bit int and gives the fallback instead of a wrapped value.
  EXPECT_EQ(config.GetInt("wide", -1), -1);
  EXPECT_EQ(config.GetFloat("scale"), 1.5f);
  EXPECT_EQ(config.GetFloat("bad", 2.0f), 2.0f);
  EXPECT_TRUE(config.GetBool("on"));
  // The fallback is the opposite of the expected result, so this passes just when "off" itself is
  // understood.
  EXPECT_FALSE(config.GetBool("off", true));
  EXPECT_TRUE(config.GetBool("maybe", true));
  EXPECT_EQ(config.GetInt("absent", 4), 4);
  testing::internal::GetCapturedStderr();
}

TEST(Urls, OnlyHttpAndHttpsAddressesWithAHostOpen) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/help", true},
      {"HTTP://example.org", true},
      {"http://127.0.0.1:8080/notice?id=3#top", true},
      {"https://user@example.org/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b.c?subject=Hi%20there&body=Code%3A%20X1", true},
      {"MAILTO:a@b.c", true},
      {"mailto:", false},
      {"mailto:-oProxyCommand=x", false},
      {"mailto:a@b.c?body=a b", false},
      {"mailto:a@b.c?body=\"$(id)\"", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://exa mple.org", false},
      {"https://example.org/\"; rm -rf ~", false},
      {"https://example.org/$(id)`x`", false},
      {"https://example.org/\n", false},
      {"-https://example.org", false},
      {"", false},
  };
  for (const auto& [url, openable] : cases)
    EXPECT_EQ(engine::IsOpenableUrl(url), openable) << url;
}

TEST(Paths, RelativePathsNeverLeaveTheirFolder) {
  // The form of each segment decides, not where the path ends up: "a/./b" stays inside the folder
  // and is refused all the same. Empty segments, "." and "..", a slash at either end, backslashes
  // and control characters all make a path unacceptable.
  const std::pair<const char*, bool> cases[] = {
      {"effects/SelectedEffect.xml", true},
      {"myteams", true},
      {"a/b/c", true},
      {"", false},
      {"/etc/passwd", false},
      {"../x", false},
      {"a/../../x", false},
      {"a/./b", false},
      {"a//b", false},
      {"a/", false},
      {"a\\b", false},
      {"a\tb", false},
      {"..", false},
  };
  for (const auto& [path, safe] : cases)
    EXPECT_EQ(engine::IsSafeRelativePath(path), safe) << path;
}

class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name gives each test a folder of its own, so tests run side by side do not share
    // files. The folder is removed first because a run that was broken off may have left one under
    // the same name.
    m_Root = std::filesystem::temp_directory_path() /
             ("torv-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Root);
    std::filesystem::create_directories(m_Root);
  }
  void TearDown() override { std::filesystem::remove_all(m_Root); }
  std::filesystem::path m_Root;
};

TEST_F(DataFolderTest, ReadsWritesAndDeletesFilesInsideTheFolderOnly) {
  engine::DataFolder folder(m_Root);
  EXPECT_FALSE(folder.Exists("myteams"));
  EXPECT_EQ(folder.Length("myteams"), 0);
  // One leading slash is tolerated here: the file written as "/myteams" is then found as
  // "myteams".
  EXPECT_TRUE(folder.Write("/myteams", "1,2,3"));
  EXPECT_TRUE(folder.Exists("myteams"));
  EXPECT_EQ(folder.Length("myteams"), 5);
  EXPECT_EQ(folder.Read("myteams"), "1,2,3");
  // The folder shots does not exist yet, so Write has to create it.
  EXPECT_TRUE(folder.Write("shots/OffenseWin.jpg", "jpg"));
  EXPECT_EQ(folder.Read("shots/OffenseWin.jpg"), "jpg");
  EXPECT_TRUE(folder.Delete("myteams"));
  EXPECT_FALSE(folder.Exists("myteams"));
  // Deleting a file that is not there succeeds, since the wanted state is reached; a refused path
  // gives false below.
  EXPECT_TRUE(folder.Delete("never-there"));

  testing::internal::CaptureStderr();
  // A real file just outside the folder. Without it the failed read and delete could simply mean
  // that nothing was there.
  base::WriteFileAtomic(m_Root.parent_path() / "outside-torv-test", "secret");
  EXPECT_FALSE(folder.Read("../outside-torv-test"));
  EXPECT_FALSE(folder.Write("../outside-torv-test", "changed"));
  EXPECT_FALSE(folder.Delete("../outside-torv-test"));
  EXPECT_FALSE(folder.Exists("android_building_../../x.bytes"));
  EXPECT_EQ(folder.Length(".."), 0);
  const std::string log = testing::internal::GetCapturedStderr();
  // Read back past the DataFolder, to show that the refused write and delete left the file as it
  // was.
  EXPECT_EQ(base::ReadFile(m_Root.parent_path() / "outside-torv-test"), "secret");
  std::filesystem::remove(m_Root.parent_path() / "outside-torv-test");
  EXPECT_NE(log.find("refused"), std::string::npos);
}

TEST_F(DataFolderTest, AStreamedFileAppearsWholeOnCommitAndNotAtAllWhenDropped) {
  engine::DataFolder folder(m_Root);
  folder.Write("android_building_h1.bytes", "old");
  {
    auto writer = folder.OpenWriter("android_building_h1.bytes");
    ASSERT_TRUE(writer.IsOpen());
    writer.Append("new ");
    // Until Commit, readers see the previous content, even though part of the new one has been
    // written.
    EXPECT_EQ(folder.Read("android_building_h1.bytes"), "old");
    writer.Append("bytes");
    // 4 bytes of "new " and 5 of "bytes".
    EXPECT_EQ(writer.Written(), 9);
    EXPECT_TRUE(writer.Commit());
  }
  EXPECT_EQ(folder.Read("android_building_h1.bytes"), "new bytes");
  {
    // This writer leaves its scope without a Commit, which discards what it was given.
    auto writer = folder.OpenWriter("android_misc_h2.bytes");
    writer.Append("half");
  }
  EXPECT_FALSE(folder.Exists("android_misc_h2.bytes"));
  // Counts every entry in the folder, so a temporary file left by either writer would make it more
  // than the one committed file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Root), std::filesystem::directory_iterator()),
            1);

  testing::internal::CaptureStderr();
  // A refused path still yields a writer object. It is not open, and Append and Commit on it
  // return false, so a caller may check at any of these points.
  auto refused = folder.OpenWriter("../x");
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(refused.IsOpen());
  EXPECT_FALSE(refused.Append("x"));
  EXPECT_FALSE(refused.Commit());
}

TEST(Services, AMissingServiceThrowsAndAScopedSetIsPutBack) {
  // An empty set hides whatever was installed before, so the throws below do not depend on other
  // tests.
  engine::ScopedServices none({});
  EXPECT_THROW(engine::Services::Settings(), std::logic_error);
  engine::SettingsStore store;
  {
    engine::ServiceSet set;
    set.settings = &store;
    engine::ScopedServices installed(set);
    EXPECT_EQ(&engine::Services::Settings(), &store);
  }
  // Leaving the inner scope brought back the set before it, which is the empty one.
  EXPECT_THROW(engine::Services::Settings(), std::logic_error);
  EXPECT_THROW(engine::Services::Web(), std::logic_error);
}

// Counts its updates; the second one throws.
class CountingClipboard : public engine::Clipboard {
 public:
  std::string Text() override { return {}; }
  void SetText(std::string_view) override {}
  void Update() override {
    // The count rises before the throw, so the failing update is counted too.
    if (++updates == 2) throw std::runtime_error("clipboard broke");
  }
  int updates = 0;
};

TEST(Services, EveryFrameUpdatesTheInstalledServicesBeforeTheComponentsRun) {
  CountingClipboard clipboard;
  engine::SettingsStore settings;
  engine::ServiceSet set;
  set.clipboard = &clipboard;
  set.settings = &settings;
  engine::ScopedServices installed(set);
  engine::Scene scene;
  scene.Frame(1.0f / 30);
  EXPECT_EQ(clipboard.updates, 1);
  testing::internal::CaptureStderr();
  scene.Frame(1.0f / 30);  // a service that throws does not stop the frame
  const std::string log = testing::internal::GetCapturedStderr();
  scene.Frame(1.0f / 30);
  // The third frame calls the service again: one failed update does not take it out of service.
  EXPECT_EQ(clipboard.updates, 3);
  EXPECT_NE(log.find("clipboard broke"), std::string::npos) << log;
}

TEST(CallbackQueue, RunsWhatWasPostedBeforeAndSurvivesAThrowingCallback) {
  engine::CallbackQueue queue;
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] {
    ran.push_back(3);
    // Posted while Run is working, so it waits for the next Run. A callback that posts itself
    // again can therefore not keep one Run going for ever.
    queue.Post([&] { ran.push_back(4); });
  });
  testing::internal::CaptureStderr();
  queue.Run();
  const std::string log = testing::internal::GetCapturedStderr();
  // The callback behind the throwing one has run, and 4 is still queued.
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_NE(log.find("boom"), std::string::npos);
  queue.Run();
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

}  // namespace
