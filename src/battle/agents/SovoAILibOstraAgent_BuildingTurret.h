#pragma once

#include <glm/mat4x4.hpp>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "engine/graphics/Bounds.h"

// The agent of every building, in the city and in battle. A standing building mirrors nothing of its brain:
// its model, facing and place are set when it is made, so it costs nothing per frame but the timing of the
// hit effects it shows. Once destroyed it runs the whole per-frame step until the simulation drops it.
class SovoAILibOstraAgent_BuildingTurret : public SovoAILibOstraAgent {
 public:
  void OnStart(Param& param) override;
  void OnUpdate(Param&) override {}
  void DoUpdate() override;
  void HandleDeath(AILib::SovoAgentHandle attackerAgentObj, std::vector<DropItemInfo> dropItems) override;

  bool BuildingDestroyed() const { return m_BuildingDestroyed; }
  const glm::mat4& WorldToModelRoot() const { return m_WorldToModelRoot; }
  // The model's bounds in its own space (zero without a model): how far a collapse sinks it.
  engine::Bounds LocalBounds() const;

 private:
  // In a PvP battle the fall of a gold or faith building pops that resource's icon beside it.
  void PopResourceIcon();

  bool m_BuildingDestroyed = false;
  glm::mat4 m_WorldToModelRoot{1.0f};
};
