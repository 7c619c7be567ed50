#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace engine {
class ParticleSystem;
}

// An item dropped in battle, lying in the scene until the player taps it or its time runs out (battle time);
// on the frame after it is collected its loot trail flies to the player's info block and it goes.
class DropItemController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
  void OnFrame() override;

  bool Collected() const { return m_bCollected; }

  float m_fPersistenceTime = 5;
  engine::Ref<engine::ParticleSystem> m_Particle;

 private:
  engine::Task Persist();
  void MarkCollected();
  bool Tapped() const;

  bool m_bCollected = false;
};
