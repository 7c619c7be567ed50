/*
 * Picks the first object under a tap with a physics ray and passes it, with the point hit, to the
 * battle monster manager as a click or a double click.
 */
#include "battle/control/input/InputSubcontroller_BattleMonster.h"

#include "battle/control/BattleMonsterManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "input/TorvCamController.h"

InputSubcontroller_BattleMonster& InputSubcontroller_BattleMonster::instance() {
  static InputSubcontroller_BattleMonster* s_Instance =
      new InputSubcontroller_BattleMonster();  // kept for the run
  return *s_Instance;
}

bool InputSubcontroller_BattleMonster::CheckForInputStateBegan() {
  // The double tap is read first and decides both the layers searched and the call made, so a
  // touch that counts as both goes out as a double click alone.
  const bool doubleTap = TouchDoubleClick1();
  if (!(doubleTap || TouchClick1()) || CheckIsPointerOverUI()) return false;
  TorvCamController* camera = CamController();
  BattleMonsterManager* manager = BattleMonsterManager::InstanceOrNull();
  if (!camera || !manager) return false;
  const int layers = doubleTap ? manager->GetDoubleClickableLayers() : manager->GetClickableLayers();
  const engine::Ray ray = camera->ScreenPointToRay(ScreenPos1());
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(ray, engine::Physics::kInfinity, static_cast<uint32_t>(layers));
  // A tap that hits nothing is not taken: the state does not begin and the manager hears nothing.
  if (!hit || !hit->collider) return false;
  if (doubleTap)
    manager->OnDoubleClick(hit->collider->Object(), hit->point);
  else
    manager->OnClick(hit->collider->Object(), hit->point);
  return true;
}

bool InputSubcontroller_BattleMonster::CheckForInputStateEnded() {
  return !TouchIsDown1() && !TouchDownBegan1();
}
