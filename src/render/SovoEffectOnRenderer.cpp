/*
 * Plays one look at a time on a renderer, either on a copy of its material under another shader or
 * on the material itself when no copy is made. Starting an effect saves the current material
 * through CreateMaterialForEffect, then Enter records the state and wakes the frame hook. OnFrame
 * picks the update for that state, which writes colours and widths on the material the renderer
 * has at that moment. Flashes and the selected pulse end themselves through EndEffect, while
 * targeting and blinking run until a call stops or replaces them. Callers compare the old state
 * before Enter overwrites it, so a repeated effect keeps its copy and its saved material.
 */
#include "render/SovoEffectOnRenderer.h"

#include <algorithm>
#include <cmath>

#include "city/scene/CityManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Log.h"
#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"

namespace {

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kOutlineColorName = "_OutlineColor";
constexpr std::string_view kSilhouette = "_Silhouette";
constexpr std::string_view kSilhouetteColor = "_SilhouetteColor";
constexpr std::string_view kOutline = "_Outline";

// Silhouette widths of a targeted unit: thick near the camera, thin far off.
constexpr float kNearWidth = 0.005f;
constexpr float kFarWidth = 0.0015f;
// Up to a distance of 30 the near width holds, and from 100 (30 + 70) on the far width does.
constexpr float kNearDistance = 30;
constexpr float kDistanceRange = 70;

// Every property an effect may write on the material it draws with.
constexpr std::string_view kEffectProperties[] = {kColor, kOutlineColorName, kSilhouette, kSilhouetteColor,
                                                  kOutline};

// 0 to 1 and back over a second.
float PingPong(float t) {
  // The wave repeats every 2 units of t, so the caller passes seconds times 2 to get one full
  // swing a second. For example, 1.5 gives 0.5 on the way down.
  float m = std::fmod(t, 2.0f);
  // fmod keeps the sign of its argument: -0.5 becomes 1.5 here and gives 0.5.
  if (m < 0) m += 2;
  return m <= 1 ? m : 2 - m;
}

}  // namespace

void SovoEffectOnRenderer::OnCreate() {
  // Nothing to do a frame until an effect starts.
  if (m_EffectState == eEffectState::None) Sleep();
  CityManager* city = CityManager::Instance();
  // The city's scene camera is preferred, with the main camera as the fallback. The choice is made
  // once, here, and is not renewed later.
  m_SceneCam = city && city->SceneCam ? city->SceneCam.Get() : engine::Camera::Main();
}

void SovoEffectOnRenderer::OnDestroy() {
  RestoreOriginalMaterial();
}

void SovoEffectOnRenderer::SetRenderer(engine::Renderer* renderer) {
  m_Renderer = renderer;
  // Marks the search as done even for a null renderer, so Renderer() does not replace the caller's
  // choice with one it finds itself.
  m_LookedUpRenderer = true;
}

engine::Renderer* SovoEffectOnRenderer::Renderer() {
  // The object is searched at most once. A failed search is remembered too, and later calls return
  // null without repeating it.
  if (!m_Renderer && !m_LookedUpRenderer) {
    m_Renderer = GetComponent<engine::Renderer>();
    m_LookedUpRenderer = true;
  }
  return m_Renderer.Get();
}

std::shared_ptr<engine::Material> SovoEffectOnRenderer::Current() {
  engine::Renderer* renderer = Renderer();
  return renderer ? renderer->GetMaterial() : nullptr;
}

void SovoEffectOnRenderer::ReplaceMaterial(engine::Renderer& renderer, std::string_view shadername) {
  std::shared_ptr<engine::Material> material = renderer.GetMaterial();
  if (!material || material->GetShader()->Name() == shadername) return;
  std::shared_ptr<engine::Shader> shader = engine::Shader::Find(shadername);
  if (!shader) {
    // The renderer keeps its material when the shader is missing; CreateMaterialForEffect then
    // sees that nothing was replaced and saves the values instead.
    engine::LogWarning("No shader {} for the effect on {}", shadername, renderer.Object().Name());
    return;
  }
  // The shader is changed on a copy, so the saved material stays as it was and can be put back
  // whole.
  auto copy = std::make_shared<engine::Material>(*material);
  copy->SetShader(std::move(shader));
  renderer.SetMaterial(std::move(copy));
}

