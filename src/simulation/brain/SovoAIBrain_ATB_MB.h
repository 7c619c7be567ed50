#pragma once

#include <cstdint>
#include <memory>

#include "simulation/brain/SovoAIBrain_ATB.h"

namespace AILib {

// A strike unit: a battle attacker that is not a monster. It has no readiness, turn or decision; it waits a
// random time, picks a spot near the attacking side's monsters, prepares, and then strikes that spot once
// with its single skill through the battle's callback queue, so that the strike plays as an interlude of its
// own. Its clock is battle time: it stands still while an interlude pauses the battle.
class SovoAIBrain_ATB_MB : public SovoAIBrain_ATB {
 public:
  class ATBState_MB_Waiting : public ATBState_Base {
   public:
    ATBState_MB_Waiting(ATBStateMachine* machine, SovoAIBrain_ATB_MB& brain)
        : ATBState_Base(machine, eATBState::MB_Waiting, brain) {}
    void EnterState() override;
    void UpdateState() override;
    SovoFloat Time() const { return m_Time; }
    SovoFloat Threshold() const { return m_Threshold; }

   private:
    SovoFloat m_Time;
    SovoFloat m_Threshold;
  };

  class ATBState_MB_Preparation : public ATBState_Base {
   public:
    ATBState_MB_Preparation(ATBStateMachine* machine, SovoAIBrain_ATB_MB& brain)
        : ATBState_Base(machine, eATBState::MB_Preparation, brain) {}
    void EnterState() override;
    void UpdateState() override;

   private:
    SovoFloat m_Time;
  };

  class ATBState_MB_Attack : public ATBState_Base {
   public:
    ATBState_MB_Attack(ATBStateMachine* machine, SovoAIBrain_ATB_MB& brain)
        : ATBState_Base(machine, eATBState::MB_Attack, brain) {}
    void EnterState() override;
    void UpdateState() override;
  };

  // The unit has struck; nothing leads out of it.
  class ATBState_MB_Die : public ATBState_Base {
   public:
    ATBState_MB_Die(ATBStateMachine* machine, SovoAIBrain_ATB_MB& brain)
        : ATBState_Base(machine, eATBState::MB_Die, brain) {}
  };

  using SovoAIBrain_ATB::SovoAIBrain_ATB;

  void AssignSteps() override;
  void HandleTask() override;
  void FillAmmoParamInfoWhenCreate(SovoAIBrain* target, CAmmoParam& ammoParam) override;

  eATBActionType SkillType() const;
  int32_t SkillLevel() const;
  SovoVector2 AmmoStartPosition() const { return m_AmmoStartPosition; }

  // Aims: the spot near the attackers, where the projectiles start, where the unit stands and faces.
  void DoTargetSpot();
  // Run by the battle's callback queue: the strike itself.
  void AttackATBCallBack();
  // A random offset of which at least one coordinate is half the reach or more: four draws.
  SovoVector2 GenerateRandomVec2(SovoFloat range);

 protected:
  void ConstructFSM() override;
  SovoAITaskPtr PickupATask() override;
  void ConstructATBFSM() override;

 private:
  // Reads the skill into the action chain and installs the state it strikes with.
  void DoSkillParam();

  SovoVector2 m_AmmoStartPosition;
};

}  // namespace AILib
