#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestTown.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/StillParts.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "platform/TextRaster.h"
#include "platform/Window.h"

namespace platform {
namespace {

using namespace engine;

TEST(TestScene, LooksRightAtEverySizeWithShadowsTheLineAndTheSecondCamera) {
  const char* shots = std::getenv("TORV_SHOT_DIR");
  for (auto [width, height] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    std::unique_ptr<Window> window = OpenHidden(width, height);
    ASSERT_EQ(Screen::Width(), width);
    Town town;
    const DrawList& list = RenderPipeline::Render();
    ASSERT_EQ(list.passes.size(), 3u);  // lookout, main, overlay
    if (shots)
      town.camera->CaptureToFile(std::filesystem::path(shots) / ("town-" + std::to_string(width) + ".png"));
    std::optional<Image> image = RenderPipeline::CaptureScreen();
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, width);

    // The street lamp's shadow falls away from the sun on the grass; in the open the grass is lit.
    Vec3 shaded = town.camera->WorldToScreenPoint({-3.7f, 0, -6.95f});
    Vec3 open = town.camera->WorldToScreenPoint({1, 0, -6.5f});
    Color32 dark = image->Pixel(static_cast<int>(shaded.x), static_cast<int>(shaded.y));
    Color32 lit = image->Pixel(static_cast<int>(open.x), static_cast<int>(open.y));
    EXPECT_GT(lit.g, dark.g + 25) << "lit " << int(lit.g) << " shaded " << int(dark.g);

    // The lookout's picture sits in the top right corner, cream where it sees sky.
    Color32 corner =
        image->Pixel(width - static_cast<int>(height * 0.04f), height - static_cast<int>(height * 0.04f));
    EXPECT_GT(corner.r, 200);
    EXPECT_GT(corner.g, 200);
  }
}

TEST(TestScene, WithoutGlTheSameListIsBuiltAndPickingAgrees) {
  Screen::SetWindowPixels(1280, 720);
  ASSERT_EQ(GraphicsDevice::Current(), nullptr);
  InstallTextRaster();  // the font needs no display, so the sign has its picture as in a window
  Town town;
  ASSERT_EQ(RenderPipeline::Render().passes.size(), 3u);  // nothing draws, nothing fails
  // The list item by item, as the scene has it (before the parts that draw alike are joined).
  const DrawList list = RenderPipeline::Build();
  const DrawPass& main = list.passes[1];
  EXPECT_GE(main.opaque.size(), 12u);
  EXPECT_EQ(main.transparent.size(), 3u);  // the line, the fountain and the sign
  EXPECT_FALSE(RenderPipeline::CaptureScreen());
  EXPECT_FALSE(town.lookout->Render());

  // The tower's top, projected and cast back, lands on the tower.
  Vec3 top = town.camera->WorldToScreenPoint({6, 4.5f, 2});
  Ray ray = town.camera->ScreenPointToRay(top);
  Vec3 toTop = Vec3(6, 4.5f, 2) - ray.origin;
  EXPECT_LT((ray.direction * Dot(toTop, ray.direction) - toTop).Magnitude(), 1e-3f);
  // The ground's parts were merged: grass, sea, road and markings in one mesh and one draw.
  int ground = 0;
  for (const DrawItem& item : main.opaque)
    ground += item.mesh->Name() == "Ground Still Parts";
  EXPECT_EQ(ground, 1);
}

}  // namespace
}  // namespace platform
