#include "city/scene/CityEffectManager.h"

#include "app/caches/SovoPrefabLoader.h"
#include "engine/scene/SceneObject.h"

CityEffectManager& CityEffectManager::instance() {
  static CityEffectManager made;
  return made;
}

engine::SceneObject* CityEffectManager::GetSelectedEffect() {
  if (!m_SelectedEffect) m_SelectedEffect = SovoPrefabLoader::GetSelectedEffect();
  return m_SelectedEffect.Get();
}

engine::SceneObject* CityEffectManager::GetMoveEffect(engine::Vec3 position, engine::Quat rotation,
                                                      engine::SceneObject* parent) {
  if (!m_MoveEffect) m_MoveEffect = SovoPrefabLoader::GetMoveEffect(position, rotation, parent);
  return m_MoveEffect.Get();
}
