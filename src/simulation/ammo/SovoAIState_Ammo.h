#pragma once

#include "simulation/brain/SovoAIBrain.h"
#include "simulation/facade/SovoFacadeRecords.h"
#include "simulation/state/SovoAIState.h"

// The states a projectile moves through: its flight out and back, the action it applies on arrival, and the
// lingering areas that some projectiles leave behind. Each decides itself when its task ends.
namespace AILib {

class SovoAIBrain_Ammo;

class SovoAIState_AmmoFlying : public SovoAIState {
 public:
  SovoAIState_AmmoFlying(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName);
  void UpdateState() override;
  void UpdateAI() override {}

 protected:
  SovoAIBrain_Ammo& Ammo() const;
};

// The flight back of the impaling skill: it drags its target to the first free cell in front of the attacker.
class SovoAIState_AmmoFlying_Backward_GodImpalement : public SovoAIState_AmmoFlying {
 public:
  using SovoAIState_AmmoFlying::SovoAIState_AmmoFlying;
  void EnterState() override;
  void UpdateState() override;

  SovoVector2 TargetStartPos() const { return m_TargetStartPos; }
  SovoVector2 TargetDstPos() const { return m_TargetDstPos; }
  SovoFloat TargetMoveTotalTime() const { return m_TargetMoveTotalTime; }

 private:
  SovoVector2 m_TargetStartPos;
  SovoVector2 m_TargetDstPos;
  SovoFloat m_TargetMoveTotalTime;
};

// Applies the projectile's action once, at its "UpdateAI" step or at the end of its steps.
class SovoAIState_AmmoAction : public SovoAIState {
 public:
  SovoAIState_AmmoAction(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName);
  void UpdateState() override;
  void UpdateAI() override { DoApplyAction(); }
  virtual SovoAITaskPtr GetNextTask() { return nullptr; }
  virtual void ApplyAction() {}

  void DoApplyAction();

 protected:
  SovoAIBrain_Ammo& Ammo() const;
};

class SovoAIState_AmmoAction_Regular : public SovoAIState_AmmoAction {
 public:
  using SovoAIState_AmmoAction::SovoAIState_AmmoAction;
  void ApplyAction() override;
};

// A mage's plain attack on a monster also hits the monsters round its target.
class SovoAIState_AmmoAction_SplashDamage : public SovoAIState_AmmoAction_Regular {
 public:
  using SovoAIState_AmmoAction_Regular::SovoAIState_AmmoAction_Regular;
  void ApplyAction() override;
};

class SovoAIState_AmmoAction_CleansingAura : public SovoAIState_AmmoAction_Regular {
 public:
  using SovoAIState_AmmoAction_Regular::SovoAIState_AmmoAction_Regular;
  void ApplyAction() override;
};

class SovoAIState_AmmoAction_IdleAfterward : public SovoAIState_AmmoAction_Regular {
 public:
  using SovoAIState_AmmoAction_Regular::SovoAIState_AmmoAction_Regular;
  SovoAITaskPtr GetNextTask() override;
};

class SovoAIState_AmmoAction_StayAfterward : public SovoAIState_AmmoAction_Regular {
 public:
  using SovoAIState_AmmoAction_Regular::SovoAIState_AmmoAction_Regular;
  void ExitState() override;
  SovoAITaskPtr GetNextTask() override;
};

class SovoAIState_AmmoAction_NeedFlyingBackward : public SovoAIState_AmmoAction_Regular {
 public:
  using SovoAIState_AmmoAction_Regular::SovoAIState_AmmoAction_Regular;
  SovoAITaskPtr GetNextTask() override;
};

// A lingering area: it lasts for its buff's time, ageing only while the battle runs, and acts once per
// interval (every tick without one).
class SovoAIState_AmmoStay : public SovoAIState {
 public:
  SovoAIState_AmmoStay(SovoAIBrain& brain, SovoAIStateMachine& stateMachine, eSovoAIState stateName,
                       eSovoBuff buffId1, SovoFloat buff1_Duration, eSovoBuff buffId2, eSovoBuff buffId3,
                       eSovoBuff buffId4);
  void UpdateState() override;
  virtual void StayUpdate() {}

  SovoFloat DurationSecs() const { return m_DurationSecs; }
  SovoFloat UpdateInterval() const { return m_UpdateInterval; }
  SovoFloat TimeElapsed() const { return m_TimeElapsed; }
  bool Enabled() const { return m_TimeElapsed <= m_DurationSecs; }
  eSovoBuff GetBuff(int32_t index) const;

 protected:
  SovoAIBrain_Ammo& Ammo() const;

  SovoFloat m_DurationSecs;
  SovoFloat m_UpdateInterval;
  SovoFloat m_TimeElapsed;
  SovoFloat m_UpdateTimeThreshold;
  eSovoBuff m_Buff1{};
  eSovoBuff m_Buff2{};
  eSovoBuff m_Buff3{};
  eSovoBuff m_Buff4{};
};

// Keeps the area's buffs on the enemy monsters inside its circle.
class SovoAIState_AmmoStay_DotRangeBuff : public SovoAIState_AmmoStay {
 public:
  using SovoAIState_AmmoStay::SovoAIState_AmmoStay;
  void UpdateAI() override {}
  void StayUpdate() override;
};

// A wall across the caster's direction that stops the enemy projectiles crossing it during their interludes.
class SovoAIState_AmmoStay_GatieIonWall : public SovoAIState_AmmoStay {
 public:
  SovoAIState_AmmoStay_GatieIonWall(SovoAIBrain& brain, SovoAIStateMachine& stateMachine,
                                    eSovoAIState stateName, eSovoBuff buffId, SovoFloat buffDuration);
  void EnterState() override;
  void UpdateAI() override {}
  void StayUpdate() override;
  // Ends the projectile and, with it, all its sub-projectiles.
  static void DestroyAmmo(SovoAIBrain_Ammo& ammo);

  SovoVector2 WallPoint1() const { return m_WallPoint1; }
  SovoVector2 WallPoint2() const { return m_WallPoint2; }

 private:
  SovoVector2 m_WallPoint1;
  SovoVector2 m_WallPoint2;
};

}  // namespace AILib
