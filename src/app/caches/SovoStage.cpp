/*
 * Keeps idle models and effects in one map from a text key to a stack of object references.
 * Parking moves an object under the inactive store's "cache" child and switches it off; taking
 * pops the newest reference and switches it on again. The references can go stale when the scene
 * destroys an object, so each use checks them before touching the object.
 */
#include "app/caches/SovoStage.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void SovoStage::OnCreate() {
  MonoSingleton<SovoStage>::OnCreate();
  m_Transform = &Object();
  MakeCacheRoot();
}

// Runs at creation, and again from AddToCache when the former cache object is gone.
void SovoStage::MakeCacheRoot() {
  engine::SceneObject& cache = GetScene().Create("cache", &Object());
  cache.SetLocalPosition({});
  cache.SetLocalRotation(engine::Quat::Identity());
  m_RootTransform = &cache;
}

// Models and effects share one map; the type's name at the end of one key and "_effect" at the end
// of the other tell them apart.
std::string SovoStage::ModelKey(std::string_view modelName, AILib::eSovoModelType modelType) {
  return std::string(modelName) + std::string(base::EnumName(modelType));
}

// "MoveEffect(Clone)(Clone)" gives "MoveEffect_effect". The search starts from the front after
// each cut, so a marker formed by joining the two ends is removed as well.
std::string SovoStage::EffectKey(std::string_view effectName) {
  constexpr std::string_view kClone = "(Clone)";
  std::string name(effectName);
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
    name.erase(at, kClone.size());
  return name + "_effect";
}

void SovoStage::AddModelToCache(engine::SceneObject* object, std::string_view modelName,
                                AILib::eSovoModelType modelType) {
  AddToCache(object, ModelKey(modelName, modelType));
}

void SovoStage::AddEffectToCache(engine::SceneObject* object, std::string_view effectName) {
  AddToCache(object, EffectKey(effectName));
}

engine::SceneObject* SovoStage::GetModelFromCache(std::string_view modelName,
                                                  AILib::eSovoModelType modelType) {
  return TakeFromCache(ModelKey(modelName, modelType));
}

engine::SceneObject* SovoStage::GetEffectFromCache(std::string_view effectName) {
  return TakeFromCache(EffectKey(effectName));
}

// Park an object once each time it leaves the scene: every call adds an entry, and each entry is
// handed out separately.
void SovoStage::AddToCache(engine::SceneObject* object, const std::string& key) {
  if (!object || object->IsDestroying()) {
    engine::LogError("No null object please");
    return;
  }
  // Clearing the stage's children for a new mode takes the cache object with them.
  if (!m_RootTransform || m_RootTransform->IsDestroying()) MakeCacheRoot();
  m_ModelCache[key].push_back(object);
  object->SetParent(m_RootTransform.Get());
  object->SetActive(false);
}

// The object stays a child of the cache until the caller gives it another parent.
engine::SceneObject* SovoStage::TakeFromCache(const std::string& key) {
  auto found = m_ModelCache.find(key);
  if (found == m_ModelCache.end() || found->second.empty()) return nullptr;
  engine::Ref<engine::SceneObject> last = std::move(found->second.back());
  // Popped before the check, so a stale entry is gone from the stack even when the answer is null
  // and the caller builds a new object.
  found->second.pop_back();
  engine::SceneObject* object = last.Get();
  if (object && !object->IsDestroying()) {
    object->SetActive(true);
    return object;
  }
  return nullptr;
}

void SovoStage::CleanCache() {
  for (auto& [key, parked] : m_ModelCache) {
    for (const engine::Ref<engine::SceneObject>& object : parked) {
      // Skips objects that are gone or already being destroyed, as happens when the stage's
      // children were cleared first.
      if (object && !object->IsDestroying()) engine::Destroy(*object);
    }
  }
  m_ModelCache = decltype(m_ModelCache)();
}

TORV_COMPONENT(SovoStage);
