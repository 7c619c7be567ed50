/*
 * Turns a tap on a deploy area into two simulation units and the change to battle controls. The
 * tap is resolved by a ray against the deploy layers, and SpawnAt then does the rest without
 * further input. The second unit depends on the simulation context and on a free cell being found,
 * while the mode change happens either way.
 */
#include "battle/control/input/InputSubcontroller_SpawnPoint.h"

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/BattleMonsterManager.h"
#include "battle/host/data/SovoOstraLibInterface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"
#include "input/InputController.h"
#include "input/TorvCamController.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace {

// The ground plane's x and z become the two coordinates of the simulation's vector; height is
// dropped.
AILib::SpawningInfo UnitAt(float x, float z) {
  AILib::SpawningInfo unit;
  unit.m_Position = AILib::SovoVector2(x, z);
  unit.m_TypeAI = AILib::eSovoAIType::Monster;
  unit.m_IdAI = InputSubcontroller_SpawnPoint::kUnitId;
  unit.m_Level = InputSubcontroller_SpawnPoint::kUnitLevel;
  unit.m_IsMine = true;
  unit.m_IsDefense = false;
  return unit;
}

}  // namespace

InputSubcontroller_SpawnPoint& InputSubcontroller_SpawnPoint::instance() {
  static InputSubcontroller_SpawnPoint* s_Instance = new InputSubcontroller_SpawnPoint();  // kept for the run
  return *s_Instance;
}

bool InputSubcontroller_SpawnPoint::CheckForInputStateBegan() {
  if (!TouchClick1() || CheckIsPointerOverUI()) return false;
  TorvCamController* camera = CamController();
  if (!camera) return false;
  const engine::Ray ray = camera->ScreenPointToRay(ScreenPos1());
  const auto mask = static_cast<uint32_t>(SovoLayerManager::Instance().DeployLayerMask());
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(ray, engine::Physics::kInfinity, mask);
  if (!hit || !hit->collider) return false;
  // Takes the position of the object hit, not the point of the hit, so a tap anywhere on one
  // deploy object gives the same place.
  const engine::Vec3 at = hit->collider->Object().Position();
  SpawnAt(at.x, at.z);
  return true;
}

bool InputSubcontroller_SpawnPoint::CheckForInputStateEnded() {
  return !TouchIsDown1() && !TouchDownBegan1();
}

void InputSubcontroller_SpawnPoint::SpawnAt(float x, float z) {
  SovoAILibOstraAgent::CreateAI(UnitAt(x, z));
  if (AILib::SovoContextObject* context = SovoOstraLibInterface::Instance().ContextObjOrNull()) {
    // The casts drop the fraction and the added 0.5 centres the unit in its cell: x 12.7 asks
    // around cell 12, and a free cell 13 gives 13.5.
    const std::optional<AILib::SovoMapPoint> free = AILib::SovoAILibInterface::Instance().GetFreeMapPoint(
        context, static_cast<int32_t>(x), static_cast<int32_t>(z), 1, 1);
    if (free)
      SovoAILibOstraAgent::CreateAI(
          UnitAt(static_cast<float>(free->x) + 0.5f, static_cast<float>(free->z) + 0.5f));
  }
  InputController::SetNextControlMode(eControlMode::eBattle);
  BattleMonsterManager::Instance();
}
