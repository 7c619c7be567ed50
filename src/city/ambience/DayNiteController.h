#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/graphics/Color.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "simulation/core/SovoStateMachine.h"

namespace engine {
class Animation;
class Camera;
class Light;
class Material;
}  // namespace engine
class SovoRoad;

// The city's day and night. The day clip on the controller's own object is the clock: it turns the object
// (the sun's direction), animates the sun's and the ambient light's colours, the sky's tint and the shadow
// strength, and at dusk and dawn calls OnGoNite and OnGoDay, which switch the buildings' window lights and
// the street lights. The controller copies the animated values to the scene every frame; the sky is the scene
// camera's background, its own colour times the tint. Battles and replays have no day: there the
// controller's object (and a sky object the scene holds) is switched off.
class DayNiteController : public MonoSingleton<DayNiteController> {
 public:
  static constexpr float DEFAULT_ANIMATOR_SPEED = 0.25f;
  // The half size, in world units, of a fully lit street-light region.
  static constexpr float REGION_MAX = 60;
  // The tutorial's step from which the day goes round.
  static constexpr int kDayStartStep = 35;
  static constexpr int kRegionCount = 4;

  enum class eLightPoleState : int32_t { LightOff = 0, LightOffToOn = 1, LightOn = 2 };
  using LightPoleFSM = AILib::SovoStateMachine<eLightPoleState>;

  class LightPoleState : public LightPoleFSM::SovoState {
   public:
    explicit LightPoleState(DayNiteController& controller) : m_Controller(&controller) {}

   protected:
    DayNiteController* m_Controller;
  };
  // Every region shrinks to nothing round its centre.
  class LightPoleState_Off : public LightPoleState {
   public:
    using LightPoleState::LightPoleState;
    void EnterState() override;
  };
  // The regions grow round the first four power buildings to their full size in DURATION seconds.
  class LightPoleState_OffToOn : public LightPoleState {
   public:
    static constexpr float DURATION = 5;
    using LightPoleState::LightPoleState;
    void EnterState() override;
    void UpdateState() override;
    float m_Length = 0;
  };
  // The regions stay at their full size.
  class LightPoleState_On : public LightPoleState {
   public:
    using LightPoleState::LightPoleState;
  };

  // Set by the scene (or found there when not: the scene's sun and its camera, whose background is the sky;
  // a scene may also give a sky material, or a sky object "DaySky" whose material it is, and its "_Tint"
  // follows the day).
  engine::Ref<engine::Animation> dayCycleAnimator;
  engine::Ref<engine::Light> lightSource;
  engine::Ref<engine::Camera> skyCamera;
  std::shared_ptr<engine::Material> skyboxMaterial;
  // Animated by the day clip.
  float shadowStrength = 0.7f;
  engine::Color currentLightColor = engine::Color::White();
  engine::Color currentEnvColor = engine::Color::White();
  engine::Color currentSkyBoxColor = engine::Color::White();

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;

  float DayCycleSpeed() const { return m_DayCycleSpeed; }
  void SetDayCycleSpeed(float speed);
  bool BuildingLightOn() const { return m_BuildingLightOn; }
  void SetBuildingLightOn(bool on);
  float BuildingLightControl() const { return m_BuildingLightControl; }
  void SetBuildingLightControl(float value);
  static engine::Color GlobalAmbient() { return s_GlobalAmbient; }

  // The clip's dusk and dawn events.
  void OnGoNite();
  void OnGoDay();
  // Stops and resumes applying the cycle's values; the clip plays on meanwhile.
  void PauseChange();
  void ResumeChange();
  bool ChangePaused() const { return bPauseChange; }

  void TurnOnLightPole(bool on);
  static void TurnOnLightPole(SovoRoad& tile);
  static void TurnOffLightPole(SovoRoad& tile);
  bool LightPoleOn() const { return m_LightPoleOn; }

  void InitLightPole();
  void UpdateLightPole();
  void ChangeFSMState(eLightPoleState state);
  eLightPoleState LightPoleStateName() const;

  // A region's rectangle (min x, min z, max x, max z) for a centre and half size.
  static engine::Color RegionRect(engine::Vec2 centre, float halfSize);
  engine::Vec2 RegionCenter(int index) const { return m_RegionCenter.at(static_cast<size_t>(index)); }
  void SetRegionCenter(int index, engine::Vec2 centre) {
    m_RegionCenter.at(static_cast<size_t>(index)) = centre;
  }
  // Sets every region's global to its centre with the half size.
  void SetRegions(float halfSize);

 private:
  void Apply();

  float m_DayCycleSpeed = DEFAULT_ANIMATOR_SPEED;
  // The sky camera's background when the day began: the sky at full light, which the tint darkens.
  engine::Color m_SkyColor = engine::Color::White();
  bool m_BuildingLightOn = false;
  float m_BuildingLightControl = 0;
  bool bPauseChange = false;
  bool m_LightPoleOn = false;
  static inline engine::Color s_GlobalAmbient = engine::Color(0, 0, 0, 0);
  std::unique_ptr<LightPoleFSM> m_LightPoleFSM;
  std::array<engine::Vec2, kRegionCount> m_RegionCenter{};
};
