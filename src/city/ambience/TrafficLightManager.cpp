/*
 * Keeps one clock for T junctions and one for crossings; at each tick it moves the phase, tells
 * the registered lights and recolours the shared phase materials. Adding a light gives each lamp
 * the material of the phase in which GetLightObject returns it, so lamp colour and light status
 * follow the same count. The first lamp and the first halo found serve as templates for the
 * materials of both junction kinds. Halo visibility goes through the batch manager by material
 * name and is checked each frame before the phases move.
 */
#include "city/ambience/TrafficLightManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/modes/Bootstrap.h"
#include "city/ambience/TrafficLight.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "render/BatchRenderer.h"
#include "render/BatchRendererManager.h"

namespace {

constexpr engine::Color kHaloGreen(0, 1, 0, 1);
constexpr engine::Color kHaloRed(1, 0, 0, 1);

// The lookup goes by the material's name, so a phase material has to keep the name it was made
// with. Null means that there is no combined mesh to recolour.
engine::MeshRenderer* CombinedRenderer(const engine::Material& material) {
  BatchRendererManager* batches = BatchRendererManager::Instance();
  return batches ? batches->GetMeshRenderer(material.Name()) : nullptr;
}

// A lamp picture of the scene's library; none (and a log line) when it cannot be had.
std::shared_ptr<engine::Texture> LampTexture(engine::Scene& scene, const std::string& name) {
  engine::TemplateLibrary* templates = scene.Templates();
  if (name.empty() || !templates) return nullptr;
  try {
    return templates->Sprites().Get(name)->texture;
  } catch (const std::invalid_argument& error) {
    engine::LogError("Traffic light picture {}: {}", name, error.what());
    return nullptr;
  }
}

}  // namespace

TORV_COMPONENT(TrafficLightManager);

// Each copy gets a name of its own, such as T_Traffic_Light_0 to T_Traffic_Light_2 for a T,
// because batches are found and hidden by that name.
TrafficLightManager::Materials TrafficLightManager::MakeMaterials(const engine::Material& source,
                                                                  const char* stem, int count) {
  Materials made;
  for (int k = 0; k < count; ++k) {
    auto material = std::make_shared<engine::Material>(source);
    material->SetName(stem + std::to_string(k));
    made.push_back(std::move(material));
  }
  return made;
}

void TrafficLightManager::AddTrafficLight(TrafficLight& light) {
  if (Bootstrap::sCurrentMode != eGameMode::Building) return;
  const int count = light.LightCount();
  // A battle light has a count of 0 and fits neither set of materials.
  if (count != kTPhases && count != kCPhases) return;
  const bool isT = count == kTPhases;
  // On a T with uid 5, phase 1 gives (1 + 5) % 3 = 0, so the lamps of the first direction in its
  // index wear material 1 and turn green when the count reaches 1.
  for (int32_t phase = 0; phase < count; ++phase) {
    for (const engine::Ref<engine::SceneObject>& lamp : light.GetLightObject(phase)) {
      if (!lamp) continue;
      for (engine::Renderer* renderer : lamp->GetComponentsInChildren<engine::Renderer>(true)) {
        std::shared_ptr<engine::Material> source = renderer->SharedMaterial();
        if (!source) continue;
        const bool halo = renderer->Object().Name() == kHaloObjectName;
        if (halo) {
          // Whichever kind of junction comes first supplies the template for both sets; later
          // lights reuse these materials, and their own halo material is replaced.
          if (m_T_Halo_Materials.empty() || m_C_Halo_Materials.empty()) {
            m_T_Halo_Materials = MakeMaterials(*source, kTHaloMaterialName, kTPhases);
            m_C_Halo_Materials = MakeMaterials(*source, kCHaloMaterialName, kCPhases);
            // Phase -1 matches no index, so the whole set turns red.
            SetColor(m_T_Halo_Materials, -1, true);
            SetColor(m_C_Halo_Materials, -1, true);
          }
        } else if (m_T_Materials.empty() || m_C_Materials.empty()) {
          m_GreenTex = LampTexture(GetScene(), light.GreenTex);
          m_RedTex = LampTexture(GetScene(), light.RedTex);
          m_T_Materials = MakeMaterials(*source, kTMaterialName, kTPhases);
          m_C_Materials = MakeMaterials(*source, kCMaterialName, kCPhases);
          // Every direction is red until the first phase change.
          SetColor(m_T_Materials, -1, false);
          SetColor(m_C_Materials, -1, false);
        }
        const Materials& list =
            halo ? (isT ? m_T_Halo_Materials : m_C_Halo_Materials) : (isT ? m_T_Materials : m_C_Materials);
        // The phase material is put in place as the renderer's own, so that the renderer, its batch's key
        // and the combined mesh all draw with that one material and a recolouring reaches each of them.
        renderer->SetMaterial(list[static_cast<size_t>(phase)]);
        if (BatchRenderer* batch = renderer->Object().GetComponent<BatchRenderer>()) batch->ResetBatch();
      }
    }
  }
  Lights& lights = isT ? m_T_TrafficLightList : m_C_TrafficLightList;
  // A light that is added again has its lamps dressed again but stays in the list once.
  if (std::find(lights.begin(), lights.end(), &light) == lights.end()) lights.emplace_back(&light);
}

