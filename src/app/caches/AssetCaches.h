#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/archives/SovoAssetBundleType.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
struct Sprite;
struct Template;
}  // namespace engine

// Sprites from the sprite archives, kept by name for the whole run. A sprite is kept under its name and
// its archive's number, so one name in two archives is two sprites; a sprite array is kept under its name
// alone. A load that found nothing is kept as nothing and tried again at the next request.
class SpriteCache {
 public:
  static std::shared_ptr<engine::Sprite> GetSprite(std::string_view name, SovoAssetBundleType type);
  static std::vector<std::shared_ptr<engine::Sprite>> GetSprites(std::string_view name,
                                                                 SovoAssetBundleType type);
  // A request that names no archive finds nothing.
  static std::shared_ptr<engine::Sprite> GetSprite(std::string_view name);

  // What is kept, for tests: the key of a sprite is its name and its archive's number ("gold20").
  static bool Holds(std::string_view key);
  static bool HoldsSprites(std::string_view name);
  // Tests only: forgets every kept sprite and the kept templates and materials, which belong to the scene's
  // library and resources of the test that loaded them.
  static void ResetForTests();

 private:
  static std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>>& cachedSprites();
  static std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>, std::less<>>&
  cachedSpriteAnims();
};

// Packaged model templates by resource path ("models/house" is the template house), loaded once a run: a
// path that once found nothing keeps finding nothing.
class PrefabCache {
 public:
  static const engine::Template* GetPrefab(std::string_view path);
};

// Packaged materials by resource path, loaded once a run like templates. A material file is the path with
// ".json": {"shader": "Standard", "queue": 3000, "colors": {"_Color": [1, 0.5, 0.5, 1]}, "floats": {...}}.
class MaterialCache {
 public:
  static std::shared_ptr<engine::Material> GetMaterial(std::string_view path);
  // Reads a material file; throws on one that does not describe a material.
  static std::shared_ptr<engine::Material> ParseMaterial(std::string_view text, const std::string& name);
};

// Marks a scene's ground object; the height-map check finds it and reads its object's name.
class SovoScenePrefabParameter : public engine::Component {};
