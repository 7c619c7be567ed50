#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/battle/SovoBattleEnums.h"

namespace engine {
class SceneObject;
}

// Sits on a direction-shield buff's effect: when the unit is hit, the hit effect of the side that was hit
// plays again from its start.
class SovoDirectionShieldController : public engine::Component {
 public:
  void OnHit(AILib::eDamageDirection dir);

  engine::Ref<engine::SceneObject> m_OnHitFace, m_OnHitBack, m_OnHitLeftSide, m_OnHitRightSide;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;

 private:
  // By damage direction: none, face, left side, right side, back.
  std::array<engine::Ref<engine::SceneObject>, 5> m_OnHitObj;
  bool m_Started = false;
};
