// A screen opened through the registry over the test town at 1280 x 720: the picture is written for people to
// look at, and the window must be drawn where the screen's own canvas, under the registry's root, puts it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/graphics/RenderPipeline.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"
#include "platform/TestTown.h"
#include "support/SourceTree.h"
#include "ui/MenuManager.h"

namespace {

using namespace engine;

class HarbourNotice : public ScreenHandlerUI5 {};
TORV_COMPONENT(HarbourNotice);
TORV_SCREEN(HarbourNotice, "Tests/HarbourNotice");

constexpr const char* kNotice = R"xml(
<Screen with="HarbourNotice" m_ShowScreenWhenCreated="true" m_UIPriority="10">
  <Dim/>
  <Window name="Notice" title="Harbour" size="560 300">
    <Column gap="16">
      <Text text="The ferry leaves at dawn." size="24"/>
      <Button text="OK" style="confirm"/>
    </Column>
  </Window>
</Screen>)xml";

using testsupport::SourceDir;

TEST(ScreenPicture, ARegisteredScreenFadesInOverTheTown) {
  auto window = platform::OpenHidden(1280, 720);
  platform::Town town;
  UIAtlas::Clear();
  TemplateLibrary library;
  library.AddContentFolders(SourceDir() / "content");
  library.AddSource("HarbourNotice", kNotice);
  town.scene.SetTemplates(&library);

  auto* notice = MenuManagerTorv::Instance()->CreateMenu<HarbourNotice>(true);
  ASSERT_NE(notice, nullptr);
  notice->SetVisible(true);
  for (int i = 0; i < 15; ++i)
    town.scene.Frame(1.0f / 30);
  RenderPipeline::Render();
  std::optional<Image> picture = RenderPipeline::CaptureScreen();
  ASSERT_TRUE(picture);
  EXPECT_TRUE(WriteImageFile(*picture, testsupport::ShotsDir() / "screen-harbour-notice.png"));

  // The cream window in the middle of the screen, the dimmed town at its edge.
  Color32 middle = picture->Pixel(640, 230);  // below the button, in the window's body
  EXPECT_GT(middle.r, 230);
  EXPECT_GT(middle.g, 220);
  Color32 edge = picture->Pixel(20, 20);
  EXPECT_LT(edge.g, 160) << "the town is dimmed behind the window";
}

}  // namespace
