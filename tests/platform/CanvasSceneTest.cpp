#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "HarbourUi.h"
#include "TestTown.h"
#include "VirtualDisplay.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIAtlas.h"
#include "platform/TextRaster.h"
#include "platform/Window.h"

namespace platform {
namespace {

using namespace engine;

// Where an element sits on the screen, in drawn pixels: its bottom left and top right corners.
std::pair<Vec2, Vec2> OnScreen(const Canvas& canvas, const SceneObject& object) {
  auto corners = object.GetComponent<RectTransform>()->WorldCorners();
  return {canvas.WorldToScreen(corners[0]), canvas.WorldToScreen(corners[2])};
}

Vec2 Centre(const Canvas& canvas, const SceneObject& object) {
  auto [min, max] = OnScreen(canvas, object);
  return (min + max) / 2;
}

void Save(const Image& image, const std::string& name) {
  const char* folder = std::getenv("TORV_SHOT_DIR");
  if (!folder) return;
  std::vector<uint8_t> png = EncodePng(image);
  std::ofstream(std::filesystem::path(folder) / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

TEST(CanvasScene, AWindowOverTheTownLooksRightAtEverySize) {
  for (auto [width, height] : {std::pair{960, 720}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    UIAtlas::Clear();
    std::unique_ptr<Window> window = OpenHidden(width, height);
    Town town;
    HarbourUi ui(town.scene, *town.canvas);
    RenderPipeline::Render();
    std::optional<Image> image = RenderPipeline::CaptureScreen();
    ASSERT_TRUE(image);
    Save(*image, "canvas-" + std::to_string(width) + ".png");

    auto pixel = [&](Vec2 at) { return image->Pixel(static_cast<int>(at.x), static_cast<int>(at.y)); };
    Canvas& canvas = *town.canvas;
    // The window keeps its place and size in canvas units: its left edge 24 units from the screen's.
    auto [min, max] = OnScreen(canvas, *ui.window);
    EXPECT_NEAR(min.x, 24 * canvas.ScaleFactor(), 1);
    EXPECT_NEAR(max.y - min.y, 520 * canvas.ScaleFactor(), 1);
    Color32 button = pixel(Centre(canvas, ui.ok->Object()) + Vec2{-60 * canvas.ScaleFactor(), 0});
    EXPECT_GT(button.g, 150);
    EXPECT_LT(button.r, 120) << "the button is green";
    Color32 title = pixel(Centre(canvas, *ui.window->Find("Title")) + Vec2{-150 * canvas.ScaleFactor(), 0});
    EXPECT_LT(title.r, 70) << "the title bar is navy";
    // The title's word is drawn: some of its middle row is white.
    auto [tmin, tmax] = OnScreen(canvas, *ui.window->Find("Title"));
    int white = 0;
    for (int x = static_cast<int>(tmin.x); x < static_cast<int>(tmax.x); ++x) {
      white += image->Pixel(x, static_cast<int>((tmin.y + tmax.y) / 2)).r > 230;
    }
    EXPECT_GT(white, 10);
    EXPECT_LE(canvas.LastDrawCount(), 10) << "icons, tiles, text and the lookout's picture in a few draws";
  }
}

TEST(CanvasScene, WithoutGlTheLayoutAndPickingAreTheSame) {
  std::vector<std::pair<Vec2, Vec2>> withGl;
  {
    UIAtlas::Clear();
    std::unique_ptr<Window> window = OpenHidden(1280, 720);
    Town town;
    HarbourUi ui(town.scene, *town.canvas);
    RenderPipeline::Render();
    for (const char* path : {"Title", "Story", "Name Field", "Berths", "OK", "Berths/Content/Berth 7"}) {
      withGl.push_back(OnScreen(*town.canvas, *ui.window->Find(path)));
    }
  }
  ASSERT_EQ(GraphicsDevice::Current(), nullptr);
  UIAtlas::Clear();
  InstallTextRaster();  // the font needs no display
  Screen::SetWindowPixels(1280, 720);
  Town town;
  HarbourUi ui(town.scene, *town.canvas);
  RenderPipeline::Render();
  int i = 0;
  for (const char* path : {"Title", "Story", "Name Field", "Berths", "OK", "Berths/Content/Berth 7"}) {
    auto [min, max] = OnScreen(*town.canvas, *ui.window->Find(path));
    EXPECT_EQ(min, withGl[i].first) << path;
    EXPECT_EQ(max, withGl[i].second) << path;
    ++i;
  }
  EXPECT_EQ(EventSystem::Raycast(Centre(*town.canvas, ui.ok->Object())).object.Get(), &ui.ok->Object());
  // Berth 22 is below the list's visible part: masked out, so the point picks what lies under the list.
  SceneObject* hidden = ui.window->Find("Berths/Content/Berth 22");
  EXPECT_NE(EventSystem::Raycast(Centre(*town.canvas, *hidden)).object.Get(), hidden);
}

TEST(CanvasScene, OperatedInARealWindowWithTheMouseAndKeys) {
  if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool")) {
    GTEST_SKIP() << "Xvfb and xdotool are not installed";
  }
  VirtualDisplay display;
  ASSERT_TRUE(display.Ready());
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Input::Reset();
  EventSystem::Reset();
  UIAtlas::Clear();
  WindowOptions options;
  options.title = "Torv Canvas Test";
  std::unique_ptr<Window> window = Window::Open(options);
  Town town;
  HarbourUi ui(town.scene, *town.canvas);
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      window->PumpEvents();
      Input::BeginFrame();
      town.scene.Frame(1.0f / 60);
      RenderPipeline::Render();
      window->Present();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  frames(5);
  // Window coordinates from the top left, in the desktop's units (the same as drawn pixels here).
  auto toWindow = [&](Vec2 screen) {
    return std::to_string(static_cast<int>(screen.x)) + " " +
           std::to_string(static_cast<int>(Screen::Height() - screen.y));
  };
  Vec2 field = Centre(*town.canvas, ui.name->Object());
  Vec2 button = Centre(*town.canvas, ui.ok->Object());
  Vec2 list = Centre(*town.canvas, ui.list->Object());
  std::string script =
      "xdotool search --sync --name '^Torv Canvas Test$' windowfocus --sync %1 mousemove --window %1 " +
      toWindow(field) + " click 1 sleep 0.2 type Ada 2>&1";
  ASSERT_EQ(std::system(script.c_str()), 0);
  frames(40);
  EXPECT_EQ(ui.name->Text(), "Ada");
  script = "xdotool search --name '^Torv Canvas Test$' mousemove --window %1 " + toWindow(button) +
           " sleep 0.1 click 1 2>&1";
  ASSERT_EQ(std::system(script.c_str()), 0);
  frames(30);
  EXPECT_EQ(ui.clicks, 1);
  EXPECT_FALSE(ui.name->IsFocused()) << "the press on the button took the selection";
  // A drag on the list's tiles scrolls it and presses none of them.
  float before = ui.list->Content()->AnchoredPosition().y;
  // One step at a time, with frames between, so that the press, the moves and the release come in
  // frames of their own however slow the machine is.
  const std::string steps[] = {"mousemove --window %1 " + toWindow(list) + " mousedown 1",
                               "mousemove_relative -- 0 -30", "mousemove_relative -- 0 -40", "mouseup 1"};
  for (const std::string& step : steps) {
    script = "xdotool search --name '^Torv Canvas Test$' " + step + " 2>&1";
    ASSERT_EQ(std::system(script.c_str()), 0) << step;
    frames(8);
  }
  EXPECT_GT(ui.list->Content()->AnchoredPosition().y, before + 20);
  Save(*RenderPipeline::CaptureScreen(), "canvas-real-window.png");
}

}  // namespace
}  // namespace platform
