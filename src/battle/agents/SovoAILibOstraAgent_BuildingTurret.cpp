/*
 * Runs a building in battle, with a reduced update while it stands and the full base update once
 * it has fallen. HandleDeath makes the switch by setting m_BuildingDestroyed, and in a PvP battle
 * it also throws out a resource icon for certain buildings.
 */
#include "battle/agents/SovoAILibOstraAgent_BuildingTurret.h"

#include <random>
#include <utility>

#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "battle/screens/floating/ScreenHandler_DropItem.h"
#include "campaign/BattleStatsManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Shortcuts.h"

namespace {

// The buildings whose fall pops a resource in a PvP battle.
constexpr int32_t kGoldBuildingA = 1;
constexpr int32_t kGoldBuildingB = 5;
constexpr int32_t kFaithBuildingA = 4;
constexpr int32_t kFaithBuildingB = 7;
const engine::Vec3 kIconJumpOffset{5, 0.5f, 0};
constexpr float kIconJumpHeight = 2;
constexpr float kIconJumpSeconds = 1;
constexpr float kIconSeconds = 1.5f;

}  // namespace

void SovoAILibOstraAgent_BuildingTurret::OnStart(Param&) {
  // Taken once at the start, so the matrix describes where the model stood then and does not
  // follow later movement.
  if (engine::SceneObject* model = ModelTransform()) m_WorldToModelRoot = model->WorldToLocal();
}

// Without a model root the result is an empty box at the origin, so callers always get a value.
engine::Bounds SovoAILibOstraAgent_BuildingTurret::LocalBounds() const {
  SovoAILibOstraAgentModelRoot* root = ModelRoot();
  return root ? root->LocalBounds() : engine::Bounds{glm::vec3(0), glm::vec3(0)};
}

// A standing building skips the base step and updates its effects only.
void SovoAILibOstraAgent_BuildingTurret::DoUpdate() {
  if (m_BuildingDestroyed) {
    SovoAILibOstraAgent::DoUpdate();
    return;
  }
  UpdateEffectsWhileStanding();
}

void SovoAILibOstraAgent_BuildingTurret::PopResourceIcon() {
  eResourceType resource = eResourceType::Gold;
  switch (BuildingId()) {
    case kGoldBuildingA:
    case kGoldBuildingB:
      break;
    case kFaithBuildingA:
    case kFaithBuildingB:
      resource = eResourceType::Faith;
      break;
    default:
      // Buildings with other ids drop no icon.
      return;
  }
  engine::SceneObject* model = ModelTransform();
  const engine::Vec3 at = model ? model->Position() : Object().Position();
  engine::SceneObject* icon = ScreenHandler_DropItem::SpawnResourceIcon(resource, at, kIconSeconds);
  if (!icon) return;
  std::uniform_real_distribution<float> turn(0.0f, 360.0f);
  const float degrees = turn(Object().GetScene().Random());
  // Turning the offset about the vertical axis keeps its length, so the icon lands in a random
  // direction but always 5 away and 0.5 above the start.
  const engine::Vec3 landing = at + engine::Quat::Euler(0.0f, degrees, 0.0f) * kIconJumpOffset;
  // The jump takes 1 of the icon's 1.5 seconds, which leaves it half a second at the landing
  // point.
  engine::JumpTo(*icon, landing, kIconJumpHeight, 1, kIconJumpSeconds);
}

void SovoAILibOstraAgent_BuildingTurret::HandleDeath(AILib::SovoAgentHandle attackerAgentObj,
                                                     std::vector<DropItemInfo> dropItems) {
  if (BattleStatsManager::instance().BattleMode() == eBattleMode::Pvp) PopResourceIcon();
  SovoAILibOstraAgent::HandleDeath(std::move(attackerAgentObj), std::move(dropItems));
  m_BuildingDestroyed = true;
}

TORV_COMPONENT(SovoAILibOstraAgent_BuildingTurret);
TORV_AGENT_CLASS(Building, SovoAILibOstraAgent_BuildingTurret);
