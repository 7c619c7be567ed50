/*
 * Turns a tap into a click on the nearest wall or battle monster under it. CheckForInputStateBegan
 * gathers the hits along the ray on the unit, highlighted unit and wall layers, Pick chooses one
 * of them, and the battle manager is told of the result. Pick itself touches neither the manager
 * nor the touch state.
 */
#include "battle/control/input/InputSubcontroller_ATBMonsterSelect.h"

#include <algorithm>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/agents/SovoAILibOstraAgent_Wall.h"
#include "battle/control/ATBattleManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/SovoLayerManager.h"
#include "input/TorvCamController.h"

namespace {

// Climbs from the given object to the root. An agent of another type does not stop the climb, so a
// battle monster further up still counts.
bool CarriesBattleMonster(const engine::SceneObject* object) {
  for (; object; object = object->Parent())
    if (auto* agent = object->GetComponent<SovoAILibOstraAgent>())
      if (agent->AIType() == AILib::eSovoAIType::ATBMonster) return true;
  return false;
}

}  // namespace

InputSubcontroller_ATBMonsterSelect& InputSubcontroller_ATBMonsterSelect::instance() {
  static InputSubcontroller_ATBMonsterSelect* s_Instance =
      new InputSubcontroller_ATBMonsterSelect();  // kept for the run
  return *s_Instance;
}

InputSubcontroller_ATBMonsterSelect::TapPick InputSubcontroller_ATBMonsterSelect::Pick(
    const engine::Ray& ray, std::vector<engine::RaycastHit> hits, int wallLayer) {
  // Squared distances sort the same way as real ones and need no root.
  auto distance = [&ray](const engine::RaycastHit& hit) { return (hit.point - ray.origin).SqrMagnitude(); };
  // The nearest hit must come first, as the loop below returns on its first match: with a wall at
  // 4 and a monster at 9, the wall is taken and the monster behind it is not. Hits at equal
  // distance keep their given order.
  std::stable_sort(hits.begin(), hits.end(), [&](const engine::RaycastHit& a, const engine::RaycastHit& b) {
    return distance(a) < distance(b);
  });
  TapPick pick;
  for (const engine::RaycastHit& hit : hits) {
    engine::Collider* collider = hit.collider.Get();
    if (!collider) continue;
    engine::SceneObject& object = collider->Object();
    if (object.Layer() == wallLayer) {
      // The nearest wall ends the search; its agent sits on an ancestor, or on the collider's own object.
      pick.taken = true;
      pick.point = hit.point;
      auto* wall =
          object.Parent() ? object.Parent()->GetComponentInParent<SovoAILibOstraAgent_Wall>() : nullptr;
      pick.wall = wall ? wall : object.GetComponent<SovoAILibOstraAgent_Wall>();
      return pick;
    }
    // The search starts at the parent, so an agent on the collider's own object does not count,
    // and a collider without a parent is passed over.
    if (CarriesBattleMonster(object.Parent())) {
      pick.taken = true;
      // This is the object that was hit, not the ancestor that carries the agent.
      pick.monster = &object;
      pick.point = hit.point;
      return pick;
    }
  }
  return pick;
}

bool InputSubcontroller_ATBMonsterSelect::CheckForInputStateBegan() {
  if (!TouchClick1() || CheckIsPointerOverUI()) return false;
  TorvCamController* camera = CamController();
  ATBattleManager* manager = ATBattleManager::instance();
  if (!camera || !manager) return false;
  const SovoLayerManager& layers = SovoLayerManager::Instance();
  const auto mask = static_cast<uint32_t>(layers.UnitLayerMask() | layers.HighLightedUnitLayerMask() |
                                          layers.WallLayerMask());
  const engine::Ray ray = camera->ScreenPointToRay(ScreenPos1());
  const TapPick pick =
      Pick(ray, engine::Physics::RaycastAll(ray, engine::Physics::kInfinity, mask), layers.WallLayer());
  if (pick.wall) manager->OnWallClicked(*pick.wall);
  if (pick.monster) manager->OnMonsterClicked(*pick.monster, pick.point);
  // Also true for a wall hit without a wall agent: the manager hears nothing, but the tap is still
  // reported as taken.
  return pick.taken;
}

bool InputSubcontroller_ATBMonsterSelect::CheckForInputStateEnded() {
  return !TouchIsDown1() && !TouchDownBegan1();
}
