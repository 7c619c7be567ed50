// Cost of a screen of 200 icons with labels: building its draws each frame (it stays a few draws and is laid
// out once), laying it out again after a change, and finding what is under the pointer.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "platform/TextRaster.h"

namespace {

using namespace engine;

constexpr int kIcons = 200;

// The scene owns everything made here; canvas and grid only point into it and are valid as long as
// the IconScreen lives. Build() and Raycast() are not passed the scene, so constructing this is
// all a benchmark does to put it on screen.
struct IconScreen {
  Scene scene;
  Canvas* canvas = nullptr;
  SceneObject* grid = nullptr;

  IconScreen() {
    platform::InstallTextRaster();
    Screen::SetWindowPixels(1280, 720);
    Screen::SetResolution(1280, 720, false);
    Image pixels;
    pixels.width = pixels.height = 48;
    pixels.rgba.assign(48 * 48 * 4, 220);
    // One texture and one sprite serve all 200 icons. The limit of 10 draws checked below counts
    // on such sharing: separate textures would keep the icons from being drawn together.
    auto texture = std::make_shared<Texture>("Icon");
    texture->SetPixels(std::move(pixels));
    auto icon = Sprite::Whole(texture);
    canvas = &scene.Create("Canvas").AddComponent<Canvas>();
    grid = &scene.Create("Grid", &canvas->Object());
    grid->AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
    grid->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    auto& layout = grid->AddComponent<GridLayout>();
    // With the spacing, cells repeat every 60 units across and 76 down.
    layout.SetCellSize({56, 72});
    layout.SetSpacing({4, 4});
    for (int i = 0; i < kIcons; ++i) {
      SceneObject& cell = scene.Create("Icon", grid);
      cell.AddComponent<RectTransform>().SetSizeDelta({56, 72});
      cell.AddComponent<UIImage>().SetSprite(icon);
      SceneObject& text = scene.Create("Label", &cell);
      auto& rect = text.AddComponent<RectTransform>();
      rect.SetAnchors({0, 0}, {1, 0});
      rect.SetPivot({0.5f, 0});
      rect.SetSizeDelta({0, 20});
      auto& label = text.AddComponent<Label>();
      label.SetFontSize(14);
      // Every label has its own text, \"Item 1\" to \"Item 200\", so no two are the same string.
      label.SetText("Item " + std::to_string(i + 1));
    }
  }
};

void BM_CanvasUnchangedFrame(benchmark::State& state) {
  IconScreen screen;
  // The first build does the initial layout. It has to come before the count is read, or that
  // layout would be taken for one caused by an unchanged frame.
  RenderPipeline::Build();
  int64_t layouts = screen.canvas->LayoutCount();
  for (auto _ : state)
    benchmark::DoNotOptimize(RenderPipeline::Build());
  state.counters["draws"] = screen.canvas->LastDrawCount();
  state.counters["layouts"] = static_cast<double>(screen.canvas->LayoutCount() - layouts);
  // 200 icons and 200 labels must fit in 10 draws; more than that makes the benchmark report an
  // error, not just a slower time.
  if (screen.canvas->LastDrawCount() > 10) state.SkipWithError("more than 10 draws");
  if (screen.canvas->LayoutCount() != layouts) state.SkipWithError("laid out again while nothing changed");
}
BENCHMARK(BM_CanvasUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_CanvasLayoutAfterChange(benchmark::State& state) {
  IconScreen screen;
  RenderPipeline::Build();
  bool shown = true;
  for (auto _ : state) {
    // Flipping the first cell makes every iteration a real change: the first hides it, the second
    // shows it again. A fixed value would change nothing after the first pass.
    shown = !shown;
    screen.grid->Child(0).SetActive(shown);
    screen.canvas->Refresh();
  }
}
BENCHMARK(BM_CanvasLayoutAfterChange)->Unit(benchmark::kMicrosecond);

void BM_CanvasRaycast(benchmark::State& state) {
  IconScreen screen;
  RenderPipeline::Build();
  // The point is the middle of the 1280 x 720 screen set up by IconScreen. The build above has
  // laid the screen out, so only the search is timed.
  for (auto _ : state)
    benchmark::DoNotOptimize(EventSystem::Raycast({640, 360}));
}
BENCHMARK(BM_CanvasRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
