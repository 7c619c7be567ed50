/*
 * Finds sprites, templates and materials by name or path and keeps each result in a function-local
 * static map, so a repeated request skips the load. Sprites come from the asset bundles, templates
 * from the current scene's library, and materials from JSON text read through the resources
 * service. Exceptions thrown by a load are logged here and not passed on to the caller. A sprite
 * that failed to load is tried again at the next request, while a failed template or material
 * stays null until ResetForTests empties the maps.
 */
#include "app/caches/AssetCaches.h"
#include "app/caches/MaterialFile.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "app/archives/SovoAssetBundleManager.h"
#include "base/Json.h"
#include "engine/assets/Resources.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/templates/TemplateLibrary.h"

namespace {

std::string TypeName(SovoAssetBundleType type) {
  return std::string(base::EnumName(type));
}

void LogMissingSprite(std::string_view name, SovoAssetBundleType type) {
  engine::LogError("SpriteCache unable to load sprite at {} {}", name, TypeName(type));
}

// Cuts a path to the part after its last slash: "models/house" gives "house", and "house" stays as
// it is. The result is a view into `path` and must not outlive it.
std::string_view TemplateName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Built at the first call. The transparent std::less<> lets find take a string_view without
// building a string; the pointers are borrowed from the scene's library, and a null one records a
// failed lookup.
std::map<std::string, const engine::Template*, std::less<>>& KeptTemplates() {
  static std::map<std::string, const engine::Template*, std::less<>> cache;
  return cache;
}

std::map<std::string, std::shared_ptr<engine::Material>, std::less<>>& KeptMaterials() {
  static std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> cache;
  return cache;
}

}  // namespace

// --- sprites ---

std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>& SpriteCache::cachedSprites() {
  static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;
  return sprites;
}

std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>, std::less<>>&
SpriteCache::cachedSpriteAnims() {
  static std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>, std::less<>> anims;
  return anims;
}

// The entry is made before the load, so a name that could not be loaded still has a key, and Holds
// answers true for it.
std::shared_ptr<engine::Sprite> SpriteCache::GetSprite(std::string_view name, SovoAssetBundleType type) {
  const std::string key = std::string(name) + std::to_string(static_cast<int>(type));
  // A std::map keeps references to its entries valid when others are added, so `kept` can be
  // filled after the load has run.
  std::shared_ptr<engine::Sprite>& kept = cachedSprites()[key];
  if (kept) return kept;
  try {
    kept = SovoAssetBundleManager::Instance().GetBundle(type).LoadSpritePng(name);
  } catch (const std::exception& error) {
    engine::LogError("{}", error.what());
  }
  if (!kept) LogMissingSprite(name, type);
  return kept;
}

std::vector<std::shared_ptr<engine::Sprite>> SpriteCache::GetSprites(std::string_view name,
                                                                     SovoAssetBundleType type) {
  std::vector<std::shared_ptr<engine::Sprite>>& kept = cachedSpriteAnims()[std::string(name)];
  // An array whose first sprite is null counts as not loaded, just like an empty one, and is
  // fetched again.
  if (!kept.empty() && kept.front()) return kept;
  try {
    kept = SovoAssetBundleManager::Instance().GetBundle(type).LoadSpritesPng(name);
  } catch (const std::exception& error) {
    engine::LogError("{}", error.what());
  }
  if (kept.empty()) LogMissingSprite(name, type);
  return kept;
}

std::shared_ptr<engine::Sprite> SpriteCache::GetSprite(std::string_view name) {
  engine::LogError("Error !! GetSprite {}", name);
  return nullptr;
}

void SpriteCache::ResetForTests() {
  cachedSprites().clear();
  cachedSpriteAnims().clear();
  KeptTemplates().clear();
  KeptMaterials().clear();
}

// Tells whether the key was ever asked for, not whether its sprite was found.
bool SpriteCache::Holds(std::string_view key) {
  return cachedSprites().contains(key);
}

bool SpriteCache::HoldsSprites(std::string_view name) {
  return cachedSpriteAnims().contains(name);
}

// --- templates ---

const engine::Template* PrefabCache::GetPrefab(std::string_view path) {
  auto& cache = KeptTemplates();
  if (auto kept = cache.find(path); kept != cache.end()) return kept->second;
  const engine::Template* loaded = nullptr;
  engine::TemplateLibrary* templates =
      engine::Scene::HasCurrent() ? engine::Scene::Current().Templates() : nullptr;
  try {
    // Has is asked first, so an unknown name ends in the one error line below and not in an
    // exception.
    if (templates && templates->Has(TemplateName(path))) loaded = &templates->Get(TemplateName(path));
  } catch (const std::exception& error) {
    engine::LogError("{}", error.what());
  }
  if (!loaded) engine::LogError("PrefabCache unable to load template at {}", path);
  // A null result is stored too; the find above then returns it without another lookup or log
  // line.
  cache.emplace(std::string(path), loaded);
  return loaded;
}

// --- materials ---

std::shared_ptr<engine::Material> MaterialCache::ParseMaterial(std::string_view text,
                                                               const std::string& name) {
  const MaterialFile file = ReadMaterialFile(text);
  auto material = engine::Material::Create(file.shader, name);
  // Without a queue in the file the material keeps the one it was created with.
  if (file.queue) material->SetRenderQueue(*file.queue);
  for (const auto& [property, parts] : file.colors)
    material->SetColor(property, engine::Color(parts[0], parts[1], parts[2], parts[3]));
  for (const auto& [property, value] : file.floats)
    material->SetFloat(property, value);
  return material;
}

// For "materials/gold" this reads "materials/gold.json" and names the material "gold".
std::shared_ptr<engine::Material> MaterialCache::GetMaterial(std::string_view path) {
  auto& cache = KeptMaterials();
  if (auto kept = cache.find(path); kept != cache.end()) return kept->second;
  std::shared_ptr<engine::Material> loaded;
  try {
    std::optional<std::string> text;
    // Without an installed resources service the text stays empty, and the path is kept as a
    // failed one.
    if (engine::Services::Installed().resources)
      text = engine::Services::GetResources().Read(std::string(path) + ".json");
    if (text) loaded = ParseMaterial(*text, std::string(TemplateName(path)));
  } catch (const std::exception& error) {
    // Covers both a failed read and a file that ParseMaterial refuses; `loaded` is then still
    // null, so no half-read material is kept.
    engine::LogError("Material {}: {}", path, error.what());
  }
  if (!loaded) engine::LogError("MaterialCache unable to load mamterial at {}", path);
  cache.emplace(std::string(path), loaded);
  return loaded;
}

TORV_COMPONENT(SovoScenePrefabParameter);
