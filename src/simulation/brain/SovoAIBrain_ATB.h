#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "simulation/battle/SovoBattleEnums.h"
#include "simulation/brain/SovoAIBrain.h"
#include "simulation/core/SovoStateMachine.h"

namespace AILib {

// The base of every unit that takes part in the active-time battle: monsters, the strike unit and the level
// triggers. Beside the brain's AI state machine it runs a battle-level state machine, which the battle loop
// updates; it holds this turn's chain of actions, the projectiles its current action launched, its target and
// the spot it aims at, and builds the parameters of each projectile it launches.
class SovoAIBrain_ATB : public SovoAIBrain {
 public:
  using ATBStateMachine = SovoStateMachine<eATBState>;

  // The base of every battle-level state.
  class ATBState_Base : public ATBStateMachine::SovoState {
   public:
    ATBState_Base(ATBStateMachine* stateMachine, eATBState stateName, SovoAIBrain_ATB& brain)
        : SovoState(stateMachine, stateName), m_ATBBrain(brain) {}
    SovoContext& Context() const { return m_ATBBrain.Context(); }
    void UpdateState() override { SovoState::UpdateState(); }

   protected:
    SovoAIBrain_ATB& m_ATBBrain;
  };

  SovoAIBrain_ATB(SovoContext& context, SovoAIStateStepFilePtr stateSteps, std::shared_ptr<CInputParam> param,
                  std::shared_ptr<CSpawningInfo> spawningInfo);
  ~SovoAIBrain_ATB() override;

  // Runs the battle state machine once unless the unit is destroyed.
  virtual void UpdateATB();
  virtual bool AIDriven() const { return true; }
  virtual void SetAIDriven(bool) {}
  virtual void FillAmmoParamInfoWhenCreate(SovoAIBrain* target, CAmmoParam& ammoParam);
  // On the attacker when a hit lands, before the damage is applied.
  virtual void FillAmmoParamInfoWhenApplyDamage(SovoAIBrain* attacker, SovoAIBrain* target,
                                                CAmmoParam& ammoParam);

  SovoAIBrain* Target() const override { return m_Target; }
  void SetTarget(SovoAIBrain* target) override { m_Target = target; }
  SovoAIBrain* LastTarget() const { return m_LastTarget; }
  SovoVector2 TargetSpot() const { return m_TargetSpot; }
  void SetTargetSpot(SovoVector2 spot) { m_TargetSpot = spot; }
  SovoAIBrain* AmmoImApplying() const { return m_AmmoImApplying; }
  void SetAmmoImApplying(SovoAIBrain* ammo) { m_AmmoImApplying = ammo; }
  SovoAIBrain* AmmoApplyingToMe() const { return m_AmmoApplyingToMe; }
  void SetAmmoApplyingToMe(SovoAIBrain* ammo) { m_AmmoApplyingToMe = ammo; }
  ATBStateMachine& ATBFSM() { return m_ATBStateMachine; }
  const ATBStateMachine& ATBFSM() const { return m_ATBStateMachine; }
  // The battle state, None before the first.
  eATBState ATBStateName() const;

  // The action chain of this turn.
  int32_t GetActionParamCount() const { return static_cast<int32_t>(m_CurActionParam.size()); }
  // None outside the chain.
  std::shared_ptr<CATBActionParam> GetCurActionParam(int32_t index) const;
  std::shared_ptr<CATBActionParam> GetCurActionParam() const {
    return GetCurActionParam(m_CurActionParamIndex);
  }
  void PushActionParam(const std::shared_ptr<CATBActionParam>& param);
  void ClearActionParam();
  int32_t CurActionParamIndex() const { return m_CurActionParamIndex; }
  void NextActionParam() { ++m_CurActionParamIndex; }

  void AddTargetHpLostInOneAction(int32_t targetBrainId, SovoFloat hpLost);
  SovoFloat GetTargetHpLostInOneAction(int32_t targetBrainId) const;
  void ClearTargetHpLostInOneAction() { m_TargetHpLostInOneAction.clear(); }

  // The projectiles of the current action.
  int32_t GetActionAmmoListCount() const { return static_cast<int32_t>(m_ActionAmmoList.size()); }
  SovoAIBrain* GetActionAmmo(int32_t index) const { return m_ActionAmmoList.at(static_cast<size_t>(index)); }
  void AddActionAmmoToList(SovoAIBrain* ammo) { m_ActionAmmoList.push_back(ammo); }
  void ClearActionAmmoList() { m_ActionAmmoList.clear(); }
  // True when every listed projectile is destroyed, and for none.
  bool ActionAmmosAllDone() const;
  void RemoveAllActionAmmos();
  // Calls back the action's inheriting projectiles that idle until a later hit of the action calls them.
  void CallBackIdlingActionAmmos();
  // Once per projectile of the action: clears its once-per-action flag.
  bool ReadyForOneTimeAction(int32_t actionId);
  void PauseActonAmmos(bool pause);

  // The parameters of one projectile of the current action.
  std::shared_ptr<CAmmoParam> GetAmmoParam(SovoAIBrain* target, SovoFloat damageScale);

 protected:
  // Each kind registers its battle states and enters the first; called once the brain is set up.
  virtual void ConstructATBFSM() = 0;
  void AfterInitialise() override;

  ATBStateMachine m_ATBStateMachine;
  SovoAIBrain* m_AmmoImApplying = nullptr;
  SovoAIBrain* m_AmmoApplyingToMe = nullptr;
  std::vector<std::shared_ptr<CATBActionParam>> m_CurActionParam;
  int32_t m_CurActionParamIndex = 0;
  std::vector<SovoAIBrain*> m_ActionAmmoList;
  SovoAIBrain* m_Target = nullptr;
  SovoAIBrain* m_LastTarget = nullptr;
  SovoVector2 m_TargetSpot;
  std::map<int32_t, SovoFloat> m_TargetHpLostInOneAction;
};

}  // namespace AILib
