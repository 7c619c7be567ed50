#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Enum.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ShaderValues.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Material;
class Renderer;
}  // namespace engine

// Changes how one renderer of a battle model is drawn for a moment or while a condition holds: the white
// flash of an injury, the yellow flash of a stamina break, the pulsing outline of a targeted unit, the
// expanding orange pulse of a selected one and a colour blink. An effect draws with a copy of the renderer's
// material under another shader; when it ends, the material the renderer had is put back. At most one
// effect copy exists at a time: starting an effect first restores what another left.
class SovoEffectOnRenderer : public engine::Component {
 public:
  TORV_NESTED_ENUM(eEffectState, int, None = 0, Injury = 1, StaminaBreak = 2, Targeted = 3, BlinkColor = 4,
                   TargetedMonster = 5, Selected = 6);

  static constexpr std::string_view kFlashShader = "Custom/SimpleSelfIlluminationColor";
  static constexpr std::string_view kTargetedShader = "Toon/Lit Outline Silhouetted";
  static constexpr std::string_view kLookThroughShader = "Toon/Lit Outline Silhouetted Look Through";

  static constexpr float kInjuryRate = 2.857143f;         // a 0.35 s flash
  static constexpr float kStaminaBreakRate = 1.3333334f;  // a 0.75 s flash
  static constexpr float kSelectedPulseSeconds = 0.2f;
  static constexpr float kSelectedGrowth = 5;  // the pulse grows by five times its starting width
  static constexpr float kDistanceCheckSeconds = 0.5f;
  static constexpr engine::Color kYellow{1, 0.9215686f, 0.01568628f, 1};
  static constexpr engine::Color kOrange{1, 0.64705884f, 0, 1};

  void SetRenderer(engine::Renderer* renderer);
  engine::Renderer* Renderer();
  eEffectState EffectState() const { return m_EffectState; }
  void SetEffectState(eEffectState state);

  void ShowTargetedEffect(bool activate, engine::Color color, bool monster);
  void StopTargetedEffect();
  void StopEffects();
  void OnUnDimComplete();
  void ShowSelectedEffect();
  void ShowInjuryEffect(bool show);
  void ShowStaminaBreakEffect(bool show);
  void BlinkColor(engine::Color color);
  void SetTargetedEffectOutline(float v);

  // Gives the renderer a copy of its material under the named shader, unless it already draws with it.
  static void ReplaceMaterial(engine::Renderer& renderer, std::string_view shadername);
  void CreateMaterialForEffect(eEffectState effect);
  void RestoreOriginalMaterial();

  // The material saved before the effect; null while none is in place.
  const std::shared_ptr<engine::Material>& OriginalMaterial() const { return m_OriginalMaterial; }
  float ColorChange() const { return m_ColorChange; }
  float TargetedDistPercent() const { return m_TargetedDistPercent; }

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  // The material the renderer draws with now.
  std::shared_ptr<engine::Material> Current();
  // Takes up the state; the frame hook sleeps while there is no effect to play.
  void Enter(eEffectState state);
  void EndEffect();
  void UpdateTargeted();
  void UpdateSelected();
  void UpdateFlash(float rate, engine::Color from);
  void ReadSilhouette();

  // Records, or puts back, the values the effects write, for an effect that draws on the saved material.
  void SaveLook(const engine::Material& material);
  void RestoreLook(engine::Material& material);

  eEffectState m_EffectState = eEffectState::None;
  std::shared_ptr<engine::Material> m_OriginalMaterial;
  engine::Ref<engine::Renderer> m_Renderer;
  float m_ColorChange = 0;
  engine::Color m_BlinkColor = engine::Color::White();
  engine::Color m_OriginalColor = engine::Color::White();
  float m_OriginalLineThickness = 0;
  engine::Color m_OriginalLineColor = engine::Color::White();
  float m_BaseTargetedLineThickness = 0;
  float m_TargetedDistPercentEnd = 0;
  float m_TargetedDistPercent = 0;
  float m_DistCalcCooldown = 0;
  engine::Color m_TargetedBrightColor = engine::Color::White();
  engine::Ref<engine::Camera> m_SceneCam;
  bool m_LookedUpRenderer = false;
  // What the saved material held before an effect that found no copy to make (a blink, or a material
  // already under the effect's shader) wrote on it.
  std::vector<std::pair<std::string_view, engine::ShaderValue>> m_SavedLook;
};
