#pragma once

#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"

namespace engine {
class Light;
class SceneObject;
}  // namespace engine

// Prepares loaded monster, building and road models for the scene's shadows, and while it is in a scene runs
// a day of the directional light and the ambient light: an hour a second, brightest at noon, dark at
// midnight.
class CityGraphicsManager : public MonoSingleton<CityGraphicsManager> {
 public:
  static constexpr float kStartHour = 9;
  static constexpr float kHoursADay = 24;
  static constexpr float kNoon = 12;

  static void InitializeMonsterRenderer(engine::SceneObject& go);
  static void InitializeBuildingRenderer(engine::SceneObject& go);
  static void InitializeRoadRenderer(engine::SceneObject& go);

  // Sets the light and ambient intensities for the current hour (the argument is not used).
  void GraphicsTime(float time);
  float Hour() const { return m_Time; }
  // The share of the recorded intensities at an hour.
  static float DayFactor(float hour);

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float m_Time = kStartHour;
  float m_AmbientLightIntensity = 1;
  engine::Ref<engine::Light> m_DirectionalLight;
  engine::Ref<engine::SceneObject> m_DirectionalLightTransform;
  float m_DirectionalLightIntensity = 1;
};
