#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "simulation/core/SovoModelType.h"

namespace engine {
class SceneObject;
}

// The app root's "Stage": the parent of the scene's city and battle objects, and a store of idle model and
// effect instances. A model or effect that leaves the scene is parked here, inactive, and the next request
// for the same key takes the most recently parked one back instead of building a new one.
class SovoStage : public MonoSingleton<SovoStage> {
 public:
  void OnCreate() override;

  // The stage root, under which the scene's objects are placed.
  engine::SceneObject* StageTransform() const { return m_Transform.Get(); }
  // The child "cache" that holds the parked instances.
  engine::SceneObject* CacheTransform() const { return m_RootTransform.Get(); }

  void AddModelToCache(engine::SceneObject* object, std::string_view modelName,
                       AILib::eSovoModelType modelType);
  void AddEffectToCache(engine::SceneObject* object, std::string_view effectName);
  // The last instance parked under the key, active again; null when there is none.
  engine::SceneObject* GetModelFromCache(std::string_view modelName, AILib::eSovoModelType modelType);
  engine::SceneObject* GetEffectFromCache(std::string_view effectName);
  // Destroys every parked instance.
  void CleanCache();

  static std::string ModelKey(std::string_view modelName, AILib::eSovoModelType modelType);
  // "(Clone)" anywhere in the name is dropped, so an instance parks under its template's name.
  static std::string EffectKey(std::string_view effectName);

 private:
  void MakeCacheRoot();
  void AddToCache(engine::SceneObject* object, const std::string& key);
  engine::SceneObject* TakeFromCache(const std::string& key);

  base::OrderedMap<std::string, std::vector<engine::Ref<engine::SceneObject>>> m_ModelCache;
  engine::Ref<engine::SceneObject> m_RootTransform;
  engine::Ref<engine::SceneObject> m_Transform;
};
