#include "battle/agents/SovoAILibOstraAgent_BuildingTurret.h"

#include <utility>

#include "battle/agents/SovoAILibOstraAgentModelRoot.h"
#include "engine/scene/SceneObject.h"

void SovoAILibOstraAgent_BuildingTurret::OnStart(Param&) {
  if (engine::SceneObject* model = ModelTransform()) m_WorldToModelRoot = model->WorldToLocal();
}

engine::Bounds SovoAILibOstraAgent_BuildingTurret::LocalBounds() const {
  SovoAILibOstraAgentModelRoot* root = ModelRoot();
  return root ? root->LocalBounds() : engine::Bounds{glm::vec3(0), glm::vec3(0)};
}

void SovoAILibOstraAgent_BuildingTurret::DoUpdate() {
  if (m_BuildingDestroyed) {
    SovoAILibOstraAgent::DoUpdate();
    return;
  }
  UpdateEffectsWhileStanding();
}

void SovoAILibOstraAgent_BuildingTurret::HandleDeath(AILib::SovoAgentHandle attackerAgentObj,
                                                     std::vector<DropItemInfo> dropItems) {
  // PENDING(pvp): in a PvP battle buildings 1 and 5 pop a Gold drop icon, 4 and 7 a Faith one
  SovoAILibOstraAgent::HandleDeath(std::move(attackerAgentObj), std::move(dropItems));
  m_BuildingDestroyed = true;
}

TORV_COMPONENT(SovoAILibOstraAgent_BuildingTurret);
TORV_AGENT_CLASS(Building, SovoAILibOstraAgent_BuildingTurret);
