// Cost of a frame of many running tweens, and of picking by ray among many colliders.

#include <benchmark/benchmark.h>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenRunner.h"

namespace {

void BM_TweenFrame(benchmark::State& state) {
  engine::Scene scene;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& object = scene.Create("Coin");
    // Endless back-and-forth loops keep the load constant. A single run of 1 second would be over
    // after about 30 frames of 1/30 s, and the rest would time an empty runner.
    engine::MoveTo(object, {static_cast<float>(i), 1, 0}, 1)->SetLoops(-1, engine::LoopType::eYoyo);
  }
  for (auto _ : state)
    scene.Frame(1.0f / 30);
  state.counters["tweens"] = static_cast<double>(scene.Tweens().Count());
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RaycastAmongColliders(benchmark::State& state) {
  engine::Scene scene;
  const int count = static_cast<int>(state.range(0));
  // The smallest square grid that holds count: 500 gives 23 a side (22 x 22 is 484), 2000 gives
  // 45.
  int side = 1;
  while (side * side < count)
    ++side;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& object = scene.Create("House");
    // Boxes 2 wide stand 4 apart, so they never overlap and a vertical ray can meet at most one.
    object.SetPosition({(i % side) * 4.0f, 0, (i / side) * 4.0f});
    object.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
  }
  const engine::Ray down{{side * 2.0f, 50, side * 2.0f}, {0, -1, 0}};
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Physics::Raycast(scene, down));
}
BENCHMARK(BM_RaycastAmongColliders)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