void SovoEffectOnRenderer::CreateMaterialForEffect(eEffectState effect) {
  // Restoring comes first, because otherwise the previous effect's copy would be saved as the
  // original and the real one lost.
  if (m_OriginalMaterial) RestoreOriginalMaterial();
  engine::Renderer* renderer = Renderer();
  if (!renderer) return;
  m_OriginalMaterial = renderer->GetMaterial();
  if (!m_OriginalMaterial) return;
  m_OriginalColor =
      m_OriginalMaterial->HasProperty(kColor) ? m_OriginalMaterial->GetColor(kColor) : engine::Color::White();
  m_SavedLook.clear();
  switch (effect) {
    case eEffectState::Injury:
    case eEffectState::StaminaBreak:
      ReplaceMaterial(*renderer, kFlashShader);
      break;
    case eEffectState::Targeted:
      ReplaceMaterial(*renderer, kTargetedShader);
      break;
    case eEffectState::TargetedMonster:
    case eEffectState::Selected:
      ReplaceMaterial(*renderer, kLookThroughShader);
      break;
    default:
      break;  // the saved material itself
  }
  // The same material still in place means that no copy was made, so the effect is about to write
  // on the original. Its values are recorded now, before the first write.
  if (renderer->SharedMaterial() == m_OriginalMaterial) SaveLook(*m_OriginalMaterial);
}

void SovoEffectOnRenderer::SaveLook(const engine::Material& material) {
  // The saved names are views of string literals, which live as long as the program, so holding
  // them in m_SavedLook is sound.
  for (std::string_view name : kEffectProperties) {
    if (const engine::ShaderValue* value = material.HasProperty(name) ? material.Find(name) : nullptr)
      m_SavedLook.emplace_back(name, *value);
  }
}

void SovoEffectOnRenderer::RestoreLook(engine::Material& material) {
  for (const auto& [name, value] : m_SavedLook) {
    // Of the value's possible types only floats and colours are put back, which are the types the
    // effects write.
    if (const float* width = std::get_if<float>(&value)) material.SetFloat(name, *width);
    if (const engine::Color* color = std::get_if<engine::Color>(&value)) material.SetColor(name, *color);
  }
  m_SavedLook.clear();
}

void SovoEffectOnRenderer::RestoreOriginalMaterial() {
  // A null saved material means no effect is in place, so a repeated restore changes nothing.
  if (!m_OriginalMaterial) return;
  // Reads the reference directly instead of calling Renderer(), so no search starts here. If the
  // renderer is gone, only the saved state is dropped.
  if (engine::Renderer* renderer = m_Renderer.Get()) {
    // An effect that drew on the saved material itself gives back the values it wrote.
    if (renderer->SharedMaterial() == m_OriginalMaterial) RestoreLook(*m_OriginalMaterial);
    renderer->SetMaterial(m_OriginalMaterial);
  }
  m_OriginalMaterial.reset();
  m_SavedLook.clear();
}

void SovoEffectOnRenderer::SetEffectState(eEffectState state) {
  if (state == eEffectState::None) {
    RestoreOriginalMaterial();
  } else if (state != m_EffectState) {
    // A call with the state already playing keeps the present material and only resets
    // m_ColorChange, which restarts a flash.
    CreateMaterialForEffect(state);
  }
  m_ColorChange = 0;
  Enter(state);
}

void SovoEffectOnRenderer::Enter(eEffectState state) {
  m_EffectState = state;
  if (state == eEffectState::None) {
    Sleep();
  } else {
    Wake();
  }
}

void SovoEffectOnRenderer::EndEffect() {
  RestoreOriginalMaterial();
  Enter(eEffectState::None);
  m_ColorChange = 0;
}

