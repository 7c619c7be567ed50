/*
 * Sets shadow modes on freshly loaded models and drives a day cycle that scales the scene's light.
 * The static initialisers need no instance and work on the object they are given. The cycle first
 * records the scene's own intensities, then each frame advances the hour and writes those
 * intensities times a day factor.
 */
#include "render/CityGraphicsManager.h"

#include <cctype>
#include <cmath>

#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "render/MonsterGraphicsControl.h"

namespace {

// A building's shadow caster: a plain low-polygon copy of the model, never drawn itself.
constexpr std::string_view kShadowCasterName = "lowpolygon";

// The whole name must match, in any case: "LowPolygon" does, "LowPolygon_1" does not.
bool IsShadowCaster(const engine::SceneObject& object) {
  std::string name = object.Name();
  for (char& c : name)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == kShadowCasterName;
}

}  // namespace

void CityGraphicsManager::InitializeMonsterRenderer(engine::SceneObject& go) {
  if (!go.GetComponent<MonsterGraphicsControl>()) go.AddComponent<MonsterGraphicsControl>();
  for (engine::Renderer* renderer : go.GetComponentsInChildren<engine::Renderer>(false)) {
    renderer->SetShadowCastingMode(engine::ShadowCasting::eOn);
    renderer->SetReceiveShadows(false);
  }
}

void CityGraphicsManager::InitializeBuildingRenderer(engine::SceneObject& go) {
  std::vector<engine::Renderer*> renderers = go.GetComponentsInChildren<engine::Renderer>(false);
  // Every renderer casts and receives, except a shadow caster and the model that it stands for.
  for (engine::Renderer* renderer : renderers) {
    renderer->SetShadowCastingMode(engine::ShadowCasting::eOn);
    renderer->SetReceiveShadows(true);
  }
  // This needs its own pass: in a single loop, a model visited after its caster would be switched
  // back to casting, and both would throw a shadow.
  for (engine::Renderer* renderer : renderers) {
    if (!IsShadowCaster(renderer->Object())) continue;
    renderer->SetShadowCastingMode(engine::ShadowCasting::eShadowsOnly);
    renderer->SetReceiveShadows(false);
    engine::SceneObject* parent = renderer->Object().Parent();
    if (auto* model = parent ? parent->GetComponent<engine::Renderer>() : nullptr) {
      model->SetShadowCastingMode(engine::ShadowCasting::eOff);
      model->SetReceiveShadows(true);
    }
  }
}

void CityGraphicsManager::InitializeRoadRenderer(engine::SceneObject& go) {
  (void)go;  // roads keep the shadows they were made with
}

// Rises from 0 at midnight to 1 at noon and falls again: hour 6 gives 6 / 12 = 0.5, hour 18 gives
// (24 - 18) / 12 = 0.5.
float CityGraphicsManager::DayFactor(float hour) {
  return hour <= kNoon ? hour / kNoon : (kHoursADay - hour) / kNoon;
}

void CityGraphicsManager::OnFirstFrame() {
  // Read before GraphicsTime overwrites it, and before the early return, so the ambient light
  // keeps its cycle without a directional light.
  m_AmbientLightIntensity = engine::RenderSettings::Current().ambientIntensity;
  engine::SceneObject* holder = GetScene().Find("Directional Light");
  if (!holder) return;
  m_DirectionalLightTransform = holder;
  m_DirectionalLight = holder->GetComponent<engine::Light>();
  if (m_DirectionalLight) m_DirectionalLightIntensity = m_DirectionalLight->Intensity();
}

void CityGraphicsManager::OnFrame() {
  // Wraps past midnight: 23.9 plus 0.3 becomes 0.2.
  m_Time = std::fmod(m_Time + GetTime().DeltaTime(), kHoursADay);
  GraphicsTime(m_Time);
}

void CityGraphicsManager::GraphicsTime(float time) {
  (void)time;
  float factor = DayFactor(m_Time);
  // Scales the recorded value, not the current one, which would shrink frame after frame.
  engine::RenderSettings::Current().ambientIntensity = factor * m_AmbientLightIntensity;
  if (engine::Light* light = m_DirectionalLight.Get())
    light->SetIntensity(factor * m_DirectionalLightIntensity);
}

TORV_COMPONENT(CityGraphicsManager);
