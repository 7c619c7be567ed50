/*
 * Casts a ray from the touch to the city layers and passes the ground point to the battle manager,
 * as a click or as a hold, provided the active monster awaits a spot.
 */
#include "battle/control/input/InputSubcontroller_ATBSpotSelect.h"

#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "engine/physics/Collider.h"
#include "foundation/SovoLayerManager.h"
#include "input/TorvCamController.h"

namespace {
// A missing battle manager counts as not awaiting, which lets CheckForInputStateBegan use the
// manager's pointer without a test of its own.
bool AwaitingSpot() {
  ATBattleManager* manager = ATBattleManager::instance();
  return manager && manager->GetActiveMonsterCtlr().IsAwaitingTargetSpot();
}
}  // namespace

InputSubcontroller_ATBSpotSelect& InputSubcontroller_ATBSpotSelect::instance() {
  static InputSubcontroller_ATBSpotSelect* s_Instance =
      new InputSubcontroller_ATBSpotSelect();  // kept for the run
  return *s_Instance;
}

// Writes hitPoint only when it returns true; a touch over the UI (if checked), no camera or no hit
// leaves it as it was.
bool InputSubcontroller_ATBSpotSelect::GroundHit(bool checkUI, engine::Vec3& hitPoint) const {
  if (checkUI && CheckIsPointerOverUI()) return false;
  TorvCamController* camera = CamController();
  if (!camera) return false;
  const auto hit =
      engine::Physics::Raycast(camera->ScreenPointToRay(ScreenPos1()), engine::Physics::kInfinity,
                               static_cast<uint32_t>(SovoLayerManager::Instance().CityLayerMask()));
  if (!hit) return false;
  hitPoint = hit->point;
  return true;
}

bool InputSubcontroller_ATBSpotSelect::CheckForInputStateBegan() {
  if (!AwaitingSpot()) return false;
  engine::Vec3 point;
  if (TouchClick1() && GroundHit(true, point)) {
    ATBattleManager::instance()->OnGroundPosClicked(point);
    return true;
  }
  if (TouchAndHold1() && GroundHit(false, point)) {
    ATBattleManager::instance()->OnGroundPosHeld(point);
    return true;
  }
  return false;
}

bool InputSubcontroller_ATBSpotSelect::CheckForInputStateEnded() {
  // The state also ends under a finger still down, as soon as the spot is no longer awaited.
  return (!TouchIsDown1() && !TouchDownBegan1()) || !AwaitingSpot();
}
