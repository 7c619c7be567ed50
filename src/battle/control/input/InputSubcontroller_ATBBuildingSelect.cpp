/*
 * Casts a ray from a tap against the building layer and passes the building it meets to the battle
 * manager. The highlight of a running interlude then moves to that building. A tap that fails one
 * of the checks returns false and changes nothing.
 */
#include "battle/control/input/InputSubcontroller_ATBBuildingSelect.h"

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/ActiveMonsterController.h"
#include "battle/interludes/SovoATBInterludeCinematics.h"
#include "battle/interludes/SovoATBInterludeCinematicsManager.h"
#include "city/buildings/BuildingHandler.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"
#include "input/TorvCamController.h"

namespace {

constexpr engine::Color kOfferedTint{0, 1, 0, 1};
constexpr engine::Color kPickedTint{1, 0.92f, 0.016f, 1};

}  // namespace

InputSubcontroller_ATBBuildingSelect& InputSubcontroller_ATBBuildingSelect::instance() {
  static InputSubcontroller_ATBBuildingSelect* s_Instance =
      new InputSubcontroller_ATBBuildingSelect();  // kept for the run
  return *s_Instance;
}

bool InputSubcontroller_ATBBuildingSelect::CheckForInputStateBegan() {
  ATBattleManager* manager = ATBattleManager::instance();
  // Checked first, so that building taps count only while the active monster waits for a building
  // target.
  if (!manager || !manager->GetActiveMonsterCtlr().IsAwaitingTargetBuilding()) return false;
  if (!TouchClick1() || CheckIsPointerOverUI()) return false;
  TorvCamController* camera = CamController();
  if (!camera) return false;
  const auto hit =
      engine::Physics::Raycast(camera->ScreenPointToRay(ScreenPos1()), engine::Physics::kInfinity,
                               static_cast<uint32_t>(SovoLayerManager::Instance().BuildingLayerMask()));
  // The handler must sit on the collider's own object; parents are not searched.
  BuildingHandler* building =
      hit && hit->collider ? hit->collider->Object().GetComponent<BuildingHandler>() : nullptr;
  if (!building) return false;
  manager->OnBuildingClicked(*building);
  SwapInterludeHighlight(*building);
  return true;
}

void InputSubcontroller_ATBBuildingSelect::SwapInterludeHighlight(BuildingHandler& building) {
  SovoATBInterludeCinematics* cinematics = SovoATBInterludeCinematicsManager::Instance().CurrentCinematics();
  // Without an interlude there is no highlight to move, and a repeated tap on the highlighted
  // building changes nothing.
  if (!cinematics || cinematics->IsBuildingHighlight(&building)) return;
  // The buildings the interlude offered turn back to the offer's tint; the tapped one stands out.
  const std::vector<BuildingHandler*> offered = cinematics->HighLightBuildings();
  for (BuildingHandler* other : offered)
    if (other) other->SetBuildingColor(false, kOfferedTint);
  // The old highlight goes before the new one is set, so that cancelling cannot take the new one
  // away.
  cinematics->CancelHighlightForBuilding();
  cinematics->HighlightForBuilding(building);
  // Tinted last, because the tapped building may be among the offered ones that were just given
  // the other tint.
  building.SetBuildingColor(false, kPickedTint);
}

bool InputSubcontroller_ATBBuildingSelect::CheckForInputStateEnded() {
  // Ends once the touch is neither held nor newly begun in this frame.
  return !TouchIsDown1() && !TouchDownBegan1();
}