void SovoEffectOnRenderer::ReadSilhouette() {
  std::shared_ptr<engine::Material> material = Current();
  if (!material || !material->HasProperty(kSilhouette)) return;
  // Both widths start from the material's own value; UpdateSelected grows the second and measures
  // its growth against the first.
  m_OriginalLineThickness = material->GetFloat(kSilhouette);
  m_BaseTargetedLineThickness = m_OriginalLineThickness;
}

void SovoEffectOnRenderer::ShowTargetedEffect(bool activate, engine::Color color, bool monster) {
  if (!activate) {
    EndEffect();
    return;
  }
  // Has to run before the bright colour is mixed, since it refreshes m_OriginalColor from the
  // saved material. A red original (1, 0, 0) gives a bright colour of (1, 0.5, 0.5).
  SetEffectState(monster ? eEffectState::TargetedMonster : eEffectState::Targeted);
  m_OriginalLineColor = color;
  m_TargetedBrightColor = engine::Color::Lerp(engine::Color::White(), m_OriginalColor, 0.5f);
  if (std::shared_ptr<engine::Material> material = Current()) {
    if (material->HasProperty(kOutlineColorName))
      material->SetColor(kOutlineColorName, engine::Color::Black());
  }
  ReadSilhouette();
}

void SovoEffectOnRenderer::StopTargetedEffect() {
  EndEffect();
}

void SovoEffectOnRenderer::StopEffects() {
  EndEffect();
}

void SovoEffectOnRenderer::OnUnDimComplete() {
  EndEffect();
}

void SovoEffectOnRenderer::ShowSelectedEffect() {
  if (m_EffectState != eEffectState::Selected) CreateMaterialForEffect(eEffectState::Selected);
  m_ColorChange = 0;
  Enter(eEffectState::Selected);
  ReadSilhouette();
}

void SovoEffectOnRenderer::ShowInjuryEffect(bool show) {
  if (!show) {
    EndEffect();
    return;
  }
  if (m_EffectState == eEffectState::StaminaBreak) {
    EndEffect();  // a stamina break in progress ends at once, and no injury flash is shown
    return;
  }
  // A further hit during the flash keeps the copy and only restarts the fade from white.
  if (m_EffectState != eEffectState::Injury) {
    CreateMaterialForEffect(eEffectState::Injury);
    Enter(eEffectState::Injury);
  }
  m_ColorChange = 0;
}

void SovoEffectOnRenderer::ShowStaminaBreakEffect(bool show) {
  if (!show) {
    EndEffect();
    return;
  }
  if (m_EffectState != eEffectState::StaminaBreak) CreateMaterialForEffect(eEffectState::StaminaBreak);
  Enter(eEffectState::StaminaBreak);
  m_ColorChange = 0;
}

void SovoEffectOnRenderer::BlinkColor(engine::Color color) {
  if (m_EffectState != eEffectState::BlinkColor) CreateMaterialForEffect(eEffectState::BlinkColor);
  m_ColorChange = 0;
  Enter(eEffectState::BlinkColor);
  m_BlinkColor = color;
}

void SovoEffectOnRenderer::SetTargetedEffectOutline(float v) {
  // Writes on whichever material is in place: on an effect's copy the width goes away with that
  // copy.
  std::shared_ptr<engine::Material> material = Current();
  if (material && material->HasProperty(kOutline)) material->SetFloat(kOutline, v);
}

void SovoEffectOnRenderer::OnFrame() {
  switch (m_EffectState) {
    case eEffectState::Injury:
      UpdateFlash(kInjuryRate, engine::Color::White());
      break;
    case eEffectState::StaminaBreak:
      UpdateFlash(kStaminaBreakRate, kYellow);
      break;
    case eEffectState::Targeted:
    case eEffectState::TargetedMonster:
      UpdateTargeted();
      break;
    case eEffectState::Selected:
      UpdateSelected();
      break;
    case eEffectState::BlinkColor:
      if (std::shared_ptr<engine::Material> material = Current(); material && material->HasProperty(kColor)) {
        // The absolute sine runs from 0 to 1 and back in about 3.14 seconds, following game time
        // and not the moment the blink began.
        float t = std::abs(std::sin(GetTime().Now()));
        material->SetColor(kColor, engine::Color::Lerp(m_OriginalColor, m_BlinkColor, t));
      }
      break;
    default:
      break;
  }
}

