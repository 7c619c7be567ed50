/*
 * Drives the logo scene frame by frame and checks how long the logo stays and what taps do during
 * it. The fixture builds a scene from the real content with an empty launcher in it, adds an Entry
 * component and resets the process-wide input, menus, level and resolution state. Frame steps
 * input before the scene, and Tap spends one frame on the press and one on the release.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/launch/Entry.h"
#include "app/launch/ScreenHandler_OrvaneLogoUI.h"
#include "app/scenes/LevelManager.h"
#include "app/shell/ResolutionManager.h"
#include "engine/input/Input.h"
#include "engine/play/Player.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/EventSystem.h"
#include "support/SourceTree.h"
#include "ui/MenuManager.h"

namespace {

// The logo scene's driver in a scene with the content's templates.
struct EntryTest : ::testing::Test {
  EntryTest() {
    library.AddContentFolders(testsupport::SourceDir() / "content");
    // The launcher itself is not under test: its scene is an empty one here.
    library.AddSource("appLauncher", "<Scene><Object name=\"Launcher\"/></Scene>");
    scene.SetTemplates(&library);
    engine::Input::Reset();
    engine::EventSystem::Reset();
    MenuManagerTorv::Instance()->Destroy();
    LevelManager::ReleaseInstance();
    ResolutionManager::Instance().bypassGameSettingResolutionOverride = false;
    entry = &scene.Create("Entry").AddComponent<Entry>();
  }
  ~EntryTest() override {
    // This body runs before the members are destroyed, so the menus go while their scene still
    // stands.
    MenuManagerTorv::Instance()->Destroy();
    LevelManager::ReleaseInstance();
    engine::Input::Reset();
  }
  void Frame() {
    engine::Input::BeginFrame();
    scene.Frame(engine::Player::kFrameSeconds);
  }
  void Tap(int finger) {
    engine::Input::Feed(engine::input::PointerDown{finger, {100, 100}});
    Frame();
    engine::Input::Feed(engine::input::PointerUp{finger, {100, 100}});
    Frame();
  }

  // The scene keeps a pointer to the library, so the library is declared first and destroyed last.
  engine::TemplateLibrary library;
  engine::Scene scene;
  Entry* entry = nullptr;
};

TEST_F(EntryTest, TheLogoStaysForMoreThanTwoSecondsThenTheLauncherLoads) {
  Frame();
  EXPECT_TRUE(entry->logoLoaded);
  EXPECT_TRUE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_OrvaneLogoUI>());
  // The logo came up in the frame above. Sixty more frames of 1/30 s make exactly 2 s, so the load
  // has to wait for one frame more.
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_FALSE(entry->beginLoad) << "exactly 2 s is not more than 2 s";
  // The next frame destroys the Entry with its scene and leaves the raw pointer dangling. The Ref
  // turns null instead, so it can be asked.
  engine::Ref<Entry> kept(entry);
  Frame();
  EXPECT_FALSE(kept) << "the launcher's scene replaced the logo's";
  EXPECT_FALSE(MenuManagerTorv::Instance()->IsMenuEnabled<ScreenHandler_OrvaneLogoUI>());
  EXPECT_EQ(LevelManager::Instance().GetCurLevel(), Level::Launcher);
  EXPECT_NE(scene.Find("Launcher"), nullptr);
}

TEST_F(EntryTest, SixTapsLiftTheResolutionOverrideOnceAndFingersCountTwice) {
  engine::LogCapture log;
  // The running count is 1, 3, 4, 5, 6: a mouse tap adds one and a finger tap two.
  Tap(-1);  // the mouse: its release
  EXPECT_EQ(entry->tapCount, 1);
  Tap(0);  // a finger: its end, and the mouse button it drives
  EXPECT_EQ(entry->tapCount, 3);
  Tap(-1);
  Tap(-1);
  EXPECT_FALSE(entry->resolutionBypassTriggered);
  Tap(-1);
  EXPECT_EQ(entry->tapCount, 6);
  EXPECT_TRUE(entry->resolutionBypassTriggered);
  EXPECT_TRUE(ResolutionManager::Instance().bypassGameSettingResolutionOverride);
  // Taps after the sixth are still counted, but must not trigger the override again.
  Tap(0);
  int fired = 0;
  int counted = 0;
  for (const auto& line : log.Lines()) {
    fired += line.text == "resolutionBypassTriggered";
    if (line.text.find("tapCount(") == std::string::npos) continue;
    ++counted;
    // Counted at error level for the device's own log: no app root is there yet to report them.
    EXPECT_EQ(line.level, engine::LogLevel::eError) << line.text;
  }
  EXPECT_EQ(fired, 1);
  // 1 + 2 + 1 + 1 + 1 + 2 = 8, one logged line for each count.
  EXPECT_EQ(counted, 8);
}

}  // namespace
