#pragma once

#include <memory>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/state/SovoAIState.h"

namespace AILib {

class SovoAIBrain_ATB;
class SovoAITask_ATB;
struct CATBActionParam;

// The base of every AI state in which a battle unit performs an action. Each UpdateAI step of the state's
// script takes one effect of the action and counts it in the shared action parameters; the count that
// completes the action marks the task complete. A ready state also starts the action's interlude on entry.
class SovoAIState_ATB_Action : public SovoAIState {
 public:
  SovoAIState_ATB_Action(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName,
                         bool isReadyState);

  void EnterState() override;
  void UpdateState() override;
  void ExitState() override { SovoAIState::ExitState(); }
  void OnEndTask(const std::shared_ptr<SovoAITask>& nextTask) override { SovoAIState::OnEndTask(nextTask); }
  void UpdateAI() override;

  // The factor the action applies to its damage.
  virtual SovoFloat ActionDamageScale() const { return SovoFloat(1.0f); }
  virtual void DoCinematicsWhenEnterState();
  virtual void TakeEffect() = 0;
  virtual eATBInterludeType GetInterludeType() const = 0;

  bool ActionComplete() const;
  bool IsReadyState() const { return m_IsReadyState; }
  void IncreaseUpdateAICount();
  void DoTakeEffect();
  SovoAITask_ATB* Task() const { return m_Task; }
  SovoAIBrain_ATB* ATBBrain() const { return m_ATBBrain; }
  const std::shared_ptr<CATBActionParam>& ActionParam() const { return m_ActionParam; }

 protected:
  SovoAITask_ATB* m_Task = nullptr;
  SovoAIBrain_ATB* m_ATBBrain = nullptr;
  bool m_IsReadyState = false;
  std::shared_ptr<CATBActionParam> m_ActionParam;
  // Keeps the entered task alive while the state refers to it.
  std::shared_ptr<SovoAITask> m_TaskHolder;
};

// A monster's preparation: plays its script and takes no effect.
class SovoAIState_ATB_Monster_Action : public SovoAIState_ATB_Action {
 public:
  using SovoAIState_ATB_Action::SovoAIState_ATB_Action;
  void TakeEffect() override {}
  eATBInterludeType GetInterludeType() const override { return eATBInterludeType::None; }
};

// The damage factors of the two death skills: the first grows with the target's lost share of HP, the
// second with all the HP the caster's side has lost.
struct SovoDeathSkillDamageScale {
  static SovoFloat SoulStealer(const SovoAIBrain_ATB& caster);
  static SovoFloat UnyieldingDeath(const SovoAIBrain_ATB& caster);
};

// A battle monster entering the battle: counted among the living of its side.
class SovoAIState_ATB_Init : public SovoAIState {
 public:
  using SovoAIState::SovoAIState;
  void EnterState() override;
  void UpdateAI() override {}
};

// A flinch; afterwards a stun follows, or the action the monster was about to take resumes.
class SovoAIState_ATB_Being_Hit : public SovoAIState {
 public:
  using SovoAIState::SovoAIState;
  void EnterState() override;
  void UpdateState() override;
  void UpdateAI() override {}
};

// Stands as long as the stun buff lasts, not as long as its script.
class SovoAIState_ATB_Stunned : public SovoAIState {
 public:
  SovoAIState_ATB_Stunned(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName);
  void UpdateState() override;
  void UpdateAI() override {}
};

// The end of a battle monster: reports killer and drops, leaves the path map, and once its death script has
// played asks the referee whether the fight is decided.
class SovoAIState_ATB_Destroyed : public SovoAIState {
 public:
  SovoAIState_ATB_Destroyed(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName);
  void EnterState() override;
  void UpdateState() override;
  void UpdateAI() override {}
};

}  // namespace AILib
