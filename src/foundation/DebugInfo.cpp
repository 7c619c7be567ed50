#include "foundation/DebugInfo.h"

#include "engine/graphics/Renderer.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"

TORV_COMPONENT(DebugInfo);

namespace {

void SetActive(engine::Ref<engine::SceneObject>& cached, engine::Scene& scene, std::string_view path,
               bool on) {
  if (!cached) cached = scene.Find(path);
  if (cached) cached->SetActive(on);
}

}  // namespace

void DebugInfo::ShowParticle(bool visible) {
  if (!m_ParticlesCollected) {
    m_ParticlesCollected = true;
    for (engine::ParticleSystem* system : GetScene().FindComponents<engine::ParticleSystem>(true)) {
      if (engine::SceneObject* parent = system->Object().Parent()) particles.emplace_back(parent);
    }
  }
  for (auto& parent : particles) {
    if (parent) parent->SetActive(visible);
  }
}

void DebugInfo::ShowWeather(bool visible) {
  SetActive(weatherGO, GetScene(), "world/weather", visible);
}

void DebugInfo::ShowTerrain(bool visible) {
  SetActive(go1, GetScene(), "terrain/fx_scenes", visible);
  SetActive(go2, GetScene(), "terrain/Ground_base", visible);
  SetActive(go3, GetScene(), "terrain/Ground_demo", visible);
}

void DebugInfo::EnableShadow(bool _enabled) {
  for (engine::Renderer* renderer : GetScene().FindComponents<engine::Renderer>(true)) {
    renderer->SetShadowCastingMode(_enabled ? engine::ShadowCasting::eOn : engine::ShadowCasting::eOff);
    renderer->SetReceiveShadows(_enabled);
  }
}
