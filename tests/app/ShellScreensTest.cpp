/*
 * Checks which addresses reach the page opener, and how the desktop program ends when it has no
 * display. The web view and help panel tests install a service set whose opener only records
 * addresses, so a test compares that record with what the view reported through its callback or
 * the panel's ready flag. The last test takes another path: it starts the built program through a
 * shell and judges it by its output and exit code alone.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/launch/ConfigManager.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/WebView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"

namespace {

// Counts the pages it is asked to show.
class CountingPages : public engine::PageOpener {
 public:
  bool OpenPage(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

struct PagesFixture : ::testing::Test {
  // Members are built in the order they are declared, so pages already exists when Set() takes its
  // address for installed. The scene comes last and is destroyed first, while the services are
  // still installed.
  PagesFixture() : installed(Set()) {}
  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.pages = &pages;
    return set;
  }
  CountingPages pages;
  engine::ScopedServices installed;
  engine::Scene scene;
};

TEST_F(PagesFixture, OnlyWebAddressesFromTheServerAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  };
  for (Case c : {Case{"https://help.example/torv", true}, Case{"http://127.0.0.1:8400/pages/help.html", true},
                 Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"", false},
                 Case{"https://x.example/a b", false}}) {
    SCOPED_TRACE(c.url);
    // All cases share one opener, so its record is emptied before each of them.
    pages.opened.clear();
    auto& view = scene.Create("WebView").AddComponent<WebView>();
    bool reported = false, success = false;
    view.onLoadComplete = [&](bool ok, const std::string&) {
      reported = true;
      success = ok;
    };
    view.Load(c.url);
    // Show follows Load even for a refused address: the record must stay empty although the view
    // was told to show itself.
    view.Show(true, 0, 0.4f);
    EXPECT_TRUE(reported);
    EXPECT_EQ(success, c.opens);
    EXPECT_EQ(pages.opened.size(), c.opens ? 1u : 0u);
  }
}

TEST_F(PagesFixture, TheHelpPanelShowsOnlyAPageThatLoaded) {
  auto& help = scene.Create("Help").AddComponent<HelpDisplay>();
  help.helpURL = "ftp://files.example/help";
  help.ShowClicked();  // not prepared: it tries to load the help page again
  EXPECT_FALSE(help.webViewReady);
  EXPECT_TRUE(pages.opened.empty());
  help.helpURL = "https://help.example/torv";
  help.OnDisplayHelp();
  EXPECT_TRUE(help.webViewReady);
  help.ShowClicked();
  ASSERT_EQ(pages.opened.size(), 1u);
  EXPECT_EQ(pages.opened[0], "https://help.example/torv");
  EXPECT_EQ(scene.Find("WebView"), &help.View()->Object()) << "the panel's web view lives on \"WebView\"";
}

// The desktop program without a display: one line, and exit code 1, whether the named video driver is
// missing or nothing names a display at all.
class DesktopProgramTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DesktopProgramTest, WithoutADisplayItSaysSoInOneLineAndExitsWith1) {
  // The program is looked for beside the running test binary, so the working directory does not
  // matter.
  const std::filesystem::path torv = std::filesystem::canonical("/proc/self/exe").parent_path() / "torv";
  if (!std::filesystem::exists(torv)) GTEST_SKIP() << "torv is not built";
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("torv-no-display-test-" + std::to_string(getpid()));
  // The parameter begins with env, so the audio setting after it is one more assignment for env to
  // apply. Errors are merged into standard output because popen reads only that.
  std::string command = std::string(GetParam()) + " SDL_AUDIODRIVER=dummy '" + torv.string() +
                        "' --profile '" + profile.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe))
    output += buffer.data();
  // pclose returns a wait status, not the exit code, so it is taken apart before the comparison
  // with 1.
  int status = pclose(pipe);
  std::filesystem::remove_all(profile);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Must stop the test here: with empty output, find gives npos and size() - 1 wraps round to the
  // same value, so the one-line check below would pass.
  ASSERT_FALSE(output.empty());
  EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
  EXPECT_EQ(output.rfind("torv: ", 0), 0u) << output;
}

INSTANTIATE_TEST_SUITE_P(, DesktopProgramTest,
                         ::testing::Values("env SDL_VIDEODRIVER=nowhere",
                                           "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY"));

}  // namespace
