/*
 * Keeps a drop in the scene until a tap or a timer marks it collected, then plays its loot trail
 * and destroys it. Both ways only set a shared flag, and the frame callback alone acts on it, so
 * the trail plays once.
 */
#include "battle/screens/floating/DropItemController.h"

#include "battle/control/ATBattleManager.h"
#include "battle/screens/floating/ScreenHandler_DropItem.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/WorldRenderers.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"

TORV_COMPONENT(DropItemController);

void DropItemController::Describe(engine::Fields& fields) {
  fields.Add("m_fPersistenceTime", m_fPersistenceTime).Add("m_Particle", m_Particle);
}

void DropItemController::OnFirstFrame() {
  if (ATBattleManager* manager = ATBattleManager::instance()) manager->RegisterDropEffect(Object());
  StartTask(Persist());
}

engine::Task DropItemController::Persist() {
  co_await engine::Seconds(m_fPersistenceTime);
  // A tap may have come first, in which case there is nothing left to mark.
  if (!m_bCollected) MarkCollected();
}

void DropItemController::MarkCollected() {
  m_bCollected = true;
  if (m_Particle) m_Particle->Stop();
}

bool DropItemController::Tapped() const {
  const int touches = engine::Input::TouchCount();
  // The mouse counts only on the frame of the press, a touch for as long as it lasts. Without
  // either, no ray is cast.
  if (!engine::Input::GetMouseButtonDown(0) && touches == 0) return false;
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return false;
  const glm::vec2 pointer =
      touches > 0 ? engine::Input::Touches().front().position : engine::Input::MousePosition();
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(camera->ScreenPointToRay({pointer.x, pointer.y, 0}));
  return hit && hit->collider && &hit->collider->Object() == &Object();
}

void DropItemController::OnFrame() {
  if (m_bCollected) {
    // The position is read before the object is destroyed.
    SpawnBattleLootEffect(Object().Position());
    engine::Destroy(Object());
    return;
  }
  if (Tapped()) MarkCollected();
}
