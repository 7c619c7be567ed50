#include "render/GlobalObjs.h"

#include "app/caches/AssetCaches.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "render/RenderShaders.h"

namespace {

constexpr std::string_view kEmptyMaterialPath = "Materials/Empty";

std::shared_ptr<engine::Material> GroundMaterial(engine::SceneObject* ground) {
  auto* renderer = ground ? ground->GetComponentInChildren<engine::Renderer>(true) : nullptr;
  return renderer ? renderer->GetMaterial() : nullptr;
}

std::shared_ptr<engine::Material> PackagedMaterial(std::string_view path) {
  if (!engine::Services::Installed().resources) return nullptr;
  if (!engine::Services::GetResources().Exists(std::string(path) + ".json")) return nullptr;
  return MaterialCache::GetMaterial(path);
}

}  // namespace

void GlobalObjs::OnCreate() {
  gGrounds.clear();
  gGroundTexs.clear();
  gGroundColors.clear();
  EmptyMat = PackagedMaterial(kEmptyMaterialPath);
  using namespace RenderShaders;
  DrawAfterAlphaShader = engine::Shader::Find(kStandardSpecular);
  GrayShader = engine::Shader::Find(kGray);
  MonsterScanShader = engine::Shader::Find(kToonLitScan);
  ToonLit = engine::Shader::Find(kToonLit);
  ToonLitOutline = engine::Shader::Find(kToonLitOutline);
  ToonLitShadowProjection = engine::Shader::Find(kToonLitShadowProjection);
  ToonLitCustomAmbient = engine::Shader::Find(kToonLitCustomAmbient);
  ToonLitCustomAmbientWithOutline = engine::Shader::Find(kToonLitOutlineCustomAmbient);
  GrayMaterial = GrayShader ? std::make_shared<engine::Material>(GrayShader, "Gray") : nullptr;
}

void GlobalObjs::AddGround(engine::SceneObject& ground) {
  for (const engine::Ref<engine::SceneObject>& known : gGrounds) {
    if (known.Get() == &ground) return;
  }
  std::shared_ptr<engine::Material> material = GroundMaterial(&ground);
  gGrounds.emplace_back(&ground);
  gGroundTexs.push_back(material ? material->MainTexture() : nullptr);
  gGroundColors.push_back(material ? material->MainColor() : engine::Color::White());
}

void GlobalObjs::SetGroundColor(bool normal, engine::Color c) {
  for (size_t i = 0; i < gGrounds.size(); ++i) {
    std::shared_ptr<engine::Material> material = GroundMaterial(gGrounds[i].Get());
    if (!material) continue;
    material->SetMainTexture(normal ? gGroundTexs.at(i) : nullptr);
    material->SetMainColor(normal ? gGroundColors.at(i) : c);
  }
}

TORV_COMPONENT(GlobalObjs);
