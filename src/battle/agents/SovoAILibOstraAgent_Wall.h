#pragma once

#include <string>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "engine/graphics/Bounds.h"

// One segment of a battle wall. Like a building it mirrors nothing while it stands but the timing of its
// hit effects; a blow shakes it briefly and raises dust on the side it came from. Once broken it runs the
// whole per-frame step until the simulation drops it.
class SovoAILibOstraAgent_Wall : public SovoAILibOstraAgent {
 public:
  static constexpr float kShakeSeconds = 0.3f;
  static constexpr float kShakeStrength = 0.5f;
  static constexpr int kShakeVibrato = 90;
  static constexpr float kHitSeconds = 1.0f;
  static constexpr int32_t kHitLimit = 4;
  // The dust rises this far from the wall's middle toward the attacker, and this high.
  static constexpr float kHitReach = 1.68f;
  static constexpr float kHitHeight = 2.52f;

  void OnStart(Param& param) override;
  void OnUpdate(Param&) override {}
  void DoUpdate() override;
  void HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp, AmmoParam ammoParam,
                      bool interrupt) override;
  void HandleDeath(AILib::SovoAgentHandle attackerAgentObj, std::vector<DropItemInfo> dropItems) override;

  // Shows a blow on `targetAgent` (a segment) from `attackerAgent` (none: from far away). The damage type,
  // affinity and hit count do not change how it looks.
  void PlayHitEffect(SovoAILibOstraAgent* attackerAgent, SovoAILibOstraAgent* targetAgent,
                     const std::string& effectName, AILib::eSovoDamageType damageType,
                     AILib::eSovoAffinityRelation affinityRelation, int32_t hitCount);
  void OnWallShakeEnd();

  bool BuildingDestroyed() const { return m_BuildingDestroyed; }
  bool WallShaking() const { return wallShaking; }

 private:
  bool m_BuildingDestroyed = false;
  bool wallShaking = false;
  engine::Vec3 initPos;
};

// The group of the segments of one wall: it follows the simulation's group every half second and passes
// each blow on to the segment that took it.
class SovoAILibOstraAgent_WallGroup : public SovoAILibOstraAgent {
 public:
  static constexpr float UPDATE_INTERVAL = 0.5f;
  static constexpr float WALL_GROUP_HEIGHT = 6.0f;

  void OnStart(Param&) override {}
  void OnUpdate(Param& param) override;
  void HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp, AmmoParam ammoParam,
                      bool interrupt) override;

 private:
  float m_UpdateTimer = 0;
};