void SovoEffectOnRenderer::UpdateFlash(float rate, engine::Color from) {
  // The rate is the inverse of the flash's length: at 2.857143 a second the progress passes 1
  // after 0.35 seconds. Halfway, a white flash shows mid grey.
  m_ColorChange += GetTime().DeltaTime() * rate;
  if (m_ColorChange > 1) {
    EndEffect();
    return;
  }
  std::shared_ptr<engine::Material> material = Current();
  if (material && material->HasProperty(kColor))
    material->SetColor(kColor, engine::Color::Lerp(from, engine::Color::Black(), m_ColorChange));
}

void SovoEffectOnRenderer::UpdateTargeted() {
  const engine::Time& time = GetTime();
  // Unscaled time keeps the outline pulsing at the same pace when game time is slowed or stopped.
  float dt = time.UnscaledDeltaTime();
  // The cooldown starts at 0, so the first frame measures the distance at once. Without a camera
  // the last target value stays.
  m_DistCalcCooldown -= dt;
  if (m_DistCalcCooldown <= 0) {
    if (engine::Camera* camera = m_SceneCam.Get()) {
      float d = engine::Distance(camera->Object().Position(), Object().Position());
      m_TargetedDistPercentEnd = std::clamp((d - kNearDistance) / kDistanceRange, 0.0f, 1.0f);
    }
    m_DistCalcCooldown = kDistanceCheckSeconds;
  }
  float gap = m_TargetedDistPercentEnd - m_TargetedDistPercent;
  // The share moves by at most dt a frame, so the width glides to a new distance, taking one
  // second for the whole range from 0 to 1.
  m_TargetedDistPercent += std::clamp(gap, -dt, dt);

  float p = m_TargetedDistPercent;
  float pong = PingPong(time.UnscaledNow() * 2);
  std::shared_ptr<engine::Material> material = Current();
  if (!material) return;
  if (material->HasProperty(kSilhouette)) {
    // At a distance of 65 the share settles at 0.5 and w at 0.00325; the pulse then swings the
    // width between 0.00325 and 0.0065.
    float w = p * kFarWidth + (1 - p) * kNearWidth;
    material->SetFloat(kSilhouette, w + w * pong);
  }
  if (material->HasProperty(kSilhouetteColor))
    material->SetColor(kSilhouetteColor,
                       engine::Color::Lerp(m_OriginalLineColor, m_TargetedBrightColor, pong));
}

void SovoEffectOnRenderer::UpdateSelected() {
  // With a starting width of 0.002 the reach is 0.01, added at 0.05 a second. The pulse ends after
  // 0.2 seconds, near a width of 0.012, and halfway its alpha is 0.5.
  float reach = m_OriginalLineThickness * kSelectedGrowth;
  m_BaseTargetedLineThickness += reach / kSelectedPulseSeconds * GetTime().DeltaTime();
  float growth = m_BaseTargetedLineThickness - m_OriginalLineThickness;
  // A material without a silhouette has no width to grow from: the pulse ends at once instead of never.
  if (growth > reach || reach <= 0) {
    EndEffect();
    return;
  }
  std::shared_ptr<engine::Material> material = Current();
  if (!material) return;
  if (material->HasProperty(kSilhouette)) material->SetFloat(kSilhouette, m_BaseTargetedLineThickness);
  if (material->HasProperty(kSilhouetteColor)) {
    float alpha = reach > 0 ? 1 - growth / reach : 0;
    material->SetColor(kSilhouetteColor, kOrange.WithAlpha(alpha));
  }
}

void SovoEffectOnRenderer::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Renderer", m_Renderer);
}

TORV_COMPONENT(SovoEffectOnRenderer);
