// Cost of turning a city-sized scene into a draw list (culling, collecting, sorting), and of drawing it with
// GL on the offscreen driver.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshBuilder.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/scene/Scene.h"
#include "platform/Window.h"

namespace {

// A grid of small houses around a camera that sees about half of them, lit by a shadow-casting sun.
void Populate(engine::Scene& scene, int houses) {
  using namespace engine;
  // The walls are 1.5 high around y 0.75, so they stand on y 0; the roof, 0.9 high around 1.95,
  // starts at 1.5 where they end. All houses share this one mesh.
  MeshBuilder builder("House");
  builder.Box({2, 1.5f, 2}, Color::Hex(0xFFF1D6), Translate({0, 0.75f, 0}));
  builder.Wedge({2.3f, 0.9f, 2.3f}, Color::Hex(0xD9653B), Translate({0, 1.95f, 0}));
  std::shared_ptr<Mesh> house = builder.Build();
  SceneObject& ground = scene.Create("Ground");
  ground.AddComponent<MeshFilter>().SetSharedMesh(MakeBox({200, 0.2f, 200}, Color::Hex(0x8CCB5E)));
  ground.AddComponent<MeshRenderer>().SetSharedMaterial(DefaultMaterial());
  // 500 houses give a side of 23 and 2000 a side of 45. Taking off side / 2 centres the grid on
  // the origin: with 45, positions run from -88 to 88, still on the ground's 100 each way.
  int side = 1;
  while (side * side < houses)
    ++side;
  for (int i = 0; i < houses; ++i) {
    SceneObject& object = scene.Create("House");
    object.SetPosition({(i % side - side / 2) * 4.0f, 0, (i / side - side / 2) * 4.0f});
    object.AddComponent<MeshFilter>().SetSharedMesh(house);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(DefaultMaterial());
  }
  SceneObject& sun = scene.Create("Sun");
  sun.SetEulerAngles({50, -35, 0});
  sun.AddComponent<Light>();
  SceneObject& eye = scene.Create("Camera");
  // With 2000 houses the rows reach z -88, so some stand behind the camera and culling has
  // something to reject.
  eye.SetPosition({0, 30, -40});
  eye.LookAt({0, 0, 0});
  eye.AddComponent<Camera>().SetMain(true);
}

void BM_BuildDrawList(benchmark::State& state) {
  // This benchmark opens no window, so the size is given by hand.
  engine::Screen::SetWindowPixels(1280, 720);
  engine::Scene scene;
  Populate(scene, static_cast<int>(state.range(0)));
  size_t items = 0;
  for (auto _ : state) {
    engine::DrawList list = engine::RenderPipeline::Build();
    items = list.ItemCount();
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_BuildDrawList)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_DrawWithGl(benchmark::State& state) {
  // The last argument 0 keeps a driver already set in the environment. This must come before the
  // window opens, because SDL reads the variable when it starts video.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::WindowOptions options;
  options.hidden = true;
  // Declared outside the try so that it outlives it, and before the scene so that the scene is
  // destroyed first, while the window still exists.
  std::unique_ptr<platform::Window> window;
  try {
    window = platform::Window::Open(options);
  } catch (const platform::WindowError& error) {
    // Where no window can be opened the benchmark is reported as skipped with the reason, and the
    // other benchmarks still run.
    state.SkipWithError(error.what());
    return;
  }
  engine::Scene scene;
  Populate(scene, static_cast<int>(state.range(0)));
  int draws = 0;
  for (auto _ : state) {
    engine::RenderPipeline::Render();
    // Reading a pixel waits for the frame to be finished.
    benchmark::DoNotOptimize(engine::RenderPipeline::CaptureScreen());
    draws = engine::GraphicsDevice::Current()->LastDrawCalls();
  }
  state.counters["draws"] = draws;
}
// The count is fixed at 10, so the library does not repeat the run to find one.
BENCHMARK(BM_DrawWithGl)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
