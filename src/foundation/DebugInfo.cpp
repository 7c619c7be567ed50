/*
 * Searches the running scene for renderers and objects and writes shaders, outline widths,
 * textures, shadow settings or active flags straight to them. The building and road swaps share
 * one path: the name is resolved first, then ShadeBatchedModels sets the shader on the batched
 * meshes and resets their batches. Trees and monsters are written directly, without that reset.
 * Weather, terrain, particle parents and hidden bubbles are kept in members, so later calls work
 * on the same objects.
 */
#include "foundation/DebugInfo.h"
#include "city/roads/SovoRoad.h"
#include "city/roads/SovoRoadManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/caches/SovoStage.h"
#include "battle/agents/SovoAILibOstraAgent_ATBMonster.h"
#include "battle/agents/SovoAILibOstraAgent_BuildingTurret.h"
#include "city/screens/FloatBuildingPanels.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/DebugUtils.h"
#include "render/BatchRenderer.h"
#include "render/CityGraphicsManager.h"

TORV_COMPONENT(DebugInfo);

namespace {

void SetActive(engine::Ref<engine::SceneObject>& cached, engine::Scene& scene, std::string_view path,
               bool on) {
  // The search runs only while the cached reference is empty, so a path that finds nothing is
  // tried again on the next call.
  if (!cached) cached = scene.Find(path);
  if (cached) cached->SetActive(on);
}

// The pale green of the solid test texture.
constexpr engine::Color32 kSolidTestColour{199, 237, 204, 255};

// The shader of that name, or null with a warning: the debug controls name shaders of other libraries too.
std::shared_ptr<engine::Shader> FindShader(std::string_view name) {
  std::shared_ptr<engine::Shader> shader = engine::Shader::Find(name);
  if (!shader) DebugUtils::Warning(fmt::format("DebugInfo: no shader named {}", name));
  return shader;
}

// Renderers that are not part of the UI: the top of their tree is not named like the UI's root.
bool OutsideUi(const engine::Renderer& renderer) {
  std::string top = renderer.Object().Root().Name();
  // The name is lowered first so that case does not matter: a root called "All UI Root" becomes
  // "all ui root" and counts as UI. The lambda takes unsigned char because tolower is undefined
  // for negative values, which a plain char can hold for non-ASCII names.
  std::transform(top.begin(), top.end(), top.begin(), [](unsigned char c) { return std::tolower(c); });
  return top.find("all ui") == std::string::npos;
}

void NoShadows(engine::Renderer& renderer) {
  renderer.SetShadowCastingMode(engine::ShadowCasting::eOff);
  renderer.SetReceiveShadows(false);
}

std::vector<engine::MeshRenderer*> TreeRenderers(engine::Scene& scene) {
  engine::SceneObject* tree = scene.Find("tree");
  return tree ? tree->GetComponentsInChildren<engine::MeshRenderer>(true)
              : std::vector<engine::MeshRenderer*>{};
}

// Every batched mesh below the root draws with the shader, and joins its batch anew under that look.
void ShadeBatchedModels(engine::SceneObject& root, const std::shared_ptr<engine::Shader>& shader) {
  for (BatchRenderer* watcher : root.GetComponentsInChildren<BatchRenderer>(true)) {
    auto* renderer = watcher->Object().GetComponent<engine::MeshRenderer>();
    // A watcher can sit on an object without a mesh renderer or without a material; both are
    // skipped, as there is nothing to put the shader on.
    if (!renderer || !renderer->SharedMaterial()) continue;
    renderer->GetMaterial()->SetShader(shader);
    watcher->ResetBatch();
  }
}

}  // namespace

void DebugInfo::ChangeShaderForBuildingsAndRoads(std::string_view shaderName) {
  std::shared_ptr<engine::Shader> shader = FindShader(shaderName);
  SovoStage* stage = SovoStage::Instance();
  // Needs both the shader and a stage; without either one nothing changes, and only the missing
  // shader is logged.
  if (shader && stage) ShadeBatchedModels(stage->Object(), shader);
}

void DebugInfo::ChangeShaderForBuildings(std::string_view shaderName) {
  std::shared_ptr<engine::Shader> shader = FindShader(shaderName);
  if (!shader) return;
  for (auto* building : GetScene().FindComponents<SovoAILibOstraAgent_BuildingTurret>(true)) {
    ShadeBatchedModels(building->Object(), shader);
  }
}

void DebugInfo::ChangeShaderForRoads(std::string_view shaderName) {
  std::shared_ptr<engine::Shader> shader = FindShader(shaderName);
  if (!shader) return;
  SovoRoadManager::instance().ProcessRoad(
      [&shader](SovoRoad& road) { ShadeBatchedModels(road.Object(), shader); });
}

void DebugInfo::ToonOutlineShader() {
  // Only the buildings get the outline variant. Roads take the plain toon shader, which matches
  // BuildingOutLineLength visiting buildings alone.
  ChangeShaderForBuildings(kToonOutline);
  ChangeShaderForRoads(kToon);
}

void DebugInfo::ToonShader() {
  ChangeShaderForBuildings(kToon);
  ChangeShaderForRoads(kToon);
}

void DebugInfo::StandardShader() {
  ChangeShaderForBuildings(kStandard);
  ChangeShaderForRoads(kStandard);
}

