#pragma once

#include <cstdint>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "engine/graphics/Color.h"

// The scene agent of one active-time battle monster. On top of the base agent it stands the model on the
// battle ground and turns it to the simulated facing (only when something changed), marks a defender for
// one tutorial step, plays the effects of three states, presents every hit it takes (effects by attacker
// and action, a default impact by damage kind, affinity, a mage's splash, sounds, pop-ups, damage numbers,
// the last killer), keeps the combo shield's look in step with its points, and clears the mirror's buffs
// and the floating status on death.
class SovoAILibOstraAgent_ATBMonster : public SovoAILibOstraAgent {
 public:
  SovoAILibOstraAgent_ATBMonster();

  void OnStart(Param& param) override;
  void OnUpdate(Param& param) override;
  void UpdatePosition(Param& param);
  void HandleStateChange(int32_t brainId, AILib::eSovoAIState newState,
                         AILib::eSovoAIState oldState) override;
  void HandleHpChange(SovoFloat hpBefore, SovoFloat hpAfter, SovoFloat maxHp, AmmoParam ammoParam,
                      bool interrupt) override;
  void HandleComboShieldPointChange(SovoFloat before, SovoFloat after, SovoFloat max) override;
  void HandleDeath(AILib::SovoAgentHandle attackerAgentObj, std::vector<DropItemInfo> dropItems) override;
  void HandleVisible(bool visible) override;
  void HandleFloatUIVisible(bool visible);
  void PlayPopupEndEffect();

  static void PlayHitEffect(SovoAILibOstraAgent* attackerAgent, SovoAILibOstraAgent* targetAgent,
                            const std::string& effectName, AILib::eSovoDamageType damageType,
                            AILib::eSovoAffinityRelation affinityRelation, int32_t hitCount);
  static void PlayHitEffect(engine::Vec3 attackerPosition, SovoAILibOstraAgent* targetAgent,
                            const std::string& effectName, AILib::eSovoDamageType damageType,
                            AILib::eSovoAffinityRelation affinityRelation, int32_t hitCount);
  // Blue while more than two thirds of the shield stand, orange above one third, dark red below.
  static engine::Color GetComboShieldColor(SovoFloat point, SovoFloat max);

  const Param& LastParam() const { return m_LastParam; }
  engine::SceneObject* TutorArrow() const { return m_TutorArrow.Get(); }
  int32_t ComboShieldEffectId() const { return m_ComboShieldEffectId; }

 private:
  Param m_LastParam;
  bool m_VerticalMovementNeedsUpdate = false;
  engine::Ref<engine::SceneObject> m_TutorArrow;
  int32_t m_ComboShieldEffectId = 0;
};
