#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "ui/world/FloatUI.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

// A badge that tells an element advantage or disadvantage over a target for a moment and then closes. The
// damage numbers show affinity through their own icons; this badge stands alone for whoever asks for it.
class DamageAffinity : public FloatUI {
 public:
  static constexpr float kCloseSeconds = 0.2f;

  void Describe(engine::Fields& fields) override;

  // Shows the badge of the attacker's element against the target's under `dmgParent`, following `target`;
  // nothing when neither element beats the other.
  void Show(AILib::eAffinity attacker, AILib::eAffinity target, engine::SceneObject& dmgParent,
            engine::SceneObject* followed);
  // Keeps the badge up one showing longer; only calls before its first wait ends count.
  void Delay() { ++delayTimes; }

  // [0] advantage, [1] disadvantage.
  std::vector<engine::Ref<engine::Animator>> Affinities;
  float DurationInit = 0.6f;
  bool Showing = false;
  float duration = 0;
  int32_t delayTimes = 0;
  engine::Ref<engine::Animator> curAffinity;

 private:
  engine::Task Close();
};