void DebugInfo::BuildingOutLineLength(float length) {
  for (auto* building : GetScene().FindComponents<SovoAILibOstraAgent_BuildingTurret>(true)) {
    for (BatchRenderer* watcher : building->Object().GetComponentsInChildren<BatchRenderer>(true)) {
      auto* renderer = watcher->Object().GetComponent<engine::MeshRenderer>();
      if (!renderer || !renderer->SharedMaterial()) continue;
      renderer->GetMaterial()->SetFloat("_Outline", length);
      // The batch is reset after the width is written, in the same order as for a shader swap, so
      // that the mesh joins again with the new value.
      watcher->ResetBatch();
    }
  }
}

void DebugInfo::ChangeShaderForTree(std::string_view shaderName) {
  std::shared_ptr<engine::Shader> shader = FindShader(shaderName);
  if (!shader) return;
  // The tree renderers are reached directly rather than through a BatchRenderer, so no batch is
  // reset here.
  for (engine::MeshRenderer* renderer : TreeRenderers(GetScene())) {
    if (renderer->SharedMaterial()) renderer->GetMaterial()->SetShader(shader);
  }
}

void DebugInfo::TreeOutlineLength(float length) {
  for (engine::MeshRenderer* renderer : TreeRenderers(GetScene())) {
    if (renderer->SharedMaterial()) renderer->GetMaterial()->SetFloat("_Outline", length);
  }
}

void DebugInfo::ChangeShaderForMonster(std::string_view shaderName) {
  std::shared_ptr<engine::Shader> shader = FindShader(shaderName);
  if (!shader) return;
  for (auto* monster : GetScene().FindComponents<SovoAILibOstraAgent_ATBMonster>(true)) {
    // Asks for the base Renderer type, so every kind of renderer on a monster is covered and not
    // just its meshes.
    for (engine::Renderer* renderer : monster->Object().GetComponentsInChildren<engine::Renderer>(true)) {
      if (renderer->SharedMaterial()) renderer->GetMaterial()->SetShader(shader);
    }
  }
}

void DebugInfo::EnableCityTime(bool b) {
  if (CityGraphicsManager* day = CityGraphicsManager::Instance()) day->SetEnabled(b);
}

// Hiding and showing work as a pair through m_UnhappyList: hiding deactivates the bubbles it finds
// and appends them, showing reactivates the listed ones that still exist and empties the list.
// Showing without an earlier hide therefore does nothing, and bubbles hidden by other code stay
// hidden.
void DebugInfo::ShowUnhappy(bool show) {
  if (show) {
    for (auto& bubble : m_UnhappyList) {
      if (bubble) bubble->SetActive(true);
    }
    m_UnhappyList.clear();
    return;
  }
  for (ScreenHandler_UnhappyUI* bubble : GetScene().FindComponents<ScreenHandler_UnhappyUI>()) {
    bubble->Object().SetActive(false);
    m_UnhappyList.emplace_back(&bubble->Object());
  }
}

void DebugInfo::ReplaceTexture() {
  // The texture is built on the first call and shared by all renderers and later calls. A single
  // pixel is enough, since every texture coordinate then reads the same colour.
  if (!m_tex_solid) {
    m_tex_solid = std::make_shared<engine::Texture>("DebugUtils_m_tex_solid");
    engine::Image solid{
        1, 1, {kSolidTestColour.r, kSolidTestColour.g, kSolidTestColour.b, kSolidTestColour.a}};
    m_tex_solid->SetPixels(std::move(solid));
  }
  for (engine::Renderer* renderer : GetScene().FindComponents<engine::Renderer>(true)) {
    // A renderer without a material is passed over whole, so its shadow settings stay as they were
    // too.
    if (!OutsideUi(*renderer) || !renderer->SharedMaterial()) continue;
    renderer->GetMaterial()->SetMainTexture(m_tex_solid);
    NoShadows(*renderer);
  }
}

void DebugInfo::ReplaceShader() {
  // Looks the shader up directly instead of through FindShader, so a missing one ends the call
  // without a warning.
  std::shared_ptr<engine::Shader> unlit = engine::Shader::Find(kUnlitTexture);
  if (!unlit) return;
  for (engine::Renderer* renderer : GetScene().FindComponents<engine::Renderer>(true)) {
    if (!OutsideUi(*renderer) || !renderer->SharedMaterial()) continue;
    renderer->GetMaterial()->SetShader(unlit);
    NoShadows(*renderer);
  }
}

void DebugInfo::ShowParticle(bool visible) {
  // A flag marks the search as done, not a filled list, so a scene without particle systems is not
  // searched again on each call. Systems created after the first call are not picked up.
  if (!m_ParticlesCollected) {
    m_ParticlesCollected = true;
    for (engine::ParticleSystem* system : GetScene().FindComponents<engine::ParticleSystem>(true)) {
      // The parent is switched rather than the system itself, so a system at the top of the tree
      // is left out. A parent with three systems is listed three times, which only repeats the
      // same SetActive.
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
  // Each of the three parts has its own cached reference, so one missing from the scene does not
  // keep the others from switching.
  SetActive(go1, GetScene(), "terrain/fx_scenes", visible);
  SetActive(go2, GetScene(), "terrain/Ground_base", visible);
  SetActive(go3, GetScene(), "terrain/Ground_demo", visible);
}

void DebugInfo::EnableShadow(bool _enabled) {
  // Unlike ReplaceTexture and ReplaceShader this includes the UI's renderers, and it sets both
  // shadow settings whatever each renderer had before.
  for (engine::Renderer* renderer : GetScene().FindComponents<engine::Renderer>(true)) {
    renderer->SetShadowCastingMode(_enabled ? engine::ShadowCasting::eOn : engine::ShadowCasting::eOff);
    renderer->SetReceiveShadows(_enabled);
  }
}
