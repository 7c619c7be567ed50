// The quest progress screen, which nothing in the game opens yet, made from its shipped layout over the test
// town at 1280 x 720 (and 960 x 720, 2560 x 1080): its one panel is the screen's animated panel, and its
// button hides the screen.

#include <gtest/gtest.h>

#include <string>

#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "platform/TestTown.h"
#include "shop/rewards/ScreenHandler_QuestProgressUI.h"
#include "ui/CanvasGroupRevealer.h"

namespace {

using namespace engine;

TEST(QuestProgressPicture, ThePanelSlidesInAndItsButtonHidesTheScreen) {
  for (const townshot::ScreenSize& size : townshot::kScreenSizes) {
    townshot::PictureStage stage{size.width, size.height};
    townshot::ShippedResources resources;
    ScopedServices services{stage.With({.resources = &resources})};
    SceneObject& made = stage.Scene().Instantiate("QuestProgressUI");
    auto* screen = made.GetComponent<ScreenHandler_QuestProgressUI>();
    ASSERT_NE(screen, nullptr);
    screen->DoScreenInit();
    ASSERT_TRUE(screen->m_MainPanel);
    EXPECT_EQ(screen->PrimaryRevealer(), screen->m_MainPanel.Get());
    screen->ShowScreen();
    stage.Take(std::string("quest-progress") + size.suffix + ".png", 0.6f);
    EXPECT_TRUE(screen->IsVisible());

    screen->OnClickClose();
    stage.Frames(0.1f);
    EXPECT_FALSE(screen->IsVisible());
  }
}

TEST(QuestProgressPicture, AScreenWithoutItsPanelSaysSo) {
  townshot::PictureStage stage{640, 360};
  LogCapture log;
  SceneObject& bare = stage.Scene().Create("Bare");
  auto& screen = bare.AddComponent<ScreenHandler_QuestProgressUI>();
  screen.DoScreenInit();
  EXPECT_EQ(log.Count(LogLevel::eError, "Main panel missing. Please set in editor."), 1);
}

}  // namespace
