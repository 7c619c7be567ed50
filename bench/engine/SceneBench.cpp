// Frame cost of the scene: idle objects should cost nothing per frame, only per-frame hooks should.

#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A component with state but no per-frame hook, like most of a screen's widgets.
class Idle : public engine::Component {
 public:
  int value = 0;
};

class Ticking : public engine::Component {
 public:
  void OnFrame() override { ++ticks; }
  int ticks = 0;
};

// Objects in small trees under a few roots, as screens and city blocks stand.
void Populate(engine::Scene& scene, int count, bool ticking) {
  engine::SceneObject* parent = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 100 == 0) parent = &scene.Create("block");
    engine::SceneObject& object = scene.Create("item", parent);
    if (ticking) {
      object.AddComponent<Ticking>();
    } else {
      object.AddComponent<Idle>();
    }
  }
}

void BM_EmptyFrame(benchmark::State& state) {
  engine::Scene scene;
  for (auto _ : state)
    scene.Frame(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// The figure to hold: 10,000 objects without per-frame hooks add under 0.05 ms to a frame.
void BM_FrameWithIdleObjects(benchmark::State& state) {
  engine::Scene scene;
  Populate(scene, static_cast<int>(state.range(0)), false);
  scene.Frame(kFrame);
  for (auto _ : state)
    scene.Frame(kFrame);
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(10000);

void BM_FrameWithTickingComponents(benchmark::State& state) {
  engine::Scene scene;
  Populate(scene, static_cast<int>(state.range(0)), true);
  scene.Frame(kFrame);
  for (auto _ : state)
    scene.Frame(kFrame);
}
BENCHMARK(BM_FrameWithTickingComponents)->Arg(1000)->Arg(10000);

void BM_CreateAndDestroyObject(benchmark::State& state) {
  engine::Scene scene;
  for (auto _ : state) {
    engine::SceneObject& object = scene.Create("item");
    object.AddComponent<Idle>();
    scene.Destroy(object);
    scene.Frame(kFrame);
  }
}
BENCHMARK(BM_CreateAndDestroyObject);

}  // namespace
