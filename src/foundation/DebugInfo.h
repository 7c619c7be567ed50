#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// Graphics toggles for judging the city's look and cost on a device. Each remembers what it changed so that
// the opposite call undoes it.
class DebugInfo : public engine::Component {
 public:
  // Shows or hides the parent object of every particle system; the parents are collected on first use.
  void ShowParticle(bool visible);
  void ShowWeather(bool visible);
  void ShowTerrain(bool visible);
  // Every renderer casts and receives shadows, or neither.
  void EnableShadow(bool _enabled);

 private:
  std::vector<engine::Ref<engine::SceneObject>> particles;
  bool m_ParticlesCollected = false;
  engine::Ref<engine::SceneObject> weatherGO, go1, go2, go3;
};
