/*
 * Looks up the shared shaders and materials, and swaps the materials of registered grounds for one
 * flat tint and back. Flattening saves each renderer's materials before replacing them, and
 * restoring puts them back and empties the saved list. One tint material serves all flattened
 * renderers, and its name marks which of them still wear it. Each swap also makes a batched
 * renderer join a batch again.
 */
#include "render/GlobalObjs.h"

#include "app/caches/AssetCaches.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "render/BatchRenderer.h"
#include "render/RenderShaders.h"

namespace {

constexpr std::string_view kEmptyMaterialPath = "Materials/Empty";
// GroundTint gives the material this name and ShowsGroundTint looks for it as a prefix, so a copy
// with a longer name still counts.
constexpr std::string_view kGroundTintName = "GroundTint";

// Whether a renderer still shows the flattened ground's material (or its own copy of it).
bool ShowsGroundTint(const engine::Renderer& renderer) {
  const std::shared_ptr<engine::Material>& material = renderer.SharedMaterial();
  return material && material->Name().rfind(kGroundTintName, 0) == 0;
}

// Returns null when no resource service is installed or the file, such as "Materials/Empty.json",
// does not exist; the cache is asked only after both checks.
std::shared_ptr<engine::Material> PackagedMaterial(std::string_view path) {
  if (!engine::Services::Installed().resources) return nullptr;
  if (!engine::Services::GetResources().Exists(std::string(path) + ".json")) return nullptr;
  return MaterialCache::GetMaterial(path);
}

// The flat colour of a flattened ground: the empty material's look without an outline and without a texture.
std::shared_ptr<engine::Material> GroundTint() {
  // A copy, so that the changes below leave EmptyMat as it is.
  auto made = GlobalObjs::EmptyMat ? std::make_shared<engine::Material>(*GlobalObjs::EmptyMat)
                                   : engine::Material::Create(engine::Shader::kLit);
  // If the flat shader is not found, the material keeps the one it was made with.
  if (auto flat = engine::Shader::Find(RenderShaders::kToonLitTint)) made->SetShader(flat);
  made->SetMainTexture(nullptr);
  made->SetName(std::string(kGroundTintName));
  return made;
}

// A batched renderer joins its batch again under its new material.
void Rebatch(engine::Renderer& renderer) {
  if (auto* batch = renderer.Object().GetComponent<BatchRenderer>()) batch->ResetBatch();
}

}  // namespace

void GlobalObjs::OnCreate() {
  // Starts with no grounds and no saved materials. The tint goes too, so the next flattening
  // builds it from the EmptyMat loaded here.
  gGrounds.clear();
  s_Tinted.clear();
  s_GroundTint.reset();
  EmptyMat = PackagedMaterial(kEmptyMaterialPath);
  using namespace RenderShaders;
  DrawAfterAlphaShader = engine::Shader::Find(kStandardSpecular);
  GrayShader = engine::Shader::Find(kGray);
  MonsterScanShader = engine::Shader::Find(kToonLitScan);
  ToonLit = engine::Shader::Find(kToonLit);
  ToonLitOutline = engine::Shader::Find(kToonLitOutline);
  BuildingOutline = engine::Shader::Find(kBuilding);
  ToonLitShadowProjection = engine::Shader::Find(kToonLitShadowProjection);
  ToonLitCustomAmbient = engine::Shader::Find(kToonLitCustomAmbient);
  ToonLitCustomAmbientWithOutline = engine::Shader::Find(kToonLitOutlineCustomAmbient);
  GrayMaterial = GrayShader ? std::make_shared<engine::Material>(GrayShader, "Gray") : nullptr;
}

void GlobalObjs::AddGround(engine::SceneObject& ground) {
  for (const engine::Ref<engine::SceneObject>& known : gGrounds) {
    if (known.Get() == &ground) return;
  }
  gGrounds.emplace_back(&ground);
}

void GlobalObjs::SetGroundColor(bool normal, engine::Color c) {
  // The colour is ignored on this path.
  if (normal) {
    for (const TintedGround& tinted : s_Tinted) {
      engine::Renderer* renderer = tinted.renderer.Get();
      // Destroyed renderers and those given another look since are skipped; their records are
      // dropped with the rest.
      if (!renderer || !ShowsGroundTint(*renderer)) continue;
      renderer->SetSharedMaterials(tinted.materials);
      Rebatch(*renderer);
    }
    s_Tinted.clear();
    return;
  }
  if (!s_GroundTint) s_GroundTint = GroundTint();
  // The material is shared, so this also recolours the renderers that already wear it.
  s_GroundTint->SetMainColor(c);
  // Renderers flattened by an earlier call keep the tint; a ground registered since joins it.
  std::erase_if(gGrounds, [](const engine::Ref<engine::SceneObject>& ground) { return !ground; });
  for (const engine::Ref<engine::SceneObject>& ground : gGrounds) {
    for (engine::Renderer* renderer : ground->GetComponentsInChildren<engine::Renderer>(true)) {
      // Skipping renderers already tinted keeps the tint from being saved as their own material,
      // which would lose the originals.
      if (dynamic_cast<engine::ParticleSystem*>(renderer) || ShowsGroundTint(*renderer)) continue;
      std::vector<std::shared_ptr<engine::Material>> own = renderer->SharedMaterials();
      s_Tinted.push_back({renderer, own});
      // Fills every material slot, so the slot count stays the same.
      renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(own.size(), s_GroundTint));
      Rebatch(*renderer);
    }
  }
}

TORV_COMPONENT(GlobalObjs);
