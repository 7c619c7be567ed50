/*
 * Keeps one shared list of battle tickables and updates them from a scene component's frame
 * callback, creating that component on demand when no live one is held.
 */
#include "battle/control/ATBattleTicker.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

ATBattleTicker& ATBattleTicker::instance() {
  if (ATBattleTicker* live = _instance.Get()) return *live;
  engine::Scene& scene = engine::Scene::Current();
  for (ATBattleTicker* stray : scene.FindComponents<ATBattleTicker>(true))
    engine::DestroyImmediate(*stray);
  ATBattleTicker& made = scene.Create("ATBattleTicker").AddComponent<ATBattleTicker>();
  _instance = &made;
  return made;
}

void ATBattleTicker::AddTickable(ATBattleTickable& tickable) {
  if (std::find(tickables.begin(), tickables.end(), &tickable) == tickables.end())
    tickables.push_back(&tickable);
}

void ATBattleTicker::ClearTickable() {
  tickables.clear();
}

void ATBattleTicker::OnFrame() {
  // A tickable may add another while it runs; walk a copy.
  const std::vector<ATBattleTickable*> now = tickables;
  // The copy also means that a tickable cleared during the walk still gets this frame's Update, so
  // it must stay alive until the walk ends.
  for (ATBattleTickable* tickable : now)
    tickable->Update();
}

TORV_COMPONENT(ATBattleTicker);
