#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/facade/SovoFacadeRecords.h"

class BuildingHandler;
class SovoAILibOstraAgent;
namespace engine {
class SceneObject;
}

// The client's side of one interlude of the battle (a decision, an action, an area skill, a spawn...): it
// lifts the units and buildings taking part onto the highlight layers, plays the interlude's sound or
// effect, and tells the camera, the taps and the battle manager who takes part.
class SovoATBInterludeCinematics {
 public:
  explicit SovoATBInterludeCinematics(AILib::eATBInterludeType type) : m_InterludeType(type) {}
  virtual ~SovoATBInterludeCinematics() = default;

  virtual void EnterCinematics();
  virtual void UpdateCinematics() {}
  virtual void ExitCinematics();

  AILib::eATBInterludeType InterludeType() const { return m_InterludeType; }
  const std::vector<engine::Ref<SovoAILibOstraAgent>>& HighLightAgents() const {
    return m_HighLightUnitAgents;
  }
  // The highlighted buildings that still stand.
  std::vector<BuildingHandler*> HighLightBuildings() const;
  bool IsAgentHighlight(const SovoAILibOstraAgent* agent) const;
  bool IsBuildingHighlight(const BuildingHandler* handler) const;
  void HighlightForUnit(SovoAILibOstraAgent& agent);
  void HighlightForBuilding(SovoAILibOstraAgent& agent);
  void HighlightForBuilding(BuildingHandler& handler);
  void CancelHighlightForUnit();
  void CancelHighlightForBuilding();
  void PlaySound(AILib::eATBActionType actionType, SovoAILibOstraAgent& agent);

  // Moves the renderers of an agent's model to a layer; an agent without a model keeps its layers.
  static void MoveModelToLayer(SovoAILibOstraAgent& agent, int layer);
  // The scene agent of a unit the simulation named.
  static SovoAILibOstraAgent* AgentOf(const AILib::Param& param);

 protected:
  std::vector<engine::Ref<SovoAILibOstraAgent>> m_HighLightUnitAgents;
  std::vector<engine::Ref<SovoAILibOstraAgent>> m_HighLightBuildingAgents;
  // Held by reference: a building can go (destroyed by the very action) while it is highlighted.
  std::vector<engine::Ref<BuildingHandler>> m_HighLightBuildingHandlers;
  AILib::eATBInterludeType m_InterludeType;
  AILib::Param m_ActorParam;
};

class SovoATBInterludeCinematics_Protector : public SovoATBInterludeCinematics {
 public:
  SovoATBInterludeCinematics_Protector() : SovoATBInterludeCinematics(AILib::eATBInterludeType::Protector) {}
};

// An area skill: its caster and up to six units it caught.
class SovoATBInterludeCinematics_AOESkill : public SovoATBInterludeCinematics {
 public:
  SovoATBInterludeCinematics_AOESkill() : SovoATBInterludeCinematics(AILib::eATBInterludeType::AOESkill) {}
  void EnterCinematics() override;

  SovoAILibOstraAgent* Actor() const { return m_ActorAgent.Get(); }
  const std::vector<engine::Ref<SovoAILibOstraAgent>>& Targets() const { return m_TargetAgents; }

 protected:
  explicit SovoATBInterludeCinematics_AOESkill(AILib::eATBInterludeType type)
      : SovoATBInterludeCinematics(type) {}

  engine::Ref<SovoAILibOstraAgent> m_ActorAgent;
  std::vector<engine::Ref<SovoAILibOstraAgent>> m_TargetAgents;
};

class SovoATBInterludeCinematics_MBAttack : public SovoATBInterludeCinematics_AOESkill {
 public:
  SovoATBInterludeCinematics_MBAttack()
      : SovoATBInterludeCinematics_AOESkill(AILib::eATBInterludeType::MBAttack) {}
};

// A normal action: its actor and its first target; a double combo sparkles on its actor.
class SovoATBInterludeCinematics_RegularAction : public SovoATBInterludeCinematics {
 public:
  SovoATBInterludeCinematics_RegularAction()
      : SovoATBInterludeCinematics(AILib::eATBInterludeType::RegularAction) {}
  void EnterCinematics() override;

  SovoAILibOstraAgent* Actor() const { return m_ActorAgent.Get(); }
  SovoAILibOstraAgent* Target() const { return m_TargetAgent.Get(); }
  int32_t ActionId() const { return m_ActionId; }
  AILib::eATBActionType ActionType() const { return m_ActionType; }

 private:
  int32_t m_ActionId = 0;
  AILib::eATBActionType m_ActionType = AILib::eATBActionType::None;
  engine::Ref<SovoAILibOstraAgent> m_ActorAgent;
  engine::Ref<SovoAILibOstraAgent> m_TargetAgent;
};

class SovoATBInterludeCinematics_Resurrect : public SovoATBInterludeCinematics {
 public:
  SovoATBInterludeCinematics_Resurrect() : SovoATBInterludeCinematics(AILib::eATBInterludeType::Resurrect) {}
  void EnterCinematics() override;
  void ExitCinematics() override;

 private:
  engine::Ref<SovoAILibOstraAgent> m_ActorAgent;
  int32_t m_EffectId = 0;
};

// Monsters that a trigger brings in: after a second an appear effect marks where each will stand.
class SovoATBInterludeCinematics_SomethingSpawned : public SovoATBInterludeCinematics {
 public:
  static constexpr const char* APPEAR_EFFECT_NAME = "fx_appear";
  static constexpr float kAppearDelay = 1.0f;

  SovoATBInterludeCinematics_SomethingSpawned()
      : SovoATBInterludeCinematics(AILib::eATBInterludeType::SomethingSpawned) {}
  void EnterCinematics() override;
  void UpdateCinematics() override;
  void ExitCinematics() override;

  bool EffectPlayed() const { return m_bEffectPlayed; }
  const std::vector<engine::Ref<engine::SceneObject>>& SpawnEffects() const { return m_listSpawnEft; }

 private:
  void PlayAppearEffects();

  float m_fTimer = 0;
  bool m_bEffectPlayed = false;
  std::vector<engine::Ref<engine::SceneObject>> m_listSpawnEft;
};
