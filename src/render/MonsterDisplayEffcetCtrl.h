#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// Holds the halo and the particles of a monster on display, and lifts the halo to the model's height.
class MonsterDisplayEffcetCtrl : public engine::Component {
 public:
  void SetHaloHeight(float height);

  void Describe(engine::Fields& fields) override;

  engine::Ref<engine::SceneObject> Halo;
  engine::Ref<engine::SceneObject> Particles;
};
