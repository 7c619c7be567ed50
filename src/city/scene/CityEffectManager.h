#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}
class SelectedEffect;

// The one selection marker and the one set of move arrows that every building shares.
class CityEffectManager {
 public:
  static CityEffectManager& instance();

  // The kept marker, or a new one; null when it cannot be made.
  SelectedEffect* GetSelectedEffect();
  // The kept arrows as they are, or new ones at the given pose.
  engine::SceneObject* GetMoveEffect(engine::Vec3 position, engine::Quat rotation,
                                     engine::SceneObject* parent);

 private:
  engine::Ref<SelectedEffect> m_SelectedEffect;
  engine::Ref<engine::SceneObject> m_MoveEffect;
};
