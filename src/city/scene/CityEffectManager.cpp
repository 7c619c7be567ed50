/*
 * Makes the shared selection marker and move arrows on first request and hands out the same
 * objects afterwards, making one again only while its reference is empty.
 */
#include "city/scene/CityEffectManager.h"

#include "app/caches/SovoPrefabLoader.h"
#include "city/buildings/SelectedEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

CityEffectManager& CityEffectManager::instance() {
  static CityEffectManager made;
  return made;
}

SelectedEffect* CityEffectManager::GetSelectedEffect() {
  if (!m_SelectedEffect) {
    if (engine::SceneObject* made = SovoPrefabLoader::GetSelectedEffect()) {
      m_SelectedEffect = made->GetComponent<SelectedEffect>();
      if (!m_SelectedEffect) engine::Destroy(*made);  // an outline that cannot be sized is no outline
    }
  }
  return m_SelectedEffect.Get();
}

engine::SceneObject* CityEffectManager::GetMoveEffect(engine::Vec3 position, engine::Quat rotation,
                                                      engine::SceneObject* parent) {
  // Position, rotation and parent count only when the arrows are made; a caller that gets the kept
  // ones must place them itself.
  if (!m_MoveEffect) m_MoveEffect = SovoPrefabLoader::GetMoveEffect(position, rotation, parent);
  return m_MoveEffect.Get();
}
