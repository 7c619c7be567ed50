#pragma once

#include <vector>

#include "base/Enum.h"
#include "battle/control/ATBattleTicker.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

// Dims the scene's main light and ambient colour to 30 % in 0.1 s while a battle focuses on highlighted
// units, and brings them back to exactly what they were. The highlighted layers stay bright: only the
// highlight light reaches them, and the highlight camera that draws them over the scene keeps the recorded
// ambient colour. One shared instance for the whole run, ticked by the battle; it sets itself up again
// whenever a light or camera it needs has gone with a scene.
class SharedMaterialDimmer : public ATBattleTickable {
 public:
  TORV_NESTED_ENUM(eMode, int, Idle = 0, Dim = 1, UnDim = 2);

  static constexpr float DIM_INTENSITY = 0.3f;
  static constexpr float DIM_TIME = 0.1f;

  static SharedMaterialDimmer& instance();

  void SetToDimMode();
  void SetToUnDimMode();
  void SetMode(eMode neoMode);
  // The battle tick: a step of the frame's real time, so slow motion does not slow the dimming.
  void Update() override;
  void Update(float deltaTime);
  // Main light intensity and ambient colour at this fraction of what was recorded.
  void Dim(float dim);
  // Puts back the recorded values; the highlight camera draws with the scene's ambient colour again.
  void UnDim();
  // Back to the recorded light at once and idle: a battle that ends while it waits for a decision stops
  // ticking the dimmer, which would otherwise leave the town it returns to at 30 %.
  void Release();
  bool AnythingUninitialized() const;
  // Takes the lights and cameras from the city scene.
  void Construct();
  // Takes these lights and cameras and records the main light's intensity and the ambient colour.
  void Construct(engine::Light* mainLight, engine::Light* highLight, engine::Camera* sceneCam,
                 engine::Camera* highlightCam);

  eMode Mode() const { return m_Mode; }
  float AnimPercent() const { return m_AnimPercent; }

 private:
  void ChangeMode(eMode mode);

  float m_AnimPercent = 0;
  eMode m_Mode = eMode::Idle;
  engine::Color m_AmbientColor;
  std::vector<engine::Ref<engine::Light>> m_HighLightDiffuse;
  bool m_HasHighLightList = false;
  engine::Ref<engine::Light> m_MainDiffuse;
  engine::Ref<engine::Camera> m_HighLightCamera;
  engine::Ref<engine::Camera> m_MainCamera;
  float m_DiffuseIntensity = 1;
  bool m_Ticking = false;
};