void TrafficLightManager::OnFrame() {
  const engine::Camera* camera = engine::Camera::Main();
  // Without a main camera the halos count as hidden.
  const bool show = camera && camera->Object().Position().y < kHaloHeight;
  if (show != m_ShowHalo || m_HaloPending) {
    m_HaloPending = !ShowHalo(show);
    // The shown state changes only after a switch that worked; until then the pending flag repeats
    // the attempt with the camera's current height.
    if (!m_HaloPending) m_ShowHalo = show;
  }
  UpdateT();
  UpdateC();
}

bool TrafficLightManager::ShowHalo(bool enabled) {
  // Both sets are made together from the first halo, so an empty one means that no halo has been
  // added yet.
  if (m_T_Halo_Materials.empty() || m_C_Halo_Materials.empty()) return false;
  BatchRendererManager* batches = BatchRendererManager::Instance();
  if (!batches) return false;
  // The batches keep the setting: a halo batch that regroups after a road edit, a lone halo that never
  // combines and one that is made later all keep to it.
  for (const Materials* list : {&m_T_Halo_Materials, &m_C_Halo_Materials}) {
    for (const std::shared_ptr<engine::Material>& material : *list)
      batches->SetHidden(material->Name(), !enabled);
  }
  return true;
}

void TrafficLightManager::OnDestroy() {
  // The batch manager outlives the city scene: its halo batches are shown again.
  if (BatchRendererManager* batches = BatchRendererManager::Instance()) {
    for (const Materials* list : {&m_T_Halo_Materials, &m_C_Halo_Materials}) {
      for (const std::shared_ptr<engine::Material>& material : *list)
        batches->SetHidden(material->Name(), false);
    }
  }
  MonoSingleton::OnDestroy();
}

void TrafficLightManager::UpdateT() {
  Advance(m_T_TrafficLightList, m_T_Timer, T_SWITCH_INTERVAL, m_T_Count, kTPhases, m_T_Materials,
          m_T_Halo_Materials);
}

void TrafficLightManager::UpdateC() {
  Advance(m_C_TrafficLightList, m_C_Timer, C_SWITCH_INTERVAL, m_C_Count, kCPhases, m_C_Materials,
          m_C_Halo_Materials);
}

void TrafficLightManager::Advance(Lights& lights, float& timer, float interval, int32_t& count, int phases,
                                  const Materials& lamps, const Materials& halos) {
  timer += GetTime().DeltaTime();
  if (timer < interval) return;
  // The surplus over the interval is dropped, and a frame of 9 s moves the phase by one step, not
  // two.
  timer = 0;
  // The count starts at 0 and moves before it is used, so phase 1 is the first to turn green; a T
  // then runs 1, 2, 0.
  count = (count + 1) % phases;
  // A light whose model went (its tile rebuilt or demolished) leaves the list.
  std::erase_if(lights,
                [](const engine::Ref<TrafficLight>& light) { return !light || light->IsDestroying(); });
  for (engine::Ref<TrafficLight>& light : lights)
    light->SetGreenLight(count);
  // Uses the same count as the lights just did. If the two drifted apart, a lamp would show green
  // to traffic that IsGreenLight holds back.
  SetColor(lamps, count, false);
  SetColor(halos, count, true);
}

void TrafficLightManager::SetColor(const Materials& materials, int32_t phase, bool halo) {
  for (size_t k = 0; k < materials.size(); ++k) {
    const bool green = static_cast<int32_t>(k) == phase;
    std::shared_ptr<engine::Material> combined;
    if (engine::MeshRenderer* renderer = CombinedRenderer(*materials[k]))
      combined = renderer->SharedMaterial();
    // The combined mesh may draw with a different material object from the shared one, so both are
    // coloured; if they are the same object, the second pass changes nothing.
    for (engine::Material* material : {combined.get(), materials[k].get()}) {
      if (!material) continue;
      if (halo)
        material->SetColor("_TintColor", green ? kHaloGreen : kHaloRed);
      else
        material->SetTexture("_MainTex", green ? m_GreenTex : m_RedTex);
    }
  }
}
