#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "simulation/core/SovoModelType.h"

namespace engine {
class SceneObject;
}

// The collapse of a building that falls in battle: its model shakes while it sinks into the ground for a
// second, and then goes back to the stage's cache, standing as it came, for the next building of its kind.
// The sequence stops and goes on with the simulation's pause.
class SovoBuildingDestruction : public engine::Component {
 public:
  static constexpr float kSinkSeconds = 1.0f;
  static constexpr engine::Vec3 kShakeStrength{0.1f, 0, 0.1f};
  static constexpr int kShakeVibrato = 10;

  // How far the model sinks, in its own units.
  void Init(float height) { heightToSink = height; }
  // Starts the sequence on the component's own object; at its end `go` parks under the model name and type.
  void PlayDestructionEfffect(engine::SceneObject* go, std::string modelName,
                              AILib::eSovoModelType modelType);
  // The end of the sinking.
  void OnEffectEnd();

  bool Paused() const { return m_Paused; }
  void SetPaused(bool paused);
  float HeightToSink() const { return heightToSink; }

 private:
  bool m_Paused = false;
  float heightToSink = 0;
  engine::Ref<engine::SceneObject> go;
  std::string modelName;
  AILib::eSovoModelType modelType = AILib::eSovoModelType::None;
  // The model's pose before the sequence moved it, given back before it parks.
  engine::Vec3 m_StartPosition;
  engine::Quat m_StartRotation;
};

// The crater that a fallen building leaves on the ground: it fades in and lies at a random turn.
class BuildingCrater : public engine::Component {
 public:
  bool RandomRotate = true;
  float ColorTime = 3;

  void Describe(engine::Fields& fields) override;
  void OnFirstFrame() override;
};
