#include "battle/control/input/InputSubcontroller_ATBBuildingSelect.h"

#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "city/buildings/BuildingHandler.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"
#include "input/TorvCamController.h"

InputSubcontroller_ATBBuildingSelect& InputSubcontroller_ATBBuildingSelect::instance() {
  static InputSubcontroller_ATBBuildingSelect* s_Instance =
      new InputSubcontroller_ATBBuildingSelect();  // kept for the run
  return *s_Instance;
}

bool InputSubcontroller_ATBBuildingSelect::CheckForInputStateBegan() {
  ATBattleManager* manager = ATBattleManager::instance();
  if (!manager || !manager->GetActiveMonsterCtlr().IsAwaitingTargetBuilding()) return false;
  if (!TouchClick1() || CheckIsPointerOverUI()) return false;
  TorvCamController* camera = CamController();
  if (!camera) return false;
  const auto hit =
      engine::Physics::Raycast(camera->ScreenPointToRay(ScreenPos1()), engine::Physics::kInfinity,
                               static_cast<uint32_t>(SovoLayerManager::Instance().BuildingLayerMask()));
  BuildingHandler* building =
      hit && hit->collider ? hit->collider->Object().GetComponent<BuildingHandler>() : nullptr;
  if (!building) return false;
  manager->OnBuildingClicked(*building);
  // PENDING(battle interludes): while an interlude shows and the building is not its highlighted one, tint
  // its highlighted buildings green, CancelHighlightForBuilding, HighlightForBuilding(building), and tint the
  // tapped building yellow (SetBuildingColor with the normal flag false)
  return true;
}

bool InputSubcontroller_ATBBuildingSelect::CheckForInputStateEnded() {
  return !TouchIsDown1() && !TouchDownBegan1();
}
